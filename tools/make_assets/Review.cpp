/*
 * Decodes written sprite files and turns single frames of them into Cairo surfaces. Is_Sprite_File
 * compares just the first four bytes, while Load_Written_Sheet reads the whole file and throws if
 * it cannot be opened or decoded. Frames hold palette indices, so Frame_Surface needs the sheet a
 * frame came from as well as the frame.
 */
#include "tools/make_assets/Review.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace Assets {

namespace PXL = Velvetcrane::PXL;

namespace {

std::vector<uint8_t> Read_File(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

PXL::Sprite_Sheet Load_Written_Sheet(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes = Read_File(path);
  auto decoded = PXL::Decode_Sprite_Sheet(bytes);
  if (auto* error = std::get_if<Failure>(&decoded))
    throw std::runtime_error(path.string() + ": " + error->message);
  return std::get<PXL::Sprite_Sheet>(std::move(decoded));
}

bool Is_Sprite_File(const std::filesystem::path& path) {
  // Music track 3 is a WAVE file with a sprite name.
  std::ifstream in(path, std::ios::binary);
  // Zeroed so that a file shorter than four bytes fails the comparison.
  char magic[4] = {};
  in.read(magic, 4);
  return std::memcmp(magic, "S8SP", 4) == 0;
}

// A frame as a Cairo surface (index 0 transparent), scaled by `scale`.
Surface_Pointer Frame_Surface(const PXL::Sprite_Sheet& sheet, const PXL::Sprite_Frame& frame) {
  // An empty frame still gets a 1 x 1 surface, which the loops below leave transparent.
  Surface_Pointer surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max<int>(1, frame.width),
                                                     std::max<int>(1, frame.height)));
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      uint8_t index = frame.pixels[static_cast<size_t>(y) * frame.width + x];
      uint32_t argb = 0;
      if (index != 0) {
        const auto& c = sheet.palette[index];
        argb = 0xff000000u | (static_cast<uint32_t>(c.red) << 16) | (static_cast<uint32_t>(c.green) << 8) |
               c.blue;
      }
      // ARGB32 pixels are native-endian and premultiplied; alpha is 0 or 255 here, so the colour
      // needs no scaling. Rows are stepped by Cairo's stride.
      std::memcpy(data + static_cast<size_t>(y) * stride + x * 4, &argb, 4);
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

}  // namespace Assets
