// Encoder and decoder of the `.s8` sprite file (layout in Sprite_File.h).
#include "game/outside/Sprite_File.h"

#include <cstddef>
#include <stdexcept>

namespace Velvetcrane::PXL {
namespace {

// Encoder and decoder share these constants, so changing one alters both what is written and what
// is accepted.
constexpr char file_magic[4] = {'S', '8', 'S', 'P'};
constexpr uint16_t file_version = 1;
constexpr uint8_t flag_advances = 1;
// Magic, version, frame count, flags, a reserved byte and the palette size: 12 bytes, checked as a
// block before any is read.
constexpr size_t file_header_size = 4 + 2 + 2 + 1 + 1 + 2;
// Width, height, two offsets, advance and the 32-bit length of the pixel data: 14 bytes.
constexpr size_t frame_header_size = 2 + 2 + 2 + 2 + 2 + 4;

// Collects the output with multi-byte values stored low byte first, whatever the byte order of the
// machine; Byte_Reader mirrors it.
class Byte_Writer {
 public:
  void U8(uint8_t value) { bytes_.push_back(value); }
  void U16(uint16_t value) {
    U8(static_cast<uint8_t>(value & 0xff));
    U8(static_cast<uint8_t>(value >> 8));
  }
  void I16(int16_t value) { U16(static_cast<uint16_t>(value)); }
  void U32(uint32_t value) {
    U16(static_cast<uint16_t>(value & 0xffff));
    U16(static_cast<uint16_t>(value >> 16));
  }
  // Overwrites four bytes that must already have been written; it does not grow the buffer.
  void Put_U32_At(size_t position, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_[position + i] = static_cast<uint8_t>(value >> (8 * i));
  }
  size_t Size() const { return bytes_.size(); }
  // Moves the buffer out, so this has to be the last call on the writer.
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// Appends the runs of one row: transparent stretches become skips, opaque stretches counts.
void Encode_Row(Byte_Writer& out, const uint8_t* row, size_t width) {
  size_t x = 0;
  while (true) {
    size_t skip = 0;
    while (x < width && row[x] == 0) {
      ++x;
      ++skip;
    }
    if (x == width) break;  // trailing transparent pixels need no run
    // A skip must fit in one byte, so long gaps use pairs with a count of 0. A gap of 300 becomes
    // (255, 0) followed by (45, count). What remains is at most 255, and the count after it is at
    // least 1 because row[x] is opaque, so no pair here can look like the (0, 0) end mark.
    while (skip > 255) {
      out.U8(255);
      out.U8(0);
      skip -= 255;
    }
    size_t count = 0;
    while (x + count < width && row[x + count] != 0 && count < 255) ++count;
    out.U8(static_cast<uint8_t>(skip));
    out.U8(static_cast<uint8_t>(count));
    for (size_t i = 0; i < count; ++i) out.U8(row[x + i]);
    // Opaque stretches over 255 continue on the next pass with a skip of 0: 300 pixels become (0,
    // 255) and (0, 45).
    x += count;
  }
  // The pair (0, 0) ends the row; a fully transparent row consists of it alone.
  out.U8(0);
  out.U8(0);
}

// Rejects sheets the format cannot hold before any byte is written, throwing
// std::invalid_argument. The encoder relies on this when it narrows the frame count to 16 bits and
// steps through pixels by width.
void Check_Sheet(const Sprite_Sheet& sheet) {
  if (sheet.palette.empty() || sheet.palette.size() > 256)
    throw std::invalid_argument("sprite sheet: the palette must have 1 to 256 entries");
  if (sheet.frames.size() > 0xffff) throw std::invalid_argument("sprite sheet: more than 65535 frames");
  size_t total_pixels = 0;
  for (const Sprite_Frame& frame : sheet.frames) {
    total_pixels += frame.pixels.size();
    if (frame.width > max_frame_side || frame.height > max_frame_side || total_pixels > max_sheet_pixels)
      throw std::invalid_argument("sprite sheet: frames larger than a sprite file may hold");
    if (frame.pixels.size() != size_t{frame.width} * frame.height)
      throw std::invalid_argument("sprite sheet: a frame's pixel count is not width * height");
    for (uint8_t index : frame.pixels)
      if (index >= sheet.palette.size())
        throw std::invalid_argument("sprite sheet: a pixel index lies outside the palette");
  }
}

// Reads do not check the bounds: callers must compare Left() with the bytes they need first, or
// the span is indexed past its end.
class Byte_Reader {
 public:
  explicit Byte_Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  size_t Left() const { return bytes_.size() - position_; }
  size_t Position() const { return position_; }
  uint8_t U8() { return bytes_[position_++]; }
  uint16_t U16() {
    // Reading the low byte in its own statement fixes the order; two U8 calls within one
    // expression could run in either order.
    uint16_t low = U8();
    return static_cast<uint16_t>(low | (U8() << 8));
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  uint32_t U32() {
    uint32_t low = U16();
    return low | (uint32_t{U16()} << 16);
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

// Carries a message from any depth of the decoder up to Decode_Sprite_Sheet, which turns it into a
// Failure. It does not derive from std::exception, so other exceptions, such as a failed
// allocation, pass through that handler.
struct Decode_Failure {
  std::string message;
};

[[noreturn]] void Fail(std::string message) {
  throw Decode_Failure{std::move(message)};
}

std::string Frame_Label(size_t frame) {
  return "frame " + std::to_string(frame) + ": ";
}

void Decode_Header(Byte_Reader& in, Sprite_Sheet& sheet, uint16_t& frame_count) {
  if (in.Left() < file_header_size)
    Fail("the file is " + std::to_string(in.Left()) + " bytes long, too short for a sprite file header");
  for (char expected : file_magic)
    if (in.U8() != static_cast<uint8_t>(expected)) Fail("not a sprite file (the magic \"S8SP\" is missing)");
  uint16_t version = in.U16();
  if (version != file_version) Fail("unsupported sprite file version " + std::to_string(version));
  frame_count = in.U16();
  uint8_t flags = in.U8();
  // Refusing unknown bits keeps a file with a different meaning from being decoded as if it were
  // this layout.
  if (flags & ~flag_advances) Fail("unknown flags " + std::to_string(flags) + " in the header");
  sheet.has_advances = (flags & flag_advances) != 0;
  if (in.U8() != 0) Fail("the reserved header byte is not 0");
  uint16_t palette_size = in.U16();
  if (palette_size < 1 || palette_size > 256)
    Fail("palette size " + std::to_string(palette_size) + " is outside 1..256");
  if (in.Left() < size_t{palette_size} * 3)
    Fail("the palette of " + std::to_string(palette_size) + " entries runs past the end of the file");
  sheet.palette.resize(palette_size);
  for (Palette_Colour& colour : sheet.palette) {
    colour.red = in.U8();
    colour.green = in.U8();
    colour.blue = in.U8();
  }
}

// Expands the runs of one frame into its pixels, checking each run against the row and the data.
void Decode_Pixels(std::span<const uint8_t> data, Sprite_Frame& frame, size_t palette_size,
                   const std::string& label) {
  // Starting from zeros means skips and row ends need no writes: pixels not covered by a run stay
  // transparent.
  frame.pixels.assign(size_t{frame.width} * frame.height, 0);
  Byte_Reader in(data);
  for (size_t y = 0; y < frame.height; ++y) {
    size_t x = 0;
    std::string row_label = label + "row " + std::to_string(y) + ": ";
    while (true) {
      if (in.Left() < 2) Fail(row_label + "pixel data ends inside the row");
      size_t skip = in.U8();
      size_t count = in.U8();
      if (skip == 0 && count == 0) break;
      // Tested before x moves, so the writes below stay inside the row. With width 10 and x at 8,
      // a skip of 1 and a count of 2 reach 11 and fail.
      if (x + skip + count > frame.width)
        Fail(row_label + "a run reaches x " + std::to_string(x + skip + count) + ", past the width " +
             std::to_string(frame.width));
      if (in.Left() < count) Fail(row_label + "pixel data ends inside a run");
      x += skip;
      for (size_t i = 0; i < count; ++i, ++x) {
        uint8_t index = in.U8();
        // Index 0 marks transparency, which has to be expressed as a skip.
        if (index == 0) Fail(row_label + "a run holds the transparent index 0");
        if (index >= palette_size)
          Fail(row_label + "pixel index " + std::to_string(index) + " lies outside the palette of " +
               std::to_string(palette_size) + " entries");
        frame.pixels[y * frame.width + x] = index;
      }
    }
  }
  // The declared length must match the rows exactly, so surplus bytes are an error too.
  if (in.Left() != 0)
    Fail(label + std::to_string(in.Left()) + " bytes of pixel data are left over after the last row");
}

void Decode_Frame(Byte_Reader& in, std::span<const uint8_t> bytes, Sprite_Sheet& sheet, size_t number,
                  size_t& total_pixels) {
  std::string label = Frame_Label(number);
  if (in.Left() < frame_header_size) Fail(label + "the frame header runs past the end of the file");
  Sprite_Frame frame;
  frame.width = in.U16();
  frame.height = in.U16();
  frame.x_offset = in.I16();
  frame.y_offset = in.I16();
  frame.advance = in.U16();
  uint32_t data_size = in.U32();
  if (frame.width > max_frame_side || frame.height > max_frame_side)
    Fail(label + std::to_string(frame.width) + " x " + std::to_string(frame.height) + " is larger than " +
         std::to_string(max_frame_side) + " x " + std::to_string(max_frame_side));
  // Must come before the subspan below, which requires the length to lie within the bytes.
  if (data_size > in.Left())
    Fail(label + "pixel data of " + std::to_string(data_size) + " bytes runs past the end of the file (" +
         std::to_string(in.Left()) + " bytes left)");
  // Each row takes at least its two-byte end mark, so a frame of 100 rows needs 200 bytes or more
  // even when it is empty.
  if (size_t{frame.height} * 2 > data_size)
    Fail(label + "pixel data of " + std::to_string(data_size) + " bytes cannot hold " +
         std::to_string(frame.height) + " rows");
  // The total runs across the whole sheet and is checked before Decode_Pixels allocates, which
  // bounds the memory a small file can claim through its frame sizes.
  total_pixels += size_t{frame.width} * frame.height;
  if (total_pixels > max_sheet_pixels)
    Fail(label + "the frames hold more than " + std::to_string(max_sheet_pixels) + " pixels in all");
  Decode_Pixels(bytes.subspan(in.Position(), data_size), frame, sheet.palette.size(), label);
  // Decode_Pixels used a reader of its own on the subspan, so this one still stands at the start
  // of the data and has to be moved to the next frame header.
  for (uint32_t i = 0; i < data_size; ++i) in.U8();
  sheet.frames.push_back(std::move(frame));
}

}  // namespace

std::vector<uint8_t> Encode_Sprite_Sheet(const Sprite_Sheet& sheet) {
  Check_Sheet(sheet);
  Byte_Writer out;
  for (char c : file_magic) out.U8(static_cast<uint8_t>(c));
  out.U16(file_version);
  out.U16(static_cast<uint16_t>(sheet.frames.size()));
  out.U8(sheet.has_advances ? flag_advances : 0);
  out.U8(0);
  out.U16(static_cast<uint16_t>(sheet.palette.size()));
  for (const Palette_Colour& colour : sheet.palette) {
    out.U8(colour.red);
    out.U8(colour.green);
    out.U8(colour.blue);
  }
  for (const Sprite_Frame& frame : sheet.frames) {
    out.U16(frame.width);
    out.U16(frame.height);
    out.I16(frame.x_offset);
    out.I16(frame.y_offset);
    out.U16(frame.advance);
    size_t size_position = out.Size();
    // The encoded length is unknown until the rows are written, so a placeholder holds its place
    // and is filled in afterwards.
    out.U32(0);
    size_t data_start = out.Size();
    for (size_t y = 0; y < frame.height; ++y)
      Encode_Row(out, frame.pixels.data() + y * frame.width, frame.width);
    out.Put_U32_At(size_position, static_cast<uint32_t>(out.Size() - data_start));
  }
  return out.Take();
}

// Decodes the header, then the frames in file order, each starting where the previous one's data
// ended. The first problem abandons the partly built sheet, so a caller gets either a complete
// sheet or a message.
Result<Sprite_Sheet> Decode_Sprite_Sheet(std::span<const uint8_t> bytes) {
  try {
    Byte_Reader in(bytes);
    Sprite_Sheet sheet;
    uint16_t frame_count = 0;
    Decode_Header(in, sheet, frame_count);
    size_t total_pixels = 0;
    for (size_t i = 0; i < frame_count; ++i) Decode_Frame(in, bytes, sheet, i, total_pixels);
    if (in.Left() != 0) return Failure{std::to_string(in.Left()) + " bytes follow the last frame"};
    return sheet;
  } catch (const Decode_Failure& failure) {
    return Failure{failure.message};
  }
}

}  // namespace Velvetcrane::PXL
