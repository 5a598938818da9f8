// Sound as the game loads it: 22050 Hz, mono, 16-bit PCM in a plain RIFF WAVE file.
#pragma once

#include <cstdint>
#include <vector>

namespace Assets {

inline constexpr int sample_rate = 22050;

// Float samples (nominally -1..1) clipped softly and written as a complete WAVE file.
std::vector<uint8_t> Encode_Wave(const std::vector<float>& samples);

}  // namespace Assets
