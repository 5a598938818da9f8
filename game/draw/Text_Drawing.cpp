/*
 * Turns text into sprite records, one glyph at a time, on the current drawing target. Measuring
 * and drawing share the same glyph lookup and advances, which keeps centred text centred; numbers
 * and times are formatted first and then drawn as text.
 */
#include "game/draw/Text_Drawing.h"

#include <cstdio>

#include "game/draw/Draw_Target.h"

namespace Tumbleweave {

namespace {

// A font number outside 1..5 gives null, which Draw_Text takes as nothing to draw and Measure_Text
// as glyphs without width.
const Sprite_Data* Font(int font) {
  return font >= 1 && font <= 5 ? Drawing().fonts[font] : nullptr;
}

const Velvetcrane::PXL::Frame_Image* Glyph_Image(const Sprite_Data* data, int glyph) {
  if (data == nullptr || glyph < 0) return nullptr;
  return data->Image(data->Frame(0), static_cast<unsigned>(glyph));
}

}  // namespace

int Glyph_Of(char character) {
  if (character >= '0' && character <= '9') return character - '0';
  if (character >= 'a' && character <= 'z') return character - 'a' + 10;
  return -1;
}

int Measure_Text(std::string_view text, int font, int spacing) {
  const Sprite_Data* data = Font(font);
  int width = 0;
  for (char character : text) {
    if (character == ' ') {
      width += space_advance + spacing;
    } else if (const auto* image = Glyph_Image(data, Glyph_Of(character))) {
      width += image->advance + spacing;
    }
  }
  return width;
}

void Draw_Text(std::string_view text, int x, int y, int font, int align, int spacing) {
  const Sprite_Data* data = Font(font);
  if (data == nullptr) return;
  // The measured width includes the spacing after the last glyph; a width of 51 centred on 100
  // starts at 75.
  const int start = align == 0 ? x - Measure_Text(text, font, spacing) / 2 : x;
  int cursor = 0;
  for (char character : text) {
    if (character == ' ') {
      cursor += space_advance + spacing;
      continue;
    }
    const int glyph = Glyph_Of(character);
    const auto* image = Glyph_Image(data, glyph);
    if (image == nullptr) continue;
    Record_Sprite(data, glyph, start + cursor - image->x_offset, y);
    cursor += image->advance + spacing;
  }
}

void Draw_Number(int32_t value, int x, int y) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  Draw_Text(text, x, y, 3, 0, 0);
}

void Draw_Time(int32_t seconds, int x, int y) {
  // Negative times show as zero; 125 seconds becomes "2 05", with a space because the fonts have
  // no colon glyph.
  if (seconds < 0) seconds = 0;
  char text[24];
  std::snprintf(text, sizeof text, "%d %02d", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
  Draw_Text(text, x, y, 3, 0, 0);
}

}  // namespace Tumbleweave
