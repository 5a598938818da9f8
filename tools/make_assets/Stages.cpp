// The four stages and the match's frames and panels.
//
// Screen geometry the pictures are cut for: the wells are 192 x 384 at (16, 83) and (432, 83),
// the Supplies 192 x 64 at (16, 11) and (432, 11). A stage background is recorded at (216, 0)
// and its frames carry x offset -216, so they cover the screen; they are opaque where something
// shows through (the middle strip and the Supply band) and transparent under the borders. A
// border is recorded at a board's (arena_x, arena_y) and carries offsets (-16, -83): it frames
// the board's Supply and well from the screen's top to its bottom, 224 pixels wide.
#include <algorithm>
#include <cmath>

#include "tools/make_assets/Art.h"
#include "tools/make_assets/Text.h"

namespace Assets {

namespace {

constexpr int screen_width = 640, screen_height = 480;
constexpr int background_frames = 16;
constexpr double strip_left = 200, strip_right = 440;  // the background shows between the borders
constexpr double supply_band = 84;

struct Stage_Look {
  Colour sky_top, sky_bottom;
  Colour frame_light, frame_base, frame_dark;
  Colour window_rim;
};

Stage_Look Look_Of(int stage) {
  switch (stage) {
    case 1:
      return {{14, 20, 70}, {90, 120, 200}, {235, 248, 255}, {140, 190, 235}, {50, 90, 160}, {20, 40, 90}};
    case 2:
      return {{20, 110, 160}, {6, 30, 80}, {120, 240, 220}, {30, 160, 160}, {10, 70, 90}, {4, 30, 50}};
    case 3:
      return {{80, 30, 120}, {255, 150, 90}, {255, 230, 140}, {230, 70, 90}, {130, 20, 70}, {60, 10, 40}};
    default:
      return {{60, 170, 250}, {190, 240, 255}, {255, 226, 160}, {200, 140, 70}, {120, 72, 30}, {60, 34, 10}};
  }
}

void Sky(cairo_t* cr, const Stage_Look& look) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, screen_height);
  Add_Stop(sky, 0, look.sky_top);
  Add_Stop(sky, 1, look.sky_bottom);
  cairo_rectangle(cr, 0, 0, screen_width, screen_height);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
}

// Falling or rising specks that wrap with the loop: over the 16 frames each layer moves exactly
// one period, so the animation repeats without a jump.
void Drifting_Specks(cairo_t* cr, double t, uint32_t seed, int count, double period, double radius,
                     Colour colour, double direction, bool bubbles) {
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    double x = random.Range(0, screen_width);
    double y0 = random.Range(0, period);
    double sway = random.Range(0, 2 * M_PI);
    double r = radius * random.Range(0.6, 1.2);
    for (double y = std::fmod(y0 + direction * t * period + 4 * period, period) - period;
         y < screen_height + period; y += period) {
      double sx = x + 4 * std::sin(sway + y / 40);
      cairo_arc(cr, sx, y, r, 0, 2 * M_PI);
      if (bubbles) {
        Set_Colour(cr, colour, 1);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        cairo_arc(cr, sx - r * 0.35, y - r * 0.35, r * 0.3, 0, 2 * M_PI);
        Set_Colour(cr, {255, 255, 255});
        cairo_fill(cr);
      } else {
        Set_Colour(cr, colour);
        cairo_fill(cr);
      }
    }
  }
}

void Hill(cairo_t* cr, double base, double height, double wave, double phase, Colour top, Colour bottom) {
  cairo_move_to(cr, 0, screen_height);
  for (int x = 0; x <= screen_width; x += 8)
    cairo_line_to(cr, x, base - height * (0.5 + 0.5 * std::sin(x / wave + phase)));
  cairo_line_to(cr, screen_width, screen_height);
  cairo_close_path(cr);
  Fill_Outlined(cr, top, bottom, base - height, screen_height, 1.5);
}

void Pine(cairo_t* cr, double x, double base, double size) {
  for (int tier = 0; tier < 3; ++tier) {
    double y = base - size * (0.35 + tier * 0.28), w = size * (0.42 - tier * 0.1);
    cairo_move_to(cr, x, y - size * 0.38);
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, x - w, y);
    cairo_close_path(cr);
    Fill_Outlined(cr, {40, 120, 90}, {16, 70, 60}, y - size * 0.38, y, 1.4);
    cairo_move_to(cr, x, y - size * 0.38);
    cairo_line_to(cr, x + w * 0.45, y - size * 0.2);
    cairo_line_to(cr, x - w * 0.45, y - size * 0.2);
    cairo_close_path(cr);
    Set_Colour(cr, {240, 248, 255});
    cairo_fill(cr);
  }
  cairo_rectangle(cr, x - size * 0.05, base - size * 0.36, size * 0.1, size * 0.36);
  Fill_Outlined(cr, {120, 70, 40}, {80, 44, 24}, base - size * 0.36, base, 1.2);
}

void Winter(cairo_t* cr, double t) {
  Random random(11);
  for (int i = 0; i < 90; ++i) {
    double x = random.Range(0, screen_width), y = random.Range(0, 300);
    double twinkle = 0.5 + 0.5 * std::sin(t * 2 * M_PI * (1 + i % 3) + i);
    cairo_arc(cr, x, y, 0.7 + twinkle, 0, 2 * M_PI);
    Set_Colour(cr, Mix({120, 140, 210}, {255, 255, 255}, twinkle));
    cairo_fill(cr);
  }
  cairo_arc(cr, 356, 150, 30, 0, 2 * M_PI);
  Fill_Outlined(cr, {255, 252, 230}, {230, 225, 200}, 120, 180, 2);
  cairo_arc(cr, 346, 142, 6, 0, 2 * M_PI);
  Set_Colour(cr, {215, 210, 190});
  cairo_fill(cr);
  Drifting_Specks(cr, t, 5, 40, 160, 1.4, {190, 210, 245}, 1, false);
  Hill(cr, 380, 60, 70, 0.5, {200, 225, 250}, {120, 160, 220});
  for (double x : {228.0, 262.0, 300.0, 388.0, 420.0})
    Pine(cr, x, 392 + 10 * std::sin(x), 70 + std::fmod(x, 23));
  Hill(cr, 440, 40, 90, 2.0, {245, 250, 255}, {170, 200, 240});
  Drifting_Specks(cr, t, 7, 50, 120, 2.2, {255, 255, 255}, 1, false);
  Drifting_Specks(cr, t, 9, 24, 96, 3.2, {255, 255, 255}, 1, false);
}

void Seaweed(cairo_t* cr, double x, double base, double height, double t, double phase) {
  cairo_move_to(cr, x - 5, base);
  for (int k = 0; k <= 10; ++k) {
    double y = base - height * k / 10.0;
    double sway = std::sin(t * 2 * M_PI + phase + k * 0.5) * k * 1.6;
    cairo_line_to(cr, x + sway - 5 * (1 - k / 10.0), y);
  }
  for (int k = 10; k >= 0; --k) {
    double y = base - height * k / 10.0;
    double sway = std::sin(t * 2 * M_PI + phase + k * 0.5) * k * 1.6;
    cairo_line_to(cr, x + sway + 5 * (1 - k / 10.0) + 2, y);
  }
  cairo_close_path(cr);
  Fill_Outlined(cr, {120, 230, 120}, {30, 130, 80}, base - height, base, 1.4);
}

void Fish(cairo_t* cr, double x, double y, double size, Colour body, bool left) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  if (left) cairo_scale(cr, -1, 1);
  cairo_move_to(cr, -size, 0);
  cairo_curve_to(cr, -size * 0.4, -size * 0.7, size * 0.6, -size * 0.6, size, 0);
  cairo_curve_to(cr, size * 0.6, size * 0.6, -size * 0.4, size * 0.7, -size, 0);
  cairo_close_path(cr);
  cairo_move_to(cr, -size * 0.9, 0);
  cairo_line_to(cr, -size * 1.5, -size * 0.5);
  cairo_line_to(cr, -size * 1.5, size * 0.5);
  cairo_close_path(cr);
  Fill_Outlined(cr, Mix(body, cream, 0.4), body, -size, size, 1.5);
  cairo_arc(cr, size * 0.5, -size * 0.12, size * 0.14, 0, 2 * M_PI);
  Set_Colour(cr, ink);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Underwater(cairo_t* cr, double t) {
  for (int ray = 0; ray < 5; ++ray) {
    double x = 220 + ray * 50 + 14 * std::sin(t * 2 * M_PI + ray);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + 24, 0);
    cairo_line_to(cr, x + 70, 420);
    cairo_line_to(cr, x + 30, 420);
    cairo_close_path(cr);
    Set_Colour(cr, {110, 210, 220}, 0.16);
    cairo_fill(cr);
  }
  // Fish hover and sway where they are; the loop is only 1.6 s long, too short to cross the strip.
  double sway = std::sin(t * 2 * M_PI), bob = std::cos(t * 2 * M_PI);
  Fish(cr, 270 + 8 * sway, 190 + 3 * bob, 14, {255, 150, 60}, false);
  Fish(cr, 370 - 6 * sway, 250 - 3 * bob, 11, {250, 220, 60}, true);
  Fish(cr, 300 + 5 * bob, 330 + 2 * sway, 9, {255, 110, 150}, false);
  Hill(cr, 445, 26, 60, 1.0, {250, 220, 150}, {200, 160, 100});
  for (int k = 0; k < 7; ++k) Seaweed(cr, 210 + k * 36, 452, 60 + (k * 17) % 40, t, k * 1.3);
  cairo_arc(cr, 300, 450, 14, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  Fill_Outlined(cr, {255, 160, 180}, {220, 90, 120}, 436, 450, 1.5);
  // Bubbles rise in streams: each repeats up its column once per period.
  Drifting_Specks(cr, t, 21, 9, 96, 4, {200, 245, 255}, -1, true);
  Drifting_Specks(cr, t, 23, 12, 64, 2.5, {170, 230, 250}, -1, true);
}

void Ferris_Wheel(cairo_t* cr, double cx, double cy, double radius, double angle) {
  cairo_set_line_width(cr, 3);
  for (int spoke = 0; spoke < 8; ++spoke) {
    double a = angle + spoke * M_PI / 4;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a) * radius, cy + std::sin(a) * radius);
  }
  Set_Colour(cr, {80, 30, 80});
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_set_line_width(cr, 5);
  Set_Colour(cr, {90, 30, 90});
  cairo_stroke(cr);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx - 40, 470);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + 40, 470);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  const Colour cabins[4] = {{255, 90, 90}, {255, 220, 60}, {90, 200, 255}, {140, 230, 110}};
  for (int spoke = 0; spoke < 8; ++spoke) {
    double a = angle + spoke * M_PI / 4;
    double x = cx + std::cos(a) * radius, y = cy + std::sin(a) * radius;
    Rounded_Rectangle(cr, x - 9, y, 18, 14, 4);
    Fill_Outlined(cr, cabins[spoke % 4], Scale(cabins[spoke % 4], 0.7), y, y + 14, 1.5);
  }
  cairo_arc(cr, cx, cy, 7, 0, 2 * M_PI);
  Fill_Outlined(cr, {255, 230, 140}, {220, 150, 60}, cy - 7, cy + 7, 1.5);
}

void Themepark(cairo_t* cr, double t) {
  cairo_arc(cr, 320, 300, 70, 0, 2 * M_PI);
  Set_Colour(cr, {255, 200, 120});
  cairo_fill(cr);
  // A quarter of a spoke's spacing per loop: eight spokes make the turn seamless.
  Ferris_Wheel(cr, 320, 250, 95, t * M_PI / 4);
  // Bunting with bulbs that chase along the line.
  cairo_move_to(cr, 200, 40);
  cairo_curve_to(cr, 260, 80, 380, 80, 440, 40);
  Set_Colour(cr, ink);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (int k = 0; k < 12; ++k) {
    double u = (k + 0.5) / 12, x = 200 + 240 * u, y = 40 + 160 * u * (1 - u) * 0.9;
    bool lit = (k + static_cast<int>(t * 16)) % 3 == 0;
    cairo_arc(cr, x, y + 6, 4, 0, 2 * M_PI);
    Fill_Outlined(cr, lit ? Colour{255, 255, 200} : Colour{200, 120, 60},
                  lit ? Colour{255, 220, 80} : Colour{140, 70, 40}, y + 2, y + 10, 1.2);
  }
  Hill(cr, 470, 18, 40, 0.0, {120, 60, 110}, {70, 30, 70});
  for (int k = 0; k < 4; ++k) {
    double x = 218 + k * 62, y = 440 + 8 * std::sin(t * 2 * M_PI + k);
    cairo_move_to(cr, x, y + 14);
    cairo_line_to(cr, x, y + 40);
    Set_Colour(cr, cream);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_arc(cr, x, y, 12, 0, 2 * M_PI);
    Colour balloon = k % 2 ? Colour{255, 100, 140} : Colour{110, 200, 255};
    Fill_Outlined(cr, Mix(balloon, cream, 0.4), balloon, y - 12, y + 12, 1.5);
  }
}

void Palm(cairo_t* cr, double x, double base, double t) {
  double sway = 6 * std::sin(t * 2 * M_PI);
  double top_x = x + 30 + sway, top_y = base - 170;
  cairo_move_to(cr, x - 7, base);
  cairo_curve_to(cr, x, base - 80, x + 20, base - 130, top_x - 4, top_y);
  cairo_line_to(cr, top_x + 5, top_y + 3);
  cairo_curve_to(cr, x + 28, base - 120, x + 12, base - 70, x + 9, base);
  cairo_close_path(cr);
  Fill_Outlined(cr, {200, 150, 90}, {140, 90, 50}, top_y, base, 1.5);
  for (int leaf = 0; leaf < 6; ++leaf) {
    double a = -M_PI + leaf * M_PI / 5 + 0.08 * std::sin(t * 2 * M_PI + leaf);
    double ex = top_x + std::cos(a) * 70, ey = top_y + std::sin(a) * 40 + 30;
    cairo_move_to(cr, top_x, top_y);
    cairo_curve_to(cr, top_x + std::cos(a) * 30, top_y + std::sin(a) * 40 - 10, ex, ey - 14, ex, ey);
    cairo_curve_to(cr, ex - std::cos(a) * 12, ey - 4, top_x + std::cos(a) * 25, top_y + std::sin(a) * 20,
                   top_x, top_y + 6);
    cairo_close_path(cr);
    Fill_Outlined(cr, {120, 220, 90}, {40, 140, 60}, top_y - 40, top_y + 40, 1.4);
  }
}

void Caribbean(cairo_t* cr, double t) {
  cairo_arc(cr, 400, 90, 34, 0, 2 * M_PI);
  Fill_Outlined(cr, {255, 250, 190}, {255, 210, 80}, 56, 124, 2);
  Random random(31);
  for (int k = 0; k < 3; ++k) {
    double x = random.Range(240, 400) + 10 * std::sin(t * 2 * M_PI + k * 2.1), y = 60 + k * 45;
    for (int puff = 0; puff < 3; ++puff)
      cairo_arc(cr, x + puff * 14 - 14, y - (puff == 1) * 6, 12, 0, 2 * M_PI);
    Set_Colour(cr, {255, 255, 255});
    cairo_fill(cr);
  }
  // Sea bands whose waves shift a whole wavelength per loop.
  for (int band = 0; band < 4; ++band) {
    double top = 300 + band * 40;
    cairo_move_to(cr, 0, screen_height);
    for (int x = 0; x <= screen_width; x += 6)
      cairo_line_to(cr, x, top + 5 * std::sin(x / 60.0 * 2 * M_PI / 2 + t * 2 * M_PI * (band % 2 ? 1 : -1)));
    cairo_line_to(cr, screen_width, screen_height);
    cairo_close_path(cr);
    Colour sea = Mix({40, 200, 230}, {10, 90, 170}, band / 3.0);
    Fill_Outlined(cr, Mix(sea, cream, 0.15), sea, top, top + 40, band == 0 ? 1.5 : 0);
  }
  double bob = 3 * std::sin(t * 2 * M_PI);
  cairo_move_to(cr, 250, 318 + bob);
  cairo_line_to(cr, 300, 318 + bob);
  cairo_line_to(cr, 292, 330 + bob);
  cairo_line_to(cr, 258, 330 + bob);
  cairo_close_path(cr);
  Fill_Outlined(cr, {255, 120, 80}, {190, 60, 40}, 318, 330, 1.4);
  cairo_move_to(cr, 276, 316 + bob);
  cairo_line_to(cr, 276, 270 + bob);
  cairo_line_to(cr, 300, 310 + bob);
  cairo_close_path(cr);
  Fill_Outlined(cr, {255, 255, 255}, {220, 230, 240}, 270, 316, 1.4);
  cairo_move_to(cr, 330, 480);
  cairo_curve_to(cr, 360, 400, 460, 400, 480, 480);
  cairo_close_path(cr);
  Fill_Outlined(cr, {255, 236, 170}, {230, 190, 110}, 400, 480, 1.5);
  Palm(cr, 392, 452, t);
}

}  // namespace

void Paint_Stage_Scene(cairo_t* cr, int stage, double t) {
  Sky(cr, Look_Of(stage));
  switch (stage) {
    case 1:
      Winter(cr, t);
      break;
    case 2:
      Underwater(cr, t);
      break;
    case 3:
      Themepark(cr, t);
      break;
    default:
      Caribbean(cr, t);
      break;
  }
}

namespace {

// The part of the screen a stage background must cover.
void Visible_Region(cairo_t* cr) {
  cairo_rectangle(cr, strip_left, 0, strip_right - strip_left, screen_height);
  cairo_rectangle(cr, 0, 0, screen_width, supply_band);
}

// A carved frame with windows over the Supply and the well of one board.
void Paint_Board_Frame(cairo_t* cr, int stage) {
  Stage_Look look = Look_Of(stage);
  constexpr double width = 224;
  cairo_rectangle(cr, 0, 0, width, screen_height);
  cairo_rectangle(cr, 16, 11, 192, 64);
  cairo_rectangle(cr, 16, 83, 192, 384);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_pattern_t* wood = cairo_pattern_create_linear(0, 0, width, 0);
  Add_Stop(wood, 0, look.frame_dark);
  Add_Stop(wood, 0.06, look.frame_light);
  Add_Stop(wood, 0.14, look.frame_base);
  Add_Stop(wood, 0.86, look.frame_base);
  Add_Stop(wood, 0.94, look.frame_light);
  Add_Stop(wood, 1, look.frame_dark);
  cairo_set_source(cr, wood);
  cairo_fill(cr);
  cairo_pattern_destroy(wood);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Rims around the windows.
  for (auto [y, height] : {std::pair{11.0, 64.0}, std::pair{83.0, 384.0}}) {
    cairo_rectangle(cr, 14.5, y - 1.5, 195, height + 3);
    Set_Colour(cr, look.window_rim);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_rectangle(cr, 11.5, y - 4.5, 201, height + 9);
    Set_Colour(cr, look.frame_light);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, 0.75, 0.75, width - 1.5, screen_height - 1.5);
  Set_Colour(cr, ink);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Stage ornaments along the sides: snow caps, bubbles, bulbs or rivets.
  for (int k = 0; k < 12; ++k) {
    double y = 100 + k * 31;
    for (double x : {8.0, 216.0}) {
      switch (stage) {
        case 1:
          Star_Path(cr, x, y, 4.5, 1.8, 6, 0);
          Set_Colour(cr, {255, 255, 255});
          cairo_fill(cr);
          break;
        case 2:
          cairo_arc(cr, x, y, 3.5, 0, 2 * M_PI);
          Set_Colour(cr, {200, 255, 250});
          cairo_set_line_width(cr, 1.2);
          cairo_stroke(cr);
          break;
        case 3:
          cairo_arc(cr, x, y, 3.5, 0, 2 * M_PI);
          Fill_Outlined(cr, {255, 255, 210}, k % 2 ? Colour{255, 220, 60} : Colour{255, 120, 160}, y - 4,
                        y + 4, 1);
          break;
        default:
          cairo_arc(cr, x, y, 2.5, 0, 2 * M_PI);
          Fill_Outlined(cr, {240, 220, 180}, {150, 110, 60}, y - 3, y + 3, 1);
          break;
      }
    }
  }
}

Picture Frame_Picture(const Canvas& canvas) {
  return canvas.To_Picture(-16, -83);
}

}  // namespace

Sheet_Art Stage_Background_Sheet(int stage) {
  Sheet_Art art;
  for (int frame = 0; frame < background_frames; ++frame) {
    Canvas canvas(screen_width, screen_height);
    cairo_t* cr = canvas.Context();
    Visible_Region(cr);
    cairo_clip(cr);
    Paint_Stage_Scene(cr, stage, static_cast<double>(frame) / background_frames);
    art.frames.push_back(canvas.To_Picture(-216, 0));
  }
  return art;
}

Sheet_Art Stage_Borders_Sheet(int stage) {
  Canvas canvas(224, screen_height);
  Paint_Board_Frame(canvas.Context(), stage);
  Sheet_Art art;
  art.frames.push_back(Frame_Picture(canvas));
  return art;
}

Sheet_Art One_Player_Board_Sheet(int stage) {
  // Covers player two's place with the one-player display: four value slots centred at screen
  // x 533 (picture x 117) for the target (y 77), score (175), time (268) and level (374); the
  // labels are their own pictures.
  Stage_Look look = Look_Of(stage);
  Canvas canvas(224, screen_height);
  cairo_t* cr = canvas.Context();
  cairo_rectangle(cr, 0, 0, 224, screen_height);
  cairo_pattern_t* panel = cairo_pattern_create_linear(0, 0, 224, screen_height);
  Add_Stop(panel, 0, look.frame_base);
  Add_Stop(panel, 1, look.frame_dark);
  cairo_set_source(cr, panel);
  cairo_fill(cr);
  cairo_pattern_destroy(panel);
  for (int k = 0; k < 14; ++k) {
    cairo_move_to(cr, -40 + k * 24, screen_height);
    cairo_line_to(cr, 40 + k * 24, 0);
  }
  Set_Colour(cr, look.frame_light, 0.14);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  for (int value_y : {77, 175, 268, 374}) {
    Rounded_Rectangle(cr, 117 - 78, value_y - 3, 156, 31, 9);
    Fill_Outlined(cr, {26, 16, 54}, {52, 34, 96}, value_y - 3, value_y + 28, 2, look.frame_light);
  }
  Text_Style style;
  style.size = 26;
  style.top = {255, 255, 255};
  style.bottom = look.frame_light;
  style.outline_width = 3;
  Draw_Styled_Text(cr, "tumble", 112, 440, style);
  Draw_Styled_Text(cr, "weave", 112, 466, style);
  cairo_rectangle(cr, 0.75, 0.75, 222.5, screen_height - 1.5);
  Set_Colour(cr, ink);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  Sheet_Art art;
  art.frames.push_back(Frame_Picture(canvas));
  return art;
}

namespace {

// The garbage warning is recorded 115 pixels above the Supply, so once it has slid in only its lower
// part is on screen: a cloud that hangs from the top edge over the middle of the well, with room for
// the pending count (drawn at +167, +110) inside it, narrow enough to leave the outer Supply cells
// clear. Its top, above the screen, is a flat mass; its bottom edge is puffy. 88 x 64, at offsets
// (123, 84): at rest it covers screen x 69..157 and y -20..44 of player one's well.
constexpr int cloud_width = 88, cloud_height = 64, cloud_offset_x = 123, cloud_offset_y = 84;

void Storm_Cloud(cairo_t* cr, Colour top, Colour bottom) {
  const double puffs[5][3] = {{16, 36, 13}, {32, 44, 16}, {56, 44, 16}, {72, 36, 13}, {44, 30, 22}};
  Rounded_Rectangle(cr, 3, -12, cloud_width - 6, 46, 12);
  for (const auto& puff : puffs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, puff[0], puff[1], puff[2], 0, 2 * M_PI);
  }
  Set_Colour(cr, ink);
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, 16, 0, cloud_height);
  Add_Stop(fill, 0, top);
  Add_Stop(fill, 1, bottom);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
}

}  // namespace

Sheet_Art Cloud_Sheet() {
  Canvas canvas(cloud_width, cloud_height);
  Storm_Cloud(canvas.Context(), {118, 106, 160}, {58, 48, 96});
  Sheet_Art art;
  art.frames.push_back(canvas.To_Picture(cloud_offset_x, cloud_offset_y));
  return art;
}

Sheet_Art Cloud_Flash_Sheet() {
  // The same cloud lit by lightning, 10 frames of its flicker phase: bright at 0, fading by 9; a
  // small bolt at one side of the count, never over it.
  Sheet_Art art;
  for (int frame = 0; frame < 10; ++frame) {
    double light = 1.0 - frame / 10.0;
    Canvas canvas(cloud_width, cloud_height);
    cairo_t* cr = canvas.Context();
    Storm_Cloud(cr, Mix({118, 106, 160}, {230, 220, 255}, light), Mix({58, 48, 96}, {160, 120, 60}, light));
    double x = frame % 2 == 0 ? 9 : 71;
    cairo_move_to(cr, x, 38);
    cairo_line_to(cr, x + 8, 48);
    cairo_line_to(cr, x + 3, 49);
    cairo_line_to(cr, x + 10, 62);
    cairo_line_to(cr, x - 1, 48);
    cairo_line_to(cr, x + 4, 47);
    cairo_close_path(cr);
    Fill_Outlined(cr, {255, 255, 220}, {255, 210, 60}, 38, 62, 1.3);
    art.frames.push_back(canvas.To_Picture(cloud_offset_x, cloud_offset_y));
  }
  return art;
}

Sheet_Art Win_Icon_Sheet() {
  // Frame 0: the two-player panel between the wells, recorded at (0, 0); its offsets place it at
  // (228, 50)..(412, 126), with slots for the round number at (383, 71) and the levels at
  // (273, 94) and (381, 95). Frames 1..8: a round-win star popping in (frame 8 settled), 28 x 28,
  // centred on its position.
  Sheet_Art art;
  {
    Canvas canvas(184, 76);
    cairo_t* cr = canvas.Context();
    Rounded_Rectangle(cr, 2, 2, 180, 72, 14);
    Fill_Outlined(cr, {120, 80, 200}, {50, 30, 110}, 2, 74, 2.5);
    Text_Style style;
    style.size = 17;
    style.outline_width = 2;
    style.shadow = 1;
    style.top = cream;
    style.bottom = {255, 210, 130};
    Draw_Styled_Text(cr, "round", 72, 40, style);
    Draw_Styled_Text(cr, "level", 100, 62, style);
    for (auto [x, y] :
         {std::pair{383 - 228, 71 - 50}, std::pair{273 - 228, 94 - 50}, std::pair{381 - 228, 95 - 50}}) {
      Rounded_Rectangle(cr, x - 20, y + 1, 40, 25, 7);
      Set_Colour(cr, {24, 14, 50});
      cairo_fill(cr);
    }
    art.frames.push_back(canvas.To_Picture(228, 50));
  }
  // Frames 1..8: a round won, a gold star on a dark disc so it reads on snow, sand or water alike,
  // 26 x 26 and centred on its position; it pops in and settles at frame 8.
  for (int frame = 1; frame <= 8; ++frame) {
    Canvas canvas(26, 26);
    cairo_t* cr = canvas.Context();
    double grow = frame < 6 ? frame / 5.0 * 1.12 : 1.12 - (frame - 5) * 0.04;
    cairo_arc(cr, 13, 13, 11.8 * std::min(1.0, grow), 0, 2 * M_PI);
    Fill_Outlined(cr, {70, 44, 140}, {30, 16, 70}, 1, 25, 1.6, {255, 230, 140});
    Star_Path(cr, 13, 13.6, 10 * grow, 4.4 * grow, 5, 0);
    Fill_Outlined(cr, {255, 252, 200}, {255, 170, 20}, 3, 23, 1.5);
    art.frames.push_back(canvas.To_Picture(-13, -13));
  }
  {
    // Frame 9: the plate behind "player N wins" between the wells, 184 x 78 centred on (320, 195).
    Canvas canvas(184, 78);
    cairo_t* cr = canvas.Context();
    Rounded_Rectangle(cr, 3, 3, 178, 72, 16);
    Fill_Outlined(cr, {120, 80, 200}, {50, 30, 110}, 3, 75, 3, {255, 230, 140});
    art.frames.push_back(canvas.To_Picture(-92, -39));
  }
  return art;
}

Sheet_Art Spare_Background_Sheet(int variant) {
  // Backgrounds of the stages the front end never offers: still pictures in the same style.
  Canvas canvas(screen_width, screen_height);
  Paint_Stage_Scene(canvas.Context(), variant == 0 ? 2 : (variant == 1 ? 3 : 4), 0.25);
  Sheet_Art art;
  art.frames.push_back(canvas.To_Picture(variant == 2 ? 0 : -216, 0));
  return art;
}

Sheet_Art Spare_Border_Sheet(int variant, bool top) {
  Canvas canvas(224, top ? 83 : screen_height);
  Paint_Board_Frame(canvas.Context(), variant + 1);
  Sheet_Art art;
  art.frames.push_back(Frame_Picture(canvas));
  return art;
}

}  // namespace Assets
