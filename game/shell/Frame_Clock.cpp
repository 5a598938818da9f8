/*
 * Turns successive clock readings into frame steps, leaving time before a requested reset out of
 * the next step.
 */
#include "game/shell/Frame_Clock.h"

namespace Tumbleweave {

float Frame_Clock::Next_Step(uint8_t& clock_reset) {
  if (clock_reset) {
    previous_stamp_ = clock_();
    clock_reset = 0;
  }
  Velvetcrane::Kernel::Time now = clock_();
  float step = static_cast<float>(now - previous_stamp_);
  previous_stamp_ = now;
  if (step < 0.0f) step = 0.0125f;
  return step;
}

}  // namespace Tumbleweave
