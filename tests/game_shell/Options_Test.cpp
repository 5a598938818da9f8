/*
 * Checks that command-line arguments become a Game_Options value or a Failure with a message.
 * Parse_Game_Options returns a variant, so each test first settles which of the two it holds.
 * Anchor_Relative_Paths is a separate step that works on options already filled in and returns a
 * changed copy.
 */
#include "game/shell/Game_Options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Tumbleweave;

TEST(Game_Options, Reads_Every_Option) {
  auto parsed = Parse_Game_Options({"--window", "--seed", "42", "--fixed-step", "0.02", "--replay", "r.txt",
                                    "--frames", "300", "--screenshot", "s.png", "--rgb555", "--data", "/d"});
  ASSERT_TRUE(std::holds_alternative<Game_Options>(parsed));
  const Game_Options& options = std::get<Game_Options>(parsed);
  EXPECT_TRUE(options.windowed);
  EXPECT_TRUE(options.rgb555);
  EXPECT_EQ(options.seed, 42u);
  // The fixed step is optional and is read here without a check, which is valid only because the
  // arguments set it.
  EXPECT_FLOAT_EQ(*options.fixed_step, 0.02f);
  EXPECT_EQ(options.replay_file, "r.txt");
  EXPECT_EQ(options.frames, 300);
  EXPECT_EQ(options.screenshot_file, "s.png");
  EXPECT_EQ(options.data_folder, "/d");
  EXPECT_TRUE(options.Unattended());
  EXPECT_EQ(std::get<Game_Options>(Parse_Game_Options({"--scale", "integer"})).scaling,
            Platform::Scaling::Integer);
  EXPECT_EQ(std::get<Game_Options>(Parse_Game_Options({"--scale", "nearest"})).scaling,
            Platform::Scaling::Nearest);
  auto defaults = std::get<Game_Options>(Parse_Game_Options({}));
  EXPECT_FALSE(defaults.windowed);
  EXPECT_FALSE(defaults.Unattended());
  EXPECT_EQ(defaults.scaling, Platform::Scaling::Sharp);
}

TEST(Game_Options, The_Computer_Plays_Player_Two_At_Player_Two_s_Level) {
  auto parsed = Parse_Game_Options({"--computer", "--two-players", "3:7"});
  // The message after the assertion is built only when it fails, so std::get is not asked for a
  // Failure that the variant does not hold.
  ASSERT_TRUE(std::holds_alternative<Game_Options>(parsed)) << std::get<Failure>(parsed).message;
  const Match_Setup& setup = std::get<Game_Options>(parsed).direct_start.setup;
  EXPECT_EQ(setup.computer_two, 1);
  // In "3:7" the number after the colon is player two's level, and --computer leaves it as it is.
  EXPECT_EQ(setup.level_player_two, 7);
  EXPECT_EQ(
      std::get<Game_Options>(Parse_Game_Options({"--two-players", "3:7"})).direct_start.setup.computer_two,
      0);
}

// A value must be a whole number or a finite one throughout: "12x" is refused for its tail, and
// "nan" and "inf" although they can be read as floats. A following option is not taken as a value,
// so "--screenshot --frames 3" complains about the screenshot.
TEST(Game_Options, Refuses_Bad_Values_With_A_Message) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"--seed"}, "--seed needs"},
      {{"--seed", "-1"}, "--seed needs"},
      {{"--seed", "12x"}, "--seed needs"},
      {{"--fixed-step", "fast"}, "--fixed-step needs"},
      {{"--fixed-step", "-0.1"}, "--fixed-step needs"},
      {{"--frames", "-3"}, "--frames needs"},
      {{"--replay"}, "--replay needs"},
      {{"--fullscreen"}, "unknown option --fullscreen"},
      {{"--fixed-step", "nan"}, "--fixed-step needs"},
      {{"--fixed-step", "inf"}, "--fixed-step needs"},
      {{"--screenshot", "--frames", "3"}, "--screenshot needs a file"},
      {{"--data", "--window"}, "--data needs"},
      {{"--scale"}, "--scale needs sharp, nearest or integer"},
      {{"--scale", "blurry"}, "--scale needs"},
      {{"--computer"}, "--computer needs --two-players"},
      {{"--one-player", "3", "--computer"}, "--computer needs --two-players"},
  };
  for (const Case& c : cases) {
    auto parsed = Parse_Game_Options(c.arguments);
    // This stops the test on success values, because the std::get below would throw for them.
    ASSERT_TRUE(std::holds_alternative<Failure>(parsed)) << c.arguments[0];
    EXPECT_THAT(std::get<Failure>(parsed).message, testing::HasSubstr(c.message));
  }
}

TEST(Game_Options, Relative_Files_Are_Anchored_In_The_Given_Folder) {
  Game_Options options;
  options.replay_file = "r.txt";
  options.screenshot_file = "shots/s.png";
  options.window_screenshot_file = "/tmp/w.png";
  options.data_folder = "data";
  // Only relative names gain the folder in front; the absolute /tmp/w.png comes back unchanged.
  Game_Options anchored = Anchor_Relative_Paths(options, "/home/player");
  EXPECT_EQ(anchored.replay_file, "/home/player/r.txt");
  EXPECT_EQ(anchored.screenshot_file, "/home/player/shots/s.png");
  EXPECT_EQ(anchored.window_screenshot_file, "/tmp/w.png");
  EXPECT_EQ(anchored.data_folder, "data");  // found before the working folder changes
  EXPECT_EQ(Anchor_Relative_Paths(Game_Options{}, "/x").replay_file, "");
}

}  // namespace
