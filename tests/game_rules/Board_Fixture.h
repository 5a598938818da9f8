// A board on its own for the rule tests: started at a level, then emptied or filled cell by cell,
// with a recording shell and frame helpers.
#pragma once

#include <string>
#include <vector>

#include "game/rules/Arena.h"
#include "game/rules/Board.h"
#include "game/rules/Match.h"
#include "tools/scenario/Scenario.h"

namespace Tumbleweave {

constexpr float frame_60 = 1.0f / 60.0f;

struct Board_Fixture {
  Random_Source random{12345};
  Recording_Shell shell;
  uint8_t round_over = 0;
  Player_Board board;
  Player_Board opponent;
  Board_Context context{random, shell, round_over, false};

  explicit Board_Fixture(int32_t level = 1) {
    opponent.player = 2;
    Start_Board(board, Make_Board_Setup(1, 1, level, false), true, shell, random);
    Start_Board(opponent, Make_Board_Setup(2, 1, level, false), true, shell, random);
    shell.calls.clear();
  }

  // Empties rows 0..11 of the well (the incoming row stays).
  void Clear() {
    for (int32_t y = 0; y < board.rows; ++y)
      for (int32_t x = 0; x < board.columns; ++x) board.Clear_Cell(x, y);
    Compute_Frames(board);
  }

  // Fills the well from text rows, bottom row last; '.' empty, r g b y normal, R G B Y Blast.
  void Fill(const std::vector<std::string>& rows_text) {
    Clear();
    const int32_t first = board.rows - static_cast<int32_t>(rows_text.size());
    for (size_t i = 0; i < rows_text.size(); ++i)
      for (size_t x = 0; x < rows_text[i].size(); ++x)
        board.Put_Kind(static_cast<int32_t>(x), first + static_cast<int32_t>(i), Kind_Of(rows_text[i][x]));
    Compute_Frames(board);
  }

  static int32_t Kind_Of(char letter) {
    switch (letter) {
      case 'r':
        return Red;
      case 'g':
        return Green;
      case 'b':
        return Blue;
      case 'y':
        return Yellow;
      case 'R':
        return Red_Blast;
      case 'G':
        return Green_Blast;
      case 'B':
        return Blue_Blast;
      case 'Y':
        return Yellow_Blast;
      default:
        return Empty;
    }
  }

  // The well's rows 12 - count .. 11 as text.
  std::vector<std::string> Rows(int32_t count) const {
    std::vector<std::string> result;
    for (int32_t y = board.rows - count; y < board.rows; ++y) {
      std::string row;
      for (int32_t x = 0; x < board.columns; ++x) row += ".rgby.....RGBY"[board.Kind_At(x, y)];
      result.push_back(row);
    }
    return result;
  }

  int32_t Block_Count() const {
    int32_t count = 0;
    for (int32_t y = 0; y < board.rows; ++y)
      for (int32_t x = 0; x < board.columns; ++x) count += board.Kind_At(x, y) != Empty;
    return count;
  }

  void Start_Resolution() {
    board.resolve_state = Check;
    board.chain = 0;
    board.cleared_since_drop = 0;
    board.rising_blocked = 1;
  }

  void Frame(float dt = frame_60) { Update_Board(board, dt, opponent, context); }

  // Runs frames of 1/60 s until the board is quiet; answers the seconds it took.
  float Settle(float limit = 30.0f) {
    float elapsed = 0.0f;
    while (!Board_Is_Quiet(board) && elapsed < limit) {
      Frame();
      elapsed += frame_60;
    }
    return elapsed;
  }

  int32_t Count_Calls(const std::string& call) const {
    int32_t count = 0;
    for (const std::string& line : shell.calls) count += line == call;
    return count;
  }

  int32_t Count_Named(const std::string& name) const {
    return static_cast<int32_t>(shell.Calls_Named({name}).size());
  }
};

}  // namespace Tumbleweave
