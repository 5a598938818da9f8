// Every file the game loads, in the order the game's tables list them, each with the code that
// makes its bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/make_assets/Picture.h"

namespace Assets {

enum class Asset_Kind { Sprite, Sound };

struct Asset_Job {
  std::string path;  // relative to the game folder, '/' separated
  Asset_Kind kind;
  std::function<std::vector<uint8_t>()> make;
};

// The whole list. Folder names that the tables spell in two ways (GAMEGFX/Blocks and
// GAMEGFX/blocks) are written with their first spelling, so each folder exists once on disk; the
// game resolves names case-insensitively.
std::vector<Asset_Job> All_Assets();

// Rewrites each folder component of `path` to the first spelling seen so far.
class Folder_Spelling {
 public:
  std::string Apply(const std::string& path);

 private:
  std::vector<std::pair<std::string, std::string>> known_;  // lower-case prefix, first spelling
};

}  // namespace Assets
