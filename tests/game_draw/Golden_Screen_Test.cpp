// Golden screens of replayed matches with the game's own pictures: a seed, the match options and
// a replay of pad buttons at a fixed step of 1/60 s make the same frame every time. Each screen is
// compared pixel by pixel with its golden PNG; on a difference the frame drawn is written beside
// the test's output for looking at. TW_UPDATE_GOLDEN=1 rewrites the golden files instead.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/draw/Draw_Front_End.h"
#include "game/draw/Draw_Target.h"
#include "game/draw/Scripted_Match.h"
#include "game/media/Sprite_Tables.h"
#include "platform/sdl/Png_File.h"

namespace Tumbleweave {
namespace {

namespace fs = std::filesystem;

const fs::path source_dir = fs::path(TW_SOURCE_DIR) / "tests" / "game_draw";

std::string Read_File(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The RGB pixels of a PNG file, or empty when it cannot be read.
std::vector<uint8_t> Read_Png(const fs::path& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return pixels;
}

struct Screen {
  long frame;
  const char* name;
};

struct Golden_Case {
  const char* replay;
  std::vector<std::string> options;
  uint32_t seed;
  std::vector<Screen> screens;
};

class Golden_Screen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(TW_GAME_DIR) / "GAMEGFX" / "Blocks"))
      GTEST_SKIP() << "the game's pictures are not built (make_assets)";
    previous_ = fs::current_path();
    fs::current_path(TW_GAME_DIR);
    Create_Sprite_Tables();
  }
  void TearDown() override {
    if (previous_.empty()) return;
    Destroy_Sprite_Tables();
    fs::current_path(previous_);
  }

  // Plays the replay and checks each screen; `check` looks at the match at each screen's frame.
  template <typename Check>
  void Play(const Golden_Case& c, Check check) {
    auto replay = Read_Replay(Read_File(source_dir / "replays" / c.replay));
    ASSERT_TRUE(std::holds_alternative<Replay>(replay)) << std::get<Failure>(replay).message;
    const std::vector<Pad_Masks> masks = Replay_Masks(std::get<Replay>(replay));
    Result<Direct_Start> start = Parse_Direct_Start(c.options);
    ASSERT_TRUE(std::holds_alternative<Direct_Start>(start)) << std::get<Failure>(start).message;
    Scripted_Match match(c.seed, std::get<Direct_Start>(start), 1.0f / 60.0f, true);
    std::vector<uint16_t> pixels;
    for (const Screen& screen : c.screens) {
      while (match.Frames() < screen.frame)
        match.Step(match.Frames() < static_cast<long>(masks.size())
                       ? masks[static_cast<size_t>(match.Frames())]
                       : Pad_Masks{});
      check(match.match, screen.frame);
      match.Render(pixels);
      Compare(screen.name, Rgb_Of_565(pixels));
    }
  }

  void Compare(const std::string& name, const std::vector<uint8_t>& rgb) {
    const fs::path golden = source_dir / "golden" / (name + ".png");
    if (const char* update = std::getenv("TW_UPDATE_GOLDEN"); update && std::string(update) == "1") {
      ASSERT_EQ(Platform::Write_Png(golden.string(), 640, 480, rgb), "");
      return;
    }
    int width = 0, height = 0;
    const std::vector<uint8_t> expected = Read_Png(golden, width, height);
    ASSERT_FALSE(expected.empty()) << "cannot read " << golden;
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);
    long differing = 0, first = -1;
    for (size_t i = 0; i < rgb.size(); i += 3) {
      if (rgb[i] == expected[i] && rgb[i + 1] == expected[i + 1] && rgb[i + 2] == expected[i + 2]) continue;
      if (first < 0) first = static_cast<long>(i / 3);
      ++differing;
    }
    if (differing == 0) return;
    const fs::path actual = fs::path(TW_BINARY_DIR) / "tests" / "game_draw" / (name + ".actual.png");
    fs::create_directories(actual.parent_path());
    Platform::Write_Png(actual.string(), 640, 480, rgb);
    ADD_FAILURE() << name << ": " << differing << " pixels differ, the first at (" << first % 640 << ", "
                  << first / 640 << "); the frame drawn is in " << actual;
  }

 private:
  fs::path previous_;
};

TEST_F(Golden_Screen, One_Player_Mid_Chain) {
  Play({"1p-level3-seed1.replay", {"--one-player", "3"}, 1, {{1380, "1p-level3-seed1-frame1380"}}},
       [](const Match_State& match, long) {
         EXPECT_EQ(match.mode, 0);
         EXPECT_GE(match.Player(1).chain, 2);
       });
}

TEST_F(Golden_Screen, Two_Players_Garbage_Warning_Then_A_Won_Round) {
  Play({"2p-levels3-6-seed2.replay",
        {"--two-players", "3:6"},
        2,
        {{200, "2p-levels3-6-seed2-frame200"}, {560, "2p-levels3-6-seed2-frame560"}}},
       [](const Match_State& match, long frame) {
         EXPECT_EQ(match.mode, 1);
         if (frame == 200) {
           EXPECT_TRUE(match.Player(1).warning_visible);
           EXPECT_GT(match.Player(1).pending_garbage, 0);
         } else {
           EXPECT_TRUE(match.round_over);
           EXPECT_EQ(match.Player(1).rounds_won, 1);
           EXPECT_FALSE(match.Player(2).alive);
         }
       });
}

TEST_F(Golden_Screen, One_Player_Level_Completed_With_Its_Time_Bonus) {
  Play({"1p-level1-seed1.replay", {"--one-player", "1"}, 1, {{1545, "1p-level1-seed1-frame1545"}}},
       [](const Match_State& match, long) {
         EXPECT_EQ(match.level_completed, 1);
         EXPECT_GT(match.Player(1).bonus_total, 0);
       });
}

TEST_F(Golden_Screen, Two_Players_Series_Won_Two_Rounds_To_None) {
  Play({"2p-levels3-6-rounds3-seed2.replay",
        {"--two-players", "3:6", "--rounds", "3"},
        2,
        {{1140, "2p-levels3-6-rounds3-seed2-frame1140"}}},
       [](const Match_State& match, long) {
         EXPECT_EQ(match.series_over, 1);
         EXPECT_EQ(match.series_winner, 1);
         EXPECT_EQ(match.Player(1).rounds_won, 2);
       });
}

// The front end's screens that a replay of the game reaches only after many levels (the ending
// text after level 10, and themepark, whose item opens after a level above 8), drawn by the same
// code with the game's pictures at a fixed step of 1/60 s, the ending's debris from seed 5.
class Debris_Shell final : public Front_End_Shell {
 public:
  Debris_Table debris;
  Debris_Spawner spawner;
  Random_Source random;
  void Start_Ending_Debris() override { spawner.Turn_On(0, 0, 600, 400); }
  void Advance_Ending_Debris(float dt) override {
    spawner.Update(dt, debris, random);
    debris.Update(dt);
  }
};

std::vector<uint8_t> Render_Front_End(const Front_End_Control& control, const Match_Setup& setup,
                                      const Debris_Table& debris) {
  Velvetcrane::PXL::Processor processor(640, 480, 10000, 2);
  Processor_Target target(processor);
  {
    Scoped_Target scoped(target);
    Draw_Front_End_Screen(control, setup, debris, Current_Front_End_Pictures());
  }
  std::vector<uint16_t> pixels(640 * 480);
  processor.Process(pixels.data(), 640 * 2, Velvetcrane::PXL::Pixel_Format_565,
                    Velvetcrane::PXL::Buffering_Single, 0, 0, Velvetcrane::PXL::Stretch_None);
  return Rgb_Of_565(pixels);
}

TEST_F(Golden_Screen, Ending_Text_Pages_And_The_Themepark_Intro) {
  Use_Sprite_Table_Fonts();
  Acquire_Front_End_Graphics();
  Front_End front_end;
  Match_State match;
  Settings settings;
  Debris_Shell shell;
  shell.random.Seed(5);
  Front_End_Control control(front_end, match, settings, shell);
  control.Enter([] {});
  control.Show_Ending_Text();
  long frame = 0;
  for (auto [at, page] : {std::pair{240L, 1}, std::pair{600L, 2}, std::pair{960L, 3}}) {
    for (; frame < at; ++frame) control.Update(1.0f / 60.0f);
    ASSERT_EQ(front_end.ending.page, page);
    EXPECT_GT(shell.debris.Active_Count(), 0);
    Compare("ending-seed5-frame" + std::to_string(at), Render_Front_End(control, match.setup, shell.debris));
  }
  control.Start_Stage_Intro(3);
  for (int i = 0; i < 60; ++i) control.Update(1.0f / 60.0f);
  Compare("intro-themepark", Render_Front_End(control, match.setup, shell.debris));
  Release_Front_End_Graphics();
}

// The game program's own screenshot of the same replay (made by the test before this one, which
// runs tumbleweave with --replay and --screenshot) must match the same golden screen.
TEST_F(Golden_Screen, The_Game_Draws_The_Same_Screen) {
  const char* screenshot = std::getenv("TW_GAME_SCREENSHOT");
  const char* golden = std::getenv("TW_GAME_GOLDEN");
  if (screenshot == nullptr || golden == nullptr) GTEST_SKIP() << "run by the game's screenshot test";
  int width = 0, height = 0;
  const std::vector<uint8_t> rgb = Read_Png(screenshot, width, height);
  ASSERT_FALSE(rgb.empty()) << "the game wrote no screenshot " << screenshot;
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 480);
  Compare(golden, rgb);
}

// The game's full-screen window on a larger desktop (made by the test before this one, which runs
// tumbleweave under an X server of that size): the scaled picture with its borders must match the
// golden window within a small tolerance, so renderers that round a filtered pixel differently agree.
TEST_F(Golden_Screen, The_Scaled_Window_Matches_Its_Golden) {
  const char* screenshot = std::getenv("TW_WINDOW_SCREENSHOT");
  const char* name = std::getenv("TW_WINDOW_GOLDEN");
  if (screenshot == nullptr || name == nullptr) GTEST_SKIP() << "run by the game's window screenshot test";
  const fs::path golden = source_dir / "golden" / (std::string(name) + ".png");
  if (const char* update = std::getenv("TW_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    fs::copy_file(screenshot, golden, fs::copy_options::overwrite_existing);
    return;
  }
  int width = 0, height = 0, golden_width = 0, golden_height = 0;
  const std::vector<uint8_t> rgb = Read_Png(screenshot, width, height);
  const std::vector<uint8_t> expected = Read_Png(golden, golden_width, golden_height);
  ASSERT_FALSE(rgb.empty()) << "the game wrote no window screenshot " << screenshot;
  ASSERT_FALSE(expected.empty()) << "cannot read " << golden;
  ASSERT_EQ(width, golden_width);
  ASSERT_EQ(height, golden_height);
  long differing = 0, first = -1;
  for (size_t i = 0; i < rgb.size(); i += 3) {
    bool close = true;
    for (size_t channel = 0; channel < 3; ++channel)
      close = close && std::abs(rgb[i + channel] - expected[i + channel]) <= 12;
    if (close) continue;
    if (first < 0) first = static_cast<long>(i / 3);
    ++differing;
  }
  EXPECT_EQ(differing, 0) << name << ": the first differing pixel is at (" << first % width << ", "
                          << first / width << "); the window drawn is " << screenshot;
}

}  // namespace
}  // namespace Tumbleweave
