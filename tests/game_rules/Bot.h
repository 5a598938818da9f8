// A simple player for the end-to-end runs: whenever its board accepts a drop it picks a column and
// whether to swap by placing the next three pairs on copies of the board and resolving them at once
// (no timing), then plays its choice through the pad as a person would (one tap every other frame).
#pragma once

#include <algorithm>
#include <array>

#include "game/pad/Control_Pad.h"
#include "game/rules/Board.h"

namespace Tumbleweave {

class Bot {
 public:
  // The buttons to hold this frame for `board`.
  std::array<bool, pad_button_count> Buttons(const Player_Board& board, bool round_over) {
    std::array<bool, pad_button_count> held{};
    if (tapped_) {  // every tap is followed by a frame with nothing held
      tapped_ = false;
      return held;
    }
    if (round_over) {
      planned_ = false;
      return held;
    }
    if (!planned_) {
      if (!board.can_drop || board.resolve_state != Idle) return held;
      Plan(board);
    }
    int32_t button = -1;
    if (board.cursor_column < column_) {
      button = Pad_Right;
    } else if (board.cursor_column > column_) {
      button = Pad_Left;
    } else if (swap_) {
      button = Pad_Action;
      swap_ = false;
    } else {
      button = Pad_Down;
      planned_ = false;
    }
    held[button] = true;
    tapped_ = true;
    return held;
  }

 private:
  static constexpr int32_t waste_limit = 7;    // an attack below this wastes a Blast block
  static constexpr int32_t crowd_height = 8;   // from this stack height any explosion is welcome
  static constexpr int32_t height_weight = 2;  // sixths of the squared column height
  static constexpr int32_t next_weight = 4;    // quarters of the next drop's value
  static constexpr int32_t search_depth = 3;   // drops looked ahead
  bool planned_ = false, tapped_ = false, swap_ = false;
  int32_t column_ = 2;

  static int32_t Stack_Height(const Player_Board& board) {
    for (int32_t y = 0; y < board.rows; ++y)
      for (int32_t x = 0; x < board.columns; ++x)
        if (board.Kind_At(x, y) != Empty) return board.rows - y;
    return 0;
  }

  // Size of the 4-connected group of `kind` that holds (x, y).
  static int32_t Group_Size(const Player_Board& board, int32_t x, int32_t y) {
    const int32_t kind = board.Kind_At(x, y);
    std::array<uint8_t, max_well_cells> seen{};
    std::array<int32_t, max_well_cells> stack{};
    int32_t size = 0, top = 0;
    stack[top++] = y * board.columns + x;
    seen[y * board.columns + x] = 1;
    constexpr int32_t dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
    while (top > 0) {
      const int32_t cell = stack[--top];
      ++size;
      for (int32_t d = 0; d < 4; ++d) {
        const int32_t nx = cell % board.columns + dx[d], ny = cell / board.columns + dy[d];
        if (board.Kind_At(nx, ny) != kind || seen[ny * board.columns + nx]) continue;
        seen[ny * board.columns + nx] = 1;
        stack[top++] = ny * board.columns + nx;
      }
    }
    return size;
  }

  // Resolves `board` at once without timing: explosions, removal and gravity until nothing
  // triggers. Answers the attack value of the chain.
  static int32_t Resolve_At_Once(Player_Board& board) {
    int32_t cleared = 0, chain = 0, triggers = 0;
    while (Find_Blast_Groups(board)) {
      ++chain;
      triggers = 0;
      for (int32_t y = 0; y < board.rows; ++y)
        for (int32_t x = 0; x < board.columns; ++x) {
          Arena_Cell& cell = board.Cell(x, y);
          if (!cell.exploding) continue;
          ++cleared;
          triggers += cell.triggered_blast;
          board.Clear_Cell(x, y);
        }
      Apply_Gravity(board);
    }
    return Attack_Value(cleared, chain, triggers);
  }

  // The pair at `column` (swapped or not) placed and resolved on `board`: the chain it sets off
  // (a small one wastes a Blast block while the stack is low), the groups its blocks join, buried
  // Blast blocks and the stack's height. `board` is left as the drop would leave it.
  static int32_t Place_And_Score(Player_Board& board, int32_t column, bool swap, bool crowded) {
    int32_t kinds[2] = {board.Supply_Kind_At(column, 1), board.Supply_Kind_At(column + 1, 1)};
    if (swap) std::swap(kinds[0], kinds[1]);
    int32_t value = 0, rows[2] = {0, 0};
    constexpr int32_t dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
    for (int32_t i = 0; i < 2; ++i) {
      const int32_t x = column + i;
      if (board.Kind_At(x, 0) != Empty || !Is_Normal(Colour_Of(kinds[i]))) return -1000000;
      rows[i] = board.Landing_Row(x, 0);
      board.Put_Kind(x, rows[i], kinds[i]);
      for (int32_t d = 0; d < 4; ++d) {
        const int32_t neighbour = board.Kind_At(x + dx[d], rows[i] + dy[d]);
        if (Is_Blast(neighbour) && Colour_Of(neighbour) != Colour_Of(kinds[i])) value -= 6;
        if (Is_Blast(kinds[i]) && Is_Normal(neighbour) && neighbour != Colour_Of(kinds[i])) value -= 4;
      }
    }
    for (int32_t i = 0; i < 2; ++i)
      if (Is_Normal(kinds[i])) value += 4 * Group_Size(board, column + i, rows[i]);
    const int32_t attack = Resolve_At_Once(board);
    if (attack > 0) value += attack >= waste_limit || crowded ? 40 * attack : 10 * (attack - waste_limit);
    for (int32_t x = 0; x < board.columns; ++x) {
      const int32_t height = board.rows - board.Landing_Row(x, 0) - (board.Kind_At(x, 0) == Empty ? 1 : 0);
      value -= height * height * height_weight / 6 + (height >= 10 ? 150 : 0);
    }
    // The Supply after the drop: the top blocks move down, the new ones are unknown.
    for (int32_t i = 0; i < 2; ++i) {
      board.Supply_Cell(column + i, 1) = board.Supply_Cell(column + i, 0);
      board.Supply_Cell(column + i, 0).kind = Empty;
    }
    return value;
  }

  // The best value of the next drop on `board`, looking `depth` drops ahead.
  static int32_t Best_Value(const Player_Board& board, int32_t depth, bool crowded) {
    int32_t best = -1000000;
    for (int32_t column = 0; column + 1 < board.columns; ++column)
      for (bool swap : {false, true}) best = std::max(best, Value_Of(board, column, swap, depth, crowded));
    return best;
  }

  static int32_t Value_Of(const Player_Board& board, int32_t column, bool swap, int32_t depth, bool crowded) {
    Player_Board after = board;
    const int32_t value = Place_And_Score(after, column, swap, crowded);
    if (value <= -1000000 || depth <= 1) return value;
    const int32_t next = Best_Value(after, depth - 1, crowded);
    return value + (next > -1000000 ? next * next_weight / 4 : -500);
  }

  static int32_t Evaluate(const Player_Board& board, int32_t column, bool swap) {
    return Value_Of(board, column, swap, search_depth, Stack_Height(board) >= crowd_height);
  }

  // Chooses the column and swap.
  void Plan(const Player_Board& board) {
    int32_t best = -2000000;
    for (int32_t column = 0; column + 1 < board.columns; ++column)
      for (bool swap : {false, true}) {
        const int32_t value = Evaluate(board, column, swap);
        if (value > best) {
          best = value;
          column_ = column;
          swap_ = swap;
        }
      }
    planned_ = true;
  }
};

}  // namespace Tumbleweave
