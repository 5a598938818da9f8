// The fixture of the driver tests: a package written to a test home, run by an Installer that
// asks the recording GUI.
#pragma once

#include <gtest/gtest.h>

#include <random>

#include "common/Error_Log.h"
#include "tests/setup_driver/Driver_Test_Support.h"

// The same size and seed give the same bytes, so a test can call this again to get the expected
// contents.
inline Bytes Random_Bytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  // About one byte in seven is arbitrary and the others are a to d, which gives the compressor
  // something to shorten.
  for (auto& byte : bytes)
    byte = static_cast<std::uint8_t>(random() % 7 == 0 ? random() : 'a' + random() % 4);
  return bytes;
}

inline const char* const install_script_body = R"(
Ask_Yes_No {
  Values { Text = "Install the game?"; Title = "Game install"; };
  Yes {
    Ask_Path { Need = 50000000; Default_Path = "~\\Games\\Quill"; };
    Install_Mfs { Main = "Installing components"; Sub = "Copying:"; };
  };
  No {
    Show_Text { Text = "Cancelled."; };
  };
};
)";

class Driver : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::current_path(home.root / "home");
    Restart_Error_Log_Run();
  }
  void TearDown() override {
    std::filesystem::current_path(previous);
    Platform::Remove_Temporary_Folder();
  }

  // The options go only into the command line; archive_path stays the bare path, or the package
  // would not be found.
  std::unique_ptr<Installer> Make(const Package& package, const std::string& options = "") {
    std::string path = package.Write(home.root / "setup");
    auto driver = std::make_unique<Installer>(&gui, path + options, Main_Command_Table(), false);
    driver->archive_path = path;
    return driver;
  }

  // The native form of ~\Games\Quill, the path that the scripts offer.
  std::filesystem::path Install_Folder() const { return home.root / "home" / "Games" / "Quill"; }
  std::string Log() const { return Read_Text(Install_Folder() / "Installed.hid"); }

  // Must stay above home: members are initialised in order, so this is read before Test_Home is
  // set up.
  std::filesystem::path previous = std::filesystem::current_path();
  Test_Home home;
  Box_Recorder boxes;
  Recording_Gui gui;
};
