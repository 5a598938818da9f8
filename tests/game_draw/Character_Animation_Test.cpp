// The characters' animations run frame by frame at 60 frames a second: which frames each state
// shows, where the loops return and when the states change on their own.
#include "game/draw/Character_Animation.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace Tumbleweave {
namespace {

constexpr float frame_60 = 1.0f / 60.0f;

// The two vectors grow together, so frames[i] and states[i] belong to the same update; the tests
// rely on this when they split a run by state.
struct Run_Result {
  std::vector<int> frames;  // the shown frame of every update
  std::vector<int> states;
};

// Steps the caller's animation in place, so after the call it holds the state at the end of the
// run. Values are recorded after the update, so the list starts one step after Set_State.
Run_Result Animate(Character_Animation& animation, Random_Source& random, float seconds) {
  Run_Result result;
  for (float t = 0; t < seconds; t += frame_60) {
    animation.Update(frame_60, random);
    result.frames.push_back(static_cast<int>(animation.shown_frame));
    result.states.push_back(animation.state);
  }
  return result;
}

// The character goes in before Set_State, because the start frame, the speed and the states
// allowed depend on it. The random source is there for the idle, which draws loops_wanted.
Character_Animation Started(int32_t character, int32_t state, Random_Source& random) {
  Character_Animation animation;
  animation.character = character;
  animation.Set_State(state, random);
  return animation;
}

TEST(Character_Animation, Porto_Idles_Three_To_Six_Loops_Then_Varies_Then_Idles_Again) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Random_Source random(seed);
    Character_Animation porto = Started(Porto, Animation_Idle, random);
    const int32_t wanted = porto.loops_wanted;
    ASSERT_GE(wanted, 3);
    ASSERT_LE(wanted, 6);
    // Count the idle loops (returns to frame 0) before the first variation frame.
    int loops = 0, previous = 0;
    // Thirty seconds is ample: six loops of 12 frames at 15 a second take 4.8 seconds, and the
    // variation's 10 frames at 12 a second take less than one more.
    Run_Result run = Animate(porto, random, 30.0f);
    size_t i = 0;
    for (; i < run.frames.size() && run.states[i] == Animation_Idle; ++i) {
      EXPECT_LE(run.frames[i], 11);
      // A frame lasts several updates, so a finished loop is seen as a fall in the number, from 11
      // to 0.
      if (run.frames[i] < previous) ++loops;
      previous = run.frames[i];
    }
    ASSERT_LT(i, run.frames.size());
    // With wanted = 3 the number falls back twice; the third loop ends in the variation, outside
    // the counting loop, so loops is 2.
    EXPECT_EQ(loops + 1, wanted) << seed;  // the last loop's end is the change of state
    std::set<int> variation;
    for (; i < run.frames.size() && run.states[i] == Animation_Idle_Variation; ++i)
      variation.insert(run.frames[i]);
    EXPECT_EQ(*variation.begin(), 12);
    EXPECT_EQ(*variation.rbegin(), 21);
    ASSERT_LT(i, run.frames.size());
    EXPECT_EQ(run.states[i], Animation_Idle);
  }
}

TEST(Character_Animation, Pisa_Idles_In_Frames_Zero_To_Nine_For_Ever) {
  Random_Source random(5);
  Character_Animation pisa = Started(Pisa, Animation_Idle, random);
  // A loop of 10 frames at 14 a second lasts about 0.7 seconds, so this run passes the loop's end
  // more than 160 times.
  Run_Result run = Animate(pisa, random, 120.0f);
  std::set<int> shown(run.frames.begin(), run.frames.end());
  EXPECT_EQ(*shown.begin(), 0);
  EXPECT_EQ(*shown.rbegin(), 9);
  EXPECT_EQ(std::set<int>(run.states.begin(), run.states.end()), std::set<int>{Animation_Idle});
}

TEST(Character_Animation, Como_Wins_Once_Through_Then_Repeats_The_Tail) {
  Random_Source random(3);
  Character_Animation como = Started(Como, Animation_Win, random);
  EXPECT_EQ(como.frame, 23);
  Run_Result run = Animate(como, random, 6.0f);
  // Once from 23 to 35, then back to 24 and never below it again.
  size_t first_return = 0;
  // Stops on the last update before the first fall in the number. Equal neighbours must not stop
  // it, since at 15 frames a second a frame is shown for several updates.
  while (first_return + 1 < run.frames.size() && run.frames[first_return + 1] >= run.frames[first_return])
    ++first_return;
  EXPECT_EQ(run.frames[first_return], 35);
  EXPECT_EQ(run.frames[first_return + 1], 24);
  std::set<int> after(run.frames.begin() + first_return + 1, run.frames.end());
  EXPECT_EQ(*after.begin(), 24);
  EXPECT_EQ(*after.rbegin(), 35);
  EXPECT_EQ(como.state, Animation_Win);
}

TEST(Character_Animation, Porto_Wins_Once_And_Returns_To_The_Idle) {
  Random_Source random(3);
  Character_Animation porto = Started(Porto, Animation_Win, random);
  Run_Result run = Animate(porto, random, 1.2f);  // 15 frames at 14 per second
  EXPECT_EQ(run.states.back(), Animation_Idle);
  EXPECT_LE(run.frames.back(), 11);
}

TEST(Character_Animation, Losses) {
  struct Case {
    int32_t character;
    int hold_frame;  // -1: porto breathes after the loss
  };
  for (const Case& c : {Case{Pisa, 37}, Case{Como, 50}, Case{Lola, 51}, Case{Porto, -1}}) {
    Random_Source random(1);
    Character_Animation animation = Started(c.character, Animation_Lose, random);
    Run_Result run = Animate(animation, random, 10.0f);
    // Pisa's loss, 24 to 37 at 14 a second, is over after about one second, so its last frame
    // still showing after ten seconds means it is held.
    if (c.hold_frame >= 0) {
      EXPECT_EQ(run.frames.back(), c.hold_frame) << c.character;
      EXPECT_EQ(animation.state, Animation_Lose);
      continue;
    }
    EXPECT_EQ(animation.state, Animation_After_Losing);
    std::set<int> breathing;
    for (size_t i = 0; i < run.frames.size(); ++i)
      if (run.states[i] == Animation_After_Losing) breathing.insert(run.frames[i]);
    EXPECT_EQ(breathing, (std::set<int>{46, 47, 48}));
  }
}

// The 41 entries are 24 of 48, one 47, 15 of 46 and one 47. The single 47s put the middle frame
// between the two long holds, also where entry 40 wraps to entry 0.
TEST(Character_Animation, Porto_After_Loss_Table) {
  ASSERT_EQ(porto_after_loss_frames.size(), 41u);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(porto_after_loss_frames[i], 48) << i;
  EXPECT_EQ(porto_after_loss_frames[24], 47);
  for (int i = 25; i < 40; ++i) EXPECT_EQ(porto_after_loss_frames[i], 46) << i;
  EXPECT_EQ(porto_after_loss_frames[40], 47);
}

// Porto's state 4 starts at frame 0 although it shows 46 to 48: there frame is a position in
// porto_after_loss_frames, and shown_frame is the picture.
TEST(Character_Animation, Start_Frames_And_Speeds) {
  struct Case {
    int32_t character, state;
    float frame, speed;
  };
  for (const Case& c :
       {Case{Porto, 0, 0, 15}, Case{Porto, 1, 12, 12}, Case{Porto, 2, 22, 14}, Case{Porto, 3, 37, 12},
        Case{Porto, 4, 0, 12}, Case{Pisa, 0, 0, 14}, Case{Pisa, 2, 11, 16}, Case{Pisa, 3, 24, 14},
        Case{Como, 0, 0, 13}, Case{Como, 1, 12, 12}, Case{Como, 2, 23, 15}, Case{Como, 3, 37, 14},
        Case{Lola, 0, 0, 14}, Case{Lola, 1, 16, 10}, Case{Lola, 2, 24, 16}, Case{Lola, 3, 36, 14}}) {
    Random_Source random(1);
    Character_Animation animation = Started(c.character, c.state, random);
    EXPECT_EQ(animation.state, c.state);
    EXPECT_EQ(animation.frame, c.frame) << c.character << " " << c.state;
    EXPECT_EQ(animation.speed, c.speed) << c.character << " " << c.state;
  }
  // States a character does not have leave it as it was.
  Random_Source random(1);
  Character_Animation pisa = Started(Pisa, Animation_Win, random);
  pisa.Set_State(Animation_Idle_Variation, random);
  pisa.Set_State(Animation_After_Losing, random);
  EXPECT_EQ(pisa.state, Animation_Win);
  // Without a character even the win is refused, so the state keeps its default, the idle.
  Character_Animation nobody = Started(No_Character, Animation_Win, random);
  EXPECT_EQ(nobody.state, Animation_Idle);
}

TEST(Character_Animation, Idle_Loop_Counts_By_Character) {
  struct Case {
    int32_t character, low, high;
  };
  for (const Case& c : {Case{Porto, 3, 6}, Case{Como, 2, 5}, Case{Lola, 3, 6}}) {
    std::set<int32_t> seen;
    for (uint32_t seed = 1; seed < 200; ++seed) {
      Random_Source random(seed);
      seen.insert(Started(c.character, Animation_Idle, random).loops_wanted);
    }
    // Both ends of the range must turn up among the 199 seeds; values between them are not
    // checked.
    EXPECT_EQ(*seen.begin(), c.low);
    EXPECT_EQ(*seen.rbegin(), c.high);
  }
}

}  // namespace
}  // namespace Tumbleweave
