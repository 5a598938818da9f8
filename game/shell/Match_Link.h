// The one place where the frame loop reaches the match: its update, its controls and its drawing,
// and the shell's side of the calls the match makes (screens, music, graphics, flags).
#pragma once

#include "game/outside/Processor.h"
#include "game/rules/Match_Shell.h"

namespace Tumbleweave {

Match_Shell& Game_Match_Shell();

// Starts a match from the front end with its current choices.
void Start_Match_From_Front_End();
void Match_Input();
void Update_Match_Screen(float dt);
void Advance_Running_Clocks(float dt);
// Draws the arena. Until the arena drawing exists, a stand-in shows the wells' blocks.
void Draw_Match_Screen(Velvetcrane::PXL::Processor& processor);

}  // namespace Tumbleweave
