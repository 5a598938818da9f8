// The match screen's input step: both players' pads drive their boards' cursor, swap and drop,
// player one's pause button toggles the pause, and after a finished round any button continues.
#pragma once

#include "game/pad/Control_Pad.h"
#include "game/rules/Match.h"
#include "game/rules/Match_Shell.h"

namespace Tumbleweave {

// Once per frame in the match, after the pads were updated. `player_one_joystick` selects the
// joystick's virtual direction indices for player one (player two always plays on the keyboard).
void Match_Controls(Match_State& match, Match_Shell& shell, Control_Pad& pad_one, Control_Pad& pad_two,
                    bool player_one_joystick);

}  // namespace Tumbleweave
