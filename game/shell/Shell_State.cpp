/*
 * Sets the frame loop's shared flags to their starting values and builds the match record on the
 * first call for it.
 */
#include "game/shell/Shell_State.h"

namespace Tumbleweave {

int32_t shell_state = State_Logos;
int32_t app_active = 1;
uint8_t clock_reset = 0;
uint8_t keep_music = 0;
float frame_step = 0.0f;
uint8_t match_ready = 0;

Match_State& The_Match() {
  static Match_State match;
  return match;
}

void Toggle_Pause() {
  if (Paused()) {
    Paused() = 0;
    clock_reset = 1;
  } else {
    Paused() = 1;
  }
}

}  // namespace Tumbleweave
