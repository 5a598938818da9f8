// Runs the game program itself: in a real window (this test runs under xvfb-run) and headless
// with a replay, each ending in a screenshot of the back buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "game/outside/Sprite_File.h"

namespace {

namespace fs = std::filesystem;
using namespace Velvetcrane::PXL;

class Game_Run : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("tw_run_" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_ / "home");
    Write_Sprite("GAMEGFX/Title/back.s8", Gradient(640, 480));
    Write_Sprite("GAMEGFX/blastlogo.s8", Gradient(200, 100));
  }
  void TearDown() override { fs::remove_all(folder_); }

  static Sprite_Sheet Gradient(int width, int height) {
    Sprite_Sheet sheet;
    sheet.palette.push_back({0, 0, 0});
    for (int i = 1; i < 256; ++i) sheet.palette.push_back({uint8_t(i), uint8_t(60 + i / 3), uint8_t(255 - i)});
    Sprite_Frame frame;
    frame.width = uint16_t(width);
    frame.height = uint16_t(height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) frame.pixels.push_back(uint8_t(1 + (x * 254 / width + y / 8) % 255));
    sheet.frames.push_back(frame);
    return sheet;
  }
  void Write_Sprite(const std::string& relative, const Sprite_Sheet& sheet) {
    fs::path path = folder_ / relative;
    fs::create_directories(path.parent_path());
    std::vector<uint8_t> bytes = Encode_Sprite_Sheet(sheet);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  int Run_Game(const std::string& environment, const std::string& arguments) {
    std::string command = "cd '" + folder_.string() + "' && env HOME='" + (folder_ / "home").string() + "' " +
                          "LSAN_OPTIONS=suppressions=" TW_SOURCE_DIR "/tests/game_shell/lsan_suppressions.txt " +
                          environment + " '" + TW_GAME_DIR "/tumbleweave' --data '" + folder_.string() +
                          "' " + arguments + " > '" + (folder_ / "output.txt").string() + "' 2>&1";
    int code = std::system(command.c_str());
    if (code != 0) {
      std::ifstream in(folder_ / "output.txt");
      std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::cerr << "the game ended with " << code << ":\n" << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
    }
    return code;
  }
  // Width and height from a PNG file's header; 0, 0 when it is no PNG.
  static std::pair<uint32_t, uint32_t> Png_Size(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || !std::equal(signature, signature + 8, bytes.begin())) return {0, 0};
    auto be32 = [&](size_t at) { return uint32_t(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]; };
    return {be32(16), be32(20)};
  }
  fs::path folder_;
};

TEST_F(Game_Run, Runs_In_A_Window_And_Saves_A_Screenshot) {
  fs::path shot = folder_ / "window.png";
  // Under a sanitizer build the X server's GL driver is loaded and unloaded by SDL, and the leak
  // report cannot name its frames; the headless run below checks the game's own memory.
  ASSERT_EQ(Run_Game("SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0", "--window --seed 7 --fixed-step 0.1 --frames 100 --screenshot '" +
                                                  shot.string() + "'"),
            0);
  EXPECT_EQ(Png_Size(shot), std::make_pair(640u, 480u));
  const char* keep = std::getenv("TW_KEEP_SCREENSHOT");
  if (keep != nullptr) fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
}

// Full screen on the desktop (the test's X screen is 1024 x 768): the whole screen is the window.
TEST_F(Game_Run, Fills_The_Screen_By_Default) {
  fs::path shot = folder_ / "screen.png";
  ASSERT_EQ(Run_Game("SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0",
                     "--fixed-step 0.1 --frames 100 --window-screenshot '" + shot.string() + "'"),
            0);
  EXPECT_EQ(Png_Size(shot), std::make_pair(1024u, 768u));
  const char* keep = std::getenv("TW_KEEP_SCREEN_SCREENSHOT");
  if (keep != nullptr) fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
}

TEST_F(Game_Run, Replays_Pad_Buttons_Headless_Into_A_Match) {
  // Title after the 9 s of logos (frame 90 at 0.1 s a frame); action at 100 opens the menus, action
  // at 110 starts a one-player match.
  std::ofstream replay(folder_ / "replay.txt");
  for (int frame = 0; frame < 140; ++frame) replay << ((frame == 100 || frame == 110) ? "40 0\n" : "0 0\n");
  replay.close();
  fs::path shot = folder_ / "match.png";
  ASSERT_EQ(Run_Game("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                     "--window --seed 7 --fixed-step 0.1 --frames 140 --replay '" + (folder_ / "replay.txt").string() +
                         "' --screenshot '" + shot.string() + "'"),
            0);
  EXPECT_EQ(Png_Size(shot), std::make_pair(640u, 480u));
  const char* keep = std::getenv("TW_KEEP_MATCH_SCREENSHOT");
  if (keep != nullptr) fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
}

TEST_F(Game_Run, A_Missing_Data_Folder_Is_Named) {
  std::string command = "cd '" + folder_.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" TW_GAME_DIR
                        "/tumbleweave' --data '" + (folder_ / "missing").string() + "' --frames 1 > '" +
                        (folder_ / "output.txt").string() + "' 2>&1";
  EXPECT_NE(std::system(command.c_str()), 0);
  std::ifstream in(folder_ / "output.txt");
  std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(output.find("data folder GAMEGFX was not found in " + (folder_ / "missing").string()), std::string::npos)
      << output;
}

TEST_F(Game_Run, Bad_Options_Are_Refused) {
  EXPECT_NE(Run_Game("SDL_VIDEODRIVER=dummy", "--frames lots"), 0);
  std::ifstream in(folder_ / "output.txt");
  std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(output.find("--frames needs a number"), std::string::npos) << output;
}

}  // namespace
