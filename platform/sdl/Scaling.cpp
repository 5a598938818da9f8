/*
 * Computes the picture's size from the tighter of the two side ratios and centres it on the
 * output. For 640x480 on 1920x1080 the scale is min(3, 2.25): Integer gives 1280x960 at (320, 60),
 * Sharp 1440x1080 at (240, 0) with whole factor 2.
 */
#include "platform/sdl/Scaling.h"

#include <algorithm>
#include <cmath>

namespace Platform {

Scaling_Plan Plan_Scaling(Scaling scaling, int output_width, int output_height, int picture_width,
                          int picture_height) {
  Scaling_Plan plan;
  // Sizes of zero or less give the default plan, an empty picture with factor 1.
  if (output_width <= 0 || output_height <= 0 || picture_width <= 0 || picture_height <= 0) return plan;
  const double scale = std::min(double(output_width) / picture_width, double(output_height) / picture_height);
  plan.whole_factor = std::max(1, int(std::floor(scale)));
  if (scaling == Scaling::Integer && scale >= 1.0) {
    plan.width = picture_width * plan.whole_factor;
    plan.height = picture_height * plan.whole_factor;
  } else {
    // The side that limits the scale fills the output exactly; the other is rounded.
    const bool width_limits = double(output_width) / picture_width <= double(output_height) / picture_height;
    plan.width = width_limits ? output_width : int(std::lround(picture_width * scale));
    plan.height = width_limits ? int(std::lround(picture_height * scale)) : output_height;
  }
  if (scaling == Scaling::Nearest || scale < 1.0) plan.whole_factor = 1;
  plan.x = (output_width - plan.width) / 2;
  plan.y = (output_height - plan.height) / 2;
  return plan;
}

}  // namespace Platform
