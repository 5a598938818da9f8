/*
 * Supplies the shared look: fixed palettes, names and symbols for the four block colours, plus
 * thin helpers over Cairo. Colour channels are integers from 0 to 255 and become fractions only
 * when handed to Cairo. The path functions just append a closed outline to the context's path, so
 * a caller builds a path first and then paints it, for example with Fill_Outlined, which uses the
 * path up.
 */
#include "tools/make_assets/Style.h"

#include <algorithm>
#include <cmath>

namespace Assets {

Block_Palette Palette_Of(Block_Colour colour) {
  switch (colour) {
    case Block_Colour::Red:
      return {{255, 150, 140}, {232, 52, 64}, {168, 22, 48}, {100, 8, 36}};
    case Block_Colour::Green:
      return {{170, 245, 140}, {64, 196, 72}, {28, 138, 60}, {10, 80, 44}};
    case Block_Colour::Blue:
      return {{150, 205, 255}, {48, 124, 236}, {28, 70, 178}, {16, 34, 110}};
    case Block_Colour::Yellow:
      return {{255, 250, 170}, {252, 204, 36}, {222, 140, 16}, {140, 76, 8}};
  }
  // Reached only by a value outside the four enumerators; it yields an all-black palette.
  return {};
}

const char* Name_Of(Block_Colour colour) {
  switch (colour) {
    case Block_Colour::Red:
      return "red";
    case Block_Colour::Green:
      return "green";
    case Block_Colour::Blue:
      return "blue";
    case Block_Colour::Yellow:
      return "yellow";
  }
  return "";
}

Colour Mix(Colour a, Colour b, double t) {
  // t = 0 gives a and t = 1 gives b. From 90 to 224 at t = 0.4 the sum is 143.6, rounded to 144.
  // Nothing is clamped, so t should stay within 0 to 1.
  auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return {channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue)};
}

Colour Scale(Colour colour, double factor) {
  auto channel = [factor](int x) { return std::clamp(static_cast<int>(std::lround(x * factor)), 0, 255); };
  return {channel(colour.red), channel(colour.green), channel(colour.blue)};
}

void Set_Colour(cairo_t* cr, Colour colour, double alpha) {
  cairo_set_source_rgba(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, alpha);
}

void Add_Stop(cairo_pattern_t* pattern, double offset, Colour colour, double alpha) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, colour.red / 255.0, colour.green / 255.0,
                                    colour.blue / 255.0, alpha);
}

void Rounded_Rectangle(cairo_t* cr, double x, double y, double width, double height, double radius) {
  // Limits the corner to half the shorter side so that the arcs cannot overlap; a radius of height
  // / 2 gives a wide plate semicircular ends.
  radius = std::min({radius, width / 2, height / 2});
  // Without a new sub-path, Cairo would draw a line from the old current point to the first arc.
  cairo_new_sub_path(cr);
  // Cairo joins each arc to the previous one with a straight line, which supplies the sides; the
  // corners must therefore stay in this order.
  cairo_arc(cr, x + width - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + height - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Star_Path(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Subtracting a quarter turn puts the first tip at the top, since y grows downwards. Five
    // points make ten vertices, 36 degrees apart, alternating between outer and inner radius.
    double angle = rotation - M_PI / 2 + i * M_PI / points;
    double radius = (i % 2 == 0) ? outer : inner;
    double x = cx + std::cos(angle) * radius, y = cy + std::sin(angle) * radius;
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void Symbol_Path(cairo_t* cr, Block_Colour colour, double cx, double cy, double size) {
  double r = size / 2;
  cairo_new_sub_path(cr);
  switch (colour) {
    case Block_Colour::Red:
      cairo_arc(cr, cx, cy, r * 0.82, 0, 2 * M_PI);
      cairo_close_path(cr);
      break;
    case Block_Colour::Green:
      cairo_move_to(cr, cx, cy - r);
      cairo_line_to(cr, cx + r * 0.98, cy + r * 0.72);
      cairo_line_to(cr, cx - r * 0.98, cy + r * 0.72);
      cairo_close_path(cr);
      break;
    case Block_Colour::Blue:
      cairo_move_to(cr, cx, cy - r);
      cairo_line_to(cr, cx + r * 0.8, cy);
      cairo_line_to(cr, cx, cy + r);
      cairo_line_to(cr, cx - r * 0.8, cy);
      cairo_close_path(cr);
      break;
    case Block_Colour::Yellow:
      // Lowering the centre balances the star: its top tip lies about 0.99 r above cy and its
      // lower tips about 0.91 r below.
      Star_Path(cr, cx, cy + r * 0.06, r * 1.05, r * 0.45, 5, 0);
      break;
  }
}

void Fill_Outlined(cairo_t* cr, Colour top, Colour bottom, double y0, double y1, double outline_width,
                   Colour outline) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
  Add_Stop(gradient, 0, top);
  Add_Stop(gradient, 1, bottom);
  if (outline_width > 0) {
    Set_Colour(cr, outline);
    // The fill later covers the inner half of the stroke, so a width of 2.5 is stroked as 5 to
    // leave 2.5 visible outside the shape.
    cairo_set_line_width(cr, outline_width * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  // Set only after the stroke, because Set_Colour replaces the context's source.
  cairo_set_source(cr, gradient);
  cairo_fill(cr);
  cairo_pattern_destroy(gradient);
}

}  // namespace Assets
