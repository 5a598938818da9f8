// Player two played by the computer: in a two-player match whose set-up says so, the computer's
// buttons take the place of the keyboard's on pad two, at the strength of player two's level.
#pragma once

#include "game/shell/Control_Pad.h"

namespace Tumbleweave {

// True while a two-player match runs with the computer as player two.
bool Computer_Plays_Two();
// A match starts: a computer player two starts afresh, seeded from the match's random source.
void Reset_Computer();
// `pad_two` was fed by the keyboard this frame; it goes back to `before` (its state before the
// frame's polls) and is fed with the computer's buttons instead; `step` is the pads' step.
void Feed_Computer_Pad(Control_Pad& pad_two, const Control_Pad& before, float step);

}  // namespace Tumbleweave
