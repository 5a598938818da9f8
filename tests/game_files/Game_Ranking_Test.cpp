// The game program itself, headless, in a game folder of its own (its data linked in): a replay of
// pad buttons walks to the ranking from the menus, or plays a one-player game to a ranking place
// and enters a name on the grid. Its screenshots are compared with golden screens and the files it
// leaves byte for byte with what it must have written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/game_files/File_Fixtures.h"
#include "tests/game_files/Golden_Png.h"

namespace Tumbleweave {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t right = 1 << 3, down = 1 << 4, action = 1 << 6;
constexpr long title_frame = 650;  // the logos take 9 s, and the title's words have landed by then

// Pad one's buttons per frame, 60 frames a second.
struct Replay {
  std::vector<uint32_t> frames;
  void Idle(long count) { frames.insert(frames.end(), size_t(count), 0); }
  // Each press holds the button for 3 frames and lets go for 12.
  void Press(uint32_t button, int times = 1) {
    for (int i = 0; i < times; ++i) {
      frames.insert(frames.end(), 3, button);
      Idle(12);
    }
  }
  long Frames() const { return long(frames.size()); }
  std::string Text() const {
    std::ostringstream text;
    for (uint32_t mask : frames) text << std::hex << mask << " 0\n";
    return text.str();
  }
};

class Game_Ranking : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(TW_GAME_DIR) / "GAMEGFX" / "Menu"))
      GTEST_SKIP() << "the game's pictures are not built (make_assets)";
    for (const char* data : {"GAMEGFX", "GameSfx", "GameMUSIC"})
      fs::create_directory_symlink(fs::path(TW_GAME_DIR) / data, folder_.Path(data));
  }

  // Runs the game on `replay` until its last frame; answers its exit status. The screenshot of the
  // last frame goes to shot.png.
  int Play(const Replay& replay, const std::string& options) {
    std::ofstream(folder_.Path("pads.replay")) << replay.Text();
    const std::string command = "cd '" + folder_.folder +
                                "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + TW_GAME_DIR +
                                "/tumbleweave' --window --data . --fixed-step 0.016666668 " + options +
                                " --replay pads.replay --frames " + std::to_string(replay.Frames()) +
                                " --screenshot shot.png > game.log 2>&1";
    return std::system(command.c_str());
  }

  void Compare_Shot(const std::string& golden) {
    const std::vector<uint8_t> shot = Read_Png(folder_.Path("shot.png"));
    ASSERT_FALSE(shot.empty()) << "the game wrote no screenshot";
    Compare_With_Golden(golden, shot);
  }

  // A one-player game at level 1 lost with 3450 points (drops at one place fill the well), then the
  // button that continues after the game-over: the name entry opens on the next frame.
  static Replay Lost_Game() {
    Replay replay;
    for (long frame = 0; frame < 1100; ++frame) replay.frames.push_back(frame % 12 < 3 ? down : 0);
    replay.Idle(400);
    replay.Press(action);
    return replay;
  }

  Scratch folder_;
};

const std::vector<Ranking_Entry> low_scores{
    {"bramo", 5000, 3}, {"tesk", 4000, 2}, {"wilbo", -1, 2}, {"rund", -1, 1}, {"pelvi", -1, 1}};

TEST_F(Game_Ranking, TheDefaultTableFromTheMenus) {
  Replay replay;
  replay.Idle(title_frame);
  replay.Press(action);   // the title: any button
  replay.Press(down, 3);  // "ranking"
  replay.Press(action);
  replay.Idle(180);
  ASSERT_EQ(Play(replay, ""), 0);
  Compare_Shot("game-ranking-from-menu");
  EXPECT_EQ(Read_Bytes(folder_.Path("TumbleSetup.dat")), Settings_Fixture(1, 1, 0, 0))
      << "written on the way to the title";
  replay.Press(action);  // leaves the ranking without a new result
  replay.Idle(30);
  ASSERT_EQ(Play(replay, ""), 0);
  EXPECT_FALSE(fs::exists(folder_.Path("Ranking.dat")));
}

TEST_F(Game_Ranking, AOnePlayerGameToAPlaceAndTheNameEntry) {
  Write_Bytes(folder_.Path("Ranking.dat"), Ranking_Fixture(low_scores));
  Replay replay = Lost_Game();
  replay.Press(action);  // "a"
  replay.Press(right);
  replay.Press(action);  // "b"
  replay.Idle(3);
  ASSERT_EQ(Play(replay, "--one-player 1 --seed 5"), 0);
  Compare_Shot("game-name-entry");
  EXPECT_EQ(Read_Bytes(folder_.Path("Ranking.dat")), Ranking_Fixture(low_scores)) << "written only when left";
  EXPECT_EQ(Read_Bytes(folder_.Path("TumbleSetup.dat")), Settings_Fixture(1, 1, 0, 0))
      << "written at the match start";

  replay.frames.resize(replay.frames.size() - 3);
  replay.Press(down);
  replay.Press(right, 13);  // the end cell
  replay.Press(action);
  replay.Press(action);  // leaves: Ranking.dat is written
  replay.Idle(30);
  fs::remove(folder_.Path("TumbleSetup.dat"));
  ASSERT_EQ(Play(replay, "--one-player 1 --seed 5"), 0);
  EXPECT_EQ(Read_Bytes(folder_.Path("Ranking.dat")),
            Ranking_Fixture(
                {{"bramo", 5000, 3}, {"tesk", 4000, 2}, {"ab", 3450, 1}, {"wilbo", -1, 2}, {"rund", -1, 1}}));
  EXPECT_EQ(Read_Bytes(folder_.Path("TumbleSetup.dat")), Settings_Fixture(1, 1, 0, 0));
  EXPECT_EQ(folder_.Entries(),
            (std::vector<std::string>{"GAMEGFX", "GameMUSIC", "GameSfx", "Ranking.dat", "TumbleSetup.dat",
                                      "game.log", "pads.replay", "shot.png"}));
}

}  // namespace
}  // namespace Tumbleweave
