// The game's persistent settings, kept in TumbleSetup.dat (see Game_Files.h for the file).
#pragma once

#include <cstdint>

namespace Tumbleweave {

struct Settings {
  uint8_t music_on = 1;
  uint8_t effects_on = 1;
  int32_t pl1_device = 0;     // player one's input: 0 keyboard, 2 joystick
  int32_t highest_level = 0;  // highest one-player level completed (0 = none)
};

}  // namespace Tumbleweave
