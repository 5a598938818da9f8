// The two input device slots (A feeds player one, B player two), built from the pl1_device setting:
// the keyboard, or a joystick in slot A with the keyboard in slot B. Polled once per frame; the key
// and button states feed the two control pads. Failures only write debug lines.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "game/pad/Control_Pad.h"
#include "platform/sdl/Game_Events.h"
#include "platform/sdl/Game_Joystick.h"

namespace Tumbleweave {

enum Device_Kind : int32_t { Kind_Keyboard = 0, Kind_Mouse = 1, Kind_Joystick = 2 };
enum Player_One_Device : int32_t { Device_Keyboard = 0, Device_Joystick = 2 };

struct Input_Device {
  bool present = false;  // the slot holds a device
  int32_t kind = Kind_Keyboard;
  std::unique_ptr<Platform::Game_Joystick> joystick;  // for a joystick
  uint8_t acquired = 0;
  uint8_t ever_acquired = 0;
  uint8_t force_feedback = 0;
};

// Where the key bytes and joysticks come from; tests replace these with synthetic states.
struct Device_Sources {
  std::function<void(Platform::Key_Bytes&)> read_keys = &Platform::Read_Key_Bytes;
  std::function<int()> joystick_count = &Platform::Game_Joystick::Count;
  std::function<std::unique_ptr<Platform::Game_Joystick>(int, std::string&)> open_joystick =
      &Platform::Game_Joystick::Open;
};

struct Input_System {
  bool created = false;  // Create_Input succeeded
  int32_t pl1_device = Device_Keyboard;
  Input_Device slot_a, slot_b;
  Control_Pad pad_one, pad_two;
  Device_Sources sources;
  // A joystick's state for tests (used instead of the device when set).
  std::function<bool(Platform::Joystick_State&)> joystick_override;
};

Input_System& Input();

// Starts the input system (keyboard, joysticks, force feedback). False when it cannot.
bool Create_Input();
// Rebuilds the slots from `pl1_device` (0 keyboard, 2 joystick; other values change nothing).
void Set_Up_Devices(int32_t pl1_device);
void Acquire(Input_Device& slot, bool on);
// Once per frame. `one_player` when one player is playing, `in_match` during a match.
void Poll_Player_One(bool one_player, bool in_match, float step);
void Poll_Player_Two(bool one_player, bool in_match, float step);
// A joystick plugged in while the game runs joins slot A when pl1_device asks for one and the
// slot is empty; one pulled out leaves its slot empty.
void Joystick_Added(int device_index);
void Joystick_Removed(int instance_id);
void Release_Input();

// The key tables, applied to pads from 256 key bytes (top bit set: down).
void Feed_Slot_A_Keyboard(const Platform::Key_Bytes& keys, Control_Pad& pad_one, Control_Pad& pad_two,
                          bool one_player, bool in_match, float step);
void Feed_Slot_B_Keyboard(const Platform::Key_Bytes& keys, Control_Pad& pad_two, bool one_player,
                          int32_t pl1_device, bool in_match, float step);
void Feed_Slot_A_Joystick(const Platform::Joystick_State& state, Control_Pad& pad_one, float step);

}  // namespace Tumbleweave
