// Colours of the 16-bit pixel formats: 8-bit channels packed into 5-6-5 or 5-5-5 (the low bits
// dropped), and 5-6-5 pixels widened back to 8-bit RGB for pictures.
#pragma once

#include <cstdint>
#include <vector>

namespace Velvetcrane::PXL {

// Channels from 0 to 255.
inline uint16_t Pack_565(int red, int green, int blue) {
  return static_cast<uint16_t>(((red & 0xf8) << 8) | ((green & 0xfc) << 3) | (blue >> 3));
}

inline uint16_t Pack_555(int red, int green, int blue) {
  return static_cast<uint16_t>(((red & 0xf8) << 7) | ((green & 0xf8) << 2) | (blue >> 3));
}

// Three bytes a pixel, each channel scaled so that its full value gives 255.
inline std::vector<uint8_t> Rgb_Of_565(const std::vector<uint16_t>& pixels) {
  std::vector<uint8_t> rgb;
  rgb.reserve(pixels.size() * 3);
  for (uint16_t pixel : pixels) {
    const unsigned red = pixel >> 11, green = (pixel >> 5) & 63, blue = pixel & 31;
    rgb.push_back(static_cast<uint8_t>(red * 255 / 31));
    rgb.push_back(static_cast<uint8_t>(green * 255 / 63));
    rgb.push_back(static_cast<uint8_t>(blue * 255 / 31));
  }
  return rgb;
}

}  // namespace Velvetcrane::PXL
