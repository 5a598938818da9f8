// A match with a recording shell, started as the front end starts it, with frame helpers.
#pragma once

#include <string>
#include <vector>

#include "game/rules/Garbage.h"
#include "game/rules/Match.h"
#include "tools/scenario/Scenario.h"

namespace Tumbleweave {

constexpr float match_frame = 1.0f / 60.0f;

// Fills `board`'s well from text rows, bottom row last ('.' empty, r g b y normal, R G B Y Blast).
inline void Fill_Board(Player_Board& board, const std::vector<std::string>& rows_text) {
  for (int32_t y = 0; y < board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x) board.Clear_Cell(x, y);
  const int32_t first = board.rows - static_cast<int32_t>(rows_text.size());
  for (size_t i = 0; i < rows_text.size(); ++i)
    for (size_t x = 0; x < rows_text[i].size(); ++x) {
      const char letter = rows_text[i][x];
      const char* letters = ".rgby.....RGBY";
      int32_t kind = 0;
      for (int32_t k = 13; k >= 0; --k)
        if (letters[k] == letter) kind = k;
      board.Put_Kind(static_cast<int32_t>(x), first + static_cast<int32_t>(i), kind);
    }
  Compute_Frames(board);
}

inline int32_t Well_Blocks(const Player_Board& board) {
  int32_t count = 0;
  for (int32_t y = 0; y < board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x) count += board.Kind_At(x, y) != Empty;
  return count;
}

// Keeps a board from rising or dropping on its own.
inline void Hold_Still(Player_Board& board) {
  board.rise_interval = 1.0e9f;
  board.drop_period = board.drop_timer = 1.0e9f;
}

struct Match_Fixture {
  Match_State match;
  Recording_Shell shell;

  Match_Fixture() { match.random.Seed(2024); }

  void Start_One(int32_t level) {
    Series_Reset(match);
    Start_Match(match, shell, level_stage[level], 0, level, match.setup.level_player_two);
  }

  void Start_Two(int32_t level_one, int32_t level_two, int32_t rounds) {
    match.setup.rounds_to_play = rounds;
    Series_Reset(match);
    Start_Match(match, shell, 1, 1, level_one, level_two);
  }

  void Frame(float dt = match_frame) {
    Update_Match(match, shell, dt);
    Advance_Match_Clocks(match, shell, dt);
  }

  void Run(float seconds) {
    for (float elapsed = 0.0f; elapsed < seconds; elapsed += match_frame) Frame();
  }

  // The calls recorded from now on only.
  void Forget_Calls() { shell.calls.clear(); }

  std::vector<std::string> Flow_Calls() const {
    return shell.Calls_Named({"Enter_Match", "Return_To_Title", "Start_Stage_Intro", "Record_Result",
                              "Start_Name_Entry", "Show_Ending_Text", "Load_Match_Graphics",
                              "Start_Stage_Music", "Start_Game_Over_Music", "Start_Round_End_Music",
                              "Stop_Music", "Set_Clock_Reset", "Clear_Pads", "Round_Win_Burst",
                              "Start_Fireworks", "Start_Result_Texts", "Start_End_Of_Level_Texts"});
  }

  // Makes `player`'s board lose at its next frame: row 0 occupied, in danger long enough, a rise step due.
  void Lose_Next_Frame(int32_t player) {
    Player_Board& board = match.Player(player);
    board.Put_Kind(0, 0, Red);
    board.danger = 1;
    board.danger_time = 2.0f;
    board.pause_timer = 0.0f;
    board.rising_blocked = 0;
    board.rise_accumulator = board.rise_interval;
  }
};

}  // namespace Tumbleweave
