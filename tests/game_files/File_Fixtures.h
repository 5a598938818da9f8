// Fixtures of the file tests: a scratch folder, and the two files made from their format tables
// by code of the tests' own, independent of the game's writers.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "game/files/Ranking.h"

namespace Tumbleweave {

using Bytes = std::vector<uint8_t>;

// A fresh folder, removed with everything in it at the end.
class Scratch {
 public:
  Scratch()
      : folder(
            (std::filesystem::temp_directory_path() / ("tw_files_" + std::to_string(std::random_device{}())))
                .string()) {
    std::filesystem::create_directories(folder);
  }
  ~Scratch() {
    std::error_code error;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(folder, error);
  }
  std::string Path(const std::string& name) const { return folder + "/" + name; }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  const std::string folder;
};

inline void Write_Bytes(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline Bytes Read_Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts `value` little-endian into `size` bytes at `offset`.
inline void Put(Bytes& bytes, size_t offset, size_t size, uint32_t value) {
  for (size_t i = 0; i < size; ++i) bytes[offset + i] = uint8_t(value >> (8 * i));
}

// TumbleSetup.dat from its table: music_on at 0 (1), effects_on at 1 (1), pl1_device at 2 (4),
// highest_level at 6 (4).
inline Bytes Settings_Fixture(uint8_t music, uint8_t effects, uint32_t device, uint32_t highest) {
  Bytes bytes(10, 0xee);
  Put(bytes, 0, 1, music);
  Put(bytes, 1, 1, effects);
  Put(bytes, 2, 4, device);
  Put(bytes, 6, 4, highest);
  return bytes;
}

// Ranking.dat from its table: five records of 263 bytes: name (255, zero-padded), score at 255,
// level at 259.
inline Bytes Ranking_Fixture(const std::vector<Ranking_Entry>& entries) {
  Bytes bytes(1315, 0);
  for (size_t record = 0; record < entries.size(); ++record) {
    const size_t at = record * 263;
    std::copy(entries[record].name.begin(), entries[record].name.end(), bytes.begin() + ptrdiff_t(at));
    Put(bytes, at + 255, 4, uint32_t(entries[record].score));
    Put(bytes, at + 259, 4, uint32_t(entries[record].level));
  }
  return bytes;
}

}  // namespace Tumbleweave
