// Where the frame loop, the front end and the match reach the game's two files, the ranking and
// the name entry: the game's Game_Memory over its settings, ranking table and match, with the
// ranking screen's animation and drawing.
#pragma once

#include <cstdint>

#include "game/shell/Control_Pad.h"
#include "game/shell/Game_Memory.h"

namespace Tumbleweave {

Ranking_Table& Game_Ranking();
Game_Memory& The_Game_Memory();

// Start-up: the settings and ranking files of the working folder.
void Load_Game_Files_At_Start();
void Save_Settings_File();
void Save_Ranking_File();

// The menu's "ranking": prepares the ranking screen (front-end screen 2 is already set).
void Show_Ranking_Screen();
// A finished one-player game: records it and answers its place 0..4, or 666 for none.
int32_t Record_Ranking_Result(int32_t score, int32_t level);
// Whether the last recorded result earned a place.
bool Ranking_Place_Earned();
// Starts the name entry of the last recorded result (front-end screen 2 is already set).
void Start_Name_Entry_Screen();
// Front-end screen 2, each frame: its input (leaving saves the ranking and shows the menus), its
// update and its drawing over the menu pattern.
void Ranking_Screen_Input(const Control_Pad& pad_one, const Control_Pad& pad_two);
void Update_Ranking_Screen(float dt);
void Draw_Ranking_Screen();

}  // namespace Tumbleweave
