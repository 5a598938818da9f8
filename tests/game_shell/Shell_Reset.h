// Puts the game's process-wide state back as a fresh process has it, after a test that ran the
// shell, so that the next test starts from the same state.
#pragma once

#include "game/front/Settings.h"
#include "game/shell/Front_End_Link.h"
#include "game/shell/Game_Shell.h"
#include "game/shell/Ranking_Screen.h"
#include "game/shell/Shell_State.h"

namespace Tumbleweave {

inline void Reset_Shell_After_Test() {
  Shut_Down();
  shell_state = State_Logos;
  clock_reset = 0;
  keep_music = 0;
  match_ready = 0;
  Paused() = 0;
  The_Front_End() = Front_End{};
  Game_Settings() = Settings{};
  Game_Ranking() = Ranking_Table{};
  The_Match().highest_level = 0;
  The_Match().setup = Match_Setup{};
}

}  // namespace Tumbleweave
