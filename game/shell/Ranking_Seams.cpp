/*
 * Answers the ranking calls without a table or a file, so the ranking screen is just a picture
 * that action on either pad leaves for the menus.
 */
#include "game/shell/Ranking_Seams.h"

#include "game/draw/Draw_Front_End.h"
#include "game/draw/Draw_Target.h"
#include "game/shell/Front_End_Link.h"
#include "game/rules/Match_Shell.h"

namespace Tumbleweave {

void Show_Ranking_Screen() {}

// Score and level are ignored; every result gets the value for no place.
int32_t Record_Ranking_Result(int32_t, int32_t) { return no_ranking_place; }

bool Ranking_Place_Earned() { return false; }

void Start_Name_Entry_Screen() {}

void Ranking_Screen_Input(const Control_Pad& pad_one, const Control_Pad& pad_two) {
  if (Pad_Query(pad_one, Pad_Action) || Pad_Query(pad_two, Pad_Action)) The_Front_End().screen = Screen_Menus;
}

void Update_Ranking_Screen(float) {}

void Draw_Ranking_Screen() {
  const Front_End_Pictures pictures = Current_Front_End_Pictures();
  Draw_Menu_Background(The_Front_End(), pictures);
  // Recorded after the background so that it lies over the pattern.
  Record_Sprite(pictures.rank_logo, 0, 0, 20);
}

void Save_Settings_File() {}

void Save_Ranking_File() {}

}  // namespace Tumbleweave
