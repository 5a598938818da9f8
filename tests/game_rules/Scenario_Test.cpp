// Golden scenarios: each scenarios/NAME.txt script is played and its output compared with
// scenarios/NAME.expected. With TW_UPDATE_GOLDEN=1 in the environment the expected files are rewritten.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "tools/scenario/Scenario.h"

namespace Tumbleweave {
namespace {

// A folder of its own for one run's settings and ranking files, so that no run sees another's.
struct Files_Folder {
  // The random number in the name keeps runs apart, and the folder exists for as long as this
  // object does.
  Files_Folder()
      : path((std::filesystem::temp_directory_path() /
              ("tw_scenario_" + std::to_string(std::random_device{}())))
                 .string()) {
    std::filesystem::create_directories(path);
  }
  ~Files_Folder() {
    // With an error code remove_all reports a failure there instead of throwing, which would end
    // the program from within a destructor.
    std::error_code error;
    std::filesystem::remove_all(path, error);
  }
  const std::string path;
};

const std::filesystem::path scenario_folder =
    std::filesystem::path(TW_SOURCE_DIR) / "tests/game_rules/scenarios";

std::string Read_File(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The first line where the two texts differ, for a message that says where.
std::string First_Difference(const std::string& expected, const std::string& actual) {
  std::istringstream a(expected), b(actual);
  std::string line_a, line_b;
  // Both texts are read in step until both end. A text that ends early is shown as <end>, and a
  // missing newline at the very end makes no difference.
  for (int32_t number = 1;; ++number) {
    const bool more_a = static_cast<bool>(std::getline(a, line_a));
    const bool more_b = static_cast<bool>(std::getline(b, line_b));
    if (!more_a && !more_b) return "";
    if (!more_a || !more_b || line_a != line_b)
      return "line " + std::to_string(number) + ": expected '" + (more_a ? line_a : "<end>") + "', got '" +
             (more_b ? line_b : "<end>") + "'";
  }
}

TEST(Scenarios, GoldenOutputs) {
  int32_t played = 0;
  const char* update_setting = std::getenv("TW_UPDATE_GOLDEN");
  // Only the exact value 1 rewrites the expected files; unset or anything else compares.
  const bool update = update_setting != nullptr && std::string(update_setting) == "1";
  for (const auto& entry : std::filesystem::directory_iterator(scenario_folder)) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream script(entry.path());
    std::ostringstream out, error;
    // The temporary folder lives until the end of this whole statement, so it is there throughout
    // the run and gone before the next script. A failed script does not stop the others.
    EXPECT_EQ(Run_Scenario(script, out, error, Files_Folder().path), 0)
        << entry.path() << ": " << error.str();
    std::filesystem::path expected_path = entry.path();
    expected_path.replace_extension(".expected");
    // The unnamed stream is closed at the end of the statement, so the text is on file before it
    // is read back and compared below.
    if (update) std::ofstream(expected_path, std::ios::binary) << out.str();
    const std::string expected = Read_File(expected_path);
    EXPECT_EQ(First_Difference(expected, out.str()), "") << entry.path().filename();
    ++played;
  }
  // Guards against a folder without scripts, where the loop would pass without testing anything.
  EXPECT_GE(played, 6);
}

TEST(Scenarios, ReplaysExactlyFromTheSameSeed) {
  // 600 frames of 0.02 s are 12 s of a two-player match, with both pads pressing down.
  const std::string script = "seed 42\nmatch 2 7 7 3\npress 1 down\npress 2 down\nstep 0.02 600\nprint\n";
  std::istringstream first(script), second(script);
  std::ostringstream out_first, out_second, error;
  Run_Scenario(first, out_first, error, Files_Folder().path);
  // Each run gets a fresh folder, so that settings or rankings saved by the first cannot alter the
  // second.
  Run_Scenario(second, out_second, error, Files_Folder().path);
  EXPECT_EQ(out_first.str(), out_second.str());
  // Two empty outputs would be equal as well; the drop sound shows that the match was really
  // played.
  EXPECT_NE(out_first.str().find("call Play_Game_Sound 1"), std::string::npos);
}

TEST(Scenarios, BadLinesAreReportedWithTheirNumber) {
  // Lines count from 1, and the first script has a good line before the bad one to show that the
  // number follows the position.
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"level 1\nfly\n", "line 2: unknown command 'fly'"},
      {"put 6 0 red\n", "line 1: column 6 is outside 0..5"},
      {"put 0 0 purple\n", "line 1: unknown kind 'purple'"},
      {"level 11\n", "line 1: level 11 is outside 1..10"},
      {"step fast\n", "line 1: bad seconds 'fast'"},
      {"step -1\n", "line 1: bad seconds '-1'"},
      {"match 2 1 1 4\n", "line 1: rounds must be 1, 3, 5 or 7"},
      {"press 3 up\n", "line 1: pad 3 is outside 1..2"},
      {"press 1 jump\n", "line 1: bad button 'jump'"},
      {"left now\n", "line 1: unexpected 'now' after left"},
      {"seed\n", "line 1: missing seed"},
  };
  for (const auto& c : cases) {
    std::istringstream script(c.script);
    std::ostringstream out, error;
    EXPECT_EQ(Run_Scenario(script, out, error, Files_Folder().path), 1) << c.script;
    // The whole error text is compared, so a second message or a missing newline fails too.
    EXPECT_EQ(error.str(), std::string("scenario: ") + c.message + "\n") << c.script;
  }
}

TEST(Scenarios, HelpNamesEveryCommand) {
  const std::string help = Scenario_Help();
  // The arguments are part of each searched text, so changing a command's form in the help also
  // means changing it here.
  for (const char* command :
       {"seed N", "level N", "clear", "put COLUMN ROW KIND", "supply COLUMN ROW KIND", "left", "right",
        "swap", "drop", "step SECONDS [FRAMES]", "settle [MAX_SECONDS]", "print", "match 1 LEVEL",
        "match 2 LEVEL1 LEVEL2 ROUNDS", "board 1|2", "press PAD BUTTON", "release PAD BUTTON"})
    EXPECT_NE(help.find(command), std::string::npos) << command;
}

}  // namespace
}  // namespace Tumbleweave
