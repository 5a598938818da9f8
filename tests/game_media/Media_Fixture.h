// A temporary game folder made by each test, made the working folder while the test runs.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace Tumbleweave::Testing {

// Remembers the old working folder, then makes and enters a fresh one, so that the code under test
// can open its files by relative path. A derived fixture calls this SetUp first and this TearDown
// last, since its own steps rely on the folder.
class Game_Folder_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    folder_ = std::filesystem::temp_directory_path() / ("tw_media_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    // Leaves the folder before deleting it, since some systems refuse to remove a process's
    // working folder.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
    std::filesystem::path path = folder_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  std::filesystem::path folder_, previous_;
};

inline void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
// Low half first, so 0x12345678 is stored as 78 56 34 12.
inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

// A plain PCM file: 22050 Hz mono 16-bit sine of `seconds`.
inline std::vector<uint8_t> Sine_Wave(double seconds, double frequency = 440.0) {
  std::vector<uint8_t> samples;
  // The count is cut to a whole number: 0.001 s gives 22.05, so 22 samples or 44 bytes.
  int count = int(seconds * 22050);
  for (int i = 0; i < count; ++i)
    Put16(samples, uint16_t(int16_t(12000 * std::sin(2 * M_PI * frequency * i / 22050))));
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of header remain, plus the
  // samples.
  Put32(out, uint32_t(36 + samples.size()));
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, 1);
  Put32(out, 22050);
  Put32(out, 44100);
  Put16(out, 2);
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, uint32_t(samples.size()));
  out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

}  // namespace Tumbleweave::Testing
