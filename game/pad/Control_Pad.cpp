/*
 * Turns raw button states into per-frame events. Pad_Update compares a button's new state with its
 * stored one and records a press, release or repeat, and Pad_Query only reads the result. Each
 * update wipes the button's previous edge, so update once per frame, before any query.
 */
#include "game/pad/Control_Pad.h"

namespace Tumbleweave {

namespace {

// Action and the second button never repeat; nor does pause, which would otherwise flicker on and
// off while its button is held.
bool Repeats(int32_t index) {
  return index != Pad_Action && index != Pad_Second && index != Pad_Pause;
}

bool Is_Down(const Control_Pad& pad, int32_t index) {
  return pad.buttons[index].down != 0;
}

bool Pressed(const Control_Pad& pad, int32_t index) {
  return pad.buttons[index].pressed != 0;
}

}  // namespace

void Pad_Update(Control_Pad& pad, int32_t index, bool down, float frame_step) {
  if (index < 0 || index >= pad_button_count) return;
  Button_State& button = pad.buttons[index];
  if (!down) {
    button.hold_time = 0.0f;
    button.repeating = 0;
  }
  button.pressed = 0;
  button.released = 0;
  button.was_down = button.down;
  button.down = down ? 1 : 0;
  if (button.down != button.was_down) {
    // The pulse flag is cleared only when the state changes, so it stays 1 between repeats and
    // means something only together with `pressed`.
    button.repeat_pulse = 0;
    button.pressed = button.down;
    button.released = button.down ? 0 : 1;
    return;
  }
  if (!Repeats(index)) return;
  // With a 0.016 s step the first repeat fires on the 16th held frame after the press (0.256 s),
  // then every second frame (0.032 s). The timer restarts from zero, so one long frame gives a
  // single repeat.
  if (button.down) button.hold_time += frame_step;
  if (button.repeating == 0 && button.hold_time >= pad_repeat_delay) {
    button.hold_time = 0.0f;
    button.pressed = 1;
    button.repeating = 1;
    button.repeat_pulse = 1;
  }
  if (button.repeating == 1 && button.hold_time >= pad_repeat_interval) {
    button.hold_time = 0.0f;
    button.pressed = 1;
    button.repeat_pulse = 1;
  }
}

bool Pad_Query(const Control_Pad& pad, int32_t index) {
  switch (index) {
    case Pad_Any:
      for (const Button_State& button : pad.buttons)
        if (button.pressed) return true;
      return false;
    case Pad_Only_Up:
      return Pressed(pad, Pad_Up) && !Is_Down(pad, Pad_Left) && !Is_Down(pad, Pad_Right);
    case Pad_Only_Right:
      return Pressed(pad, Pad_Right) && !Is_Down(pad, Pad_Up) && !Is_Down(pad, Pad_Down);
    case Pad_Only_Down:
      return Pressed(pad, Pad_Down) && !Is_Down(pad, Pad_Left) && !Is_Down(pad, Pad_Right);
    case Pad_Only_Left:
      return Pressed(pad, Pad_Left) && !Is_Down(pad, Pad_Up) && !Is_Down(pad, Pad_Down);
    default:
      if (index < 0 || index >= pad_button_count) return false;
      return Pressed(pad, index);
  }
}

void Pad_Clear(Control_Pad& pad) {
  // A button still held after this counts as newly pressed at its next update.
  pad.buttons.fill(Button_State{});
}

}  // namespace Tumbleweave
