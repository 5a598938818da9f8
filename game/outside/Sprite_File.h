// The `.s8` sprite file: 8-bit indexed frames sharing one palette, index 0 transparent.
// One writer (used by the asset tool) and one reader (used by Sprite_Data) for the format.
//
// Layout, little-endian:
//   magic "S8SP", u16 version (1), u16 frame count, u8 flags (bit 0: the frames carry glyph
//   advances), u8 reserved 0, u16 palette size N (1..256), then N palette entries of 3 bytes
//   (red, green, blue), then per frame: u16 width, u16 height, i16 x offset, i16 y offset,
//   u16 advance, u32 size of the pixel data in bytes, then the pixel data.
//   Pixel data is row after row; each row is a sequence of runs: u8 skip (transparent pixels),
//   u8 count, then `count` palette indices (never 0); a run with skip 0 and count 0 ends the row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/Result.h"

namespace Velvetcrane::PXL {

struct Palette_Colour {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Palette_Colour&) const = default;
};

struct Sprite_Frame {
  uint16_t width = 0;
  uint16_t height = 0;
  int16_t x_offset = 0;         // added to the x of a sprite record
  int16_t y_offset = 0;         // added to the y of a sprite record
  uint16_t advance = 0;         // glyph advance of a font frame, 0 elsewhere
  std::vector<uint8_t> pixels;  // width * height palette indices, row by row; 0 is transparent
  bool operator==(const Sprite_Frame&) const = default;
};

struct Sprite_Sheet {
  std::vector<Palette_Colour> palette;  // 1 to 256 entries; entry 0 is the transparent index
  std::vector<Sprite_Frame> frames;
  bool has_advances = false;
  bool operator==(const Sprite_Sheet&) const = default;
};

// Limits a file must keep (a reader refuses larger frames rather than allocate for them).
inline constexpr uint16_t max_frame_side = 8192;
inline constexpr size_t max_sheet_pixels = size_t{32} << 20;

// The bytes of `sheet` in the file format above. The sheet must be valid (palette of 1 to 256
// entries, every pixel index inside the palette, width * height pixels per frame, the limits
// above); an invalid sheet throws std::invalid_argument.
std::vector<uint8_t> Encode_Sprite_Sheet(const Sprite_Sheet& sheet);

// Reads a sheet from `bytes`, checking every count, size and offset against the data; a failure
// says what is wrong and where, for example "frame 3: pixel data runs past the end".
Result<Sprite_Sheet> Decode_Sprite_Sheet(std::span<const uint8_t> bytes);

}  // namespace Velvetcrane::PXL
