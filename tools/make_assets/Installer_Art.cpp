#include "tools/make_assets/Installer_Art.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "tools/make_assets/Art.h"
#include "tools/make_assets/Picture.h"
#include "tools/make_assets/Style.h"

namespace Assets {
namespace {

constexpr int icon_size = 64;
// Bitmap 147 fills the picture control, 240 x 185 dialog units; drawn at twice its 1x pixel size
// (360 x 301) so that it stays sharp on a HiDPI screen.
constexpr int picture_width = 720;
constexpr int picture_height = 602;

// A straight-RGBA picture as a Cairo surface, for compositing.
Surface_Pointer Surface_Of(const Picture& picture) {
  Surface_Pointer surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height));
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Rgba& pixel = picture.pixels[static_cast<size_t>(y) * picture.width + x];
      auto pre = [&pixel](uint8_t channel) {
        return static_cast<uint32_t>((channel * pixel.alpha + 127) / 255);
      };
      uint32_t argb = static_cast<uint32_t>(pixel.alpha) << 24 | pre(pixel.red) << 16 |
                      pre(pixel.green) << 8 | pre(pixel.blue);
      std::memcpy(data + static_cast<size_t>(y) * stride + x * 4, &argb, 4);
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

void Paint_Picture(cairo_t* cr, const Picture& picture, double x, double y) {
  Surface_Pointer surface = Surface_Of(picture);
  cairo_set_source_surface(cr, surface.get(), x + picture.x_offset, y + picture.y_offset);
  cairo_paint(cr);
}

// Four blocks of the game, one of them a Blast block, two by two.
Picture Program_Icon() {
  Canvas canvas(icon_size, icon_size);
  cairo_t* cr = canvas.Context();
  const bool alone[8] = {};
  const size_t single = static_cast<size_t>(Connection_Frame(alone));
  const Picture tiles[4] = {
      Block_Sheet(Block_Colour::Red).frames[single], Block_Sheet(Block_Colour::Yellow).frames[single],
      Block_Sheet(Block_Colour::Green).frames[single], Blast_Sheet(Block_Colour::Blue).frames[0]};
  // A little room around and between the blocks, so that no outline touches the edge.
  cairo_translate(cr, 2, 2);
  cairo_scale(cr, 30.0 / 32.0, 30.0 / 32.0);
  for (int index = 0; index < 4; ++index)
    Paint_Picture(cr, tiles[index], (index % 2) * 33.0 - tiles[index].x_offset,
                  (index / 2) * 33.0 - tiles[index].y_offset);
  return canvas.To_Picture();
}

// The title screen's layers and its two words, cut to the picture control's proportions.
Picture Built_In_Picture() {
  Canvas canvas(picture_width, picture_height);
  cairo_t* cr = canvas.Context();
  double scale = static_cast<double>(picture_height) / 480.0;
  cairo_translate(cr, (picture_width - 640.0 * scale) / 2, 0);
  cairo_scale(cr, scale, scale);
  for (int layer = 0; layer <= 5; ++layer) Paint_Picture(cr, Title_Layer_Sheet(layer).frames[0], 0, 0);
  // The words rest where the title screen lets them settle.
  Paint_Picture(cr, Title_Word_Sheet(0).frames[0], 0, -70);
  Paint_Picture(cr, Title_Word_Sheet(1).frames[0], 0, -70);
  return canvas.To_Picture();
}

void Write_Rgba(const std::filesystem::path& path, const Picture& picture) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  auto put32 = [&out](uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.put(static_cast<char>(value >> shift & 0xff));
  };
  out.write("RGBA", 4);
  put32(static_cast<uint32_t>(picture.width));
  put32(static_cast<uint32_t>(picture.height));
  for (const Rgba& pixel : picture.pixels) {
    const char bytes[4] = {static_cast<char>(pixel.red), static_cast<char>(pixel.green),
                           static_cast<char>(pixel.blue), static_cast<char>(pixel.alpha)};
    out.write(bytes, 4);
  }
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int Make_Installer_Art(const std::string& folder) {
  std::filesystem::create_directories(folder);
  Picture icon = Program_Icon();
  Write_Rgba(std::filesystem::path(folder) / "program_icon.rgba", icon);
  Write_Rgba(std::filesystem::path(folder) / "built_in_picture.rgba", Built_In_Picture());
  Surface_Pointer surface = Surface_Of(icon);
  std::string png = (std::filesystem::path(folder) / "tumbleweave.png").string();
  if (cairo_surface_write_to_png(surface.get(), png.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + png);
  return 0;
}

}  // namespace Assets
