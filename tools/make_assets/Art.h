// The drawing and synthesis functions behind the catalogue, grouped by the file that holds them.
// The README beside this file gives each picture's frames, size and placement.
#pragma once

#include <string>
#include <vector>

#include "tools/make_assets/Picture.h"
#include "tools/make_assets/Style.h"

namespace Assets {

// Blocks.cpp: blocks and the player's overlays.
Sheet_Art Block_Sheet(Block_Colour colour);  // 47 connection frames, 32 x 32
Sheet_Art Blast_Sheet(Block_Colour colour);  // 30 animation frames, 32 x 32
Sheet_Art Ghost_Blocks_Sheet();
Sheet_Art Shadow_Block_Sheet();
Sheet_Art Cursor_Sheet();
Sheet_Art Drop_Timer_Sheet();
// The connection frame the game picks for a block whose neighbours (up, right, down, left,
// up-right, down-right, down-left, up-left) are or are not of its colour.
int Connection_Frame(const bool same[8]);

// Fonts.cpp: glyph n is "0".."9" then "a".."z"; font 3 has the digits only.
Sheet_Art Font_Sheet(int number);

// Effects.cpp: particles and small animated items.
Sheet_Art Star_Sheet(int number);
Sheet_Art Eyes_Sheet();
Sheet_Art Explosion_Piece_Sheet(Block_Colour colour, int piece);
Sheet_Art Fadeout_Sheet();
Sheet_Art Placeholder_Sheet();

// Texts.cpp: the match's word pictures.
Sheet_Art Chain_Sheet();
Sheet_Art Combo_Sheet();
Sheet_Art Win_Text_Sheet();
Sheet_Art Lose_Text_Sheet();
Sheet_Art Round_Level_Sheet();
Sheet_Art Congratulations_Sheet();
Sheet_Art Game_Over_Letter_Sheet(char letter, int index);  // index 0..7 along "gameover"
Sheet_Art Hud_Label_Sheet(const std::string& name);        // "score", "nextlevel", "timebonus", "level"
Sheet_Art Level_Completed_Sheet();

// Stages.cpp: the four stages (1 winter, 2 underwater, 3 themepark, 4 caribbean) and the match's
// decorations.
Sheet_Art Stage_Background_Sheet(int stage);
Sheet_Art Stage_Borders_Sheet(int stage);
Sheet_Art One_Player_Board_Sheet(int stage);
Sheet_Art Cloud_Sheet();
Sheet_Art Cloud_Flash_Sheet();
Sheet_Art Win_Icon_Sheet();
Sheet_Art Spare_Background_Sheet(int variant);  // the declared sets no screen shows
Sheet_Art Spare_Border_Sheet(int variant, bool top);
// A stage's scene over the whole 640 x 480 canvas at loop time t in [0, 1).
void Paint_Stage_Scene(cairo_t* cr, int stage, double t);

// Screens.cpp: logos, title, menus, ranking, credits, game over.
Sheet_Art Blast_Logo_Sheet();
Sheet_Art Ward_Logo_Sheet();
Sheet_Art Title_Layer_Sheet(int layer);  // 0 = back.s8, 1..5 = back1..back5
Sheet_Art Title_Word_Sheet(int word);    // 0 "tumble" (10 frames), 1 "weave" (8 frames)
Sheet_Art Title_Frame_Sheet();
Sheet_Art Press_Any_Key_Sheet();
Sheet_Art Menu_Pattern_Sheet(int number);
Sheet_Art Menu_Cursor_Sheet();
Sheet_Art Menu_Arrow_Sheet();
Sheet_Art Letter_Grid_Sheet();
Sheet_Art Rank_Cursor_Sheet();
Sheet_Art Level_Pictures_Sheet();
Sheet_Art Rank_Logo_Sheet();
Sheet_Art Imprint_Sheet();
Sheet_Art Credits_Sheet();
Sheet_Art Credits_Back_Sheet();
Sheet_Art Game_Over_Back_Sheet();
Sheet_Art Game_Over_Car_Sheet();

// Characters.cpp: "porto", "pisa", "como", "lola".
Sheet_Art Character_Sheet(const std::string& name);
// One frame of a character drawn with its feet at (feet_x, feet_y), scaled.
void Paint_Character(cairo_t* cr, const std::string& name, int frame, double feet_x, double feet_y,
                     double scale);

// Sounds.cpp and Music.cpp: mono float samples at 22050 Hz.
std::vector<float> Effect_Sound(const std::string& name);  // "1".."10", "2_1pl", "menu1".."menu6"
std::vector<float> Music_Track(int track);                 // 1, 2, 3, 4, 10, 20, 30

}  // namespace Assets
