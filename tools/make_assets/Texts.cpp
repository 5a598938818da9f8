// The match's word pictures, all in the chunky outlined lettering of the title.
#include <cmath>
#include <string>

#include "tools/make_assets/Art.h"
#include "tools/make_assets/Text.h"

namespace Assets {

namespace {

// A word on a canvas of its own size plus margins; returns the canvas's picture with the given
// placement offsets.
Picture Word_Picture(const std::string& text, const Text_Style& style, int width, int height, double baseline,
                     int x_offset, int y_offset) {
  Canvas canvas(width, height);
  Draw_Styled_Text(canvas.Context(), text, width / 2.0, baseline, style);
  return canvas.To_Picture(x_offset, y_offset);
}

Text_Style Big_Style(Colour top, Colour bottom, double size) {
  Text_Style style;
  style.size = size;
  style.top = top;
  style.bottom = bottom;
  style.outline_width = size / 9;
  style.shadow = size / 12;
  return style;
}

// A rounded plate with a gradient and an ink rim.
void Plate(cairo_t* cr, double x, double y, double width, double height, Colour top, Colour bottom) {
  Rounded_Rectangle(cr, x, y, width, height, height / 2);
  Fill_Outlined(cr, top, bottom, y, y + height, 2.5);
}

}  // namespace

Sheet_Art Chain_Sheet() {
  // Three styles (gold, pink, cyan) of six pieces, frame 6 x style + piece. Every piece is
  // 176 x 72 and centred on one anchor (offsets -88, -36), so the pieces drawn at the same point
  // compose: 0 the burst plate, 1 the word "chain", 2 the "x" before the count, 3 sparkles.
  // Pieces 4 and 5 (a ring and a glow) are spares. The count fits at anchor + (40, -14), left
  // edge, in font 3.
  const Colour plates[3][2] = {
      {{255, 226, 90}, {236, 128, 20}}, {{255, 150, 210}, {200, 50, 140}}, {{140, 240, 255}, {30, 140, 220}}};
  Sheet_Art art;
  for (int style = 0; style < 3; ++style) {
    for (int piece = 0; piece < 6; ++piece) {
      Canvas canvas(176, 72);
      cairo_t* cr = canvas.Context();
      switch (piece) {
        case 0:
          cairo_save(cr);
          cairo_translate(cr, 88, 36);
          cairo_scale(cr, 1.15, 0.45);
          Star_Path(cr, 0, 0, 74, 58, 16, 0);
          cairo_restore(cr);
          Fill_Outlined(cr, plates[style][0], plates[style][1], 4, 68, 2.5);
          break;
        case 1: {
          Text_Style text = Big_Style({255, 255, 255}, Mix(plates[style][0], cream, 0.4), 30);
          Draw_Styled_Text(cr, "chain", 70, 47, text);
          break;
        }
        case 2: {
          Text_Style text = Big_Style(cream, plates[style][0], 20);
          Draw_Styled_Text(cr, "x", 121, 48, text);
          break;
        }
        case 3:
          for (int k = 0; k < 3; ++k) {
            double x = 18 + k * 70, y = k == 1 ? 10 : 60;
            Star_Path(cr, x, y, 7, 2.5, 4, 0);
            Fill_Outlined(cr, cream, plates[style][0], y - 7, y + 7, 1.2);
          }
          break;
        case 4:
          cairo_save(cr);
          cairo_translate(cr, 88, 36);
          cairo_scale(cr, 2.4, 1);
          cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
          cairo_restore(cr);
          Set_Colour(cr, plates[style][0]);
          cairo_set_line_width(cr, 3);
          cairo_stroke(cr);
          break;
        case 5:
          cairo_save(cr);
          cairo_translate(cr, 88, 36);
          cairo_scale(cr, 2.2, 0.9);
          cairo_arc(cr, 0, 0, 32, 0, 2 * M_PI);
          cairo_restore(cr);
          Set_Colour(cr, Mix(plates[style][0], cream, 0.5));
          cairo_fill(cr);
          break;
      }
      art.frames.push_back(canvas.To_Picture(-88, -36));
    }
  }
  return art;
}

Sheet_Art Combo_Sheet() {
  // "combo!" on a pink burst, 168 x 64, centred on its position.
  Canvas canvas(168, 64);
  cairo_t* cr = canvas.Context();
  cairo_save(cr);
  cairo_translate(cr, 84, 32);
  cairo_scale(cr, 1.25, 0.5);
  Star_Path(cr, 0, 0, 62, 48, 14, 0.1);
  cairo_restore(cr);
  Fill_Outlined(cr, {255, 160, 220}, {210, 40, 150}, 4, 60, 2.5);
  Draw_Styled_Text(cr, "combo!", 84, 42, Big_Style({255, 255, 255}, {255, 230, 120}, 28));
  Sheet_Art art;
  art.frames.push_back(canvas.To_Picture(-84, -32));
  return art;
}

namespace {

Sheet_Art Banner(const std::string& text, Colour plate_top, Colour plate_bottom, Colour text_top,
                 Colour text_bottom) {
  // 202 x 72, drawn at (arena_x - 5, arena_y + 130): it spans the well with 5 pixels to spare.
  Canvas canvas(202, 72);
  cairo_t* cr = canvas.Context();
  Plate(cr, 6, 14, 190, 48, plate_top, plate_bottom);
  Draw_Styled_Text(cr, text, 101, 52, Big_Style(text_top, text_bottom, 36));
  Sheet_Art art;
  art.frames.push_back(canvas.To_Picture());
  return art;
}

}  // namespace

Sheet_Art Win_Text_Sheet() {
  return Banner("you win!", {120, 220, 90}, {30, 130, 60}, {255, 255, 220}, {255, 214, 60});
}
Sheet_Art Lose_Text_Sheet() {
  return Banner("you lose", {150, 120, 200}, {70, 50, 120}, {230, 230, 245}, {150, 160, 200});
}

Sheet_Art Round_Level_Sheet() {
  // Frame 0 "round", frame 1 "level", frame 2 "final round"; 200 x 56, centred.
  Sheet_Art art;
  Text_Style style = Big_Style({255, 255, 255}, {255, 200, 80}, 34);
  for (const char* word : {"round", "level", "final round"}) {
    Text_Style fitted = style;
    if (std::string(word).size() > 6) fitted = Big_Style({255, 255, 255}, {255, 140, 90}, 27);
    art.frames.push_back(Word_Picture(word, fitted, 200, 56, 42, -100, -28));
  }
  return art;
}

Sheet_Art Congratulations_Sheet() {
  // The ending's picture: 640 x 110, recorded at its motion's position (x about 0); the banner
  // sits across the screen's middle, 40 pixels below that position.
  Canvas canvas(640, 110);
  cairo_t* cr = canvas.Context();
  Plate(cr, 90, 26, 460, 62, {255, 140, 200}, {170, 40, 150});
  for (int k = 0; k < 2; ++k) {
    double x = k == 0 ? 80 : 560;
    Star_Path(cr, x, 57, 26, 11, 5, 0.2);
    Fill_Outlined(cr, cream, {255, 200, 40}, 31, 83, 2.2);
  }
  Draw_Styled_Text(cr, "congratulations!", 320, 73, Big_Style({255, 255, 255}, {255, 226, 100}, 40));
  Sheet_Art art;
  art.frames.push_back(canvas.To_Picture(0, 40));
  return art;
}

Sheet_Art Game_Over_Letter_Sheet(char letter, int index) {
  // 8 frames of one big letter, 100 x 84, centred on its x (offsets -50, 0): frame 0 still, then
  // a squash and stretch for a landing and a shine that runs down the letter.
  const Colour tops[2] = {{255, 120, 120}, {140, 190, 255}};
  const Colour bottoms[2] = {{190, 20, 60}, {40, 70, 200}};
  int word = index < 4 ? 0 : 1;
  Sheet_Art art;
  for (int frame = 0; frame < 8; ++frame) {
    Canvas canvas(100, 84);
    cairo_t* cr = canvas.Context();
    double squash = frame == 0 ? 0 : std::sin(frame / 7.0 * M_PI) * 0.14;
    cairo_translate(cr, 50, 76);
    cairo_scale(cr, 1 + squash, 1 - squash);
    cairo_translate(cr, -50, -76);
    Colour top = frame == 0 ? tops[word] : Mix(tops[word], cream, 0.5 * std::sin(frame / 7.0 * M_PI));
    Draw_Styled_Text(cr, std::string(1, letter), 50, 68, Big_Style(top, bottoms[word], 64));
    art.frames.push_back(canvas.To_Picture(-50, 0));
  }
  return art;
}

namespace {

Sheet_Art Time_Bonus_Sheet() {
  // The level-complete time bonus, drawn centred under "level completed!" (at its x, 100 below its
  // top): a plate 176 x 66 with the label and a dark slot for the count, which the game draws 30
  // pixels below the plate's top.
  constexpr int width = 176, height = 66;
  Canvas canvas(width, height);
  cairo_t* cr = canvas.Context();
  Plate(cr, 4, 2, width - 8, height - 4, {255, 200, 90}, {220, 110, 30});
  Rounded_Rectangle(cr, 24, 28, width - 48, 32, 9);
  Set_Colour(cr, {40, 20, 60});
  cairo_fill(cr);
  Text_Style style;
  style.size = 17;
  style.top = cream;
  style.bottom = {255, 235, 190};
  style.outline_width = 2.5;
  style.shadow = 1;
  Draw_Styled_Text(cr, "time bonus", width / 2.0, 22, style);
  Sheet_Art art;
  art.frames.push_back(canvas.To_Picture(-width / 2, 0));
  return art;
}

}  // namespace

Sheet_Art Hud_Label_Sheet(const std::string& name) {
  if (name == "timebonus") return Time_Bonus_Sheet();
  // The one-player labels, recorded at the display origin (397, -39); their offsets put each one
  // centred at x 533, just above the value it names: next level (target) at y 77, score at 175,
  // time bonus (time left) at 268, level at 374.
  struct Label {
    const char* key;
    const char* text;
    int value_y;
  };
  const Label labels[4] = {{"nextlevel", "next level", 77},
                           {"score", "score", 175},
                           {"timebonus", "time bonus", 268},
                           {"level", "level", 374}};
  const Label* label = &labels[0];
  for (const Label& candidate : labels)
    if (name == candidate.key) label = &candidate;
  constexpr int width = 160, height = 28;
  Canvas canvas(width, height);
  cairo_t* cr = canvas.Context();
  Plate(cr, 14, 3, width - 28, height - 6, {120, 90, 200}, {60, 40, 120});
  Text_Style style;
  style.size = 16;
  style.top = cream;
  style.bottom = {255, 220, 150};
  style.outline_width = 2;
  style.shadow = 1;
  Draw_Styled_Text(cr, label->text, width / 2.0, 20, style);
  Sheet_Art art;
  art.frames.push_back(canvas.To_Picture(533 - 397 - width / 2, label->value_y - height - 1 + 39));
  return art;
}

Sheet_Art Level_Completed_Sheet() {
  // "level completed!" over the well: 184 x 96, centred on the time-bonus panel's x.
  Canvas canvas(184, 96);
  cairo_t* cr = canvas.Context();
  Plate(cr, 4, 8, 176, 82, {110, 220, 255}, {40, 90, 200});
  Draw_Styled_Text(cr, "level", 92, 44, Big_Style({255, 255, 255}, {255, 230, 120}, 32));
  Draw_Styled_Text(cr, "completed!", 92, 78, Big_Style({255, 255, 255}, {255, 230, 120}, 25));
  Sheet_Art art;
  art.frames.push_back(canvas.To_Picture(-92, 0));
  return art;
}

}  // namespace Assets
