// The front end, the logo sequence and the credits roll as the frame loop sees them: the game's
// one front-end record and its controls over the match's choices and the settings, with the real
// sounds, music, pictures and devices behind them.
#pragma once

#include <cstdint>

#include "game/draw/Screen_States.h"
#include "game/outside/Processor.h"
#include "game/shell/Control_Pad.h"
#include "game/shell/Front_End.h"

namespace Tumbleweave {

Front_End& The_Front_End();
Front_End_Control& Front_End_Controls();
Front_End_Shell& Game_Front_End_Shell();
Logo_Sequence& Logos();
Credits_Roll& Credits();

// The front end's part of the way back to the title: acquires its graphics, page 1, the title.
void Enter_Front_End();
void Front_End_Input(const Control_Pad& pad_one, const Control_Pad& pad_two);
void Front_End_Update(float dt);
void Draw_Front_End(Velvetcrane::PXL::Processor& processor);

void Start_Logo_Sequence();
void Update_Logo_Sequence(float dt);  // after 9.0 s: releases the logos and returns to the title
void Draw_Logo_Sequence(Velvetcrane::PXL::Processor& processor);

void Prepare_Credits_Roll();
void Update_Credits_Roll(float dt);
void Draw_Credits_Roll(Velvetcrane::PXL::Processor& processor);

}  // namespace Tumbleweave
