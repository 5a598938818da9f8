// Reading the build's generated game folder the way the game does: names resolved
// case-insensitively from the game folder, sprite files through the real decoder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "game/outside/Sprite_File.h"
#include "platform/files/Native_Path.h"

namespace Assets_Testing {

// Makes the game folder the working folder for the test, as the game runs from it.
class Game_Data_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    ASSERT_TRUE(std::filesystem::is_directory(TW_GAME_DIR "/GAMEGFX"))
        << "no generated data in " << TW_GAME_DIR;
    std::filesystem::current_path(TW_GAME_DIR);
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

inline std::optional<std::vector<uint8_t>> Read_Game_File(const std::string& path) {
  std::optional<std::string> resolved = Platform::Resolve_Existing_Path(path);
  if (!resolved) return std::nullopt;
  std::ifstream in(*resolved, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The decoded sheet, or a test failure naming the file and what is wrong.
inline std::optional<Velvetcrane::PXL::Sprite_Sheet> Load_Sheet(const std::string& path) {
  auto bytes = Read_Game_File(path);
  if (!bytes) {
    ADD_FAILURE() << path << " is missing";
    return std::nullopt;
  }
  auto decoded = Velvetcrane::PXL::Decode_Sprite_Sheet(*bytes);
  if (auto* error = std::get_if<Failure>(&decoded)) {
    ADD_FAILURE() << path << ": " << error->message;
    return std::nullopt;
  }
  return std::get<Velvetcrane::PXL::Sprite_Sheet>(std::move(decoded));
}

}  // namespace Assets_Testing
