// The game's memory across runs, as the front end and the match use it: the settings and the
// ranking read from a folder at start-up and written there at the game's moments, the result of a
// finished one-player game, and the ranking screen's table with its name entry. The game and the
// scenario tool each keep one over their own records; no device or drawing code here.
#pragma once

#include <cstdint>
#include <string>

#include "game/files/Ranking.h"
#include "game/front/Settings.h"
#include "game/pad/Control_Pad.h"
#include "game/rules/Match.h"

namespace Tumbleweave {

class Game_Memory {
 public:
  // `folder` holds the two files; empty for the working folder.
  Game_Memory(Settings& settings, Ranking_Table& ranking, Match_State& match, std::string folder = {})
      : settings_(settings), ranking_(ranking), match_(match), folder_(std::move(folder)) {}

  // Start-up: TumbleSetup.dat, then Ranking.dat; the match takes the highest level read.
  void Load();
  // TumbleSetup.dat, with the highest level the match has completed since.
  void Save_Settings();
  // Ranking.dat, only when a result was inserted since it was written.
  void Save_Ranking();

  // A finished one-player game: keeps its score and level and answers its place (0..4, or 666).
  int32_t Record_Result(int32_t score, int32_t level);
  bool Has_Place() const { return ranking_.ranking_place != no_ranking_place; }

  // The ranking from the menus.
  void Show_Ranking() { Prepare_Ranking(ranking_); }
  // The name entry of the recorded result; false without a place.
  bool Start_Name_Entry() { return Begin_Name_Entry(ranking_, last_score_, last_level_); }
  // One frame of the ranking screen's input; when the screen is left the ranking is saved. The name
  // that opens every level raises the settings' and the match's highest level to 10.
  Name_Entry_Outcome Ranking_Input(const Control_Pad& pad_one, const Control_Pad& pad_two);

  const Ranking_Table& Ranking() const { return ranking_; }
  std::string Path_Of(const char* file_name) const;

 private:
  Settings& settings_;
  Ranking_Table& ranking_;
  Match_State& match_;
  std::string folder_;
  int32_t last_score_ = 0, last_level_ = 0;
};

}  // namespace Tumbleweave
