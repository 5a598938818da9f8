/*
 * Parses a RIFF WAVE file held in memory by walking its chunks: the format chunk is checked and
 * translated first, then the first data chunk ends the walk and supplies the samples. Each length
 * is compared with the bytes present before anything behind it is read, and each rejection carries
 * a message saying what was wrong.
 */
#include "game/media/Wave_File.h"

#include <array>
#include <cstring>
#include <optional>

namespace Tumbleweave {
namespace {

constexpr uint16_t tag_pcm = 1, tag_float = 3, tag_extensible = 0xfffe;
// The tail shared by the subformat GUIDs of PCM and IEEE float, after their two-byte tag.
constexpr std::array<uint8_t, 14> guid_tail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                               0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71};

// WAVE numbers are little-endian; joining single bytes works for any host byte order and
// alignment. The bytes 22 56 (hex) give 0x5622, or 22050.
uint16_t U16(const uint8_t* p) {
  return uint16_t(p[0] | (p[1] << 8));
}
// Each byte is widened before its shift, since a top byte of 128 or more shifted as an int would
// reach the sign bit.
uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
bool Is_Id(const uint8_t* p, const char* id) {
  return std::memcmp(p, id, 4) == 0;
}

// Read_Format fills this by position, so the order of the members matters.
struct Format_Fields {
  uint16_t tag, channels, block_align, bits;
  uint32_t rate;
};

// Answers nothing on success and the reason on failure; `format` is written only once all checks
// have passed.
std::optional<std::string> Read_Format(std::span<const uint8_t> chunk, Platform::Wave_Format& format) {
  if (chunk.size() < 16)
    return "the \"fmt \" chunk has " + std::to_string(chunk.size()) + " bytes, fewer than 16";
  const uint8_t* p = chunk.data();
  Format_Fields fields{U16(p), U16(p + 2), U16(p + 12), U16(p + 14), U32(p + 4)};
  if (fields.tag == tag_extensible) {
    // The subformat GUID fills bytes 24 to 39, hence the 40 bytes needed before it is read.
    if (chunk.size() < 40 || U16(p + 16) < 22) return std::string("the extensible format block is too short");
    // The real tag replaces the extensible one, so the checks below treat both kinds of header
    // alike.
    fields.tag = U16(p + 24);
    if (std::memcmp(p + 26, guid_tail.data(), guid_tail.size()) != 0 ||
        (fields.tag != tag_pcm && fields.tag != tag_float))
      return std::string("the extensible format's subformat is neither PCM nor IEEE float");
  }
  if (fields.tag != tag_pcm && fields.tag != tag_float)
    return "unsupported format tag " + std::to_string(fields.tag) + " (only PCM and IEEE float are read)";
  bool is_float = fields.tag == tag_float;
  bool bits_ok = is_float ? fields.bits == 32
                          : (fields.bits == 8 || fields.bits == 16 || fields.bits == 24 || fields.bits == 32);
  if (!bits_ok) return "unsupported sample size of " + std::to_string(fields.bits) + " bits";
  if (fields.channels < 1 || fields.channels > 8)
    return "unsupported channel count " + std::to_string(fields.channels);
  if (fields.rate < 1000 || fields.rate > 384000)
    return "unsupported sample rate " + std::to_string(fields.rate);
  // 16-bit stereo must have 2 * 2 = 4 bytes per frame. Read_Wave relies on frames being packed
  // this way.
  if (fields.block_align != fields.channels * (fields.bits / 8))
    return "block alignment " + std::to_string(fields.block_align) + " does not match " +
           std::to_string(fields.channels) + " channels of " + std::to_string(fields.bits) + " bits";
  format = Platform::Wave_Format{fields.channels, int(fields.rate), fields.bits, is_float};
  return std::nullopt;
}

}  // namespace

Result<Wave_Data> Read_Wave(std::span<const uint8_t> bytes) {
  if (bytes.size() < 12 || !Is_Id(bytes.data(), "RIFF") || !Is_Id(bytes.data() + 8, "WAVE"))
    return Failure{"not a RIFF WAVE file"};
  // The stored size leaves out the first 8 bytes. The sum is 64 bits wide so that a size near the
  // 32-bit limit cannot wrap and pass the check below.
  uint64_t riff_end = uint64_t(U32(bytes.data() + 4)) + 8;
  if (riff_end > bytes.size())
    return Failure{"the RIFF chunk claims " + std::to_string(riff_end) + " bytes, the file has " +
                   std::to_string(bytes.size())};
  std::optional<Platform::Wave_Format> format;
  size_t position = 12;
  // Runs only while a whole 8-byte chunk header fits; a shorter remainder is ignored.
  while (position + 8 <= riff_end) {
    const uint8_t* header = bytes.data() + position;
    uint64_t size = U32(header + 4);
    size_t body = position + 8;
    if (body + size > riff_end)
      return Failure{"chunk \"" + std::string(reinterpret_cast<const char*>(header), 4) + "\" of " +
                     std::to_string(size) + " bytes runs past the end of the file"};
    std::span<const uint8_t> chunk = bytes.subspan(body, size_t(size));
    if (Is_Id(header, "fmt ")) {
      if (format) return Failure{"the file has two \"fmt \" chunks"};
      Platform::Wave_Format read;
      if (auto error = Read_Format(chunk, read)) return Failure{*error};
      format = read;
    } else if (Is_Id(header, "data")) {
      // The frame size comes from the format, so samples cannot be measured before it is known.
      if (!format) return Failure{"the \"data\" chunk comes before the \"fmt \" chunk"};
      size_t frame_bytes = size_t(format->channels) * size_t(format->bits / 8);
      // Drops an incomplete last frame: 1003 bytes of 16-bit stereo become 1003 / 4 * 4 = 1000.
      // The divisor is at least 1 because Read_Format rejects zero channels and sizes below 8
      // bits.
      return Wave_Data{*format, chunk.first(chunk.size() / frame_bytes * frame_bytes)};
    }
    position = body + size_t(size) + (size & 1);  // chunks are padded to even sizes
  }
  return Failure{format ? "the file has no \"data\" chunk" : "the file has no \"fmt \" chunk"};
}

}  // namespace Tumbleweave
