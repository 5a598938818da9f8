// The scenario program in a folder of its own: it reads the two files made here from the format
// tables when it starts, plays its script (a one-player game to a ranking place and the name
// entry on the grid, or the ranking from the menus) and writes the files at the game's moments;
// the files are then compared byte for byte with what the game must have written. Each script's
// output is a golden file beside it (TW_UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "tests/game_files/File_Fixtures.h"

namespace Tumbleweave {
namespace {

namespace fs = std::filesystem;

const fs::path scripts = fs::path(TW_SOURCE_DIR) / "tests" / "game_files" / "scenarios";
const std::string scenario_program = std::string(TW_BINARY_DIR) + "/bin/scenario";

std::string Read_Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs `script` with `folder` as the working folder; answers the exit status.
int Run_In(const Scratch& folder, const std::string& script) {
  const std::string command = "cd '" + folder.folder + "' && '" + scenario_program + "' < '" +
                              (scripts / (script + ".txt")).string() + "' > out.txt 2> errors.txt";
  return std::system(command.c_str());
}

void Check_Output(const Scratch& folder, const std::string& script) {
  const std::string out = Read_Text(folder.Path("out.txt"));
  const fs::path expected = scripts / (script + ".expected");
  if (std::getenv("TW_UPDATE_GOLDEN")) std::ofstream(expected, std::ios::binary) << out;
  EXPECT_EQ(Read_Text(expected), out) << script << ": the output differs from " << expected;
}

const std::vector<Ranking_Entry> low_scores{
    {"bramo", 5000, 3}, {"tesk", 4000, 2}, {"wilbo", 3000, 2}, {"rund", 200, 1}, {"pelvi", 100, 1}};

TEST(Scenario_Files, AOnePlayerGameToARankingPlaceAndTheNameEnteredOnTheGrid) {
  Scratch folder;
  Write_Bytes(folder.Path("TumbleSetup.dat"), Settings_Fixture(0, 1, 2, 0));  // music off, joystick
  Write_Bytes(folder.Path("Ranking.dat"), Ranking_Fixture(low_scores));
  ASSERT_EQ(Run_In(folder, "name_entry"), 0) << Read_Text(folder.Path("errors.txt"));
  Check_Output(folder, "name_entry");
  const std::string out = Read_Text(folder.Path("out.txt"));
  EXPECT_NE(out.find("call Record_Result 450 1\ncall Start_Name_Entry\n"), std::string::npos);
  EXPECT_NE(out.find("ranking_place 3\nrank 1 bramo 5000 3\nrank 2 tesk 4000 2\nrank 3 wilbo 3000 2\n"
                     "rank 4 ada 450 1\nrank 5 rund 200 1\n"),
            std::string::npos);
  EXPECT_EQ(
      Read_Bytes(folder.Path("Ranking.dat")),
      Ranking_Fixture(
          {{"bramo", 5000, 3}, {"tesk", 4000, 2}, {"wilbo", 3000, 2}, {"ada", 450, 1}, {"rund", 200, 1}}));
  EXPECT_EQ(Read_Bytes(folder.Path("TumbleSetup.dat")), Settings_Fixture(0, 1, 2, 0))
      << "the settings read stay";
}

TEST(Scenario_Files, TheNameThatOpensEveryLevelIsSavedWithTheSettings) {
  Scratch folder;
  Write_Bytes(folder.Path("Ranking.dat"), Ranking_Fixture(low_scores));
  ASSERT_EQ(Run_In(folder, "every_level_name"), 0) << Read_Text(folder.Path("errors.txt"));
  Check_Output(folder, "every_level_name");
  EXPECT_EQ(Read_Bytes(folder.Path("TumbleSetup.dat")), Settings_Fixture(1, 1, 0, 10));
  EXPECT_EQ(Read_Bytes(folder.Path("Ranking.dat")), Ranking_Fixture({{"bramo", 5000, 3},
                                                                     {"tesk", 4000, 2},
                                                                     {"wilbo", 3000, 2},
                                                                     {"mq vastelo", 450, 1},
                                                                     {"rund", 200, 1}}));
  EXPECT_NE(Read_Text(folder.Path("out.txt")).find("highest_level 10\n"), std::string::npos);
}

TEST(Scenario_Files, TheRankingFromTheMenusLeftWithoutANewResultWritesNothing) {
  Scratch folder;
  const std::string ranking = folder.Path("Ranking.dat");
  Write_Bytes(ranking, Ranking_Fixture(low_scores));
  const auto stamp = fs::last_write_time(ranking);
  ASSERT_EQ(Run_In(folder, "ranking_from_menu"), 0) << Read_Text(folder.Path("errors.txt"));
  Check_Output(folder, "ranking_from_menu");
  const std::string out = Read_Text(folder.Path("out.txt"));
  EXPECT_NE(out.find("screen 2\n"), std::string::npos);
  EXPECT_NE(out.find("rank 5 pelvi 100 1\n"), std::string::npos) << "the table read from the file is shown";
  EXPECT_EQ(fs::last_write_time(ranking), stamp) << "the time stamp stays";
  EXPECT_EQ(Read_Bytes(ranking), Ranking_Fixture(low_scores));
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"Ranking.dat", "errors.txt", "out.txt"}))
      << "no settings file: no match started and the game was not left";
}

TEST(Scenario_Files, MissingFilesKeepTheDefaultsAndAMatchStartWritesTheSettings) {
  Scratch folder;
  ASSERT_EQ(Run_In(folder, "name_entry"), 0) << Read_Text(folder.Path("errors.txt"));
  const std::string out = Read_Text(folder.Path("out.txt"));
  EXPECT_NE(out.find("call Record_Result 450 1\n"), std::string::npos);
  EXPECT_EQ(out.find("call Start_Name_Entry"), std::string::npos)
      << "450 earns no place in the default table";
  EXPECT_NE(out.find("rank 1 bramo 300000 10\n"), std::string::npos);
  EXPECT_EQ(Read_Bytes(folder.Path("TumbleSetup.dat")), Settings_Fixture(1, 1, 0, 0));
  EXPECT_FALSE(fs::exists(folder.Path("Ranking.dat")));
}

}  // namespace
}  // namespace Tumbleweave
