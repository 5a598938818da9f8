// The game's two files in its working folder: TumbleSetup.dat (the settings) and Ranking.dat
// (the five best results), little-endian, no header:
//
//   TumbleSetup.dat, 10 bytes       Ranking.dat, 1315 bytes: 5 records of 263, best first
//   0  1  music_on                  0    255  name, zero-terminated and zero-padded
//   1  1  effects_on                255  4    score
//   2  4  pl1_device                259  4    level
//   6  4  highest_level
//
// Reading takes the fields in order; a field the file does not hold whole keeps its value, so a
// short file changes only what it covers, and a missing file changes nothing. A name ends at its
// first zero byte or at the end of its field. Writing replaces the file whole (a new file beside
// it, renamed over it), so the file on disk is always the old one or the new one.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/shell/Ranking.h"
#include "game/shell/Settings.h"

namespace Tumbleweave {

constexpr const char* settings_file_name = "TumbleSetup.dat";
constexpr const char* ranking_file_name = "Ranking.dat";
constexpr size_t settings_file_size = 10;
constexpr size_t ranking_name_field = 255;
constexpr size_t ranking_record_size = ranking_name_field + 4 + 4;
constexpr size_t ranking_file_size = ranking_size * ranking_record_size;

using Settings_Bytes = std::array<uint8_t, settings_file_size>;
using Ranking_Bytes = std::array<uint8_t, ranking_file_size>;

// The formats, on bytes in memory.
void Read_Settings(std::span<const uint8_t> bytes, Settings& settings);
Settings_Bytes Write_Settings(const Settings& settings);
void Read_Ranking(std::span<const uint8_t> bytes, Ranking_Entries& entries);
// A name longer than 254 bytes is cut there, so every field keeps its terminating zero.
Ranking_Bytes Write_Ranking(const Ranking_Entries& entries);

// The files at `path`. Failures are silent: loading keeps what was there, saving leaves the old
// file; the savers answer whether the file was written.
void Load_Settings(const std::string& path, Settings& settings);
bool Save_Settings(const std::string& path, const Settings& settings);
void Load_Ranking(const std::string& path, Ranking_Table& table);
// Writes only when the table is dirty, and clears the flag once the file is written.
bool Save_Ranking(const std::string& path, Ranking_Table& table);

}  // namespace Tumbleweave
