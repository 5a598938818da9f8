// Text and numbers in the game's fonts. A font's glyph n is frame n of its picture: "0".."9" are
// 0..9 and "a".."z" are 10..35; a space advances 17 pixels; any other character is skipped.
#pragma once

#include <cstdint>
#include <string_view>

namespace Tumbleweave {

constexpr int space_advance = 17;

// The glyph number of `character`, or -1 when the font has no such glyph.
int Glyph_Of(char character);

// The width Draw_Text measures: each glyph's advance plus `spacing`, a space 17 plus `spacing`.
int Measure_Text(std::string_view text, int font, int spacing);

// Draws `text` in font 1..5 at y; `align` 0 centres it on x, anything else starts it at x.
void Draw_Text(std::string_view text, int x, int y, int font, int align, int spacing);

// The decimal text of `value` in the digit font 3, centred on x.
void Draw_Number(int32_t value, int x, int y);

// Whole minutes, a space and two digits of seconds, in font 3, centred on x.
void Draw_Time(int32_t seconds, int x, int y);

}  // namespace Tumbleweave
