// The drawing of the front end's screens and the sequences around it: the logos, the title, the
// menu pages over their scrolling pattern, the stage intro, the ending text and the credits roll.
// Every frame is recorded from scratch into Drawing().target; a missing picture draws nothing.
#pragma once

#include <array>

#include "game/draw/Particles.h"
#include "game/front/Front_End.h"
#include "game/front/Screen_States.h"
#include "game/outside/Processor.h"

namespace Tumbleweave {

struct Front_End_Pictures {
  std::array<const Sprite_Data*, 2> logos{};         // the studio's, the publisher's
  std::array<const Sprite_Data*, 6> title_layers{};  // back, back1 .. back5
  std::array<const Sprite_Data*, 2> title_words{};   // "tumble", "weave"
  const Sprite_Data* title_frame = nullptr;
  const Sprite_Data* press_any = nullptr;
  const Sprite_Data* imprint = nullptr;
  const Sprite_Data* pattern = nullptr;
  const Sprite_Data* cursor = nullptr;
  const Sprite_Data* arrow = nullptr;
  const Sprite_Data* level_pictures = nullptr;
  const Sprite_Data* congratulation = nullptr;
  const Sprite_Data* rank_logo = nullptr;
  const Sprite_Data* credits_back = nullptr;
  const Sprite_Data* credits = nullptr;
  std::array<const Sprite_Data*, 8> explosion_pieces{};
};

// The pictures the sprite tables hold now (the tables must exist).
Front_End_Pictures Current_Front_End_Pictures();

void Draw_Logo_Screen(const Logo_Sequence& logos, const Front_End_Pictures& pictures);
void Draw_Title_Screen(const Title_Screen& title, const Front_End_Pictures& pictures);
// The scrolling pattern behind the menus and the ranking.
void Draw_Menu_Background(const Front_End& front_end, const Front_End_Pictures& pictures);
void Draw_Menu_Screen(const Front_End_Control& control, const Match_Setup& setup,
                      const Front_End_Pictures& pictures);
void Draw_Stage_Intro_Screen(int32_t stage, const Front_End_Pictures& pictures);
void Draw_Ending_Screen(const Ending_Text& ending, const Debris_Table& debris,
                        const Front_End_Pictures& pictures);
void Draw_Credits_Screen(const Credits_Roll& credits, const Front_End_Pictures& pictures);

// The current front-end screen, except the ranking, which draws itself.
void Draw_Front_End_Screen(const Front_End_Control& control, const Match_Setup& setup,
                           const Debris_Table& debris, const Front_End_Pictures& pictures);

// Where item `item` of `page` is drawn (its text's centre x and top y), and the x of player one's
// column on the pages with columns.
struct Item_Place {
  int32_t x, y;
};
Item_Place Menu_Item_Place(int32_t page, int32_t item, bool two_players);

}  // namespace Tumbleweave
