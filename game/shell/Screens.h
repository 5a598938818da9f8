// The front end, the logo sequence and the credits roll as the frame loop sees them. Their real
// screens come later; until then plain stand-in screens fill these calls: a title that leads to a
// one-player match, the quit confirmation, the stage intro and ending text as short pauses.
#pragma once

#include <cstdint>

#include "game/shell/Control_Pad.h"
#include "game/outside/Processor.h"

namespace Tumbleweave {

enum Front_End_Screen : int32_t {
  Screen_Title = 0,
  Screen_Menus = 1,
  Screen_Ranking = 2,  // ranking and name entry
  Screen_Stage_Intro = 3,
  Screen_Ending_Text = 4,
};
enum Menu_Page : int32_t { Page_Main = 0, Page_Quit = 1 };

struct Front_End_State {
  int32_t screen = Screen_Title;
  uint8_t ready = 0;  // its graphics are acquired
  int32_t page = Page_Main;
  int32_t quit_yes = 0;  // the quit page's selection: 0 "no", 1 "yes"
  float clock = 0.0f;
  int32_t intro_stage = 1;
};

struct Sequence_State {
  float logo_clock = 0.0f;
  float credits_clock = 0.0f;
};

Front_End_State& Front_End();
Sequence_State& Sequences();

void Enter_Front_End();  // acquires its graphics
void Leave_Front_End();  // releases them
void Show_Quit_Confirmation();  // the menus, on the quit page with "no" selected
void Set_Stage_List_Length();
void Front_End_Input(const Control_Pad& pad_one, const Control_Pad& pad_two);
void Front_End_Update(float dt);
void Draw_Front_End(Velvetcrane::PXL::Processor& processor);
void Start_Stage_Intro_Screen(int32_t stage);

void Start_Logo_Sequence();
void Update_Logo_Sequence(float dt);  // after 9.0 s: releases the logos and returns to the title
void Draw_Logo_Sequence(Velvetcrane::PXL::Processor& processor);

void Prepare_Credits_Roll();
void Update_Credits_Roll(float dt);
void Draw_Credits_Roll(Velvetcrane::PXL::Processor& processor);

}  // namespace Tumbleweave
