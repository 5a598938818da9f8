// The sound files: plain PCM RIFF WAVE at 22050 Hz, mono, 16-bit, read here field by field from
// the bytes; effects short, music tracks long, distinct and seamless at their loop point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tests/assets/Asset_Test_Support.h"

namespace Assets_Testing {
namespace {

const std::vector<std::string> effect_files = {
    "GameSfx/1.wav",     "GameSfx/2_1pl.wav", "GameSfx/2.wav",     "GameSfx/3.wav",     "GameSfx/4.wav",
    "GameSfx/5.wav",     "GameSfx/6.wav",     "GameSfx/7.wav",     "GameSfx/8.wav",     "GameSfx/9.wav",
    "GameSfx/10.wav",    "GameSfx/menu1.wav", "GameSfx/menu2.wav", "GameSfx/menu3.wav", "GameSfx/menu4.wav",
    "GameSfx/menu5.wav", "GameSfx/menu6.wav"};
const std::vector<std::string> music_files = {
    "GameMUSIC/level1.wav", "GameMUSIC/level2.wav", "GameGFX/level1/back/arena_data1.s8",
    "GameMUSIC/level4.wav", "GameMUSIC/title.wav",  "GameMUSIC/GameOver.wav",
    "GameMUSIC/fanfare.wav"};

uint32_t U32(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
         (static_cast<uint32_t>(bytes[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
bool Tag(const std::vector<uint8_t>& bytes, size_t at, const char* tag) {
  return std::memcmp(&bytes[at], tag, 4) == 0;
}

// The samples of a plain 44-byte-header PCM file, after checking every header field.
std::vector<int16_t> Read_Plain_Wave(const std::string& path) {
  auto bytes = Read_Game_File(path);
  if (!bytes) {
    ADD_FAILURE() << path << " is missing";
    return {};
  }
  if (bytes->size() < 46) {
    ADD_FAILURE() << path << " is too short";
    return {};
  }
  EXPECT_TRUE(Tag(*bytes, 0, "RIFF")) << path;
  EXPECT_EQ(U32(*bytes, 4), bytes->size() - 8) << path;
  EXPECT_TRUE(Tag(*bytes, 8, "WAVE")) << path;
  EXPECT_TRUE(Tag(*bytes, 12, "fmt ")) << path;
  EXPECT_EQ(U32(*bytes, 16), 16u) << path;
  EXPECT_EQ(U16(*bytes, 20), 1) << path << ": not PCM";
  EXPECT_EQ(U16(*bytes, 22), 1) << path << ": not mono";
  EXPECT_EQ(U32(*bytes, 24), 22050u) << path;
  EXPECT_EQ(U32(*bytes, 28), 44100u) << path;
  EXPECT_EQ(U16(*bytes, 32), 2) << path;
  EXPECT_EQ(U16(*bytes, 34), 16) << path;
  EXPECT_TRUE(Tag(*bytes, 36, "data")) << path;
  uint32_t data_size = U32(*bytes, 40);
  EXPECT_EQ(data_size, bytes->size() - 44) << path;
  EXPECT_EQ(data_size % 2, 0u) << path;
  std::vector<int16_t> samples(data_size / 2);
  std::memcpy(samples.data(), bytes->data() + 44, samples.size() * 2);
  return samples;
}

double Seconds(const std::vector<int16_t>& samples) {
  return samples.size() / 22050.0;
}

int Peak(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

using Sound_Files = Game_Data_Test;

TEST_F(Sound_Files, EffectsAreShortAudiblePlainWaves) {
  for (const std::string& path : effect_files) {
    auto samples = Read_Plain_Wave(path);
    EXPECT_GT(Seconds(samples), 0.02) << path;
    EXPECT_LT(Seconds(samples), 3.0) << path;
    EXPECT_GT(Peak(samples), 8000) << path << " is too quiet";
    // Starting and ending near silence: no click when the sound starts or is cut off.
    if (samples.empty()) continue;
    EXPECT_LT(std::abs(samples.front()), 400) << path;
    EXPECT_LT(std::abs(samples.back()), 400) << path;
  }
}

TEST_F(Sound_Files, MusicTracksAreLongDistinctAndLoopWithoutAJump) {
  std::vector<std::vector<int16_t>> tracks;
  for (const std::string& path : music_files) {
    auto samples = Read_Plain_Wave(path);
    ASSERT_FALSE(samples.empty()) << path;
    EXPECT_GT(Seconds(samples), 10.0) << path;
    EXPECT_LT(Seconds(samples), 60.0) << path;
    EXPECT_GT(Peak(samples), 8000) << path << " is too quiet";
    // The step from the last sample back to the first is no bigger than the track's ordinary
    // steps: no click where the loop restarts.
    std::vector<int> steps;
    for (size_t i = 1; i < samples.size(); ++i) steps.push_back(std::abs(samples[i] - samples[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
    int ordinary = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(samples.front() - samples.back()), ordinary) << path << " clicks at its loop point";
    tracks.push_back(std::move(samples));
  }
  for (size_t a = 0; a < tracks.size(); ++a)
    for (size_t b = a + 1; b < tracks.size(); ++b)
      EXPECT_NE(tracks[a], tracks[b]) << music_files[a] << " and " << music_files[b];
}

}  // namespace
}  // namespace Assets_Testing
