#include "platform/fltk/Installer_Art.h"

#include <cstdint>

extern const unsigned char program_icon_rgba[];
extern const unsigned long program_icon_rgba_size;
extern const unsigned char built_in_picture_rgba[];
extern const unsigned long built_in_picture_rgba_size;

namespace Platform {
namespace {

std::uint32_t Read_32(const unsigned char* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The embedded file: "RGBA", width, height, then the rows. A size that does not match the data
// (a broken build) gives an empty picture rather than a read past the end.
Rgba_Picture Picture_Of(const unsigned char* data, unsigned long size) {
  if (size < 12) return {};
  std::uint32_t width = Read_32(data + 4), height = Read_32(data + 8);
  if (width == 0 || height == 0 || width > 4096 || height > 4096 || 12 + 4ull * width * height != size)
    return {};
  return {static_cast<int>(width), static_cast<int>(height), data + 12};
}

}  // namespace

Rgba_Picture Program_Icon_Picture() {
  return Picture_Of(program_icon_rgba, program_icon_rgba_size);
}
Rgba_Picture Built_In_Picture() {
  return Picture_Of(built_in_picture_rgba, built_in_picture_rgba_size);
}

}  // namespace Platform
