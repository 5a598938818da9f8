// Where the game's picture goes on a screen of another size, for each way of scaling it. Pure
// arithmetic, so it is tested without a display.
#pragma once

namespace Platform {

enum class Scaling {
  Sharp,    // the largest whole factor with nearest-neighbour, the rest linear; fills the screen's height or
            // width
  Nearest,  // nearest-neighbour straight to the full size: pixel columns of uneven widths
  Integer,  // whole factors only, with black borders all round
};

struct Scaling_Plan {
  int whole_factor = 1;       // nearest-neighbour magnification done first
  int x = 0, y = 0;           // the picture's place on the output, letterboxed
  int width = 0, height = 0;  // its size there
  bool Needs_Linear_Pass(int picture_width) const { return width != picture_width * whole_factor; }
};

// The plan for a `picture_width` x `picture_height` picture on an output of `output_width` x
// `output_height` pixels. An output smaller than the picture scales it down (factor 1).
Scaling_Plan Plan_Scaling(Scaling scaling, int output_width, int output_height, int picture_width,
                          int picture_height);

}  // namespace Platform
