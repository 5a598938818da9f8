// Where the front end and the match reach the ranking, the name entry and the game's two files.
// FIXME: stand-ins until the ranking table, its screen and the file unit exist: the ranking from
// the menu shows the ranking logo over the menu pattern until action is pressed, no result earns a
// place, and nothing is written.
#pragma once

#include <cstdint>

#include "game/shell/Control_Pad.h"

namespace Tumbleweave {

// The menu's "ranking": prepares the ranking screen (front-end screen 2 is already set).
void Show_Ranking_Screen();
// A finished one-player game: records it and answers its place 0..4, or 666 for none.
int32_t Record_Ranking_Result(int32_t score, int32_t level);
// Whether the last recorded result earned a place.
bool Ranking_Place_Earned();
// Starts the name entry of the last recorded result (front-end screen 2 is already set).
void Start_Name_Entry_Screen();
// Front-end screen 2, each frame: its input, its update and its drawing over the menu pattern.
void Ranking_Screen_Input(const Control_Pad& pad_one, const Control_Pad& pad_two);
void Update_Ranking_Screen(float dt);
void Draw_Ranking_Screen();

void Save_Settings_File();
void Save_Ranking_File();

}  // namespace Tumbleweave
