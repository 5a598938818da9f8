// The frame time: seconds since the previous frame's stamp, measured from the present moment after
// a clock reset. A negative step (a clock that went back) becomes 0.0125 s; 0 stays 0; no upper clamp.
#pragma once

#include <functional>

#include "game/outside/Kernel.h"

namespace Tumbleweave {

class Frame_Clock {
 public:
  using Clock = std::function<Velvetcrane::Kernel::Time()>;
  explicit Frame_Clock(Clock clock = &Velvetcrane::Kernel::Time::Current) : clock_(std::move(clock)) {}

  void Start() { previous_stamp_ = clock_(); }
  // Steps 5 and 6 of a frame: honours and clears `clock_reset`, answers the frame step.
  float Next_Step(uint8_t& clock_reset);

 private:
  Clock clock_;
  Velvetcrane::Kernel::Time previous_stamp_;
};

}  // namespace Tumbleweave
