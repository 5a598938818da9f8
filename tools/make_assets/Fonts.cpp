// The five fonts: glyph n is "0".."9" then "a".."z" (font 3: the digits only). Every glyph frame
// is one line high with its ink starting at x 0 (x offset 0), and carries its advance. Fonts 2, 4
// and 5 share their shapes and metrics, so switching an item to the highlight or the disabled
// font never moves it.
#include <cmath>
#include <string>

#include "tools/make_assets/Art.h"
#include "tools/make_assets/Text.h"

namespace Assets {

namespace {

struct Font_Look {
  Face face;
  double size;
  Colour top, bottom, outline;
  double outline_width;
  double shadow;
  int glyph_count;
};

Font_Look Look_Of(int number) {
  switch (number) {
    case 1:
      return {Face::Sans_Bold, 34, {255, 255, 255}, {255, 170, 210}, ink, 3, 3, 36};
    case 3:
      return {Face::Sans_Bold, 24, {255, 246, 150}, {250, 150, 30}, ink, 2.5, 2, 10};
    case 4:
      return {Face::Sans_Bold, 25, {255, 250, 160}, {255, 140, 40}, {110, 20, 30}, 2.5, 2, 36};
    case 5:
      return {Face::Sans_Bold, 25, {170, 170, 190}, {120, 118, 140}, {44, 40, 60}, 2.5, 2, 36};
    default:
      return {Face::Sans_Bold, 25, {255, 255, 255}, {170, 220, 255}, ink, 2.5, 2, 36};
  }
}

char Glyph_Character(int glyph) {
  return glyph < 10 ? static_cast<char>('0' + glyph) : static_cast<char>('a' + glyph - 10);
}

}  // namespace

Sheet_Art Font_Sheet(int number) {
  Font_Look look = Look_Of(number);
  Text_Style style{look.face,    look.size,          look.top,   look.bottom,
                   look.outline, look.outline_width, look.shadow};
  double pad = look.outline_width + 1;

  // One line box for every glyph: ascent of the tallest letters, descent of the deepest.
  Canvas probe(4, 4);
  Use_Face(probe.Context(), look.face, look.size);
  Text_Size tall = Measure_Text(probe.Context(), "bdfhklt0123456789");
  Text_Size deep = Measure_Text(probe.Context(), look.glyph_count > 10 ? "gjpqy" : "0");
  double baseline = std::ceil(pad + tall.ascent);
  int height = static_cast<int>(std::ceil(baseline + deep.descent + pad + look.shadow));

  Sheet_Art art;
  art.has_advances = true;
  for (int glyph = 0; glyph < look.glyph_count; ++glyph) {
    std::string text(1, Glyph_Character(glyph));
    Text_Size size = Measure_Text(probe.Context(), text);
    double pen = pad + std::max(0.0, -size.x_bearing);
    int width = static_cast<int>(std::ceil(pen + size.x_bearing + size.width + pad + look.shadow));
    Canvas canvas(width, height);
    Draw_Styled_Text(canvas.Context(), text, pen, baseline, style, false);
    Picture picture = canvas.To_Picture();
    picture.advance = static_cast<int>(std::lround(size.advance + look.outline_width));
    art.frames.push_back(std::move(picture));
  }
  return art;
}

}  // namespace Assets
