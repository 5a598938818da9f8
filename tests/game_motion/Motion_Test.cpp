/*
 * Steps the two motions with chosen frame times and compares their state after each step. Each
 * test builds its own object, calls Set_Up once and then Update with the seconds that passed, and
 * the getters report what the last Update left. No state is shared between the tests, so each
 * sequence of updates can be read by itself.
 */
#include "game/motion/Motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace Tumbleweave;

// At speed 100 the first 0.1 s covers 10. Another 0.25 s would reach 35, but the floor at 30 holds
// the position and counts one bounce.
TEST(Bounce_Motion, Falls_Lands_On_The_Floor_And_Carries_X) {
  Bounce_Motion motion;
  motion.Set_Up(17, 0, 100, 0, 30, -1, 0, 0, 0, Frame_None);
  motion.Update(0.1f);
  EXPECT_FLOAT_EQ(motion.Position(), 10);
  EXPECT_FALSE(motion.Landed());
  motion.Update(0.25f);
  EXPECT_FLOAT_EQ(motion.Position(), 30);
  EXPECT_TRUE(motion.Landed());
  EXPECT_EQ(motion.Bounce_Count(), 1);
  EXPECT_FLOAT_EQ(motion.X(), 17);
  motion.Update(0.01f);
  EXPECT_FALSE(motion.Landed());  // landed holds for one frame only
}

TEST(Bounce_Motion, Small_Bounce_Lands_Once_And_Stays) {
  Bounce_Motion motion;
  // The first bounce of -1 is taken as given although it is slower than 2; the cut-off applies to
  // the landings after it.
  motion.Set_Up(0, 0, 200, 500, 10, -1, 0, 0, 0, Frame_None);
  for (int i = 0; i < 200; ++i) motion.Update(0.01f);
  EXPECT_FLOAT_EQ(motion.Position(), 10);
  EXPECT_FLOAT_EQ(motion.Velocity(), 0);  // after the one bounce of -1 every landing has speed 0
}

TEST(Bounce_Motion, Bounces_Decay_By_0_63_Until_Slower_Than_2) {
  std::vector<float> speeds;
  // Drive the same motion through landings: each landing leaves with the previous speed × 0.63.
  Bounce_Motion bouncing;
  bouncing.Set_Up(0, 10, 0, 0, 10, -100, 0, 0, 0, Frame_None);
  for (int landing = 0; landing < 12; ++landing) {
    bouncing.Update(0.0f);  // at the floor: lands at once
    speeds.push_back(bouncing.Velocity());
  }
  // The ninth speed, -2.4816, times 0.63 is about -1.56, slower than 2, so the tenth landing
  // leaves with 0 and the motion rests.
  std::vector<float> expected = {-100,     -63,     -39.69f,  -25.0047f, -15.753f, -9.9244f,
                                 -6.2524f, -3.939f, -2.4816f, 0,         0,        0};
  ASSERT_EQ(speeds.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(speeds[i], expected[i], 0.01) << "landing " << i;
}

TEST(Bounce_Motion, Frame_Once_Stops_At_The_Count_And_Animates_No_More) {
  Bounce_Motion motion;
  motion.Set_Up(0, 0, 0, 0, 100, 0, 0, 5, 10, Frame_Once);
  motion.Update(0.3f);
  EXPECT_FLOAT_EQ(motion.Frame(), 3);
  // Three more frames would make 6, past the count of 5, so the frame is held at 5 and the mode
  // switches to Frame_None.
  motion.Update(0.3f);
  EXPECT_FLOAT_EQ(motion.Frame(), 5);
  EXPECT_EQ(motion.Mode(), Frame_None);
  motion.Update(1.0f);
  EXPECT_FLOAT_EQ(motion.Frame(), 5);
}

TEST(Bounce_Motion, Frame_Back_And_Forth_Turns_At_Both_Ends) {
  Bounce_Motion motion;
  motion.Set_Up(0, 0, 0, 0, 100, 0, 0, 4, 10, Frame_Back_And_Forth);
  std::vector<float> frames;
  for (int i = 0; i < 7; ++i) {
    motion.Update(0.15f);
    frames.push_back(motion.Frame());
  }
  // Each update advances 10 × 0.15 = 1.5 frames. The third would reach 4.5, so it holds at the
  // last frame, 4 - 1 = 3, and turns round.
  std::vector<float> expected = {1.5f, 3.0f, 3.0f, 1.5f, 0.0f, 1.5f, 3.0f};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(frames[i], expected[i], 1e-4) << i;
}

TEST(Wobble_Motion, Shrinks_Toward_Its_Floors) {
  Wobble_Motion wobble;
  wobble.Set_Up(10, 6, 2, 3, -4, -1, 2, 0);
  wobble.Update(0.5f);
  // The amplitudes shrink before the offsets are computed: 10 - 4 × 0.5 = 8 and 6 - 1 × 0.5 = 5.5
  // are the factors expected below.
  EXPECT_FLOAT_EQ(wobble.Amplitude_X(), 8);
  EXPECT_FLOAT_EQ(wobble.Amplitude_Y(), 5.5f);
  EXPECT_NEAR(wobble.Offset_X(), std::sin(1.0f) * 8, 1e-5);
  EXPECT_NEAR(wobble.Offset_Y(), std::cos(1.5f) * 5.5f, 1e-5);
  for (int i = 0; i < 40; ++i) wobble.Update(0.5f);
  EXPECT_FLOAT_EQ(wobble.Amplitude_X(), 2);
  EXPECT_FLOAT_EQ(wobble.Amplitude_Y(), 0);
  EXPECT_FLOAT_EQ(wobble.Offset_Y(), 0);
}

TEST(Wobble_Motion, Zero_Amplitude_Does_Not_Change) {
  Wobble_Motion wobble;
  // The growth of 5 per second has no effect, because an amplitude of 0 means that the axis does
  // not wobble.
  wobble.Set_Up(0, 0, 1, 1, 5, 5, 0, 0);
  wobble.Update(1.0f);
  EXPECT_FLOAT_EQ(wobble.Amplitude_X(), 0);
  EXPECT_FLOAT_EQ(wobble.Offset_X(), 0);
}

}  // namespace
