// The frame loop's process-wide flags, read by every part of the game, and the one match record.
#pragma once

#include <cstdint>

#include "game/outside/Kernel.h"
#include "game/rules/Match.h"

namespace Tumbleweave {

enum Shell_State_Value : int32_t { State_Front_End = 1, State_Match = 2, State_Logos = 4, State_Credits = 5 };

extern int32_t shell_state;  // 1 front end, 2 match, 4 logo sequence, 5 credits roll
extern int32_t app_active;   // frames run only while non-zero
extern uint8_t clock_reset;  // the next frame measures its step from the present moment
extern uint8_t keep_music;   // set by the match before Return_To_Title when the music must go on
extern float frame_step;     // seconds of the current frame
extern uint8_t match_ready;  // the match's graphics are loaded and it may be drawn

// The running match; its `paused` field is the frame loop's pause flag.
Match_State& The_Match();
inline uint8_t& Paused() {
  return The_Match().paused;
}

// Space or P: toggles the pause; unpausing sets clock_reset.
void Toggle_Pause();

}  // namespace Tumbleweave
