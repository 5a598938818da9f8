// The rising stack, danger and overflow, the row shift and the drop timer (steps 4, 8 and 11 of
// Update_Board).
#include <algorithm>

#include "game/rules/Board.h"

namespace Tumbleweave {

namespace {

bool Row_Zero_Occupied(const Player_Board& board) {
  for (int32_t x = 0; x < board.columns; ++x)
    if (board.Kind_At(x, 0) != Empty) return true;
  return false;
}

// Raising round_over and clearing alive makes the step functions return early and keeps
// Overflow_Check from calling this again.
void Lose(Player_Board& board, Board_Context& context) {
  board.danger = 0;
  Start_Shake(board, 2, 18.0f);
  context.round_over = 1;
  board.alive = 0;
  context.events.Stop_Music();
  if (context.two_player) context.events.Play_Game_Sound(Sound_End);
  context.events.Board_Lost(board);
}

// Moves the stack up by one unit of scroll_offset, after refreshing danger; the shake starts only
// when danger turns on, not on each rise.
void Rise_Once(Player_Board& board, Board_Context& context) {
  board.previous_danger = board.danger;
  board.danger = Row_Zero_Occupied(board) ? 1 : 0;
  if (board.danger != board.previous_danger) {
    if (board.danger)
      Start_Shake(board, 4, 3.0f, true);
    else
      board.danger_time = 0.0f;
  }
  // With something in row 0 the offset stays put, so the stack waits while Overflow_Check judges
  // how long the danger has lasted.
  if (!Row_Zero_Occupied(board))
    board.scroll_offset += 1;
  else
    Overflow_Check(board, context);
  if (board.scroll_offset >= board.cell_height) {
    // At a cell height of 32, the 32nd unit moves the cells up one row and the offset returns to
    // 0, so the two cancel out.
    Shift_Rows_Up(board, context);
    board.scroll_offset = 0;
  }
}

}  // namespace

bool Overflow_Check(Player_Board& board, Board_Context& context) {
  bool row_empty = true;
  for (int32_t x = 0; x < board.columns; ++x) {
    if (board.Kind_At(x, 0) == Empty) continue;
    row_empty = false;
    // One loss per check: the board is lost once, whatever the number of full columns.
    if (board.danger_time > overflow_limit && board.alive) Lose(board, context);
  }
  return row_empty;
}

void Shift_Rows_Up(Player_Board& board, Board_Context& context) {
  if (context.round_over) return;
  // Row 0 is about to be overwritten by row 1, so it must be empty.
  if (!Overflow_Check(board, context)) return;
  // Going from the top down, each row is read before it is overwritten. Row board.rows, one past
  // the well, supplies the last copy and is then refilled.
  for (int32_t y = 1; y <= board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x) board.Cell(x, y - 1) = board.Cell(x, y);
  for (int32_t x = 0; x < board.columns; ++x) board.Put_Kind(x, board.rows, Random_Colour(context.random));
  Compute_Frames(board);
  board.chain = 0;
  board.cleared_since_drop = 0;
  board.resolve_state = Check;
}

void Rise_Step(Player_Board& board, float dt, Board_Context& context) {
  if (context.round_over) return;
  // Clamping to exactly 0 is what lets the comparison with 0.0f below succeed.
  if (board.pause_timer > 0.0f) board.pause_timer = std::max(0.0f, board.pause_timer - dt);
  if (board.pause_timer != 0.0f || board.rising_blocked) return;
  board.rise_accumulator += dt;
  if (board.rise_accumulator < board.rise_interval) return;
  // The remainder carries over: 0.45 gathered against an interval of 0.4 leaves 0.05. One call
  // rises at most once.
  board.rise_accumulator -= board.rise_interval;
  Rise_Once(board, context);
}

void Drop_Timer_Step(Player_Board& board, float dt, Board_Context& context) {
  if (context.round_over) return;
  board.drop_timer -= dt;
  if (board.drop_timer >= 0.0f) return;
  board.drop_timer = board.drop_period;
  Drop_Pair(board, context);
}

void Danger_Clock_Step(Player_Board& board, float dt) {
  if (board.danger)
    board.danger_time += dt;
  else
    board.danger_time = 0.0f;
}

}  // namespace Tumbleweave
