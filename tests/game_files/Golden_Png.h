// Golden pictures of the ranking tests: a 640 x 480 RGB frame compared pixel by pixel with its PNG
// in tests/game_files/golden; on a difference the frame is written beside the test's output.
// TW_UPDATE_GOLDEN=1 rewrites the golden file instead.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/Png_File.h"

namespace Tumbleweave {

// The RGB pixels of a 640 x 480 PNG file, or empty when it cannot be read.
inline std::vector<uint8_t> Read_Png(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (image.width != 640 || image.height != 480 ||
      !png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
    return {};
  return pixels;
}

inline void Compare_With_Golden(const std::string& name, const std::vector<uint8_t>& rgb) {
  const std::filesystem::path golden =
      std::filesystem::path(TW_SOURCE_DIR) / "tests" / "game_files" / "golden" / (name + ".png");
  if (const char* update = std::getenv("TW_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    ASSERT_EQ(Platform::Write_Png(golden.string(), 640, 480, rgb), "");
    return;
  }
  const std::vector<uint8_t> expected = Read_Png(golden);
  ASSERT_EQ(expected.size(), rgb.size()) << "cannot read " << golden;
  long differing = 0, first = -1;
  for (size_t i = 0; i < rgb.size(); i += 3) {
    if (rgb[i] == expected[i] && rgb[i + 1] == expected[i + 1] && rgb[i + 2] == expected[i + 2]) continue;
    if (first < 0) first = long(i / 3);
    ++differing;
  }
  if (differing == 0) return;
  const std::filesystem::path actual =
      std::filesystem::path(TW_BINARY_DIR) / "tests" / "game_files" / (name + ".actual.png");
  std::filesystem::create_directories(actual.parent_path());
  Platform::Write_Png(actual.string(), 640, 480, rgb);
  ADD_FAILURE() << name << ": " << differing << " pixels differ, the first at (" << first % 640 << ", "
                << first / 640 << "); the frame drawn is in " << actual;
}

}  // namespace Tumbleweave
