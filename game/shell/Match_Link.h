// The one place where the frame loop reaches the match: its update, its controls and its drawing,
// and the shell's side of the calls the match makes (screens, music, graphics, flags).
#pragma once

#include "game/draw/Direct_Start.h"
#include "game/outside/Processor.h"
#include "game/replay/Replay_File.h"
#include "game/rules/Match_Shell.h"

namespace Tumbleweave {

Match_Shell& Game_Match_Shell();

// The front end's match start: the match with `setup`'s stage, mode and levels, without particles.
void Start_Match_From_Front_End(const Match_Setup& setup);
// The presentation of the game's match (particles, debris; the ending text throws its debris here).
class Match_Presentation;
Match_Presentation& Shell_Presentation();
void Match_Input();
void Update_Match_Screen(float dt);
void Advance_Running_Clocks(float dt);
void Draw_Match_Screen(Velvetcrane::PXL::Processor& processor);
// A match straight from the command line (--one-player, --two-players, ...), through the front
// end's match start.
void Start_Match_From_Command_Line(const Direct_Start& start);
// A recorded match played back from its start.
void Start_Match_From_Replay(const Replay_Start& start);
// The characters' pictures go back to the placeholder (on the way back to the title).
void Release_Character_Pictures();

}  // namespace Tumbleweave
