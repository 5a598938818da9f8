// Logos, the title, menus, ranking, credits and the game-over extras.
//
// Pictures whose place the game's screens do not give (the ranking logo, the imprint) are
// full-width strips with their content centred, recorded at x 0.
#include <cmath>
#include <string>

#include "tools/make_assets/Art.h"
#include "tools/make_assets/Text.h"

namespace Assets {

namespace {

constexpr int screen_width = 640, screen_height = 480;

// Wraps one finished canvas as a single-frame sheet; has_advances keeps its default of false, as
// these are pictures and not font glyphs.
Sheet_Art One(const Canvas& canvas, int x_offset = 0, int y_offset = 0) {
  Sheet_Art art;
  art.frames.push_back(canvas.To_Picture(x_offset, y_offset));
  return art;
}

// Outline and shadow grow with the letter size but have lower limits so small text keeps its edge:
// size 72 gives an outline of 7.2, while size 14 would give 1.4 and is raised to 2. Several
// callers overwrite these two values afterwards.
Text_Style Chunky(double size, Colour top, Colour bottom) {
  Text_Style style;
  style.size = size;
  style.top = top;
  style.bottom = bottom;
  style.outline_width = std::max(2.0, size / 10);
  style.shadow = std::max(1.0, size / 14);
  return style;
}

// A small cartoon block as the title and menus use it.
void Mini_Block(cairo_t* cr, Block_Colour colour, double x, double y, double size) {
  Block_Palette p = Palette_Of(colour);
  Rounded_Rectangle(cr, x, y, size, size, size * 0.22);
  // The gradient runs over the block's own height, so y and y + size must follow the rectangle
  // above. At size 36 the outline is 2 wide; the limit of 1.2 takes over below about 22.
  Fill_Outlined(cr, p.light, p.dark, y, y + size, std::max(1.2, size / 18));
  Rounded_Rectangle(cr, x + size * 0.12, y + size * 0.1, size * 0.76, size * 0.3, size * 0.12);
  Set_Colour(cr, p.light);
  cairo_fill(cr);
  // Centred across the block but slightly below its middle, leaving room for the light bar along
  // the top edge.
  Symbol_Path(cr, colour, x + size / 2, y + size * 0.55, size * 0.42);
  Set_Colour(cr, cream);
  // Keeps the symbol's path, which the stroke below uses again for the outline.
  cairo_fill_preserve(cr);
  Set_Colour(cr, p.deep);
  cairo_set_line_width(cr, std::max(0.8, size / 30));
  cairo_stroke(cr);
}

// The game's woven band: strands of the four block colours crossing over and under.
void Weave_Band(cairo_t* cr, double x0, double y0, double width, double height, double strand) {
  // The clip can only be undone by a restore, so this save must pair with the one at the end or
  // later drawing would stay confined to the band.
  cairo_save(cr);
  cairo_rectangle(cr, x0, y0, width, height);
  cairo_clip(cr);
  // Two spare cells each way cover the fraction the division drops, and the clip trims the excess.
  // A width of 840 with strands of 22 gives 38 + 2 = 40 columns, or 880 pixels.
  int columns = static_cast<int>(width / strand) + 2, rows = static_cast<int>(height / strand) + 2;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      // A checkerboard decides which strand lies on top, so each strand goes alternately over and
      // under its neighbours. Only the upper strand of a cell is painted.
      bool vertical_over = (row + column) % 2 == 0;
      // A horizontal strand takes its colour from its row and a vertical one from its column, so
      // the colour holds along the whole strand. The shift by 2 makes cell (0, 0) cross colour 0
      // with colour 2.
      Block_Palette across = Palette_Of(block_colours[row % 4]);
      Block_Palette down = Palette_Of(block_colours[(column + 2) % 4]);
      double x = x0 + column * strand, y = y0 + row * strand;
      const Block_Palette& top = vertical_over ? down : across;
      cairo_rectangle(cr, x, y, strand, strand);
      // The shading runs across the strand's thickness, left to right for a vertical strand and
      // top to bottom for a horizontal one, which makes it look rounded.
      cairo_pattern_t* shade = vertical_over ? cairo_pattern_create_linear(x, 0, x + strand, 0)
                                             : cairo_pattern_create_linear(0, y, 0, y + strand);
      Add_Stop(shade, 0, top.dark);
      Add_Stop(shade, 0.35, top.light);
      Add_Stop(shade, 1, top.base);
      cairo_set_source(cr, shade);
      cairo_fill(cr);
      // The context holds its own reference to its source, so this gives up only the one from the
      // create call.
      cairo_pattern_destroy(shade);
      cairo_rectangle(cr, x + 0.5, y + 0.5, strand - 1, strand - 1);
      Set_Colour(cr, ink, 0.8);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

}  // namespace

Sheet_Art Blast_Logo_Sheet() {
  // The studio's logo, 178 x 270, shown at (231, 105).
  Canvas canvas(178, 270);
  cairo_t* cr = canvas.Context();
  // Shapes are painted from back to front: star, dark disc, bright disc, then the letter. The
  // gradient limits passed to each fill are its centre plus and minus its radius, here 92 - 84 = 8
  // and 92 + 84 = 176, and must change with the shape.
  Star_Path(cr, 89, 92, 84, 62, 16, 0);
  Fill_Outlined(cr, {255, 226, 120}, {214, 120, 30}, 8, 176, 3);
  cairo_arc(cr, 89, 92, 56, 0, 2 * M_PI);
  Fill_Outlined(cr, {120, 70, 30}, {70, 36, 16}, 36, 148, 3);
  cairo_arc(cr, 89, 92, 46, 0, 2 * M_PI);
  Fill_Outlined(cr, {255, 214, 110}, {190, 120, 40}, 46, 138, 2);
  Draw_Styled_Text(cr, "b", 89, 118, Chunky(72, {255, 255, 240}, {255, 200, 90}));
  Draw_Styled_Text(cr, "brassfield", 89, 222, Chunky(30, {255, 236, 170}, {230, 150, 50}));
  Draw_Styled_Text(cr, "interactive", 89, 254, Chunky(22, {240, 240, 255}, {180, 190, 230}));
  return One(canvas);
}

Sheet_Art Ward_Logo_Sheet() {
  // The publisher's logo, 210 x 210, shown at (215, 135): a crane in a ring.
  Canvas canvas(210, 210);
  cairo_t* cr = canvas.Context();
  cairo_arc(cr, 105, 86, 78, 0, 2 * M_PI);
  Fill_Outlined(cr, {110, 40, 110}, {50, 14, 60}, 8, 164, 3);
  // A thin ring 12 pixels inside the disc's edge, stroked without a fill so that the disc shows
  // through.
  cairo_arc(cr, 105, 86, 66, 0, 2 * M_PI);
  Set_Colour(cr, {230, 160, 220});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The crane: body, neck, head and one raised wing.
  cairo_move_to(cr, 70, 110);
  cairo_curve_to(cr, 80, 80, 130, 80, 142, 100);
  cairo_curve_to(cr, 126, 118, 90, 122, 70, 110);
  cairo_close_path(cr);
  cairo_move_to(cr, 84, 96);
  cairo_curve_to(cr, 96, 40, 140, 30, 150, 60);
  cairo_curve_to(cr, 130, 52, 110, 70, 100, 98);
  cairo_close_path(cr);
  Fill_Outlined(cr, {255, 255, 255}, {220, 210, 240}, 30, 120, 2.5);
  cairo_move_to(cr, 128, 96);
  cairo_curve_to(cr, 138, 70, 132, 46, 124, 38);
  Set_Colour(cr, ink);
  cairo_set_line_width(cr, 7);
  // The same curve is stroked twice, dark at 7 and then white at 3.5, which leaves a dark edge of
  // 1.75 on either side. The wide stroke has to come first.
  cairo_stroke_preserve(cr);
  Set_Colour(cr, {255, 255, 255});
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  cairo_arc(cr, 124, 36, 6, 0, 2 * M_PI);
  Fill_Outlined(cr, {255, 255, 255}, {230, 230, 240}, 30, 42, 2);
  cairo_arc(cr, 124, 33, 3, 0, 2 * M_PI);
  Set_Colour(cr, {230, 40, 60});
  cairo_fill(cr);
  cairo_move_to(cr, 128, 37);
  cairo_line_to(cr, 146, 42);
  cairo_line_to(cr, 128, 40);
  cairo_close_path(cr);
  Fill_Outlined(cr, {255, 200, 80}, {230, 140, 30}, 36, 42, 1.2);
  // Both legs go into one path as separate lines and are stroked together after the loop, each
  // slanting 4 pixels to the left on its way down.
  for (double x : {96.0, 108.0}) {
    cairo_move_to(cr, x, 118);
    cairo_line_to(cr, x - 4, 148);
  }
  Set_Colour(cr, ink);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  Draw_Styled_Text(cr, "velvetcrane", 105, 196, Chunky(28, {255, 230, 250}, {220, 150, 220}));
  return One(canvas);
}

Sheet_Art Title_Layer_Sheet(int layer) {
  // back: the sky; back1: hills; back2: the woven ribbons; back3: block piles; back4: sparkles;
  // back5: the ground. All 640 x 480 at (0, 0), drawn in that order.
  Canvas canvas(screen_width, screen_height);
  cairo_t* cr = canvas.Context();
  // The seed depends on the layer, so the piles (103) and the sparkles (104) each have their own
  // sequence, and changing the draws in one does not shift the other.
  Random random(static_cast<uint32_t>(100 + layer));
  switch (layer) {
    case 0: {
      cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, screen_height);
      Add_Stop(sky, 0, {40, 20, 90});
      Add_Stop(sky, 0.55, {180, 70, 140});
      Add_Stop(sky, 1, {255, 170, 90});
      cairo_rectangle(cr, 0, 0, screen_width, screen_height);
      cairo_set_source(cr, sky);
      cairo_fill(cr);
      cairo_pattern_destroy(sky);
      cairo_arc(cr, 320, 330, 110, 0, 2 * M_PI);
      // The outer gradient circle matches the disc's radius of 110. Inside radius 20 Cairo extends
      // the first stop, giving the sun an evenly bright core.
      cairo_pattern_t* sun = cairo_pattern_create_radial(320, 330, 20, 320, 330, 110);
      Add_Stop(sun, 0, {255, 250, 200});
      Add_Stop(sun, 1, {255, 180, 100});
      cairo_set_source(cr, sun);
      cairo_fill(cr);
      cairo_pattern_destroy(sun);
      break;
    }
    case 1:
      for (int band = 0; band < 2; ++band) {
        // The sine term is brought into 0..1, so a ridge stays between base - 50 and base: 300 to
        // 350 for the far band and 340 to 390 for the near one. The near band is painted second
        // and covers the foot of the far one.
        double base = 350 + band * 40;
        cairo_move_to(cr, 0, screen_height);
        // The step divides 640 evenly, so the last point falls on the right edge and the closing
        // line drops straight to the corner.
        for (int x = 0; x <= screen_width; x += 8)
          cairo_line_to(cr, x, base - 50 * (0.5 + 0.5 * std::sin(x / (80.0 + band * 30) + band * 2)));
        cairo_line_to(cr, screen_width, screen_height);
        cairo_close_path(cr);
        Fill_Outlined(cr, band ? Colour{120, 60, 130} : Colour{150, 80, 150},
                      band ? Colour{80, 36, 100} : Colour{110, 50, 120}, base - 50, screen_height, 1.5);
      }
      break;
    case 2:
      cairo_save(cr);
      // With the origin at the screen's centre, the band's ends lie 420 pixels away along its
      // length. The corners are only 400 from the centre, so neither end can show at any rotation.
      cairo_translate(cr, 320, 240);
      cairo_rotate(cr, -0.18);
      Weave_Band(cr, -420, 60, 840, 44, 22);
      cairo_restore(cr);
      // A second save and restore, so that the upper ribbon turns from the upright position and
      // not on top of the first rotation.
      cairo_save(cr);
      cairo_translate(cr, 320, 240);
      cairo_rotate(cr, 0.12);
      Weave_Band(cr, -420, -250, 840, 22, 22);
      cairo_restore(cr);
      break;
    case 3:
      for (int side = 0; side < 2; ++side) {
        for (int row = 0; row < 4; ++row) {
          // Rows hold 4, 3, 2 and 1 blocks from the bottom up, ten on each side.
          for (int k = 0; k < 4 - row; ++k) {
            // Each row starts 6 pixels further in than the one below. The right pile mirrors the
            // left: its outermost block ends at 592 + 36 = 628, 12 pixels from the edge, just as
            // the left one starts at 12.
            double x = side == 0 ? 12 + k * 36 + row * 6 : 592 - k * 36 - row * 6;
            double y = 430 - row * 36;
            Mini_Block(cr, block_colours[static_cast<size_t>(random.Below(4))], x, y, 36);
          }
        }
      }
      break;
    case 4:
      for (int k = 0; k < 26; ++k) {
        // Declarators are evaluated from left to right, so each sparkle draws x, y and size in
        // that order; reordering them would change the picture.
        double x = random.Range(20, 620), y = random.Range(10, 330), size = random.Range(4, 9);
        Star_Path(cr, x, y, size, size * 0.35, 4, 0);
        Fill_Outlined(cr, cream, {255, 220, 120}, y - size, y + size, 1);
      }
      break;
    // Takes layer 5 and also every other number without a case of its own.
    default:
      cairo_move_to(cr, 0, screen_height);
      for (int x = 0; x <= screen_width; x += 10) cairo_line_to(cr, x, 462 - 5 * std::sin(x / 37.0));
      cairo_line_to(cr, screen_width, screen_height);
      cairo_close_path(cr);
      Fill_Outlined(cr, {120, 200, 90}, {50, 120, 60}, 455, screen_height, 1.5);
      for (int k = 0; k < 2; ++k) {
        double cx = k == 0 ? 200 : 452, cy = 446, r = k == 0 ? 20 : 15;
        // Seven open arcs of 4.5 radians, less than a full circle, each starting one radian later
        // and slightly larger than the last. For r = 20 the radii go from 12 to 19.2, and the
        // shifting centres make it a loose tangle.
        for (int loop = 0; loop < 7; ++loop) {
          // Without a new sub-path, cairo_arc would join the end of the previous arc to the start
          // of this one with a straight line.
          cairo_new_sub_path(cr);
          cairo_arc(cr, cx + std::cos(loop * 0.9) * r * 0.3, cy + std::sin(loop * 1.7) * r * 0.3,
                    r * (0.6 + 0.06 * loop), loop, loop + 4.5);
        }
        Set_Colour(cr, ink);
        cairo_set_line_width(cr, 4);
        cairo_stroke_preserve(cr);
        Set_Colour(cr, {210, 160, 90});
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
      }
      break;
  }
  return One(canvas);
}

Sheet_Art Title_Word_Sheet(int word) {
  // "tumble" (10 frames) and "weave" (8 frames): 640 x 130 strips recorded at the wobble's x
  // (about 0) and the title's common y (wobble y - 70), with y offsets 100 and 205 so that they
  // settle at screen y 30 and 135 and start fully off screen. Frame 0 is the plain word; the
  // following frames run a white shine across it and the last is plain again.
  const std::string text = word == 0 ? "tumble" : "weave";
  int frames = word == 0 ? 10 : 8;
  Sheet_Art art;
  for (int frame = 0; frame < frames; ++frame) {
    Canvas canvas(screen_width, 130);
    cairo_t* cr = canvas.Context();
    // The face and size must be set before measuring, and the size has to equal the one given to
    // Chunky below, or the word would be off centre.
    Use_Face(cr, Face::Sans_Bold, 104);
    // Letters are set 4 pixels tighter than their advances, so a word loses 4 for every gap:
    // "tumble" has five gaps and becomes 20 narrower. The same 4 is taken off after each letter
    // below.
    double total = Measure_Text(cr, text).advance - (text.size() - 1) * 4.0;
    double x = 320 - total / 2;
    for (size_t i = 0; i < text.size(); ++i) {
      // The second word starts two colours further on: "tumble" uses 0, 1, 2, 3, 0, 1 and "weave"
      // 2, 3, 0, 1, 2.
      Block_Palette p = Palette_Of(block_colours[(i + static_cast<size_t>(word) * 2) % 4]);
      std::string letter(1, text[i]);
      // Even letters sit 3 pixels higher and odd ones 3 lower, as y grows downwards.
      double lift = (i % 2 == 0 ? -1 : 1) * 3.0;
      Text_Style style = Chunky(104, p.light, p.dark);
      style.outline_width = 7;
      style.shadow = 6;
      // Each letter is drawn on its own to get its own colours and lift, and the returned advance
      // tells where the next one starts.
      double advance = Draw_Styled_Text(cr, letter, x, 104 + lift, style, false);
      x += advance - 4;
    }
    if (frame > 0 && frame < frames - 1) {
      // With ten frames, u runs from 1/9 to 8/9 over the shining frames, which puts the glint's
      // top edge between about 141 and 499.
      double u = static_cast<double>(frame) / (frames - 1);
      double sx = 90 + u * 460;
      cairo_save(cr);
      // ATOP leaves the canvas's alpha as it is, so the light colours the letters and nothing
      // appears on the transparent ground. The restore below brings back the normal operator.
      cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
      // Two slanted glints of light, laid only over the letters.
      for (auto [shift, band] : {std::pair{0.0, 14.0}, std::pair{22.0, 6.0}}) {
        // Each glint leans 40 pixels to the left over the strip's full height of 130. Both are
        // added to one path and filled together.
        double x0 = sx + shift;
        cairo_move_to(cr, x0, 0);
        cairo_line_to(cr, x0 + band, 0);
        cairo_line_to(cr, x0 + band - 40, 130);
        cairo_line_to(cr, x0 - 40, 130);
        cairo_close_path(cr);
      }
      Set_Colour(cr, {255, 255, 240}, 0.6);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    art.frames.push_back(canvas.To_Picture(0, word == 0 ? 100 : 205));
  }
  return art;
}

Sheet_Art Title_Frame_Sheet() {
  // A woven border round the whole title screen, open in the middle.
  Canvas canvas(screen_width, screen_height);
  cairo_t* cr = canvas.Context();
  // Band and strand are both 14 thick, so each side is a single row of weave. The upright bands
  // come last and cover the corners of the flat ones.
  Weave_Band(cr, 0, 0, screen_width, 14, 14);
  Weave_Band(cr, 0, screen_height - 14, screen_width, 14, 14);
  Weave_Band(cr, 0, 0, 14, screen_height, 14);
  Weave_Band(cr, screen_width - 14, 0, 14, screen_height, 14);
  // The 2-pixel line reaches from 13.5 to 15.5 and so covers the weave's inner edge at 14; the
  // other sides mirror this.
  cairo_rectangle(cr, 14.5, 14.5, screen_width - 29, screen_height - 29);
  Set_Colour(cr, ink);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (auto [x, y] :
       {std::pair{7.0, 7.0}, std::pair{633.0, 7.0}, std::pair{7.0, 473.0}, std::pair{633.0, 473.0}}) {
    // Centred on the 14 x 14 corner squares, where the bands meet, and drawn last to cover the
    // joins. The parts beyond the screen are cut off by the canvas.
    Star_Path(cr, x, y, 15, 6, 5, 0);
    Fill_Outlined(cr, cream, {255, 200, 60}, y - 15, y + 15, 2);
  }
  return One(canvas);
}

Sheet_Art Press_Any_Key_Sheet() {
  // "press any key", 180 x 40 at (230, 260 + bob); 20 frames whose colour pulses from cool
  // (frame 1) to hot (frame 19) and back as the title plays them up and down.
  Sheet_Art art;
  for (int frame = 0; frame < 20; ++frame) {
    // Frames 0 and 1 share the coolest colours, then heat rises evenly: frame 10 gives 9/18 = 0.5
    // and frame 19 gives 1.
    double heat = frame <= 1 ? 0 : (frame - 1) / 18.0;
    Canvas canvas(180, 40);
    Text_Style style =
        Chunky(21, Mix({255, 255, 255}, {255, 250, 170}, heat), Mix({150, 210, 255}, {255, 120, 60}, heat));
    style.outline_width = 2.5;
    Draw_Styled_Text(canvas.Context(), "press any key", 88, 27, style);
    art.frames.push_back(canvas.To_Picture());
  }
  return art;
}

Sheet_Art Menu_Pattern_Sheet(int number) {
  // 160 x 120 tiles that repeat seamlessly: woven strands on a deep purple ground (pattern 1) or
  // a teal one (pattern 2), with small block symbols in the gaps.
  Canvas canvas(160, 120);
  cairo_t* cr = canvas.Context();
  // Any number other than 1 gives the teal pattern.
  Colour ground = number == 1 ? Colour{44, 24, 84} : Colour{16, 60, 80};
  Colour strand = number == 1 ? Colour{70, 42, 120} : Colour{30, 90, 110};
  Set_Colour(cr, ground);
  cairo_paint(cr);
  // The strands' centre lines lie where x - y or x + y is a multiple of 40. That spacing goes into
  // 160 four times and into 120 three times, so the lines carry on from one tile to the next. The
  // range starts below 0 to include strands that enter from the side.
  for (int k = -2; k < 8; ++k) {
    for (int direction = 0; direction < 2; ++direction) {
      cairo_save(cr);
      double x = k * 40;
      if (direction == 0) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 120, 120);
      } else {
        cairo_move_to(cr, x + 120, 0);
        cairo_line_to(cr, x, 120);
      }
      cairo_set_line_width(cr, 12);
      Set_Colour(cr, Scale(strand, 0.75));
      // The wider dark stroke goes under the lighter one and leaves an edge of 2 on either side. A
      // strand drawn later lies over the earlier ones it crosses.
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 8);
      Set_Colour(cr, strand);
      cairo_stroke(cr);
      cairo_restore(cr);
    }
  }
  // Symbols in the diamond-shaped gaps between the strands, repeated across the tile's edges so
  // the tiling shows no seams.
  const double spots[4][2] = {{20, 0}, {100, 0}, {60, 80}, {140, 80}};
  // Each spot is half a spacing away from the strands in both directions: (60, 80) gives x - y =
  // -20 and x + y = 140, both midway between multiples of 40. Moving the strands means moving the
  // spots.
  for (int k = 0; k < 4; ++k) {
    // A symbol at (20, 0) is cut by the top edge; its copy at (20, 120) supplies the missing half
    // at the bottom.
    for (double dx : {-160.0, 0.0, 160.0})
      for (double dy : {-120.0, 0.0, 120.0})
        Symbol_Path(cr, block_colours[k], spots[k][0] + dx, spots[k][1] + dy, 13);
    Set_Colour(cr, Mix(ground, Palette_Of(block_colours[k]).base, 0.4));
    cairo_fill(cr);
  }
  return One(canvas);
}

Sheet_Art Menu_Cursor_Sheet() {
  // 27 frames of a turning, glowing gem, 40 x 40 centred on its position; the cycle is seamless.
  Sheet_Art art;
  for (int frame = 0; frame < 27; ++frame) {
    double phase = frame / 27.0 * 2 * M_PI;
    Canvas canvas(40, 40);
    cairo_t* cr = canvas.Context();
    // Over the cycle the star turns by a quarter of a full circle, which maps a four-pointed star
    // onto itself, so frame 26 leads back into frame 0.
    Star_Path(cr, 20, 20, 17, 8, 4, phase / 4);
    Fill_Outlined(cr, {255, 250, 200}, {255, 170, 40}, 3, 37, 2);
    // The symbol turns like a coin and shows the next colour each time it is edge-on.
    double squeeze = std::sin(2 * phase);
    cairo_save(cr);
    cairo_translate(cr, 20, 20);
    // The width never falls below 0.12. At frame 0 the sine is zero, and scaling by zero would put
    // the Cairo context into an error state.
    cairo_scale(cr, 0.12 + 0.88 * std::abs(squeeze), 1);
    // The colour index steps at frames 7, 14 and 21, right after the sine's zeros at 6.75, 13.5
    // and 20.25, when the symbol is at its narrowest.
    Symbol_Path(cr, block_colours[(frame * 4 / 27) % 4], 0, 0, 12);
    // The path is not part of the saved state, so the squeezed symbol survives the restore and is
    // filled below.
    cairo_restore(cr);
    Set_Colour(cr, Palette_Of(block_colours[(frame * 4 / 27) % 4]).base);
    cairo_fill(cr);
    art.frames.push_back(canvas.To_Picture(-20, -20));
  }
  return art;
}

Sheet_Art Menu_Arrow_Sheet() {
  // Frame 0 points right, frame 1 left; 32 x 32, centred.
  Sheet_Art art;
  for (int frame = 0; frame < 2; ++frame) {
    Canvas canvas(32, 32);
    cairo_t* cr = canvas.Context();
    // Maps x to 32 - x, so the tip at 29 moves to 3 and one outline serves both directions. The
    // translation must come before the flip, or the arrow would land left of the canvas.
    if (frame == 1) {
      cairo_translate(cr, 32, 0);
      cairo_scale(cr, -1, 1);
    }
    cairo_move_to(cr, 6, 9);
    cairo_line_to(cr, 16, 9);
    cairo_line_to(cr, 16, 3);
    cairo_line_to(cr, 29, 16);
    cairo_line_to(cr, 16, 29);
    cairo_line_to(cr, 16, 23);
    cairo_line_to(cr, 6, 23);
    cairo_close_path(cr);
    Fill_Outlined(cr, {255, 250, 190}, {255, 160, 40}, 3, 29, 2);
    art.frames.push_back(canvas.To_Picture(-16, -16));
  }
  return art;
}

namespace {
// Shared by the letter grid and its cursor, so that the box always fits a cell.
constexpr int grid_cell_width = 34, grid_cell_height = 38;
}

Sheet_Art Letter_Grid_Sheet() {
  // The name-entry grid, 15 x 2 cells of 34 x 38 (510 x 76): cell (column, row) has its top-left
  // corner at (34 x column, 38 x row). Row 0: "a".."m", delete; row 1: "n".."z", space, end.
  Canvas canvas(15 * grid_cell_width, 2 * grid_cell_height);
  cairo_t* cr = canvas.Context();
  Text_Style letter = Chunky(22, {255, 255, 255}, {180, 220, 255});
  letter.outline_width = 2.5;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 15; ++column) {
      // The first row has 13 letters and delete, one cell fewer than the second, so its last place
      // stays transparent.
      if (row == 0 && column == 14) continue;
      double x = column * grid_cell_width, y = row * grid_cell_height;
      Rounded_Rectangle(cr, x + 2, y + 2, grid_cell_width - 4, grid_cell_height - 4, 7);
      Fill_Outlined(cr, {90, 60, 160}, {50, 30, 100}, y + 2, y + grid_cell_height - 2, 1.5);
      double cx = x + grid_cell_width / 2.0, base = y + 27;
      if (column < 13) {
        // Row 1 continues after thirteen letters: column 0 gives 'a' + 13 = 'n' and column 12
        // gives 'z'.
        Draw_Styled_Text(cr, std::string(1, static_cast<char>('a' + row * 13 + column)), cx, base, letter);
      } else if (row == 0) {
        cairo_move_to(cr, cx + 8, y + 19);  // delete: an arrow pointing back
        cairo_line_to(cr, cx - 3, y + 19);
        cairo_move_to(cr, cx + 1, y + 12);
        cairo_line_to(cr, cx - 7, y + 19);
        cairo_line_to(cr, cx + 1, y + 26);
        // No save surrounds these two settings, so they stay on the context for the cells drawn
        // afterwards.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Set_Colour(cr, ink);
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        Set_Colour(cr, {255, 150, 150});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
      } else if (column == 13) {
        cairo_move_to(cr, cx - 9, y + 20);  // space: the open box sign
        cairo_line_to(cr, cx - 9, y + 26);
        cairo_line_to(cr, cx + 9, y + 26);
        cairo_line_to(cr, cx + 9, y + 20);
        Set_Colour(cr, ink);
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        Set_Colour(cr, {200, 230, 255});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
      } else {
        // Only row 1, column 14 gets here. The word is set smaller than the letters to fit the
        // cell, and its baseline is raised by 3.
        Text_Style end = Chunky(14, {200, 255, 170}, {90, 200, 80});
        end.outline_width = 2;
        Draw_Styled_Text(cr, "end", cx, base - 3, end);
      }
    }
  }
  return One(canvas);
}

Sheet_Art Rank_Cursor_Sheet() {
  // A glowing box over one grid cell, 34 x 38, recorded at the cell's top-left corner.
  Canvas canvas(grid_cell_width, grid_cell_height);
  cairo_t* cr = canvas.Context();
  // Only stroked, never filled, so the letter beneath stays visible through the cursor.
  Rounded_Rectangle(cr, 1.5, 1.5, grid_cell_width - 3, grid_cell_height - 3, 8);
  Set_Colour(cr, ink);
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  Set_Colour(cr, {255, 220, 60});
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  return One(canvas);
}

Sheet_Art Level_Pictures_Sheet() {
  // Frames 0..3: the stage pictures (winter, underwater, themepark, caribbean), 236 x 140, shown
  // at (202, 120). Frames 4..7: the stages' names on a plate, 236 x 56, for the stage intro's
  // second picture at (202, 305).
  Sheet_Art art;
  // Stages count from 1 here because the number goes to Paint_Stage_Scene; the focus table is
  // indexed with stage - 1.
  for (int stage = 1; stage <= 4; ++stage) {
    Canvas canvas(236, 140);
    cairo_t* cr = canvas.Context();
    Rounded_Rectangle(cr, 2, 2, 232, 136, 12);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // The scene at a little over half size, framed on the part that tells the stage apart.
    const double focus_y[4] = {372, 380, 250, 352};
    cairo_save(cr);
    // Read from the last call to the first: the scene's point (320, focus) moves to the origin,
    // shrinks to 0.6 and lands on the picture's centre (118, 70). About 393 x 233 pixels of the
    // scene are visible.
    cairo_translate(cr, 118, 70);
    cairo_scale(cr, 0.6, 0.6);
    cairo_translate(cr, -320, -focus_y[stage - 1]);
    Paint_Stage_Scene(cr, stage, 0.0);
    cairo_restore(cr);
    cairo_restore(cr);
    Set_Colour(cr, ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    Set_Colour(cr, cream);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    art.frames.push_back(canvas.To_Picture());
  }
  const char* names[4] = {"winter", "underwater", "themepark", "caribbean"};
  const Colour plates[4] = {{140, 190, 255}, {40, 180, 190}, {240, 90, 120}, {250, 190, 70}};
  // This loop must follow the first, since a plate's frame number is 4 plus its index here; names
  // and colours share the pictures' order.
  for (int stage = 0; stage < 4; ++stage) {
    Canvas canvas(236, 56);
    cairo_t* cr = canvas.Context();
    Rounded_Rectangle(cr, 6, 6, 224, 44, 22);
    Fill_Outlined(cr, Mix(plates[stage], cream, 0.4), Scale(plates[stage], 0.7), 6, 50, 2.5);
    Draw_Styled_Text(cr, names[stage], 118, 40, Chunky(28, {255, 255, 255}, {255, 240, 200}));
    art.frames.push_back(canvas.To_Picture());
  }
  return art;
}

Sheet_Art Rank_Logo_Sheet() {
  // "ranking" with a trophy, a full-width strip 640 x 90.
  Canvas canvas(screen_width, 90);
  cairo_t* cr = canvas.Context();
  // Two trophies, each 150 pixels from the strip's centre at 320. The outline goes down the right
  // side and back up the left with the same distances mirrored about x.
  for (double x : {170.0, 470.0}) {
    cairo_move_to(cr, x - 18, 22);
    cairo_line_to(cr, x + 18, 22);
    cairo_curve_to(cr, x + 18, 50, x + 6, 56, x + 4, 58);
    cairo_line_to(cr, x + 4, 66);
    cairo_line_to(cr, x + 12, 74);
    cairo_line_to(cr, x - 12, 74);
    cairo_line_to(cr, x - 4, 66);
    cairo_line_to(cr, x - 4, 58);
    cairo_curve_to(cr, x - 6, 56, x - 18, 50, x - 18, 22);
    cairo_close_path(cr);
    Fill_Outlined(cr, {255, 250, 180}, {230, 160, 30}, 22, 74, 2.5);
  }
  Draw_Styled_Text(cr, "ranking", 320, 68, Chunky(58, {255, 255, 255}, {255, 200, 90}));
  return One(canvas);
}

Sheet_Art Imprint_Sheet() {
  // The small print, a full-width strip 640 x 24.
  Canvas canvas(screen_width, 24);
  // Built from the plain style and not from Chunky, whose minimum outline of 2 and shadow of 1
  // would be heavy at this size.
  Text_Style style;
  style.face = Face::Sans;
  style.size = 13;
  style.outline_width = 1.5;
  style.shadow = 0;
  style.top = {240, 230, 255};
  style.bottom = {200, 190, 230};
  Draw_Styled_Text(canvas.Context(), "(c) 2026 brassfield interactive - published by velvetcrane", 320, 17,
                   style);
  return One(canvas);
}

Sheet_Art Credits_Sheet() {
  // Page 0 (the title page) and seven pages of credits, each 640 x 480 at (0, 0).
  struct Page {
    const char* heading;
    const char* lines[4];
  };
  const Page pages[8] = {
      {"tumbleweave", {"a brassfield interactive game", "", "published by velvetcrane", ""}},
      {"game design", {"mq vastelo", "bramo", "", ""}},
      {"programming", {"tesk", "wilbo", "mq vastelo", ""}},
      {"graphics", {"rund", "pelvi", "", ""}},
      {"characters", {"porto", "pisa", "como", "lola"}},
      {"music and sound", {"the velvetcrane", "sound workshop", "", ""}},
      {"testing", {"everybody at", "brassfield interactive", "", ""}},
      {"thank you", {"for playing", "", "see you again", ""}},
  };
  Sheet_Art art;
  for (const Page& page : pages) {
    Canvas canvas(screen_width, screen_height);
    cairo_t* cr = canvas.Context();
    // The pages are told apart by address, which works because the loop variable is a reference
    // into the array. Looping by value would make both tests false. The cast index must follow if
    // pages are moved.
    bool title = &page == &pages[0];
    bool cast = &page == &pages[4];
    Draw_Styled_Text(cr, page.heading, 320, title ? 200 : 170,
                     Chunky(title ? 64 : 44, {255, 240, 160}, {255, 140, 60}));
    if (cast) {
      // The four characters in a row, each over its name, waving their win.
      for (int k = 0; k < 4; ++k) {
        double x = 140 + k * 120;
        // One pose per character, matched by position to the names on the cast page; both lists
        // must keep the same order.
        const int cheering[4] = {26, 14, 27, 30};
        // The printed name also selects the character to paint, so changing the text changes what
        // is asked for here.
        Paint_Character(cr, page.lines[k], cheering[k], x, 350, 0.85);
        Draw_Styled_Text(cr, page.lines[k], x, 395, Chunky(26, {255, 255, 255}, {180, 220, 255}));
      }
    } else {
      for (int line = 0; line < 4; ++line)
        if (page.lines[line][0])
          Draw_Styled_Text(cr, page.lines[line], 320, (title ? 260 : 240) + line * 42,
                           Chunky(28, {255, 255, 255}, {180, 220, 255}));
    }
    art.frames.push_back(canvas.To_Picture());
  }
  return art;
}

Sheet_Art Credits_Back_Sheet() {
  Canvas canvas(screen_width, screen_height);
  cairo_t* cr = canvas.Context();
  cairo_pattern_t* ground = cairo_pattern_create_linear(0, 0, 0, screen_height);
  Add_Stop(ground, 0, {20, 10, 50});
  Add_Stop(ground, 1, {70, 20, 90});
  cairo_set_source(cr, ground);
  cairo_paint(cr);
  cairo_pattern_destroy(ground);
  // A fixed seed of its own. Each star takes four draws, for x, y, radius and tint, so an extra
  // draw would alter all the stars after it.
  Random random(77);
  for (int k = 0; k < 120; ++k) {
    double x = random.Range(0, screen_width), y = random.Range(0, screen_height), r = random.Range(0.6, 1.8);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    Set_Colour(cr, Mix({120, 100, 200}, {255, 255, 255}, random.Unit()));
    cairo_fill(cr);
  }
  cairo_save(cr);
  // As with the title's ribbons, the bands reach 420 pixels from the screen's centre and so run
  // past its edges when tilted.
  cairo_translate(cr, 320, 240);
  cairo_rotate(cr, -0.1);
  Weave_Band(cr, -420, 180, 840, 20, 20);
  Weave_Band(cr, -420, -230, 840, 20, 20);
  cairo_restore(cr);
  return One(canvas);
}

Sheet_Art Game_Over_Back_Sheet() {
  Canvas canvas(screen_width, screen_height);
  cairo_t* cr = canvas.Context();
  cairo_pattern_t* ground = cairo_pattern_create_linear(0, 0, 0, screen_height);
  Add_Stop(ground, 0, {10, 10, 30});
  Add_Stop(ground, 1, {50, 40, 80});
  cairo_set_source(cr, ground);
  cairo_paint(cr);
  cairo_pattern_destroy(ground);
  Random random(91);
  // All the streaks are collected in one path and stroked once after the loop; each falls 12
  // pixels while drifting 3 to the left.
  for (int k = 0; k < 160; ++k) {
    double x = random.Range(0, screen_width), y = random.Range(0, screen_height);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - 3, y + 12);
  }
  Set_Colour(cr, {120, 130, 180});
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  return One(canvas);
}

Sheet_Art Game_Over_Car_Sheet() {
  // A little car driving off, 160 x 90.
  Canvas canvas(160, 90);
  cairo_t* cr = canvas.Context();
  // The body's outline; closing the path draws its flat underside at y 62.
  cairo_move_to(cr, 10, 62);
  cairo_line_to(cr, 16, 40);
  cairo_line_to(cr, 50, 36);
  cairo_line_to(cr, 68, 14);
  cairo_line_to(cr, 112, 14);
  cairo_line_to(cr, 130, 36);
  cairo_line_to(cr, 150, 40);
  cairo_line_to(cr, 152, 62);
  cairo_close_path(cr);
  Fill_Outlined(cr, {255, 120, 110}, {200, 40, 60}, 14, 62, 2.5);
  Rounded_Rectangle(cr, 74, 20, 34, 16, 4);
  Fill_Outlined(cr, {220, 240, 255}, {150, 190, 230}, 20, 36, 1.5);
  // The wheels come after the body because they overlap it: they reach from 49 to 79, while the
  // body ends at 62. The hub then covers the middle of each tyre.
  for (double x : {42.0, 122.0}) {
    cairo_arc(cr, x, 64, 15, 0, 2 * M_PI);
    Fill_Outlined(cr, {80, 80, 100}, {30, 30, 40}, 49, 79, 2);
    cairo_arc(cr, x, 64, 6, 0, 2 * M_PI);
    Set_Colour(cr, {200, 200, 210});
    cairo_fill(cr);
  }
  return One(canvas);
}

}  // namespace Assets
