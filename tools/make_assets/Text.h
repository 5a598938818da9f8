// The DejaVu faces through FreeType, shared by every drawing thread (Cairo locks a face while it
// renders from it), and text drawing in the game's outlined cartoon style.
#pragma once

#include <cairo.h>

#include <string>

#include "tools/make_assets/Style.h"

namespace Assets {

enum class Face { Sans_Bold, Sans, Sans_Condensed_Bold, Serif_Bold, Mono_Bold };

// Loads the faces; call once before any drawing and keep it alive until all drawing is done.
class Font_Library {
 public:
  Font_Library();
  ~Font_Library();
  Font_Library(const Font_Library&) = delete;
  Font_Library& operator=(const Font_Library&) = delete;
};

// Selects `face` at `pixel_size` with fixed rendering options, so output never depends on the
// desktop's font settings.
void Use_Face(cairo_t* cr, Face face, double pixel_size);

struct Text_Size {
  double width = 0, ascent = 0, descent = 0, advance = 0, x_bearing = 0;
};
Text_Size Measure_Text(cairo_t* cr, const std::string& text);

struct Text_Style {
  Face face = Face::Sans_Bold;
  double size = 24;
  Colour top{255, 255, 255}, bottom{200, 225, 255};
  Colour outline = ink;
  double outline_width = 3;
  double shadow = 2;  // drop shadow offset down and right, 0 for none
};

// Draws `text` with its baseline at `baseline_y`; `x` is the left edge, or the centre when
// `centred`. Returns the text's advance.
double Draw_Styled_Text(cairo_t* cr, const std::string& text, double x, double baseline_y,
                        const Text_Style& style, bool centred = true);

}  // namespace Assets
