/*
 * Drives a pad frame by frame and checks the presses it reports. Pad_Update feeds one button's raw
 * state and the frame time into the pad, turning a held button into a first press and, for
 * directions, later repeats. Pad_Query then answers for that frame, for a real button or for a
 * virtual index that combines several. Each button has to be updated once per frame before the
 * query, since a press lasts just until that button's next update.
 */
#include "game/pad/Control_Pad.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tumbleweave {
namespace {

// Seconds per frame, chosen so that the repeat times fall on round frame numbers.
constexpr float frame = 0.01f;

// Holds `index` down for `frames` frames of `frame` seconds and answers the frames (0-based)
// in which it read as pressed.
std::vector<int> Pressed_Frames(int32_t index, int frames) {
  Control_Pad pad;
  std::vector<int> pressed;
  for (int i = 0; i < frames; ++i) {
    Pad_Update(pad, index, true, frame);
    if (Pad_Query(pad, index)) pressed.push_back(i);
  }
  return pressed;
}

TEST(Pad_Update, HeldDirectionPressesAtOnceThenAfterQuarterSecondThenEveryThirtyMilliseconds) {
  // Frame 0 is the real press; hold time then grows by 0.01 per frame and reaches 0.25 at
  // frame 25 (float sums may land it one frame later); then every third frame.
  std::vector<int> pressed = Pressed_Frames(Pad_Down, 40);
  // Stops here if repeats are missing, since the lines below index into the list. The presses
  // expected in 40 frames are 0, 25, 28, 31, 34 and 37, give or take one.
  ASSERT_GE(pressed.size(), 4u);
  EXPECT_EQ(pressed[0], 0);
  EXPECT_NEAR(pressed[1], 25, 1);
  for (size_t i = 2; i < pressed.size(); ++i) EXPECT_NEAR(pressed[i] - pressed[i - 1], 3, 1);
}

TEST(Pad_Update, ActionSecondAndPauseButtonsNeverRepeat) {
  for (int32_t index : {int32_t(Pad_Action), int32_t(Pad_Second), int32_t(Pad_Pause)}) {
    // 200 frames are 2 s, far beyond the 0.25 s after which a direction would start to repeat.
    EXPECT_EQ(Pressed_Frames(index, 200), std::vector<int>{0}) << "index " << index;
  }
}

TEST(Pad_Update, RepeatPulseMarksRepeatsOnlyAndReleaseEndsIt) {
  Control_Pad pad;
  Pad_Update(pad, Pad_Down, true, frame);
  EXPECT_TRUE(pad.buttons[Pad_Down].pressed);
  EXPECT_FALSE(pad.buttons[Pad_Down].repeat_pulse);
  // Runs until the first repeat, due near frame 25. The limit of 30 ends the loop if no repeat
  // comes.
  for (int i = 0; i < 30 && !pad.buttons[Pad_Down].repeat_pulse; ++i) Pad_Update(pad, Pad_Down, true, frame);
  EXPECT_TRUE(pad.buttons[Pad_Down].pressed);
  EXPECT_TRUE(pad.buttons[Pad_Down].repeat_pulse);
  Pad_Update(pad, Pad_Down, false, frame);
  EXPECT_TRUE(pad.buttons[Pad_Down].released);
  EXPECT_FALSE(pad.buttons[Pad_Down].pressed);
  EXPECT_FALSE(pad.buttons[Pad_Down].repeat_pulse);
  EXPECT_EQ(pad.buttons[Pad_Down].repeating, 0);
  // After the release the hold starts from the beginning, so this counts as a real press and not
  // as a repeat.
  Pad_Update(pad, Pad_Down, true, frame);
  EXPECT_TRUE(pad.buttons[Pad_Down].pressed);
  EXPECT_FALSE(pad.buttons[Pad_Down].repeat_pulse);
}

TEST(Pad_Update, ReleasedButtonStaysQuietAndOutOfRangeIndexIsIgnored) {
  Control_Pad pad;
  for (int i = 0; i < 100; ++i) Pad_Update(pad, Pad_Left, false, 0.1f);
  EXPECT_FALSE(Pad_Query(pad, Pad_Left));
  // Valid indices end at 14, so -1 and 15 are just outside on either side. Pad_Any then shows that
  // no button took the press.
  Pad_Update(pad, -1, true, frame);
  Pad_Update(pad, 15, true, frame);
  EXPECT_FALSE(Pad_Query(pad, Pad_Any));
}

// One question to a pad. As held uses 0 for none, button 0 can be tested as pressed but not as
// held.
struct Virtual_Case {
  int32_t pressed;  // pressed this frame
  int32_t held;     // already held down (0 for none)
  int32_t query;
  bool expected;
};

// The Only indices need a fresh press of their direction with no perpendicular direction down. The
// opposite one does not matter: Up with Left held fails, Up with Down held passes.
TEST(Pad_Query, VirtualIndices) {
  const Virtual_Case cases[] = {
      {Pad_Up, 0, Pad_Only_Up, true},
      {Pad_Up, Pad_Left, Pad_Only_Up, false},
      {Pad_Up, Pad_Right, Pad_Only_Up, false},
      {Pad_Up, Pad_Down, Pad_Only_Up, true},
      {Pad_Right, 0, Pad_Only_Right, true},
      {Pad_Right, Pad_Up, Pad_Only_Right, false},
      {Pad_Right, Pad_Down, Pad_Only_Right, false},
      {Pad_Right, Pad_Left, Pad_Only_Right, true},
      {Pad_Down, 0, Pad_Only_Down, true},
      {Pad_Down, Pad_Left, Pad_Only_Down, false},
      {Pad_Down, Pad_Right, Pad_Only_Down, false},
      {Pad_Left, 0, Pad_Only_Left, true},
      {Pad_Left, Pad_Up, Pad_Only_Left, false},
      {Pad_Left, Pad_Down, Pad_Only_Left, false},
      {Pad_Action, 0, Pad_Any, true},
      {14, 0, Pad_Any, true},
      {0, 0, Pad_Any, true},
      {Pad_Pause, 0, Pad_Pause, true},
      {Pad_Pause, 0, Pad_Action, false},
  };
  for (const Virtual_Case& c : cases) {
    Control_Pad pad;
    if (c.held) Pad_Update(pad, c.held, true, frame);
    if (c.held) Pad_Update(pad, c.held, true, frame);  // held: no longer a fresh press
    // Updating one button leaves the others as they are, so the held one is still down when the
    // query looks at it.
    Pad_Update(pad, c.pressed, true, frame);
    EXPECT_EQ(Pad_Query(pad, c.query), c.expected)
        << "pressed " << c.pressed << " held " << c.held << " query " << c.query;
  }
}

TEST(Pad_Query, NothingPressedAnswersFalseEverywhere) {
  Control_Pad pad;
  // The range goes past the real buttons on both sides, so indices that name nothing must answer
  // false too.
  for (int32_t index = -2; index < 20; ++index) EXPECT_FALSE(Pad_Query(pad, index)) << index;
}

TEST(Pad_Clear, ClearsEveryField) {
  Control_Pad pad;
  // 40 frames are 0.4 s, long enough for the directions to be repeating, so that the clear has
  // hold times and repeat fields to reset.
  for (int32_t index = 0; index < pad_button_count; ++index)
    for (int i = 0; i < 40; ++i) Pad_Update(pad, index, true, frame);
  Pad_Clear(pad);
  for (const Button_State& button : pad.buttons) {
    EXPECT_EQ(button.down, 0);
    EXPECT_EQ(button.was_down, 0);
    EXPECT_EQ(button.pressed, 0);
    EXPECT_EQ(button.hold_time, 0.0f);
    EXPECT_EQ(button.repeating, 0);
    EXPECT_EQ(button.repeat_pulse, 0);
  }
  // A button still held after the clear reads as a fresh press on the next update.
  Pad_Update(pad, Pad_Right, true, frame);
  EXPECT_TRUE(Pad_Query(pad, Pad_Right));
  EXPECT_FALSE(pad.buttons[Pad_Right].repeat_pulse);
}

}  // namespace
}  // namespace Tumbleweave
