/*
 * Feeds Frame_Clock a scripted list of moments instead of real time and checks the step it makes
 * of them. Start takes the first moment, and each Next_Step measures from the last one taken, so
 * the lists must follow the order of the calls.
 */
#include "game/shell/Frame_Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Tumbleweave::Frame_Clock;
using Velvetcrane::Kernel::Time;

// A clock that answers the given moments one after another.
Frame_Clock Scripted(std::vector<double> moments) {
  // The position is shared, so copies of the function go on from the same place. The last moment
  // repeats once the list runs out; the list must not be empty.
  auto index = std::make_shared<size_t>(0);
  return Frame_Clock([moments, index] {
    double moment = moments[std::min(*index, moments.size() - 1)];
    ++*index;
    return Time::From_Seconds(moment);
  });
}

TEST(Frame_Clock, Step_Rules) {
  struct Case {
    const char* name;
    double previous, now;
    float expected;
  } cases[] = {
      {"ordinary", 10.0, 10.016, 0.016f},
      {"negative becomes 0.0125", 10.0, 9.5, 0.0125f},
      {"zero stays zero", 10.0, 10.0, 0.0f},
      {"no upper clamp", 10.0, 13.5, 3.5f},
  };
  for (const Case& c : cases) {
    Frame_Clock clock = Scripted({c.previous, c.now});
    clock.Start();
    uint8_t reset = 0;
    EXPECT_NEAR(clock.Next_Step(reset), c.expected, 1e-6) << c.name;
  }
}

TEST(Frame_Clock, After_A_Reset_The_Step_Counts_From_The_Reset) {
  // Start at 1.0; a pause lasts until 5.0, when clock_reset is set; the next frame ends at 5.02.
  Frame_Clock clock = Scripted({1.0, 5.0, 5.02, 5.04});
  clock.Start();
  uint8_t reset = 1;
  // With the flag set two moments are used, 5.0 as the new base and 5.02 as the end. The flag is
  // then cleared, so the next call takes only 5.04.
  EXPECT_NEAR(clock.Next_Step(reset), 0.02f, 1e-6);
  EXPECT_EQ(reset, 0);
  EXPECT_NEAR(clock.Next_Step(reset), 0.02f, 1e-6);
}

TEST(Frame_Clock, Without_A_Reset_The_Step_Spans_The_Whole_Pause) {
  Frame_Clock clock = Scripted({1.0, 5.02});
  clock.Start();
  uint8_t reset = 0;
  EXPECT_NEAR(clock.Next_Step(reset), 4.02f, 1e-5);
}

}  // namespace
