/*
 * Loads a fixed set of fonts once and draws outlined text with them. Font_Library fills the
 * file-wide `loaded` pointer, which Use_Face reads without a check, so the library must exist
 * before any text is drawn and outlive it. Draw_Styled_Text selects the face, measures the text
 * with it, paints the optional shadow and leaves the lettering to Fill_Outlined.
 */
#include "tools/make_assets/Text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <memory>
#include <stdexcept>

namespace Assets {

namespace {

constexpr const char* font_folder = "/usr/share/fonts/truetype/dejavu/";
// Must keep the order of the Face enumerators, which Use_Face casts to an index.
constexpr std::array<const char*, 5> face_files = {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf",
                                                   "DejaVuSansCondensed-Bold.ttf", "DejaVuSerif-Bold.ttf",
                                                   "DejaVuSansMono-Bold.ttf"};

struct Loaded_Faces {
  FT_Library library = nullptr;
  std::array<FT_Face, face_files.size()> faces{};
  std::array<cairo_font_face_t*, face_files.size()> cairo_faces{};
};
Loaded_Faces* loaded = nullptr;

}  // namespace

Font_Library::Font_Library() {
  // A second library would overwrite the shared pointer. Once the first is destroyed, another may
  // be created.
  if (loaded) throw std::logic_error("the font library is loaded twice");
  auto faces = std::make_unique<Loaded_Faces>();
  if (FT_Init_FreeType(&faces->library) != 0) throw std::runtime_error("cannot start FreeType");
  for (size_t i = 0; i < face_files.size(); ++i) {
    std::string path = std::string(font_folder) + face_files[i];
    if (FT_New_Face(faces->library, path.c_str(), 0, &faces->faces[i]) != 0)
      throw std::runtime_error("cannot open the font " + path + " (install fonts-dejavu-core)");
    faces->cairo_faces[i] = cairo_ft_font_face_create_for_ft_face(faces->faces[i], 0);
  }
  // Published only when every face has opened, so a constructor that throws leaves `loaded` null.
  loaded = faces.release();
}

Font_Library::~Font_Library() {
  // Teardown runs from user to used: Cairo's faces, its caches, the FreeType faces, then FreeType
  // itself. The cache reset expects that no other Cairo objects are still alive.
  for (cairo_font_face_t* face : loaded->cairo_faces) cairo_font_face_destroy(face);
  // Cairo keeps scaled fonts cached; drop them before the FreeType faces go.
  cairo_debug_reset_static_data();
  for (FT_Face face : loaded->faces) FT_Done_Face(face);
  FT_Done_FreeType(loaded->library);
  delete loaded;
  loaded = nullptr;
}

void Use_Face(cairo_t* cr, Face face, double pixel_size) {
  cairo_set_font_face(cr, loaded->cairo_faces[static_cast<size_t>(face)]);
  cairo_set_font_size(cr, pixel_size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  // With hinting off, shapes and advances are not snapped to whole pixels and scale evenly with
  // the size.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

Text_Size Measure_Text(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  // Uses whatever font the context holds, so Use_Face must come first.
  cairo_text_extents(cr, text.c_str(), &extents);
  Text_Size size;
  size.width = extents.width;
  // Cairo's y_bearing is negative above the baseline: -20 with a height of 26 gives ascent 20 and
  // descent 6.
  size.ascent = -extents.y_bearing;
  size.descent = extents.height + extents.y_bearing;
  size.advance = extents.x_advance;
  size.x_bearing = extents.x_bearing;
  return size;
}

double Draw_Styled_Text(cairo_t* cr, const std::string& text, double x, double baseline_y,
                        const Text_Style& style, bool centred) {
  // Comes before cairo_save, so the font stays selected on the context after the call.
  Use_Face(cr, style.face, style.size);
  Text_Size size = Measure_Text(cr, text);
  // Centres by the advance, not the inked width: an advance of 100 at x = 88 starts at 38.
  double left = centred ? x - size.advance / 2 : x;
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (style.shadow > 0) {
    cairo_new_path(cr);
    cairo_move_to(cr, left + style.shadow, baseline_y + style.shadow);
    cairo_text_path(cr, text.c_str());
    Set_Colour(cr, style.outline);
    cairo_set_line_width(cr, style.outline_width * 2);
    // Stroke and fill share the outline colour, giving a shadow as thick as the outlined letters;
    // it is drawn first so that they cover it.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, left, baseline_y);
  cairo_text_path(cr, text.c_str());
  // The gradient spans this text's own ink, so the same style shades words with and without
  // descenders over different heights.
  Fill_Outlined(cr, style.top, style.bottom, baseline_y - size.ascent, baseline_y + size.descent,
                style.outline_width, style.outline);
  cairo_restore(cr);
  return size.advance;
}

}  // namespace Assets
