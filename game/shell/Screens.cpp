/*
 * Runs simple screens for the front end, the logos and the credits. The screen and page in the
 * shared Front_End_State decide which input is answered, what the clock triggers and what is
 * drawn; the logos and credits each have a clock of their own in Sequence_State. Every drawing
 * function records its background first and the rest over it. Most pictures come from the sprite
 * tables, and where a background or logo is missing, flat rectangles take its place.
 */
#include "game/shell/Screens.h"

#include <algorithm>

#include "game/media/Sound.h"
#include "game/media/Sprite_Tables.h"
#include "game/shell/Game_Shell.h"
#include "game/shell/Match_Link.h"
#include "game/shell/Shell_State.h"

namespace Tumbleweave {
namespace {

using Velvetcrane::PXL::Flat_Rectangle;
using Velvetcrane::PXL::Processor;
using Velvetcrane::PXL::Sprite;

// Packs 0..255 channels into 16 bits, 5 for red, 6 for green and 5 for blue, dropping the low
// bits: Rgb(230, 200, 40) becomes 0xE645.
uint16_t Rgb(int red, int green, int blue) {
  return uint16_t(((red & 0xf8) << 8) | ((green & 0xfc) << 3) | (blue >> 3));
}

// Frame 0 of a picture with its centre at (x, y); false when the picture has no frames.
bool Draw_Centred(Processor& processor, const Sprite_Handle& handle, int x, int y, unsigned frame = 0) {
  const Sprite_Data* data = handle.Data();
  // Absent data and an absent image both end as null, so the caller learns by the false result
  // that nothing was drawn and can use a fallback.
  const Velvetcrane::PXL::Frame_Image* image = data ? data->Image(data->Frame(frame)) : nullptr;
  if (image == nullptr) return false;
  // Half the size is taken off to get the top left corner: an image 100 wide centred at 320 starts
  // at 270.
  Sprite{data, 0, int16_t(x - image->width / 2), 0, int16_t(y - image->height / 2), 0, 0, data->Frame(frame)}
      .Record(processor);
  return true;
}

void Draw_Full_Screen(Processor& processor, const Sprite_Handle& handle, uint16_t fallback_top, uint16_t fallback_bottom) {
  if (Draw_Centred(processor, handle, 320, 240)) return;
  // The fallback is a vertical gradient of 16 bands, each 30 high, which fill the 480 lines.
  for (int band = 0; band < 16; ++band) {
    int r1 = fallback_top >> 11, g1 = (fallback_top >> 5) & 63, b1 = fallback_top & 31;
    int r2 = fallback_bottom >> 11, g2 = (fallback_bottom >> 5) & 63, b2 = fallback_bottom & 31;
    // Dividing by 15 makes band 0 exactly the top colour and band 15 exactly the bottom one. Each
    // channel is blended by itself: blue from 0 to 15 is 7 in band 7. Multiplying before dividing
    // keeps the steps from rounding to nothing.
    uint16_t colour = uint16_t(((r1 + (r2 - r1) * band / 15) << 11) | ((g1 + (g2 - g1) * band / 15) << 5) |
                               (b1 + (b2 - b1) * band / 15));
    Flat_Rectangle{30, 0, 640, int16_t(band * 30), colour, 0}.Record(processor);
  }
}

void Draw_Clear(Processor& processor) { Flat_Rectangle{480, 0, 640, 0, 0, 0}.Record(processor); }

void Draw_Quit_Page(Processor& processor) {
  const Front_End_State& front_end = Front_End();
  Flat_Rectangle{140, 170, 300, 170, Rgb(20, 20, 60), 0}.Record(processor);
  // The left box is "yes" and the right one "no"; the selected box is yellow.
  Flat_Rectangle{40, 200, 100, 250, front_end.quit_yes ? Rgb(230, 200, 40) : Rgb(80, 80, 110), 0}.Record(processor);
  Flat_Rectangle{40, 340, 100, 250, front_end.quit_yes ? Rgb(80, 80, 110) : Rgb(230, 200, 40), 0}.Record(processor);
}

}  // namespace

Front_End_State& Front_End() {
  static Front_End_State state;
  return state;
}

Sequence_State& Sequences() {
  static Sequence_State state;
  return state;
}

void Enter_Front_End() {
  // The graphics are acquired before the ready flag is raised. The page and clock start afresh,
  // but the screen stays as it was set.
  Acquire_Front_End_Graphics();
  Front_End().ready = 1;
  Front_End().page = Page_Main;
  Front_End().clock = 0.0f;
}

void Leave_Front_End() {
  Release_Front_End_Graphics();
  Front_End().ready = 0;
}

void Show_Quit_Confirmation() {
  Front_End().screen = Screen_Menus;
  Front_End().page = Page_Quit;
  Front_End().quit_yes = 0;
}

void Set_Stage_List_Length() {}

void Start_Stage_Intro_Screen(int32_t stage) {
  Front_End().screen = Screen_Stage_Intro;
  Front_End().intro_stage = stage;
  // Front_End_Update measures the length of the intro from this zero.
  Front_End().clock = 0.0f;
  Stop_Music();
  // The clamp keeps the sound within 2..5: stage 1 plays 2, stage 4 plays 5, and so does any
  // higher stage.
  Play_Menu_Sound(1 + std::clamp(stage, 1, 4));
}

void Front_End_Input(const Control_Pad& pad_one, const Control_Pad& pad_two) {
  Front_End_State& front_end = Front_End();
  bool action = Pad_Query(pad_one, Pad_Action) || Pad_Query(pad_two, Pad_Action);
  switch (front_end.screen) {
    case Screen_Title:
      if (Pad_Query(pad_one, Pad_Any) || Pad_Query(pad_two, Pad_Any)) {
        front_end.screen = Screen_Menus;
        front_end.page = Page_Main;
        Play_Menu_Sound(1);
      }
      break;
    case Screen_Menus:
      if (front_end.page == Page_Quit) {
        // Only pad one moves the selection, and with two choices every direction simply flips it.
        // Action from either pad confirms. As the flip comes first, a direction and action in the
        // same frame confirm the new choice.
        if (Pad_Query(pad_one, Pad_Up) || Pad_Query(pad_one, Pad_Down) || Pad_Query(pad_one, Pad_Left) ||
            Pad_Query(pad_one, Pad_Right)) {
          front_end.quit_yes = !front_end.quit_yes;
          Play_Menu_Sound(1);
        }
        if (action) {
          if (front_end.quit_yes) {
            // The files are saved before the credits take over.
            Save_Game_Files();
            Go_To_Credits();
          } else {
            front_end.page = Page_Main;
          }
        }
      } else if (action) {
        Start_Match_From_Front_End();
      }
      break;
    case Screen_Ranking:
      if (action) front_end.screen = Screen_Title;
      break;
    default:
      break;
  }
}

void Front_End_Update(float dt) {
  Front_End_State& front_end = Front_End();
  front_end.clock += dt;
  // The intro lasts 2 seconds before the match starts; the ending text goes back to the title once
  // the clock passes 4.
  if (front_end.screen == Screen_Stage_Intro && front_end.clock > 2.0f) Start_Match_From_Front_End();
  else if (front_end.screen == Screen_Ending_Text && front_end.clock > 4.0f) front_end.screen = Screen_Title;
}

void Draw_Front_End(Processor& processor) {
  const Front_End_State& front_end = Front_End();
  const Sprite_Tables& tables = Sprites();
  Draw_Clear(processor);
  switch (front_end.screen) {
    case Screen_Title:
    case Screen_Menus:
      Draw_Full_Screen(processor, tables.front_end[Title_Back], Rgb(20, 90, 165), Rgb(70, 0, 130));
      Draw_Centred(processor, tables.front_end[Title_Logo_Tumb], 320, 120);
      Draw_Centred(processor, tables.front_end[Title_Logo_Weav], 320, 200);
      // Blinks with half a second on and half a second off: at 0.3 s the value is 0 and it shows,
      // at 0.7 s it is 1 and it is hidden.
      if (front_end.screen == Screen_Title && int(front_end.clock * 2) % 2 == 0)
        Draw_Centred(processor, tables.front_end[Title_Press_Any], 320, 400);
      if (front_end.screen == Screen_Menus && front_end.page == Page_Quit) Draw_Quit_Page(processor);
      if (front_end.screen == Screen_Menus && front_end.page == Page_Main)
        Draw_Centred(processor, tables.front_end[Menu_Level_Pics], 320, 360);
      break;
    case Screen_Stage_Intro:
      // Stages 1..4 select four consecutive table entries from Title_Back1, so stage 3 takes the
      // one two further on. The clamp keeps other stages inside that group.
      Draw_Full_Screen(processor, tables.front_end[Title_Back1 + std::clamp(front_end.intro_stage, 1, 4) - 1],
                       Rgb(0, 0, 0), Rgb(40, 40, 120));
      break;
    case Screen_Ranking:
      Draw_Full_Screen(processor, tables.front_end[Menu_Pattern1], Rgb(60, 0, 60), Rgb(0, 0, 0));
      Draw_Centred(processor, tables.front_end[Menu_Rank_Logo], 320, 60);
      break;
    default:
      // The ending text arrives here, as would any screen value without a case of its own.
      Draw_Full_Screen(processor, tables.front_end[Text_Congra], Rgb(80, 0, 150), Rgb(0, 0, 0));
      break;
  }
}

void Start_Logo_Sequence() {
  shell_state = State_Logos;
  clock_reset = 1;
  Sequences().logo_clock = 0.0f;
  Acquire_Logo_Graphics();
}

void Update_Logo_Sequence(float dt) {
  Sequences().logo_clock += dt;
  if (Sequences().logo_clock > 9.0f) {
    Release_Logo_Graphics();
    Return_To_Title();
  }
}

void Draw_Logo_Sequence(Processor& processor) {
  Draw_Clear(processor);
  const Sprite_Tables& tables = Sprites();
  // Half of the 9 seconds in Update_Logo_Sequence, so both logos show equally long.
  bool first = Sequences().logo_clock < 4.5f;
  // Without its picture each logo becomes a box in its own colour, so the change between them can
  // still be seen.
  if (!Draw_Centred(processor, tables.logos[first ? Logo_Blast : Logo_Ward], 320, 240))
    Flat_Rectangle{120, 220, 200, 180, first ? Rgb(200, 60, 30) : Rgb(40, 120, 200), 0}.Record(processor);
}

void Prepare_Credits_Roll() {
  Acquire_Credits_Graphics();
  Sequences().credits_clock = 0.0f;
}

void Update_Credits_Roll(float dt) { Sequences().credits_clock += dt; }

void Draw_Credits_Roll(Processor& processor) {
  const Sprite_Tables& tables = Sprites();
  Draw_Clear(processor);
  Draw_Full_Screen(processor, tables.credits[Credits_Back], Rgb(10, 10, 40), Rgb(0, 0, 0));
  const Sprite_Data* text = tables.credits[Credits_Text].Data();
  // The frame count is checked first because the image's width is read below without a null test.
  if (text != nullptr && text->Frame_Count() > 0) {
    // The top of the text starts at the lower edge, 480, and rises 40 pixels a second: after 3 s
    // it is at 360, after 12 s at 0, then it turns negative as the text leaves the screen.
    int y = 480 - int(Sequences().credits_clock * 40.0f);
    const auto* image = text->Image(text->Frame(0));
    Sprite{text, 0, int16_t(320 - image->width / 2), 0, int16_t(y), 0, 0, text->Frame(0)}.Record(processor);
  }
}

}  // namespace Tumbleweave
