// Writes 8-bit RGB pictures as PNG files.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Platform {

// `rgb` holds width * height * 3 bytes, row after row. Returns an empty string on success,
// otherwise what went wrong.
std::string Write_Png(const std::string& path, int width, int height, std::span<const uint8_t> rgb);

}  // namespace Platform
