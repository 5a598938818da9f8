// One player's pad of 15 logical buttons with edge detection and auto-repeat. The input devices
// fill it once per frame through Pad_Update; screens read it through Pad_Query. No device code here.
#pragma once

#include <array>
#include <cstdint>

namespace Tumbleweave {

// Physical button indices of a pad.
enum Pad_Button : int32_t {
  Pad_Up = 2,
  Pad_Right = 3,
  Pad_Down = 4,
  Pad_Left = 5,
  Pad_Action = 6,
  Pad_Second = 7,  // second joystick button
  Pad_Pause = 8,   // third joystick button
};

// Virtual indices answered by Pad_Query only.
enum Pad_Virtual : int32_t {
  Pad_Any = 1,          // any of the 15 buttons pressed
  Pad_Only_Up = 9,      // up pressed while neither left nor right is down
  Pad_Only_Right = 10,  // right pressed while neither up nor down is down
  Pad_Only_Down = 11,   // down pressed while neither left nor right is down
  Pad_Only_Left = 12,   // left pressed while neither up nor down is down
};

constexpr int32_t pad_button_count = 15;
constexpr float pad_repeat_delay = 0.25f;     // first auto-repeat after this long held
constexpr float pad_repeat_interval = 0.03f;  // later auto-repeats

struct Button_State {
  uint8_t down = 0;          // raw state this frame
  uint8_t was_down = 0;      // raw state last frame
  uint8_t pressed = 0;       // became down this frame, or an auto-repeat fired
  uint8_t released = 0;      // became up this frame
  float hold_time = 0.0f;    // seconds held since the last press or repeat
  int32_t repeating = 0;     // 0 before the first repeat, 1 after
  uint8_t repeat_pulse = 0;  // 1 when `pressed` came from auto-repeat, 0 after a real change
};

struct Control_Pad {
  std::array<Button_State, pad_button_count> buttons{};
};

// The edge and repeat step for button `index` (0..14) with its raw state this frame; `frame_step`
// is the frame's length in seconds. The action, second and pause buttons never repeat. Other indices are
// ignored.
void Pad_Update(Control_Pad& pad, int32_t index, bool down, float frame_step);

// Whether button `index` was pressed this frame; indices 1 and 9..12 are the virtual ones above.
// Indices outside 0..14 answer false.
bool Pad_Query(const Control_Pad& pad, int32_t index);

// Clears every field of all 15 buttons (used when screens change).
void Pad_Clear(Control_Pad& pad);

}  // namespace Tumbleweave
