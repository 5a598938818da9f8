// Particles and small animated items: stars of the particle rings, the floating eyes, the
// explosion pieces, the unused screen-wipe tiles and the placeholder.
#include <cmath>

#include "tools/make_assets/Art.h"

namespace Assets {

Sheet_Art Star_Sheet(int number) {
  // 16 frames: the star turns and twinkles, and the last four shrink away (a ring that plays once
  // ends on nothing). star1 is gold and 24 px, star2 pink and 20 px, star3 cyan and 16 px.
  const int sizes[3] = {24, 20, 16};
  const Colour tips[3] = {{255, 214, 40}, {255, 110, 190}, {90, 230, 255}};
  int size = sizes[number - 1];
  Sheet_Art art;
  for (int frame = 0; frame < 16; ++frame) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Context();
    double c = size / 2.0;
    double fade = frame < 12 ? 1.0 : (16 - frame) / 5.0;
    double twinkle = 0.85 + 0.15 * std::cos(frame * M_PI / 4);
    double outer = (c - 1.5) * fade * twinkle, inner = outer * 0.45;
    Star_Path(cr, c, c, outer, inner, 5, frame * 2 * M_PI / 5 / 16);
    cairo_pattern_t* fill = cairo_pattern_create_radial(c, c, 0, c, c, outer + 0.01);
    Add_Stop(fill, 0, cream);
    Add_Stop(fill, 0.55, tips[number - 1]);
    Add_Stop(fill, 1, Scale(tips[number - 1], 0.75));
    Set_Colour(cr, ink);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    art.frames.push_back(canvas.To_Picture(-size / 2, -size / 2));
  }
  return art;
}

Sheet_Art Eyes_Sheet() {
  // A pair of peeking eyes, 40 x 24, 8 frames: looking left, centre, right, then a blink.
  const double looks[8] = {-1, -1, 0, 1, 1, 0, 0, 0};
  const double lids[8] = {0, 0, 0, 0, 0, 0.6, 1, 0.6};
  Sheet_Art art;
  for (int frame = 0; frame < 8; ++frame) {
    Canvas canvas(40, 24);
    cairo_t* cr = canvas.Context();
    for (int eye = 0; eye < 2; ++eye) {
      double cx = 11 + eye * 18, cy = 12;
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, 1, 1.25);
      cairo_arc(cr, 0, 0, 8, 0, 2 * M_PI);
      cairo_restore(cr);
      Fill_Outlined(cr, {255, 255, 255}, {210, 215, 240}, 2, 22, 1.6);
      double lid = lids[frame];
      if (lid < 1) {
        cairo_arc(cr, cx + looks[frame] * 3, cy + 1, 3.6 * (1 - lid * 0.6), 0, 2 * M_PI);
        Set_Colour(cr, ink);
        cairo_fill(cr);
        cairo_arc(cr, cx + looks[frame] * 3 - 1.2, cy - 0.5, 1.1, 0, 2 * M_PI);
        Set_Colour(cr, {255, 255, 255});
        cairo_fill(cr);
      }
      if (lid > 0) {
        // The lid comes down from the top; the clip keeps it to the covered part of the eye.
        cairo_save(cr);
        cairo_rectangle(cr, cx - 11, cy - 13, 22, 1 + 24 * lid);
        cairo_clip(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1, 1.25);
        cairo_arc(cr, 0, 0, 8, 0, 2 * M_PI);
        cairo_restore(cr);
        Fill_Outlined(cr, {120, 90, 180}, {80, 56, 130}, 2, 22, 1.6);
        cairo_restore(cr);
        if (lid < 1) {
          cairo_move_to(cr, cx - 8, cy - 10 + 24 * lid);
          cairo_line_to(cr, cx + 8, cy - 10 + 24 * lid);
          Set_Colour(cr, ink);
          cairo_set_line_width(cr, 1.6);
          cairo_stroke(cr);
        }
      }
    }
    art.frames.push_back(canvas.To_Picture());
  }
  return art;
}

Sheet_Art Explosion_Piece_Sheet(Block_Colour colour, int piece) {
  // 12 frames of a tumbling piece, 16 x 16, centred on its position. Piece 1 is a shard of the
  // block with its symbol's colour, piece 2 a spark; both shrink over their last frames.
  Block_Palette p = Palette_Of(colour);
  Sheet_Art art;
  for (int frame = 0; frame < 12; ++frame) {
    Canvas canvas(16, 16);
    cairo_t* cr = canvas.Context();
    double scale = frame < 8 ? 1.0 : (12 - frame) / 4.5;
    cairo_translate(cr, 8, 8);
    cairo_rotate(cr, frame * M_PI / 6);
    cairo_scale(cr, scale, scale);
    if (piece == 1) {
      cairo_move_to(cr, -5.5, -4);
      cairo_line_to(cr, 5, -5.5);
      cairo_line_to(cr, 3.5, 5.5);
      cairo_line_to(cr, -4.5, 3);
      cairo_close_path(cr);
      Fill_Outlined(cr, p.light, p.dark, -5, 5, 1.3);
    } else {
      Star_Path(cr, 0, 0, 6.5, 2.6, 4, 0);
      Fill_Outlined(cr, cream, p.light, -6, 6, 1.2);
    }
    art.frames.push_back(canvas.To_Picture(-8, -8));
  }
  return art;
}

Sheet_Art Fadeout_Sheet() {
  // A screen wipe no screen starts: 16 frames of a 32 x 32 tile filling with black from its
  // centre, to be laid over the whole screen.
  Sheet_Art art;
  for (int frame = 0; frame < 16; ++frame) {
    Canvas canvas(32, 32);
    cairo_t* cr = canvas.Context();
    double radius = (frame + 1) / 16.0 * 23;
    cairo_arc(cr, 16, 16, radius, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    art.frames.push_back(canvas.To_Picture());
  }
  return art;
}

Sheet_Art Placeholder_Sheet() {
  // Nothing to see: transparent single pixels. It has as many frames as the longest sheet a slot
  // can ask for, so a slot that still holds it draws nothing whatever frame it names.
  Sheet_Art art;
  Picture empty;
  empty.width = empty.height = 1;
  empty.pixels.resize(1);
  art.frames.assign(64, empty);
  return art;
}

}  // namespace Assets
