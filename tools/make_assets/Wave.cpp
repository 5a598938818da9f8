/*
 * Turns float samples into the bytes of a complete WAVE file in memory: a 44-byte header, then one
 * 16-bit value per sample. Numbers are appended byte by byte, lowest byte first, as RIFF demands
 * whatever the byte order of the machine.
 */
#include "tools/make_assets/Wave.h"

#include <algorithm>
#include <cmath>

namespace Assets {

namespace {

void Put_U32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void Put_U16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
void Put_Tag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> Encode_Wave(const std::vector<float>& samples) {
  uint32_t data_size = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + data_size);
  Put_Tag(out, "RIFF");
  // Counts all that follows this field, 36 more header bytes and the data: 100 samples give 36 +
  // 200 = 236.
  Put_U32(out, 36 + data_size);
  Put_Tag(out, "WAVE");
  Put_Tag(out, "fmt ");
  Put_U32(out, 16);
  Put_U16(out, 1);  // PCM
  Put_U16(out, 1);  // mono
  Put_U32(out, sample_rate);
  Put_U32(out, sample_rate * 2);
  Put_U16(out, 2);
  Put_U16(out, 16);
  Put_Tag(out, "data");
  Put_U32(out, data_size);
  for (float sample : samples) {
    // tanh keeps peaks from clipping hard while leaving quiet parts linear.
    double shaped = std::tanh(static_cast<double>(sample));
    // A sample of 1.0 has tanh 0.7616 and becomes 24371; even very loud input stays within 32000.
    int value = static_cast<int>(std::lround(shaped * 32000.0));
    Put_U16(out, static_cast<uint16_t>(static_cast<int16_t>(std::clamp(value, -32767, 32767))));
  }
  return out;
}

}  // namespace Assets
