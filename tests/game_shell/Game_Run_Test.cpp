// Runs the game program itself: in a real window (this test runs under xvfb-run) and headless
// with a replay, each ending in a screenshot of the back buffer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "game/outside/Sprite_File.h"
#include "platform/files/Process.h"

namespace {

namespace fs = std::filesystem;
using namespace Velvetcrane::PXL;

class Game_Run : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("tw_run_" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_ / "home");
    Mirror_Game_Data();
    // A picture of our own in place of the title background shows the screenshots are this run's.
    Write_Sprite("GAMEGFX/Title/back.s8", Gradient(640, 480));
  }
  // The game's data as links to the built files, so a test can damage its own copy of one file.
  void Mirror_Game_Data() {
    for (const char* top : {"GAMEGFX", "GameSfx", "GameMUSIC"}) {
      fs::create_directories(folder_ / top);
      for (const auto& entry : fs::recursive_directory_iterator(fs::path(TW_GAME_DIR) / top)) {
        const fs::path relative = fs::relative(entry.path(), TW_GAME_DIR);
        if (entry.is_directory())
          fs::create_directories(folder_ / relative);
        else
          fs::create_symlink(entry.path(), folder_ / relative);
      }
    }
  }
  void Replace_With_Copy(const std::string& relative) {
    fs::remove(folder_ / relative);
    fs::copy_file(fs::path(TW_GAME_DIR) / relative, folder_ / relative);
  }
  std::string Output() const {
    std::ifstream in(folder_ / "output.txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void TearDown() override { fs::remove_all(folder_); }

  static Sprite_Sheet Gradient(int width, int height) {
    Sprite_Sheet sheet;
    sheet.palette.push_back({0, 0, 0});
    for (int i = 1; i < 256; ++i)
      sheet.palette.push_back({uint8_t(i), uint8_t(60 + i / 3), uint8_t(255 - i)});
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
    fs::remove(path);
    std::vector<uint8_t> bytes = Encode_Sprite_Sheet(sheet);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // Runs the game from `start` (default: the test's folder) with the data folder --data; a run
  // that takes more than a minute is stopped (exit status 124).
  int Run_Game(const std::string& environment, const std::string& arguments, const fs::path& start = {}) {
    std::string command = "cd '" + (start.empty() ? folder_ : start).string() + "' && timeout 60 env HOME='" +
                          (folder_ / "home").string() + "' " +
                          "LSAN_OPTIONS=suppressions=" TW_SOURCE_DIR
                          "/tests/game_shell/lsan_suppressions.txt " +
                          environment + " '" + TW_GAME_DIR "/tumbleweave' --data '" + folder_.string() +
                          "' " + arguments + " > '" + (folder_ / "output.txt").string() + "' 2>&1";
    int status = std::system(command.c_str());
    int code = Platform::Exit_Status_Of(status);
    if (code < 0) code = 128;
    if (code != 0) {
      std::ifstream in(folder_ / "output.txt");
      std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::cerr << "the game ended with " << code << ":\n"
                << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
    }
    return code;
  }
  // Width and height from a PNG file's header; 0, 0 when it is no PNG.
  static std::pair<uint32_t, uint32_t> Png_Size(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || !std::equal(signature, signature + 8, bytes.begin())) return {0, 0};
    auto be32 = [&](size_t at) {
      return uint32_t(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
    };
    return {be32(16), be32(20)};
  }
  fs::path folder_;
};

TEST_F(Game_Run, Runs_In_A_Window_And_Saves_A_Screenshot) {
  fs::path shot = folder_ / "window.png";
  // Under a sanitizer build the X server's GL driver is loaded and unloaded by SDL, and the leak
  // report cannot name its frames; the headless run below checks the game's own memory.
  ASSERT_EQ(Run_Game("SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0",
                     "--window --seed 7 --fixed-step 0.1 --frames 100 --screenshot '" + shot.string() + "'"),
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
                     "--window --seed 7 --fixed-step 0.1 --frames 140 --replay '" +
                         (folder_ / "replay.txt").string() + "' --screenshot '" + shot.string() + "'"),
            0);
  EXPECT_EQ(Png_Size(shot), std::make_pair(640u, 480u));
  const char* keep = std::getenv("TW_KEEP_MATCH_SCREENSHOT");
  if (keep != nullptr) fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
}

TEST_F(Game_Run, A_Missing_Data_Folder_Is_Named) {
  std::string command =
      "cd '" + folder_.string() +
      "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" TW_GAME_DIR "/tumbleweave' --data '" +
      (folder_ / "missing").string() + "' --frames 1 > '" + (folder_ / "output.txt").string() + "' 2>&1";
  EXPECT_NE(std::system(command.c_str()), 0);
  std::ifstream in(folder_ / "output.txt");
  std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(output.find("data folder GAMEGFX was not found in " + (folder_ / "missing").string()),
            std::string::npos)
      << output;
}

TEST_F(Game_Run, Bad_Options_Are_Refused) {
  EXPECT_NE(Run_Game("SDL_VIDEODRIVER=dummy", "--frames lots"), 0);
  std::ifstream in(folder_ / "output.txt");
  std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(output.find("--frames needs a number"), std::string::npos) << output;
}

// Damaged data ends the game at once with the files named, before any window opens.
TEST_F(Game_Run, Damaged_Data_Is_Named_And_Ends_The_Game_At_Once) {
  const struct {
    const char* name;
    const char* file;
    std::function<void(const fs::path&)> damage;
    const char* problem;
  } cases[] = {
      {"missing", "GAMEGFX/Blocks/redblock.s8", [](const fs::path& path) { fs::remove(path); },
       "the file is missing"},
      {"truncated", "GAMEGFX/arena/cloud.s8",
       [](const fs::path& path) { fs::resize_file(path, fs::file_size(path) / 2); }, "past the end"},
      {"fifo", "GameSfx/3.wav",
       [](const fs::path& path) {
         fs::remove(path);
         ASSERT_EQ(std::system(("mkfifo '" + path.string() + "'").c_str()), 0);
       },
       "not a regular file"},
      {"zero", "GAMEGFX/characters/lola.s8",
       [](const fs::path& path) {
         fs::remove(path);
         fs::create_symlink("/dev/zero", path);
       },
       "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "truncated") Replace_With_Copy(c.file);
    c.damage(folder_ / c.file);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Run_Game("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", "--window --frames 5"), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    const std::string output = Output();
    EXPECT_NE(output.find("One of the game's files is missing or damaged:\n  " + std::string(c.file) + ": "),
              std::string::npos)
        << output;
    EXPECT_NE(output.find(c.problem), std::string::npos) << output;
    EXPECT_NE(output.find("Please reinstall Tumbleweave."), std::string::npos) << output;
    fs::remove(folder_ / c.file);
    fs::create_symlink(fs::path(TW_GAME_DIR) / c.file, folder_ / c.file);
  }
}

// Files named on the command line are found from the folder the game was started in, not from the
// data folder; what cannot be read or written ends the game with a message and a failure status.
TEST_F(Game_Run, Command_Line_Files_Resolve_From_The_Start_Folder_And_Failures_Say_So) {
  const fs::path start = folder_ / "start";
  fs::create_directories(start);
  std::ofstream(start / "replay.txt") << "0 0\n0 0\n";
  ASSERT_EQ(Run_Game("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                     "--window --fixed-step 0.1 --frames 3 --replay replay.txt --screenshot shot.png", start),
            0);
  EXPECT_EQ(Png_Size(start / "shot.png"), std::make_pair(640u, 480u));
  EXPECT_FALSE(fs::exists(folder_ / "shot.png"));

  ASSERT_EQ(std::system(("mkfifo '" + (start / "fifo.txt").string() + "'").c_str()), 0);
  const struct {
    const char* arguments;
    int code;
    const char* message;
  } cases[] = {
      {"--replay .", 1, "Cannot read the replay file"},
      {"--replay fifo.txt", 1, "fifo.txt: not a regular file"},
      {"--replay nothing.txt", 1, "nothing.txt: the file is missing"},
      {"--screenshot no/such/folder/shot.png", 1, "its folder"},
      {"--screenshot .", 1, "Screenshot:"},
      {"--fixed-step nan", 2, "--fixed-step needs"},
      {"--screenshot --frames 3", 2, "--screenshot needs a file"},
      {"--stage 9 --one-player 1", 2, "bad value \"9\" for --stage"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run_Game("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                       std::string("--window --frames 3 ") + c.arguments, start),
              c.code)
        << c.arguments;
    EXPECT_NE(Output().find(c.message), std::string::npos) << c.arguments << ": " << Output();
  }
}

}  // namespace
