// Blocks: each connection frame is cut from one continuous shape, so a group of one colour reads
// as a single bevelled blob; every cell carries its colour's symbol. Blast blocks are round,
// spiked and pulsing, so they never look like ordinary blocks.
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/make_assets/Art.h"

namespace Assets {

namespace {

constexpr int cell = 32;

// Which neighbours a connection frame joins: up, right, down, left, and the inner corners whose
// diagonal neighbour is of another colour (up-right, down-right, down-left, up-left).
struct Joins {
  bool up, right, down, left;
  bool notch_up_right, notch_down_right, notch_down_left, notch_up_left;
};

// Frame n: the orthogonal pattern (U R D L) and the diagonals (UR DR DL UL) as the game's
// connection table lists them; '0' on a diagonal marks an inner corner.
constexpr std::array<const char*, 47> connection_table = {
    "0010----", "0100----", "0001----", "0110----", "0011----", "0111----", "1110----", "1010----",
    "1000----", "1111----", "0000----", "1100----", "1001----", "1101----", "1011----", "0101----",
    "0110-0--", "0011--0-", "0111-00-", "0111--0-", "0111-0--", "111000--", "11100---", "1110-0--",
    "11000---", "1001---0", "11010--0", "1101---0", "11010---", "1011--00", "1011---0", "1011--0-",
    "11110000", "1111000-", "1111-000", "11110-00", "111100-0", "1111--00", "111100--", "11110--0",
    "1111-00-", "11110-0-", "1111-0-0", "1111---0", "11110---", "1111-0--", "1111--0-"};

Joins Joins_Of(int frame) {
  const char* code = connection_table[static_cast<size_t>(frame)];
  auto is = [code](int i, char c) { return code[i] == c; };
  return {is(0, '1'), is(1, '1'), is(2, '1'), is(3, '1'), is(4, '0'), is(5, '0'), is(6, '0'), is(7, '0')};
}

constexpr double inset = 1.5;    // half the gap between blocks that do not join
constexpr double corner = 7.5;   // radius of an outer corner
constexpr double notch = inset;  // radius of an inner corner: its fillet stays inside the cell
constexpr double outline = 1.6;
constexpr double bevel = 5.0;

struct Depth {
  double depth;   // distance inside the shape's edge, negative outside
  double nx, ny;  // outward normal of the nearest edge
};

void Consider(Depth& best, double depth, double nx, double ny) {
  if (depth < best.depth) best = {depth, nx, ny};
}

// Distance to the nearest edge of the joined shape inside one cell.
Depth Depth_At(const Joins& j, double x, double y) {
  Depth best{1e9, 0, 0};
  double low = inset, high = cell - inset;
  if (!j.up) Consider(best, y - low, 0, -1);
  if (!j.down) Consider(best, high - y, 0, 1);
  if (!j.left) Consider(best, x - low, -1, 0);
  if (!j.right) Consider(best, high - x, 1, 0);
  auto outer = [&](bool a, bool b, double cx, double cy, bool in_x, bool in_y) {
    if (a || b || !in_x || !in_y) return;
    double dx = x - cx, dy = y - cy, distance = std::hypot(dx, dy);
    if (distance < 1e-9) return;
    Consider(best, corner - distance, dx / distance, dy / distance);
  };
  outer(j.up, j.left, low + corner, low + corner, x < low + corner, y < low + corner);
  outer(j.up, j.right, high - corner, low + corner, x > high - corner, y < low + corner);
  outer(j.down, j.left, low + corner, high - corner, x<low + corner, y> high - corner);
  outer(j.down, j.right, high - corner, high - corner, x > high - corner, y > high - corner);
  auto inner = [&](bool present, double corner_x, double corner_y, double sx, double sy) {
    if (!present) return;
    // The fillet circle sits just outside the cell corner, in the gap of the diagonal neighbour.
    double cx = corner_x + sx * (inset - notch), cy = corner_y + sy * (inset - notch);
    double dx = x - cx, dy = y - cy, distance = std::hypot(dx, dy);
    if (distance < 1e-9) return;
    Consider(best, distance - notch, -dx / distance, -dy / distance);
  };
  inner(j.notch_up_left, 0, 0, 1, 1);
  inner(j.notch_up_right, cell, 0, -1, 1);
  inner(j.notch_down_left, 0, cell, 1, -1);
  inner(j.notch_down_right, cell, cell, -1, -1);
  return best;
}

// A faint over-and-under weave whose period divides the cell, so it runs on across joined cells.
double Weave(double x, double y) {
  double u = std::fmod(x + y + 64, 16.0), v = std::fmod(x - y + 64, 16.0);
  bool over = (static_cast<int>((x + y + 64) / 16) + static_cast<int>((x - y + 64) / 16)) % 2 == 0;
  double strand_u = std::abs(u - 8) / 8, strand_v = std::abs(v - 8) / 8;
  double shade = over ? (1 - strand_u) : (1 - strand_v);
  return (shade - 0.5) * 0.09;
}

Rgba Shade_Sample(const Block_Palette& p, const Joins& j, double x, double y) {
  Depth d = Depth_At(j, x, y);
  if (d.depth < 0) return {};
  Colour colour;
  if (d.depth < outline) {
    colour = Mix(p.deep, ink, 0.5);
  } else {
    // Light from the upper left.
    double light = d.nx * -0.45 + d.ny * -0.89;
    double t = std::clamp((d.depth - outline) / bevel, 0.0, 1.0);
    double rim = (1 - t) * (1 - t);
    Colour face = Mix(p.base, p.light, 0.08 + Weave(x, y));
    if (light > 0)
      colour = Mix(face, p.light, rim * light * 1.1);
    else
      colour = Mix(face, p.dark, rim * -light * 1.2);
  }
  return {static_cast<uint8_t>(colour.red), static_cast<uint8_t>(colour.green),
          static_cast<uint8_t>(colour.blue), 255};
}

// Four samples a side per pixel, averaged over the covered ones.
Picture Render_Connection(const Block_Palette& palette, const Joins& joins) {
  Picture picture;
  picture.width = picture.height = cell;
  picture.pixels.resize(cell * cell);
  for (int py = 0; py < cell; ++py) {
    for (int px = 0; px < cell; ++px) {
      int covered = 0, red = 0, green = 0, blue = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          Rgba sample = Shade_Sample(palette, joins, px + (sx + 0.5) / 4, py + (sy + 0.5) / 4);
          if (sample.alpha == 0) continue;
          ++covered;
          red += sample.red;
          green += sample.green;
          blue += sample.blue;
        }
      }
      Rgba& out = picture.pixels[static_cast<size_t>(py) * cell + px];
      if (covered == 0) continue;
      out = {static_cast<uint8_t>(red / covered), static_cast<uint8_t>(green / covered),
             static_cast<uint8_t>(blue / covered), static_cast<uint8_t>(covered * 255 / 16)};
    }
  }
  return picture;
}

// The colour's symbol pressed into the middle of the cell: a light face over a dark rim.
void Draw_Cell_Symbol(cairo_t* cr, Block_Colour colour, const Block_Palette& p, double cx, double cy,
                      double size) {
  Symbol_Path(cr, colour, cx + 0.8, cy + 1.0, size);
  Set_Colour(cr, p.dark);
  cairo_fill(cr);
  Symbol_Path(cr, colour, cx, cy, size);
  Set_Colour(cr, Mix(p.light, cream, 0.35));
  cairo_fill_preserve(cr);
  Set_Colour(cr, p.deep);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

}  // namespace

Sheet_Art Block_Sheet(Block_Colour colour) {
  Block_Palette palette = Palette_Of(colour);
  Sheet_Art art;
  for (int frame = 0; frame < 47; ++frame) {
    Canvas canvas(cell, cell);
    canvas.Put_Picture(Render_Connection(palette, Joins_Of(frame)));
    Draw_Cell_Symbol(canvas.Context(), colour, palette, 16, 16, 13);
    art.frames.push_back(canvas.To_Picture());
  }
  return art;
}

Sheet_Art Blast_Sheet(Block_Colour colour) {
  Block_Palette p = Palette_Of(colour);
  Sheet_Art art;
  for (int frame = 0; frame < 30; ++frame) {
    double phase = frame / 30.0 * 2 * M_PI;
    double pulse = 0.5 + 0.5 * std::sin(phase);
    Canvas canvas(cell, cell);
    cairo_t* cr = canvas.Context();
    // Spiked shell; its eight spikes turn one spike per cycle, which loops seamlessly, and reach
    // out further as the core swells.
    double spike = 13.6 + 2.0 * pulse;
    Star_Path(cr, 16, 16, spike + 1.4, 11.8, 8, phase / 8);
    Set_Colour(cr, ink);
    cairo_fill(cr);
    Star_Path(cr, 16, 16, spike, 10.6, 8, phase / 8);
    Set_Colour(cr, Mix(p.light, cream, 0.2 + 0.6 * pulse));
    cairo_fill(cr);
    // Glowing core, from the colour's own shade to nearly white at the peak of the pulse.
    cairo_pattern_t* glow = cairo_pattern_create_radial(14, 13.5, 0.5, 16, 16, 10.5);
    Add_Stop(glow, 0, cream);
    Add_Stop(glow, 0.2 + 0.45 * pulse, Mix(p.light, cream, 0.5 * pulse));
    Add_Stop(glow, 1, Mix(p.base, p.dark, 0.6 - 0.6 * pulse));
    cairo_arc(cr, 16, 16, 10.4, 0, 2 * M_PI);
    cairo_set_source(cr, glow);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glow);
    Set_Colour(cr, p.deep);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // The colour's symbol, dark on the bright core so it reads at every phase.
    double size = 10.0 + 2.5 * pulse;
    Symbol_Path(cr, colour, 16, 16, size);
    Set_Colour(cr, p.deep);
    cairo_fill_preserve(cr);
    Set_Colour(cr, cream);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    art.frames.push_back(canvas.To_Picture());
  }
  return art;
}

Sheet_Art Ghost_Blocks_Sheet() {
  // Frames 0..3: the outline of a red, green, blue or yellow block where a pair would land;
  // frames 4..7: the same for the Blast colours.
  Sheet_Art art;
  for (int blast = 0; blast < 2; ++blast) {
    for (Block_Colour colour : block_colours) {
      Block_Palette p = Palette_Of(colour);
      Canvas canvas(cell, cell);
      cairo_t* cr = canvas.Context();
      if (blast)
        Star_Path(cr, 16, 16, 13.5, 10.5, 8, 0);
      else
        Rounded_Rectangle(cr, 3, 3, 26, 26, 6);
      cairo_set_line_width(cr, 2.5);
      cairo_set_dash(cr, std::array<double, 2>{4, 3}.data(), 2, 0);
      Set_Colour(cr, p.light);
      cairo_stroke(cr);
      cairo_set_dash(cr, nullptr, 0, 0);
      Symbol_Path(cr, colour, 16, 16, 10);
      Set_Colour(cr, p.light);
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
      art.frames.push_back(canvas.To_Picture());
    }
  }
  return art;
}

Sheet_Art Shadow_Block_Sheet() {
  // A dark screen over the incoming row: every other pixel, so the blocks below show through dimmed.
  Picture picture;
  picture.width = picture.height = cell;
  picture.pixels.resize(cell * cell);
  for (int y = 0; y < cell; ++y)
    for (int x = 0; x < cell; ++x)
      if ((x + y) % 2 == 0) picture.pixels[static_cast<size_t>(y) * cell + x] = {12, 6, 28, 255};
  Sheet_Art art;
  art.frames.push_back(picture);
  return art;
}

Sheet_Art Cursor_Sheet() {
  // 122 x 90; the two cells of the pair sit at (28, 23)..(92, 55), framed by bright corner
  // brackets 5 pixels outside them, with arrows at both sides and a drop arrow below. The box is
  // placed between the two cursor offsets the stages use ((-26, -16) on stage 1, (-29, -29)
  // elsewhere), so the pair stays inside the brackets with either.
  constexpr int width = 122, height = 90;
  constexpr double left = 28, top = 23, right = 92, bottom = 55;
  Canvas canvas(width, height);
  cairo_t* cr = canvas.Context();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  auto brackets = [&] {
    double m = 5, arm = 12;
    double xs[2] = {left - m, right + m}, ys[2] = {top - m, bottom + m};
    for (int i = 0; i < 2; ++i) {
      for (int k = 0; k < 2; ++k) {
        double sx = i == 0 ? 1 : -1, sy = k == 0 ? 1 : -1;
        cairo_move_to(cr, xs[i], ys[k] + sy * arm);
        cairo_line_to(cr, xs[i], ys[k]);
        cairo_line_to(cr, xs[i] + sx * arm, ys[k]);
      }
    }
    cairo_move_to(cr, (left + right) / 2 - 4, top - m);
    cairo_line_to(cr, (left + right) / 2 + 4, top - m);
  };
  auto arrows = [&] {
    double cy = (top + bottom) / 2;
    cairo_move_to(cr, left - 10, cy - 7);
    cairo_line_to(cr, left - 19, cy);
    cairo_line_to(cr, left - 10, cy + 7);
    cairo_close_path(cr);
    cairo_move_to(cr, right + 10, cy - 7);
    cairo_line_to(cr, right + 19, cy);
    cairo_line_to(cr, right + 10, cy + 7);
    cairo_close_path(cr);
    double cx = (left + right) / 2;
    cairo_move_to(cr, cx - 8, bottom + 9);
    cairo_line_to(cr, cx, bottom + 18);
    cairo_line_to(cr, cx + 8, bottom + 9);
    cairo_close_path(cr);
  };
  brackets();
  Set_Colour(cr, ink);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  arrows();
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  brackets();
  Set_Colour(cr, {255, 255, 255});
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  arrows();
  Set_Colour(cr, {255, 214, 64});
  cairo_fill(cr);
  Sheet_Art art;
  art.frames.push_back(canvas.To_Picture());
  return art;
}

Sheet_Art Drop_Timer_Sheet() {
  // A fuse of four pips, 98 x 20, centred over the pair (drawn 17 pixels left of the pair and 24
  // above it). Frame n has 4 - n pips lit; frame 3 flashes red as the last warning.
  Sheet_Art art;
  for (int frame = 0; frame < 4; ++frame) {
    Canvas canvas(98, 20);
    cairo_t* cr = canvas.Context();
    Rounded_Rectangle(cr, 13, 3, 72, 14, 7);
    Fill_Outlined(cr, {70, 50, 110}, {40, 26, 70}, 3, 17, 1.5);
    for (int pip = 0; pip < 4; ++pip) {
      bool lit = pip < 4 - frame;
      Colour on = frame == 3 ? Colour{255, 80, 60} : Colour{255, 220, 70};
      cairo_arc(cr, 22 + pip * 18, 10, 5, 0, 2 * M_PI);
      Fill_Outlined(cr, lit ? cream : Colour{90, 70, 130}, lit ? on : Colour{60, 44, 96}, 5, 15, 1.0);
    }
    art.frames.push_back(canvas.To_Picture());
  }
  return art;
}

}  // namespace Assets

namespace Assets {

int Connection_Frame(const bool same[8]) {
  // same[]: up, right, down, left, up-right, down-right, down-left, up-left.
  int frame = 10;
  for (int candidate = 0; candidate < 47; ++candidate) {
    const char* code = connection_table[static_cast<size_t>(candidate)];
    bool match = true;
    for (int i = 0; i < 8 && match; ++i)
      if (code[i] != '-') match = (code[i] == '1') == same[i];
    if (!match) continue;
    if (candidate < 16) {
      frame = candidate;
      candidate = 15;  // the second pass starts at 16
    } else {
      return candidate;
    }
  }
  return frame;
}

}  // namespace Assets
