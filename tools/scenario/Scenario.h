// The scenario player: runs a board or a whole match headless from a script, one command a line,
// and prints what a person needs to follow it. Used by the `scenario` program and by the golden tests.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "game/rules/Match_Shell.h"

namespace Tumbleweave {

// A shell that records every call as one text line, such as "Play_Game_Sound 1" or
// "Explosion_Particles 1 2 11 1" (player, column, row, colour). Calls made every frame
// (the Advance_* steps) are counted, not recorded.
class Recording_Shell : public Match_Shell {
 public:
  std::vector<std::string> calls;
  int32_t ranking_place = no_ranking_place;  // what Record_Result answers
  int64_t advance_calls = 0;

  void Play_Game_Sound(int32_t event) override;
  void Stop_Music() override;
  void Chain_Text(const Player_Board&, int32_t chain) override;
  void Combo_Text(const Player_Board&, int32_t count) override;
  void Explosion_Particles(const Player_Board&, int32_t column, int32_t row, int32_t colour) override;
  void Dust(const Player_Board&, int32_t column, int32_t row) override;
  void Blast_Burst(const Player_Board&, int32_t column, int32_t row) override;
  void Background_Effect(const Player_Board&, int32_t variant) override;
  void Board_Lost(const Player_Board&) override;
  void Reset_Board_Presentation(const Player_Board&) override;
  void Advance_Texts(const Player_Board&, float) override { ++advance_calls; }
  void Advance_Board_Presentation(const Player_Board&, float) override { ++advance_calls; }

  void Enter_Match() override;
  void Return_To_Title(bool keep_music) override;
  void Set_Clock_Reset() override;
  void Start_Stage_Intro(int32_t stage) override;
  int32_t Record_Result(int32_t score, int32_t level) override;
  void Start_Name_Entry() override;
  void Show_Ending_Text() override;
  void Load_Match_Graphics(int32_t stage, int32_t players) override;
  void Start_Stage_Music(int32_t stage) override;
  void Start_Game_Over_Music() override;
  void Start_Round_End_Music() override;
  void Clear_Pads() override;
  void Set_Character_State(int32_t player, int32_t state) override;
  void Start_Background_Effect(const Player_Board&, int32_t stage) override;
  void Start_End_Of_Level_Texts() override;
  void Start_Result_Texts() override;
  void Round_Win_Burst(int32_t player) override;
  void Start_Fireworks(int32_t player) override;
  void Advance_Game_Over(float) override { ++advance_calls; }
  void Advance_Match_Presentation(float) override { ++advance_calls; }

  // The recorded calls whose name is one of `names` (all when empty), in order.
  std::vector<std::string> Calls_Named(const std::vector<std::string>& names) const;

 private:
  void Record(std::string line) { calls.push_back(std::move(line)); }
};

// Runs the script read from `in`, printing to `out`; errors (with their line number) go to `error`.
// The settings and ranking files are read from and written to `files_folder` (empty: the working
// folder). Answers 0 on success, 1 for a bad script.
int Run_Scenario(std::istream& in, std::ostream& out, std::ostream& error, const std::string& files_folder);

// The text of `scenario --help`.
const char* Scenario_Help();

}  // namespace Tumbleweave
