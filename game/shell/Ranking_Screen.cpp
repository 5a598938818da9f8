/*
 * Passes the ranking and name-entry calls to one Game_Memory, which works on the shared settings,
 * ranking table and match. The animation is kept apart in one Ranking_Motions: opening the ranking
 * or a name entry restarts it, each update advances it, and drawing reads it together with the
 * table.
 */
#include "game/shell/Ranking_Screen.h"

#include "game/draw/Draw_Ranking.h"
#include "game/front/Settings.h"
#include "game/shell/Front_End_Link.h"
#include "game/shell/Shell_State.h"

namespace Tumbleweave {
namespace {

Ranking_Motions& Motions() {
  static Ranking_Motions motions;
  return motions;
}

}  // namespace

Ranking_Table& Game_Ranking() {
  static Ranking_Table table;
  return table;
}

Game_Memory& The_Game_Memory() {
  static Game_Memory memory(Game_Settings(), Game_Ranking(), The_Match());
  return memory;
}

void Load_Game_Files_At_Start() {
  The_Game_Memory().Load();
}
void Save_Settings_File() {
  The_Game_Memory().Save_Settings();
}
void Save_Ranking_File() {
  The_Game_Memory().Save_Ranking();
}

void Show_Ranking_Screen() {
  The_Game_Memory().Show_Ranking();
  Motions().Start();
}

int32_t Record_Ranking_Result(int32_t score, int32_t level) {
  return The_Game_Memory().Record_Result(score, level);
}

bool Ranking_Place_Earned() {
  return The_Game_Memory().Has_Place();
}

void Start_Name_Entry_Screen() {
  // When there is no name entry to start, the animation and the clock flag stay untouched.
  if (!The_Game_Memory().Start_Name_Entry()) return;
  Motions().Start();
  clock_reset = 1;
}

void Ranking_Screen_Input(const Control_Pad& pad_one, const Control_Pad& pad_two) {
  const Name_Entry_Outcome outcome = The_Game_Memory().Ranking_Input(pad_one, pad_two);
  // The three outcomes are independent, so one frame can start the sparkle, lengthen the stage
  // list and leave the screen.
  if (outcome.sparkle) Motions().Start_Sparkle();
  if (outcome.every_level_opened) Front_End_Controls().Set_Stage_List_Length();
  if (outcome.leave) The_Front_End().screen = Screen_Menus;
}

void Update_Ranking_Screen(float dt) {
  Motions().Update(dt);
}

void Draw_Ranking_Screen() {
  Draw_Ranking(The_Front_End(), Game_Ranking(), Motions());
}

}  // namespace Tumbleweave
