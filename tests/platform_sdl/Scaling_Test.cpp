#include "platform/sdl/Scaling.h"

#include <gtest/gtest.h>

namespace {

using Platform::Plan_Scaling;
using Platform::Scaling;

TEST(Plan_Scaling, PlacesThePictureForEachModeAndScreen) {
  const struct {
    Scaling scaling;
    int output_width, output_height;
    int factor, x, y, width, height;
  } cases[] = {
      // 1280 x 800: 1.67 times; sharp and nearest fill the height, integer stays at 1.
      {Scaling::Sharp, 1280, 800, 1, 106, 0, 1067, 800},
      {Scaling::Nearest, 1280, 800, 1, 106, 0, 1067, 800},
      {Scaling::Integer, 1280, 800, 1, 320, 160, 640, 480},
      // 1920 x 1080: 2.25 times; sharp doubles with nearest-neighbour first.
      {Scaling::Sharp, 1920, 1080, 2, 240, 0, 1440, 1080},
      {Scaling::Nearest, 1920, 1080, 1, 240, 0, 1440, 1080},
      {Scaling::Integer, 1920, 1080, 2, 320, 60, 1280, 960},
      // A whole factor needs no linear pass; a tall screen letterboxes above and below.
      {Scaling::Sharp, 1280, 960, 2, 0, 0, 1280, 960},
      {Scaling::Sharp, 1024, 1280, 1, 0, 256, 1024, 768},
      // The window itself, and a window smaller than the picture.
      {Scaling::Integer, 640, 480, 1, 0, 0, 640, 480},
      {Scaling::Sharp, 320, 240, 1, 0, 0, 320, 240},
      {Scaling::Integer, 320, 240, 1, 0, 0, 320, 240},
  };
  for (const auto& c : cases) {
    const Platform::Scaling_Plan plan = Plan_Scaling(c.scaling, c.output_width, c.output_height, 640, 480);
    SCOPED_TRACE(std::to_string(int(c.scaling)) + " " + std::to_string(c.output_width) + "x" +
                 std::to_string(c.output_height));
    EXPECT_EQ(plan.whole_factor, c.factor);
    EXPECT_EQ(plan.x, c.x);
    EXPECT_EQ(plan.y, c.y);
    EXPECT_EQ(plan.width, c.width);
    EXPECT_EQ(plan.height, c.height);
  }
  EXPECT_TRUE(Plan_Scaling(Scaling::Sharp, 1920, 1080, 640, 480).Needs_Linear_Pass(640));
  EXPECT_FALSE(Plan_Scaling(Scaling::Sharp, 1280, 960, 640, 480).Needs_Linear_Pass(640));
  EXPECT_FALSE(Plan_Scaling(Scaling::Integer, 1920, 1080, 640, 480).Needs_Linear_Pass(640));
}

TEST(Plan_Scaling, AnEmptyOutputPlacesNothing) {
  const Platform::Scaling_Plan plan = Plan_Scaling(Scaling::Sharp, 0, 0, 640, 480);
  EXPECT_EQ(plan.width, 0);
  EXPECT_EQ(plan.height, 0);
}

}  // namespace
