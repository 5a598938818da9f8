/*
 * Turns the keyboard and a joystick into button states on the two control pads. Set_Up_Devices
 * fills slots A and B from the player-one setting, and Acquire switches them on; a slot gives
 * input while it is both present and acquired. Once per pass the two poll functions read their
 * slot's device and hand its state to a Feed function, which updates the pads through Pad_Update.
 * All of them share the one Input_System, whose sources can be replaced to supply other keys and
 * joysticks.
 */
#include "game/shell/Input_Devices.h"

#include "platform/sdl/Debug_Output.h"

namespace Tumbleweave {
namespace {

namespace Key = Platform::Key;

bool Down(const Platform::Key_Bytes& keys, int code) {
  return (keys[code] & 0x80) != 0;
}

// The effects are released while the joystick is still there; assigning an empty device then
// destroys it and clears every flag, ever_acquired included.
void Release_Slot(Input_Device& slot) {
  if (!slot.present) return;
  if (slot.force_feedback && slot.joystick) slot.joystick->Release_Effects();
  slot.acquired = 0;
  slot = Input_Device{};
}

// Spring on both axes, then a constant force; the game never starts either.
bool Set_Up_Effects(Platform::Game_Joystick& joystick) {
  // Old effects go first, because Acquire may run again for a joystick that already has them. A
  // missing spring is merely logged, but without the constant force the answer is false and
  // Acquire turns force feedback off.
  joystick.Release_Effects();
  if (!joystick.Create_Spring(8000, 8000)) Platform::Debug_Output("Failed to create condition.\n");
  if (!joystick.Create_Constant_Force(5000)) {
    Platform::Debug_Output("Failed to create constant force.\n");
    return false;
  }
  return true;
}

void Create_Keyboard(Input_Device& slot) {
  Release_Slot(slot);
  slot.present = true;
  slot.kind = Kind_Keyboard;
}

// The slot is emptied before anything can fail, so a failure leaves it empty rather than with the
// old device. Joystick_Added can fill it later.
void Create_Joystick(Input_Device& slot, int device_index) {
  Release_Slot(slot);
  Input_System& input = Input();
  std::string error;
  if (device_index < 0 || device_index >= input.sources.joystick_count()) {
    Platform::Debug_Output("Could not create IDirectInputDevice device");
    return;
  }
  std::unique_ptr<Platform::Game_Joystick> joystick = input.sources.open_joystick(device_index, error);
  if (!joystick) {
    Platform::Debug_Output("Could not create IDirectInputDevice device");
    return;
  }
  joystick->Set_Axis_Properties(Platform::Axis_Properties{-1000, 1000, 3000, 2000});
  slot.force_feedback = joystick->Has_Force_Feedback() ? 1 : 0;
  if (slot.force_feedback) joystick->Set_Auto_Centre(false);
  slot.joystick = std::move(joystick);
  slot.kind = Kind_Joystick;
  slot.present = true;
}

bool Read_Joystick(Input_Device& slot, Platform::Joystick_State& state) {
  // The override is asked first and needs no real joystick, though the slot must still be marked
  // present, acquired and of the joystick kind.
  if (Input().joystick_override) return Input().joystick_override(state);
  return slot.joystick && slot.joystick->Read_State(state);
}

// Steps 1 to 3 of a poll; false when the slot gives nothing this frame.
bool Ready_To_Read(Input_Device& slot) {
  if (!slot.present) return false;
  if (!slot.acquired) {
    Platform::Debug_Output("Device not acquired!");
    return false;
  }
  return true;
}

}  // namespace

Input_System& Input() {
  static Input_System input;
  return input;
}

bool Create_Input() {
  Input().created = Platform::Start_Events(true);
  return Input().created;
}

// Marks the slot as on or off without opening a device. Switching on a slot that is already on is
// allowed and builds slot A's force effects anew; if that fails, the cleared flag keeps later
// calls from trying again.
void Acquire(Input_Device& slot, bool on) {
  if (!slot.present) return;
  if (!on) {
    slot.acquired = 0;
    return;
  }
  slot.acquired = 1;
  slot.ever_acquired = 1;
  if (&slot == &Input().slot_a && slot.kind == Kind_Joystick && slot.force_feedback && slot.joystick)
    slot.force_feedback = Set_Up_Effects(*slot.joystick) ? 1 : 0;
}

void Set_Up_Devices(int32_t pl1_device) {
  Input_System& input = Input();
  if (pl1_device == Device_Joystick) {
    // The setting is stored even if no joystick can be opened. Slot A then stays empty, and
    // Joystick_Added uses the stored value to accept one later.
    input.pl1_device = pl1_device;
    Create_Joystick(input.slot_a, 0);
    Create_Keyboard(input.slot_b);
    Acquire(input.slot_a, true);
    Acquire(input.slot_b, true);
  } else if (pl1_device == Device_Keyboard) {
    input.pl1_device = pl1_device;
    Create_Keyboard(input.slot_a);
    Acquire(input.slot_a, true);
    // Slot A's keyboard feeds both pads, so slot B is switched off; otherwise pad two would be
    // updated twice in a pass.
    if (input.slot_b.ever_acquired) Acquire(input.slot_b, false);
  }
}

// One keyboard serves both players: E, F, D, S and Left Control for pad one, the arrows and Right
// Control for pad two. With one player the second set works pad one as well, so Up presses Up on
// both pads. Return counts as the action button outside a match.
void Feed_Slot_A_Keyboard(const Platform::Key_Bytes& keys, Control_Pad& pad_one, Control_Pad& pad_two,
                          bool one_player, bool in_match, float step) {
  bool up = Down(keys, Key::Up), right = Down(keys, Key::Right), down = Down(keys, Key::Down),
       left = Down(keys, Key::Left), right_control = Down(keys, Key::Right_Control);
  Pad_Update(pad_one, Pad_Up, Down(keys, Key::E) || (one_player && up), step);
  Pad_Update(pad_one, Pad_Right, Down(keys, Key::F) || (one_player && right), step);
  Pad_Update(pad_one, Pad_Down, Down(keys, Key::D) || (one_player && down), step);
  Pad_Update(pad_one, Pad_Left, Down(keys, Key::S) || (one_player && left), step);
  Pad_Update(pad_one, Pad_Action,
             Down(keys, Key::Left_Control) || (!in_match && Down(keys, Key::Return)) ||
                 (one_player && right_control),
             step);
  Pad_Update(pad_two, Pad_Up, up, step);
  Pad_Update(pad_two, Pad_Right, right, step);
  Pad_Update(pad_two, Pad_Down, down, step);
  Pad_Update(pad_two, Pad_Left, left, step);
  Pad_Update(pad_two, Pad_Action, right_control, step);
}

void Feed_Slot_B_Keyboard(const Platform::Key_Bytes& keys, Control_Pad& pad_two, bool one_player,
                          int32_t pl1_device, bool in_match, float step) {
  Pad_Update(pad_two, Pad_Up, Down(keys, Key::Up), step);
  Pad_Update(pad_two, Pad_Right, Down(keys, Key::Right), step);
  Pad_Update(pad_two, Pad_Down, Down(keys, Key::Down), step);
  Pad_Update(pad_two, Pad_Left, Down(keys, Key::Left), step);
  // Left Control belongs to pad one when two players share the keyboard. With one player, or with
  // player one on a joystick, it is free and presses pad two's action: for two players and
  // pl1_device 2 either Control key works, for 0 just the right one.
  bool action = Down(keys, Key::Right_Control) ||
                ((one_player || pl1_device != Device_Keyboard) && Down(keys, Key::Left_Control)) ||
                (!in_match && Down(keys, Key::Return));
  Pad_Update(pad_two, Pad_Action, action, step);
}

// Any value other than 0 counts as a full press, so a stick at rest must read exactly 0. A
// diagonal presses two directions at once.
void Feed_Slot_A_Joystick(const Platform::Joystick_State& state, Control_Pad& pad_one, float step) {
  Pad_Update(pad_one, Pad_Left, state.x < 0, step);
  Pad_Update(pad_one, Pad_Right, state.x > 0, step);
  Pad_Update(pad_one, Pad_Up, state.y < 0, step);
  Pad_Update(pad_one, Pad_Down, state.y > 0, step);
  Pad_Update(pad_one, Pad_Action, (state.buttons[0] & 0x80) != 0, step);
  Pad_Update(pad_one, Pad_Second, (state.buttons[1] & 0x80) != 0, step);
  Pad_Update(pad_one, Pad_Pause, (state.buttons[2] & 0x80) != 0, step);
}

void Poll_Player_One(bool one_player, bool in_match, float step) {
  Input_System& input = Input();
  Input_Device& slot = input.slot_a;
  if (!Ready_To_Read(slot)) return;
  if (slot.kind == Kind_Keyboard) {
    // Zeroed first, so keys the source does not write count as up.
    Platform::Key_Bytes keys{};
    input.sources.read_keys(keys);
    Feed_Slot_A_Keyboard(keys, input.pad_one, input.pad_two, one_player, in_match, step);
  } else if (slot.kind == Kind_Joystick) {
    Platform::Joystick_State state;
    // A joystick that is gone cannot be acquired again: the poll ends without presses.
    if (!Read_Joystick(slot, state)) return;
    Feed_Slot_A_Joystick(state, input.pad_one, step);
  }
}

void Poll_Player_Two(bool one_player, bool in_match, float step) {
  Input_System& input = Input();
  Input_Device& slot = input.slot_b;
  // Slot B is read as a keyboard or not at all; a joystick there would be ignored.
  if (!Ready_To_Read(slot) || slot.kind != Kind_Keyboard) return;
  Platform::Key_Bytes keys{};
  input.sources.read_keys(keys);
  Feed_Slot_B_Keyboard(keys, input.pad_two, one_player, input.pl1_device, in_match, step);
}

// Takes a device index, used to open the joystick, whereas Joystick_Removed takes an instance id,
// used to recognise the open one. The two numbers are not interchangeable.
void Joystick_Added(int device_index) {
  Input_System& input = Input();
  if (input.pl1_device != Device_Joystick || input.slot_a.present) return;
  Create_Joystick(input.slot_a, device_index);
  Acquire(input.slot_a, true);
}

void Joystick_Removed(int instance_id) {
  Input_Device& slot = Input().slot_a;
  if (slot.kind == Kind_Joystick && slot.joystick && slot.joystick->Instance_Id() == instance_id) {
    Release_Slot(slot);
    // With the slot empty no poll updates pad one any more, so a direction held at that moment
    // would stay pressed for good.
    Pad_Clear(Input().pad_one);
  }
}

// Leaves the pads and the stored setting alone. Game_Main gets here through Shut_Down before it
// stops SDL, so the joysticks are closed while SDL still runs.
void Release_Input() {
  Release_Slot(Input().slot_a);
  Release_Slot(Input().slot_b);
}

}  // namespace Tumbleweave
