// The kill test's writer: `game_files_writer write FOLDER` saves the two files in FOLDER over and
// over (each pass a new consistent pattern) until it is killed; `once` saves one pass; `check`
// exits 1 with a message unless both files are there whole, each holding one pass's pattern.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/files/Game_Files.h"

namespace {

using namespace Tumbleweave;

void Save_Pass(const std::string& folder, int32_t pass) {
  Settings settings{uint8_t(pass % 2), 1, 2, pass};
  Save_Settings(folder + "/" + settings_file_name, settings);
  Ranking_Table table;
  for (Ranking_Entry& entry : table.entries)
    entry = Ranking_Entry{"run " + std::to_string(pass), pass, pass % 11};
  table.dirty = true;
  Save_Ranking(folder + "/" + ranking_file_name, table);
}

std::vector<uint8_t> Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Fail(const std::string& message) {
  std::fprintf(stderr, "game_files_writer check: %s\n", message.c_str());
  return false;
}

bool Check(const std::string& folder) {
  const std::vector<uint8_t> settings_bytes = Read(folder + "/" + settings_file_name);
  if (settings_bytes.size() != settings_file_size)
    return Fail("TumbleSetup.dat has " + std::to_string(settings_bytes.size()) + " bytes");
  Settings settings;
  Read_Settings(settings_bytes, settings);
  if (settings.music_on != settings.highest_level % 2 || settings.effects_on != 1 || settings.pl1_device != 2)
    return Fail("TumbleSetup.dat mixes two passes");
  const std::vector<uint8_t> ranking_bytes = Read(folder + "/" + ranking_file_name);
  if (ranking_bytes.size() != ranking_file_size)
    return Fail("Ranking.dat has " + std::to_string(ranking_bytes.size()) + " bytes");
  Ranking_Entries entries;
  Read_Ranking(ranking_bytes, entries);
  const int32_t pass = entries[0].score;
  for (const Ranking_Entry& entry : entries)
    if (entry != Ranking_Entry{"run " + std::to_string(pass), pass, pass % 11})
      return Fail("Ranking.dat mixes two passes");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: game_files_writer write|once|check FOLDER\n");
    return 2;
  }
  const std::string command = argv[1], folder = argv[2];
  if (command == "check") return Check(folder) ? 0 : 1;
  if (command == "once") {
    Save_Pass(folder, 0);
    return 0;
  }
  for (int32_t pass = 1;; ++pass) Save_Pass(folder, pass);
}
