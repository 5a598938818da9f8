/*
 * Checks how keyboard and joystick states become button presses on the two control pads. The table
 * tests call the feeding functions directly with made-up key bytes and axis values. The slot tests
 * go through Set_Up_Devices and the polling calls, then read the pads and the captured debug
 * lines. The last test takes that path with a virtual joystick, whose events must be delivered
 * before slot A changes. Input() is shared by the whole process, so the tests that use it release
 * and replace it first.
 */
#include "game/shell/Input_Devices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/Debug_Output.h"
#include "platform/sdl/Game_Audio.h"

namespace {

using namespace Tumbleweave;
namespace Key = Platform::Key;

// Builds a keyboard snapshot that starts with each key up; a held key is marked by the high bit,
// 0x80, of its byte.
Platform::Key_Bytes Keys(std::initializer_list<int> down) {
  Platform::Key_Bytes keys{};
  for (int code : down) keys[code] = 0x80;
  return keys;
}

// The raw state of buttons up, right, down, left, action as a string like "U.D.A".
std::string Raw(const Control_Pad& pad) {
  std::string text;
  // The letters follow the order of the pad's button numbers from Pad_Up on, because one index
  // picks both the letter and the button.
  const char letters[] = "URDLA";
  for (int i = 0; i < 5; ++i) text += pad.buttons[Pad_Up + i].down ? letters[i] : '.';
  return text;
}

TEST(Key_Tables, Slot_A_Keyboard) {
  struct Case {
    std::initializer_list<int> keys;
    bool one_player, in_match;
    const char* pad_one;
    const char* pad_two;
  } cases[] = {
      {{Key::E, Key::F, Key::D, Key::S}, false, true, "URDL.", "....."},
      {{Key::Up, Key::Right, Key::Down, Key::Left}, true, true, "URDL.", "URDL."},
      {{Key::Up, Key::Right, Key::Down, Key::Left}, false, true, ".....", "URDL."},
      {{Key::Left_Control}, false, true, "....A", "....."},
      {{Key::Right_Control}, true, true, "....A", "....A"},
      {{Key::Right_Control}, false, true, ".....", "....A"},  // two players: Right Ctrl is player two's
      {{Key::Return}, true, false, "....A", "....."},
      {{Key::Return}, true, true, ".....", "....."},  // Return is no action during a match
      {{0x1e, 0x11, Key::Space}, true, false, ".....", "....."},
  };
  for (const Case& c : cases) {
    // Fresh pads for each row, so that no button stays held from the row before.
    Control_Pad one, two;
    Feed_Slot_A_Keyboard(Keys(c.keys), one, two, c.one_player, c.in_match, 0.016f);
    EXPECT_EQ(Raw(one), c.pad_one) << "one player " << c.one_player << ", match " << c.in_match;
    EXPECT_EQ(Raw(two), c.pad_two) << "one player " << c.one_player << ", match " << c.in_match;
  }
}

// Slot B feeds pad two alone. Left Ctrl counts as its action key when player one's device is 2 or
// when there is one player, and does nothing when player one uses device 0 in a two-player game.
TEST(Key_Tables, Slot_B_Keyboard) {
  struct Case {
    std::initializer_list<int> keys;
    bool one_player;
    int32_t pl1_device;
    bool in_match;
    const char* pad_two;
  } cases[] = {
      {{Key::Up, Key::Right, Key::Down, Key::Left}, false, 2, true, "URDL."},
      {{Key::E, Key::F}, false, 2, true, "....."},
      {{Key::Right_Control}, false, 2, true, "....A"},
      {{Key::Left_Control}, false, 2, true, "....A"},  // player one plays on the joystick
      {{Key::Left_Control}, false, 0, true, "....."},
      {{Key::Left_Control}, true, 0, true, "....A"},  // one player playing
      {{Key::Return}, false, 2, false, "....A"},
      {{Key::Return}, false, 2, true, "....."},
  };
  for (const Case& c : cases) {
    Control_Pad two;
    Feed_Slot_B_Keyboard(Keys(c.keys), two, c.one_player, c.pl1_device, c.in_match, 0.016f);
    EXPECT_EQ(Raw(two), c.pad_two) << "one player " << c.one_player << ", device " << c.pl1_device;
  }
}

// Holding a key through synthetic key states: a press, the next after 0.25 s, then every 0.03 s;
// the action key never repeats.
TEST(Key_Tables, Held_Keys_Repeat_Through_The_Pad) {
  Control_Pad one, two;
  std::vector<int> right_presses, action_presses;
  const float step = 1.0f / 128;  // exact in binary: 32 frames make 0.25 s
  for (int frame = 0; frame < 50; ++frame) {
    // The same two keys stay down in each frame, so the later presses come from the pad's own
    // repeat timing and not from a key change.
    Feed_Slot_A_Keyboard(Keys({Key::F, Key::Left_Control}), one, two, false, true, step);
    if (Pad_Query(one, Pad_Right)) right_presses.push_back(frame);
    if (Pad_Query(one, Pad_Action)) action_presses.push_back(frame);
  }
  // The first repeat waits 32 frames, 32/128 = 0.25 s. After that 0.03 s is 3.84 frames, so the
  // next press shows on the fourth frame: 36, 40, 44 and 48.
  EXPECT_THAT(right_presses, testing::ElementsAre(0, 32, 36, 40, 44, 48));
  EXPECT_THAT(action_presses, testing::ElementsAre(0));
  EXPECT_EQ(one.buttons[Pad_Right].repeat_pulse, 1);  // stays set until the key changes
  // One frame with the key up after frames with it down is what sets the released flag.
  Feed_Slot_A_Keyboard(Keys({}), one, two, false, true, step);
  EXPECT_TRUE(one.buttons[Pad_Right].released);
}

TEST(Joystick, Axis_Mapping_With_Dead_Zone_And_Saturation) {
  // The dead zone is in ten-thousandths of the half range: 3000 gives 32767 * 0.3 = 9830.1, so
  // 9830 still maps to 0 and 9831 is outside. The saturation of 2000 lies inside the dead zone,
  // which leaves no slope, and the value jumps straight to the end of the range.
  Platform::Axis_Properties game{-1000, 1000, 3000, 2000};
  struct Case {
    int raw, expected;
  } game_cases[] = {{0, 0},         {9000, 0},     {-9830, 0},     {9831, 1000},
                    {-9831, -1000}, {32767, 1000}, {-32768, -1000}};
  for (const Case& c : game_cases) EXPECT_EQ(Platform::Map_Axis(c.raw, game), c.expected) << c.raw;

  // A saturation beyond the dead zone gives a linear stretch between them.
  Platform::Axis_Properties linear{-1000, 1000, 2000, 6000};
  // The slope runs from 20 % to 60 % of the half range, about 6553 to 19660. A raw 9830 is 30 %, a
  // quarter of the way, so it gives 250; 13107 is 40 %, half way, and gives 500.
  Case linear_cases[] = {{6553, 0}, {9830, 250}, {-9830, -250}, {13107, 500}, {19661, 1000}, {32767, 1000}};
  // A difference of 1 is allowed because the raw values are themselves rounded percentages.
  for (const Case& c : linear_cases) EXPECT_NEAR(Platform::Map_Axis(c.raw, linear), c.expected, 1) << c.raw;
}

// The axis values here are already mapped, so the dead zone plays no part: the last row shows that
// even 1 or -1 presses a direction. Button 0 is the action, and buttons 1 and 2 together give
// second and pause.
TEST(Joystick, State_Feeds_Pad_One) {
  struct Case {
    int x, y;
    std::initializer_list<int> buttons;
    const char* raw;
    bool second, pause;
  } cases[] = {
      {0, 0, {}, ".....", false, false},     {-1000, 0, {}, "...L.", false, false},
      {1000, 0, {}, ".R...", false, false},  {0, -1000, {}, "U....", false, false},
      {0, 1000, {0}, "..D.A", false, false}, {1, -1, {1, 2}, "UR...", true, true},
  };
  for (const Case& c : cases) {
    Platform::Joystick_State state;
    state.x = c.x;
    state.y = c.y;
    for (int b : c.buttons) state.buttons[b] = 0x80;
    Control_Pad pad;
    Feed_Slot_A_Joystick(state, pad, 0.016f);
    EXPECT_EQ(Raw(pad), c.raw) << c.x << ", " << c.y;
    EXPECT_EQ(pad.buttons[Pad_Second].down != 0, c.second);
    EXPECT_EQ(pad.buttons[Pad_Pause].down != 0, c.pause);
  }
}

// Runs the slot logic without real devices: keys come from keys_, which a test may change between
// polls, the joystick count is 0, and each debug line is collected in lines_.
class Device_Slots : public testing::Test {
 protected:
  void SetUp() override {
    // Devices are released while the old Input_System still holds them; the assignment after it
    // would otherwise drop its record of them.
    Release_Input();
    Input() = Input_System{};
    Input().sources.read_keys = [this](Platform::Key_Bytes& keys) { keys = keys_; };
    Input().sources.joystick_count = [] { return 0; };
    previous_ = Platform::Set_Debug_Hook([this](std::string_view line) { lines_.emplace_back(line); });
  }
  // The hook and the key source both capture this fixture, so both must be replaced before it is
  // destroyed, or a later test would call into a dead object.
  void TearDown() override {
    Platform::Set_Debug_Hook(previous_);
    Release_Input();
    Input() = Input_System{};
  }
  Platform::Key_Bytes keys_{};
  std::vector<std::string> lines_;
  Platform::Debug_Hook previous_;
};

TEST_F(Device_Slots, Joystick_Wanted_But_None_There) {
  Set_Up_Devices(Device_Joystick);
  // Only slot A fails and logs a line; the keyboard still goes to slot B for player two.
  EXPECT_THAT(lines_, testing::ElementsAre("Could not create IDirectInputDevice device"));
  EXPECT_FALSE(Input().slot_a.present);
  EXPECT_TRUE(Input().slot_b.present);
  EXPECT_TRUE(Input().slot_b.acquired);
  keys_ = Keys({Key::Up});
  Poll_Player_One(false, true, 0.016f);  // empty slot: nothing, no line
  Poll_Player_Two(false, true, 0.016f);
  EXPECT_TRUE(Input().pad_two.buttons[Pad_Up].down);
  EXPECT_EQ(lines_.size(), 1u);
}

TEST_F(Device_Slots, Switching_Back_To_Keyboard_Leaves_Slot_B_Unacquired) {
  Set_Up_Devices(Device_Joystick);
  Set_Up_Devices(Device_Keyboard);
  lines_.clear();
  EXPECT_TRUE(Input().slot_a.acquired);
  EXPECT_FALSE(Input().slot_b.acquired);
  keys_ = Keys({Key::E, Key::Up});
  Poll_Player_One(false, true, 0.016f);
  Poll_Player_Two(false, true, 0.016f);
  // The single line belongs to slot B's poll, since slot A is acquired. Pad two still gets its
  // arrows because polling player one feeds both pads.
  EXPECT_THAT(lines_, testing::ElementsAre("Device not acquired!"));
  EXPECT_TRUE(Input().pad_one.buttons[Pad_Up].down);  // from E
  EXPECT_TRUE(Input().pad_two.buttons[Pad_Up].down);  // slot A's pass feeds pad 2 its arrows
}

TEST_F(Device_Slots, Other_Device_Values_Change_Nothing) {
  Set_Up_Devices(Device_Keyboard);
  // Neither 1 nor 7 is one of the two device choices, so the keyboard set up before must stay in
  // slot A.
  Set_Up_Devices(1);
  Set_Up_Devices(7);
  EXPECT_EQ(Input().pl1_device, Device_Keyboard);
  EXPECT_EQ(Input().slot_a.kind, Kind_Keyboard);
}

TEST_F(Device_Slots, A_Joystick_Plugged_In_Joins_An_Empty_Slot_A_Only_When_Wanted) {
  Set_Up_Devices(Device_Keyboard);
  Joystick_Added(0);
  EXPECT_EQ(Input().slot_a.kind, Kind_Keyboard);
  Set_Up_Devices(Device_Joystick);
  // Drops the line logged by Set_Up_Devices, so that the next check sees only what Joystick_Added
  // logs.
  lines_.clear();
  Joystick_Added(0);  // the count still says none: creation fails with its debug line, no crash
  EXPECT_THAT(lines_, testing::ElementsAre("Could not create IDirectInputDevice device"));
  EXPECT_FALSE(Input().slot_a.present);
  Joystick_Removed(12345);  // an unknown joystick leaves everything as it is
  EXPECT_TRUE(Input().slot_b.present);
}

}  // namespace

namespace {

// Dispatches the device events waiting in the queue as the window procedure does.
void Deliver_Device_Events() {
  // Pumping puts waiting device changes into the queue, which is then drained until empty; events
  // of other kinds are taken out and ignored.
  Platform::Pump_Device_Events();
  Platform::Game_Event event;
  while (Platform::Poll_Event(nullptr, event)) {
    if (event.kind == Platform::Game_Event_Kind::Joystick_Added) Joystick_Added(event.value);
    if (event.kind == Platform::Game_Event_Kind::Joystick_Removed) Joystick_Removed(event.value);
  }
}

TEST(Virtual_Joystick, Plugged_In_Read_Through_The_Dead_Zone_And_Pulled_Out) {
  Platform::Use_Drivers("dummy", "dummy");
  Release_Input();
  Input() = Input_System{};
  // No sources are replaced here, so the joystick is found and read through the platform layer.
  ASSERT_TRUE(Create_Input());
  Set_Up_Devices(Device_Joystick);  // no joystick yet: slot A stays empty
  ASSERT_FALSE(Input().slot_a.present);

  int index = Platform::Attach_Virtual_Joystick();
  ASSERT_GE(index, 0);
  Deliver_Device_Events();
  ASSERT_TRUE(Input().slot_a.present);
  EXPECT_EQ(Input().slot_a.kind, Kind_Joystick);
  EXPECT_EQ(Input().slot_a.acquired, 1);
  EXPECT_EQ(Input().slot_a.force_feedback, 0);  // a virtual joystick has no motors

  // -20000 is beyond the dead zone edge of about 9830 and gives left. The button mask has bits 0
  // and 2 set, which are action and pause.
  ASSERT_TRUE(Platform::Set_Virtual_Joystick(index, -20000, 0, 0b101));
  Poll_Player_One(false, true, 0.016f);
  EXPECT_EQ(Raw(Input().pad_one), "...LA");
  EXPECT_TRUE(Input().pad_one.buttons[Pad_Pause].down);
  ASSERT_TRUE(Platform::Set_Virtual_Joystick(index, 9000, -9000, 0));  // inside the dead zone
  Poll_Player_One(false, true, 0.016f);
  EXPECT_EQ(Raw(Input().pad_one), ".....");
  // Full positive y is down, and bit 1 alone is the second button.
  ASSERT_TRUE(Platform::Set_Virtual_Joystick(index, 0, 32767, 0b010));
  Poll_Player_One(false, true, 0.016f);
  EXPECT_EQ(Raw(Input().pad_one), "..D..");
  EXPECT_TRUE(Input().pad_one.buttons[Pad_Second].down);

  Platform::Detach_Virtual_Joystick(index);
  Deliver_Device_Events();
  EXPECT_FALSE(Input().slot_a.present);
  Poll_Player_One(false, true, 0.016f);  // an empty slot: no presses, no crash
  // This test has no fixture to clean up after it, so it releases the devices itself.
  Release_Input();
}

}  // namespace
