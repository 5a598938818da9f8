// The game's command line: --window, --rgb555, and for tests and demos --seed N, --fixed-step S,
// --replay FILE, --frames N, --screenshot FILE and --data FOLDER; and the direct match start's options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/Result.h"
#include "game/draw/Direct_Start.h"
#include "platform/sdl/Scaling.h"

namespace Tumbleweave {

struct Game_Options {
  bool windowed = false;
  bool rgb555 = false;
  Platform::Scaling scaling = Platform::Scaling::Sharp;  // --scale sharp|nearest|integer
  std::optional<uint32_t> seed;
  std::optional<float> fixed_step;
  std::string replay_file;
  long frames = -1;  // stop after this many frames (-1: run until quit)
  std::string screenshot_file;
  std::string window_screenshot_file;  // the window as shown, borders included
  std::string data_folder;             // where GAMEGFX, GameSfx and GameMUSIC are; empty: search
  Direct_Start direct_start;           // --one-player, --two-players, --rounds, --characters, --stage
  bool check_data =
      true;  // check every data file at start-up (tests of the loop with a partial folder skip it)
  bool Unattended() const { return frames >= 0 || !replay_file.empty(); }
};

Result<Game_Options> Parse_Game_Options(const std::vector<std::string>& arguments);
extern const char* const game_usage;

// `options` with the relative paths of the replay and the screenshots made absolute from `folder`.
Game_Options Anchor_Relative_Paths(Game_Options options, const std::string& folder);
extern const char* const game_help;  // what each option does, after the usage line

}  // namespace Tumbleweave
