// The player's settings: music and sound effects, player one's input device and the highest
// one-player level completed. One record for the whole run; the options menu edits it.
#pragma once

#include <cstdint>

namespace Tumbleweave {

struct Settings {
  uint8_t music_on = 1;
  uint8_t effects_on = 1;
  int32_t pl1_device = 0;     // 0 keyboard, 2 joystick
  int32_t highest_level = 0;  // highest one-player level completed (0 = none)
};

// The game's one settings record.
Settings& Game_Settings();

}  // namespace Tumbleweave
