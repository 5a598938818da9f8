/*
 * Runs one board through each frame: the drop of a pair, falls and bounces, Blast explosions,
 * gravity, scoring and shake. Drop_Pair writes the pair into the well and sets resolve_state to
 * Check; Update_Board then advances the state machine one step per call. Check waits for the
 * animations and looks for Blast groups. A find leads through Blink, Explode and Settle back to
 * Check, which makes a chain, and no find ends in Idle with score and garbage. The steps talk
 * through flags in Player_Board such as all_landed, blink_done and landed_this_frame, so their
 * order within Update_Board matters.
 */
#include "game/rules/Board.h"

#include <algorithm>
#include <cmath>

#include "game/rules/Garbage.h"

namespace Tumbleweave {

// Defined in Rise.cpp: steps 4, 8 and 11 of Update_Board.
void Rise_Step(Player_Board& board, float dt, Board_Context& context);
void Drop_Timer_Step(Player_Board& board, float dt, Board_Context& context);
void Danger_Clock_Step(Player_Board& board, float dt);

// ---- Drop --------------------------------------------------------------------------------------

namespace {

// Blocks enter their landing cells at once and only the picture falls from the top, so the rules
// see the final position immediately. The top cell of both columns must be empty, which Drop_Pair
// checks; otherwise Landing_Row would return 0 and the block there would be overwritten. Blast
// blocks and blocks that end in row 0 do not bounce.
void Place_Pair(Player_Board& board) {
  const int32_t kinds[2] = {board.pair_first, board.pair_second};
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t x = board.cursor_column + i;
    const int32_t row = board.Landing_Row(x, 0);
    board.Put_Kind(x, row, kinds[i]);
    board.Set_Frame(x, row, 10.0f);
    Start_Fall(board, x, row, 0.0f, board.pair_speed, board.pair_accel, Is_Normal(kinds[i]) && row != 0);
  }
}

// The upper Supply cells are copied down before they are refilled, or the new blocks would appear
// in both rows. The whole cell is copied, so a Blast block keeps its animation phase. Needs
// supply_bottom_row to be at least 1.
void Advance_Supply(Player_Board& board, Random_Source& random) {
  const int32_t bottom = board.supply_bottom_row;
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t x = board.cursor_column + i;
    board.Supply_Cell(x, bottom) = board.Supply_Cell(x, bottom - 1);
  }
  for (int32_t i = 0; i < 2; ++i)
    board.Put_Supply_Kind(board.cursor_column + i, bottom - 1, Next_Supply_Block(board, random));
}

}  // namespace

// Returns whether a pair was dropped. can_drop is left alone here: Explosion_Branch takes it away
// and End_Branch gives it back, so a pair still falling does not block the next drop by itself.
bool Drop_Pair(Player_Board& board, Board_Context& context) {
  if (context.round_over) return false;
  Refresh_Pair(board);
  // Set ahead of the checks below, so a refused drop restarts the timer as well.
  board.drop_timer = board.drop_period;
  const int32_t x = board.cursor_column;
  if (board.Kind_At(x, 0) != Empty || board.Kind_At(x + 1, 0) != Empty) return false;
  if (board.cursor_row != board.supply_bottom_row || !board.can_drop) return false;

  context.events.Play_Game_Sound(Sound_Drop);
  board.after_own_drop = 1;
  Place_Pair(board);
  board.resolve_state = Check;
  board.warning_ready_at_drop = board.warning_ready;
  // Only queued here; Check_Step starts the shake once a block has landed.
  Queue_Shake(board, 3, 4.0f);
  board.rising_blocked = 1;
  // Chain and cleared blocks are counted per drop, and End_Branch turns them into the attack
  // value.
  board.chain = 0;
  board.cleared_since_drop = 0;
  board.pair_y = 0;
  // Has to come after Place_Pair. The pair fields still hold the dropped kinds afterwards, until
  // the next Refresh_Pair.
  Advance_Supply(board, context.random);
  return true;
}

// ---- Animations --------------------------------------------------------------------------------

void Start_Fall(Player_Board& board, int32_t x, int32_t row, float from_y, double speed, double accel,
                bool bounce_after_fall) {
  // Row is the cell the block already occupies, and from_y is the pixel where its picture starts.
  // Row 11 with 32 pixel cells gives target_y 352.
  Arena_Cell& cell = board.Cell(x, row);
  cell.animating = 1;
  cell.anim_y = from_y;
  cell.target_y = row * board.cell_height;
  cell.fall_speed = static_cast<float>(speed);
  cell.fall_accel = static_cast<float>(accel);
  cell.bounce_after_fall = bounce_after_fall ? 1 : 0;
  cell.anim_mode = Anim_Falling;
  cell.anim_spare = 0;
  board.landed_this_frame = 0;
  // Makes Check_Step hold back the search for groups until no cell is animating.
  board.all_landed = 0;
}

namespace {

// Moves the picture with the speed from before this step and then accelerates it. A fall that
// passes its target is set exactly onto it and either ends or turns into a bounce.
void Animate_Cell(Player_Board& board, int32_t x, int32_t y, float dt, Board_Events& events) {
  Arena_Cell& cell = board.Cell(x, y);
  if (cell.anim_mode == Anim_Falling) {
    cell.anim_y += dt * cell.fall_speed;
    cell.fall_speed += dt * cell.fall_accel;
    if (static_cast<float>(cell.target_y) < cell.anim_y) {
      // Raised when the fall ends, before a bounce, so the queued shake starts on impact and not
      // after the bounce.
      board.landed_this_frame = 1;
      cell.anim_y = static_cast<float>(cell.target_y);
      cell.anim_mode = Anim_None;
      cell.animating = 0;
      if (cell.bounce_after_fall) {
        cell.animating = 1;
        cell.anim_mode = Anim_Bouncing;
        // Negative speed is upwards. From -350 with acceleration 7700 the block turns around after
        // about 0.045 s, roughly 8 pixels above its target.
        cell.bounce_speed = static_cast<float>(bounce_start_speed);
        cell.bounce_accel = static_cast<float>(bounce_accel_constant);
        cell.bounce_spare = 2;
      }
    }
  } else if (cell.anim_mode == Anim_Bouncing) {
    cell.anim_y += dt * cell.bounce_speed;
    cell.bounce_speed += dt * cell.bounce_accel;
    // The speed test keeps the bounce from ending while the block is still on its way up.
    if (cell.bounce_speed > 0.0f && static_cast<float>(cell.target_y) <= cell.anim_y) {
      cell.anim_y = static_cast<float>(cell.target_y);
      cell.anim_mode = Anim_None;
      cell.animating = 0;
      events.Dust(board, x, y);
    }
  } else {
    // A cell flagged as animating without a mode is released here, as it would otherwise keep
    // Any_Animating true.
    cell.animating = 0;
  }
}

void Animate_Falls(Player_Board& board, float dt, Board_Events& events) {
  for (int32_t y = 0; y < board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x)
      if (board.Cell(x, y).animating) Animate_Cell(board, x, y, dt, events);
}

// blink_done is set by a pass that finds no time left, so one call after the last timer reaches
// zero: with 0.3 s and dt 0.15, two calls count down and the third sets it. The phase toggles by
// calls, not seconds.
void Blink_Timers(Player_Board& board, float dt) {
  bool any = false;
  for (int32_t y = 0; y < board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x) {
      Arena_Cell& cell = board.Cell(x, y);
      if (cell.blink_time <= 0.0f) continue;
      any = true;
      cell.blink_time = std::max(0.0f, cell.blink_time - dt);
      cell.blink_frames += 1;
      if (cell.blink_frames >= board.blink_toggle_frames) {
        cell.blink_frames = 0;
        cell.blink_phase = cell.blink_phase ? 0 : 1;
      }
    }
  if (!any) board.blink_done = 1;
}

}  // namespace

// ---- Blast groups ------------------------------------------------------------------------------

namespace {

// Marks the connected blocks of the start cell's kind over the four sides. Expects the start
// inside the well and the visited marks cleared.
void Flood_Fill(Player_Board& board, int32_t start_x, int32_t start_y) {
  const int32_t kind = board.Kind_At(start_x, start_y);
  int32_t stack_x[max_well_cells];
  int32_t stack_y[max_well_cells];
  int32_t size = 0;
  board.Mark_Visited(start_x, start_y);
  board.Mark_Exploding(start_x, start_y);
  stack_x[size] = start_x;
  stack_y[size++] = start_y;
  constexpr int32_t dx[4] = {0, 1, 0, -1};
  constexpr int32_t dy[4] = {-1, 0, 1, 0};
  while (size > 0) {
    --size;
    const int32_t x = stack_x[size], y = stack_y[size];
    for (int32_t i = 0; i < 4; ++i) {
      const int32_t nx = x + dx[i], ny = y + dy[i];
      if (board.Kind_At(nx, ny) != kind || board.Is_Visited(nx, ny)) continue;
      // Marked when pushed rather than when popped, so no cell is pushed twice and the stack
      // cannot outgrow max_well_cells.
      board.Mark_Visited(nx, ny);
      board.Mark_Exploding(nx, ny);
      stack_x[size] = nx;
      stack_y[size++] = ny;
    }
  }
}

void Clear_Visited(Player_Board& board) {
  for (Arena_Cell& cell : board.cells) cell.visited = 0;
}

// Marks each blast_kind cell that touches partner_kind, along with every partner group it touches.
// Normal blocks never explode without such a neighbour, however large their group is.
void Blast_Pass(Player_Board& board, int32_t blast_kind, int32_t partner_kind) {
  // Neighbour order of the trigger test: up, down, right, left.
  constexpr int32_t dx[4] = {0, 0, 1, -1};
  constexpr int32_t dy[4] = {-1, 1, 0, 0};
  for (int32_t y = 0; y < board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x) {
      if (board.Kind_At(x, y) != blast_kind) continue;
      bool matched = false;
      for (int32_t i = 0; i < 4; ++i) {
        if (board.Kind_At(x + dx[i], y + dy[i]) != partner_kind) continue;
        matched = true;
        // Marks left by an earlier fill would stop this one short, as Flood_Fill skips visited
        // cells. The exploding marks stay and add up over all fills.
        Clear_Visited(board);
        Flood_Fill(board, x + dx[i], y + dy[i]);
      }
      if (matched) {
        board.Mark_Exploding(x, y);
        // Set to 1 and not counted up, so a Blast block touching several groups counts as one
        // trigger.
        board.Cell(x, y).triggered_blast = 1;
        board.blast_found = 1;
      }
    }
}

}  // namespace

// Starts from clean marks, then collects the marks of all colours before any block is removed. One
// cell may be marked by several passes without harm.
bool Find_Blast_Groups(Player_Board& board) {
  board.blast_found = 0;
  for (int32_t y = 0; y <= board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x) {
      Arena_Cell& cell = board.Cell(x, y);
      cell.blink_phase = 0;
      cell.exploding = 0;
      cell.explode_delay = 0.0f;
      cell.triggered_blast = 0;
    }
  // A Blast kind is its colour plus 9, so Red 1 pairs with Red_Blast 10. This pass joins Blast
  // blocks with normal groups, the next one with Blast blocks of the same colour.
  for (int32_t colour = Red; colour <= Yellow; ++colour) Blast_Pass(board, colour + 9, colour);
  for (int32_t colour = Red; colour <= Yellow; ++colour) Blast_Pass(board, colour + 9, colour + 9);
  for (int32_t y = 0; y < board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x)
      if (board.Cell(x, y).exploding) {
        board.Cell(x, y).blink_time = board.blink_time_setting;
        // Holds Blink_Step back until Blink_Timers has run down the times set here.
        board.blink_done = 0;
      }
  return board.blast_found != 0;
}

// ---- Explosion delays and removal --------------------------------------------------------------

namespace {

// Gives each row one delay, from the top down. Rows down to the first marked one get 0, and each
// later row adds a step that shrinks to a minimum. With 0.15, 0.028 and 0.05 the delays are 0,
// 0.15, 0.272, 0.366, 0.432, 0.482 and then 0.05 more per row, counting rows without marks too.
void Walk_Delays(Player_Board& board, float step, float step_decrease, float step_minimum, bool mark_all) {
  float delay = 0.0f;
  bool started = false;
  for (int32_t y = 0; y < board.rows; ++y) {
    for (int32_t x = 0; x < board.columns; ++x) {
      Arena_Cell& cell = board.Cell(x, y);
      if (mark_all && cell.kind != Empty) cell.exploding = 1;
      cell.explode_delay = delay;
      if (cell.exploding) started = true;
    }
    if (started) {
      delay += step;
      step = std::max(step - step_decrease, step_minimum);
    }
  }
}

// Removes the marked blocks whose delay ran out. `any_marked` answers whether a marked block was
// left at the start of the step; the result is whether a block was removed.
bool Removal_Step(Player_Board& board, float dt, Board_Events& events, bool& any_marked) {
  any_marked = false;
  bool removed = false;
  for (int32_t y = 0; y < board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x) {
      Arena_Cell& cell = board.Cell(x, y);
      if (cell.exploding <= 0) continue;
      any_marked = true;
      if (cell.explode_delay > 0.0f) cell.explode_delay = std::max(0.0f, cell.explode_delay - dt);
      // The comparison with exactly zero works because std::max above clamps the delay to 0.
      if (cell.explode_delay != 0.0f) continue;
      // Read before Clear_Cell, which empties the kind.
      const int32_t colour = Colour_Of(cell.kind);
      board.Clear_Cell(x, y);
      events.Explosion_Particles(board, x, y, colour);
      removed = true;
    }
  return removed;
}

}  // namespace

void Set_Explosion_Delays(Player_Board& board) {
  Walk_Delays(board, 0.15f, 0.028f, 0.05f, false);
}

// Marks every block in the well, but not the incoming row. The delays start 0, 0.25, 0.487, 0.711,
// slower than in a normal explosion.
void Mark_Clear_All(Player_Board& board) {
  Walk_Delays(board, 0.25f, 0.013f, 0.12f, true);
}

// ---- Gravity and attack ------------------------------------------------------------------------

int32_t Apply_Gravity(Player_Board& board) {
  int32_t moved = 0;
  // Goes from the bottom up so that lower blocks have moved before the ones above look for their
  // landing row. In an otherwise empty column of 12 rows, blocks in rows 3 and 5 end in rows 10
  // and 11. The last row never moves, as Kind_At below it is not Empty.
  for (int32_t y = board.rows - 1; y >= 0; --y)
    for (int32_t x = 0; x < board.columns; ++x) {
      if (board.Kind_At(x, y) == Empty || board.Kind_At(x, y + 1) != Empty) continue;
      const int32_t row = board.Landing_Row(x, y + 1);
      board.Move_Block(x, y, x, row);
      // The picture starts at the old row, so the block appears to fall although its cell has
      // already changed.
      Start_Fall(board, x, row, static_cast<float>(y * board.cell_height), board.gravity_speed,
                 board.gravity_accel, false);
      ++moved;
    }
  return moved;
}

// Six blocks in a chain of 2 with 2 triggers give 12 + 24 / 4 = 18. The division drops the
// fraction: five blocks, no chain and 2 triggers give 5 + 10 / 4 = 7.
int32_t Attack_Value(int32_t cleared_since_drop, int32_t chain, int32_t blast_trigger_count) {
  int32_t attack = cleared_since_drop;
  if (chain > 1) attack = chain * attack;
  if (blast_trigger_count >= 2) attack = attack + (blast_trigger_count * attack) / 4;
  return attack;
}

// ---- Shake -------------------------------------------------------------------------------------

namespace {

struct Shake_Kind {
  float duration, speed, decay;
};

// Indexed directly by shake kind; entry 0 fills the place of "no shake".
constexpr Shake_Kind shake_kinds[5] = {
    {0.0f, 0.0f, 0.0f},    {20.0f, 32.0f, 13.0f}, {20.0f, 42.0f, 18.0f},
    {20.0f, 27.0f, 10.0f}, {3.0f, 66.0f, 0.0f},
};

// A shake ends when its amplitude is used up or its duration has passed. Kind 3 with strength 4
// loses 10 per second and is over after about 0.4 s, while kind 4 does not decay and runs its 3 s.
void Board_Shake(Player_Board& board, float dt) {
  if (board.shake_kind != 0) {
    const Shake_Kind& kind = shake_kinds[board.shake_kind];
    board.shake_elapsed += dt;
    board.shake_offset = std::trunc(std::sin(board.shake_phase) * board.shake_amplitude);
    board.shake_phase += dt * board.shake_speed;
    board.shake_amplitude -= dt * kind.decay;
    if (board.shake_amplitude < 0.0f) {
      board.shake_amplitude = 0.0f;
      board.shake_kind = 0;
    }
    if (board.shake_elapsed >= board.shake_duration) board.shake_kind = 0;
  }
  // The offset is added to the fixed base position every time, so nothing accumulates and both
  // parts return exactly to their base.
  const int32_t offset = board.shake_kind != 0 ? static_cast<int32_t>(board.shake_offset) : 0;
  board.arena_y = board.arena_base_y + offset;
  board.supply_y = board.supply_base_y + offset;
}

}  // namespace

// Replaces a running shake. A kind outside 1 to 4 is ignored, which keeps the table index in
// range, and a board in danger accepts only forced shakes.
void Start_Shake(Player_Board& board, int32_t kind, float strength, bool force) {
  if (kind < 1 || kind > 4) return;
  if (board.danger && !force) return;
  board.shake_kind = kind;
  board.shake_elapsed = 0.0f;
  board.shake_phase = 0.0f;
  board.shake_duration = shake_kinds[kind].duration;
  board.shake_speed = shake_kinds[kind].speed;
  board.shake_amplitude = strength;
}

// There is one slot, so a second call before the landing replaces the first.
void Queue_Shake(Player_Board& board, int32_t kind, float strength) {
  board.shake_queued = 1;
  board.queued_shake_kind = kind;
  board.queued_shake_strength = strength;
}

// ---- Resolve state machine ---------------------------------------------------------------------

namespace {

bool Any_Animating(const Player_Board& board) {
  for (int32_t y = 0; y < board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x)
      if (board.Cell(x, y).animating) return true;
  return false;
}

// Takes the field as a member pointer, so the same loop counts explosion marks and triggers. A
// nonzero value counts as one.
int32_t Count_Cells(const Player_Board& board, int32_t Arena_Cell::*field) {
  int32_t count = 0;
  for (int32_t y = 0; y < board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x)
      if (board.Cell(x, y).*field) ++count;
  return count;
}

// Books the groups just marked by Find_Blast_Groups; the counts must be taken now, because removal
// clears the marks. Cleared blocks add up over the whole chain, whereas blast_trigger_count is
// replaced by each explosion.
void Explosion_Branch(Player_Board& board, Board_Context& context) {
  board.pause_timer = board.explosion_pause;
  board.rising_blocked = 1;
  board.exploding_count = Count_Cells(board, &Arena_Cell::exploding);
  board.cleared_since_drop += board.exploding_count;
  board.can_drop = 0;
  board.resolve_state = Blink;
  board.chain += 1;
  // The first explosion after a drop makes chain 1 and is not announced.
  if (board.chain > 1) {
    context.events.Chain_Text(board, board.chain);
    context.events.Play_Game_Sound(Sound_Chain);
    context.events.Background_Effect(board, context.random.Below(4));
  }
  board.blast_trigger_count = Count_Cells(board, &Arena_Cell::triggered_blast);
  if (board.blast_trigger_count >= 2) {
    context.events.Combo_Text(board, board.blast_trigger_count);
    context.events.Play_Game_Sound(Sound_Combo);
  }
}

// Reached when a check finds no group. Level 1 with an attack of 6 scores 15 * 6 * 10 = 900.
void End_Branch(Player_Board& board, Player_Board& opponent, Board_Context& context) {
  board.resolve_state = Idle;
  board.rising_blocked = 0;
  board.can_drop = 1;
  board.last_attack = Attack_Value(board.cleared_since_drop, board.chain, board.blast_trigger_count);
  if (board.scoring_enabled) board.score += (board.level + 14) * board.last_attack * 10;
  // Runs between setting last_attack and clearing after_own_drop, so both still describe the
  // finished resolution during the exchange.
  if (context.two_player) Exchange_Garbage(board, opponent, context);
  board.after_own_drop = 0;
}

void Check_Step(Player_Board& board, Player_Board& opponent, Board_Context& context) {
  // One landed block is enough, even while others are still falling. landed_this_frame stays set
  // until it is consumed here or a new fall starts.
  if (board.landed_this_frame && board.shake_queued) {
    board.landed_this_frame = 0;
    board.shake_queued = 0;
    Start_Shake(board, board.queued_shake_kind, board.queued_shake_strength);
    if (board.queued_shake_kind != 3) context.events.Play_Game_Sound(Sound_Landing);
  }
  if (!board.all_landed) {
    // Bounces count as animation too, so groups are searched only when everything is at rest.
    if (Any_Animating(board)) return;
    board.all_landed = 1;
  }
  if (Find_Blast_Groups(board))
    Explosion_Branch(board, context);
  else
    End_Branch(board, opponent, context);
  // The flag skips a single retile: it is raised again right after.
  if (board.retile_after_resolve) Compute_Frames(board);
  board.retile_after_resolve = 1;
}

void Blink_Step(Player_Board& board, Board_Context& context) {
  if (!board.blink_done) return;
  for (int32_t y = 0; y < board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x)
      if (board.Cell(x, y).triggered_blast) context.events.Blast_Burst(board, x, y);
  // Has to run before Explode, which removes marked blocks as soon as their delay is zero.
  Set_Explosion_Delays(board);
  board.resolve_state = Explode;
}

void Explode_Step(Player_Board& board, float dt, Board_Context& context) {
  bool any_marked = false;
  if (Removal_Step(board, dt, context.events, any_marked)) {
    context.events.Play_Game_Sound(Sound_Removed_Too);
    context.events.Play_Game_Sound(Sound_Removed);
    // Blocks beside a removed one have lost a neighbour and need new connection frames.
    Compute_Frames(board);
  }
  // A block removed in this step still counts as marked, so Settle begins one step after the last
  // removal.
  if (!any_marked) {
    board.settle_timer = 0.0f;
    board.resolve_state = Settle;
  }
}

void Settle_Step(Player_Board& board, float dt) {
  board.settle_timer += dt;
  if (board.settle_timer < board.settle_delay) return;
  const int32_t moved = Apply_Gravity(board);
  // Strength grows with the number of moved blocks up to ten: 3 give 8, 12 give 15, and more than
  // 23 switch to kind 2. If nothing moved, no shake is queued, but the check below still runs.
  if (moved > 23)
    Queue_Shake(board, 2, 18.0f);
  else if (moved > 0)
    Queue_Shake(board, 1, 5.0f + static_cast<float>(std::min(moved, 10)));
  // Fallen blocks may have formed new groups, and finding one continues the chain.
  board.resolve_state = Check;
}

// Clearing the well is no attack: the counters of the resolution before it are dropped, so its end
// step scores nothing and sends the opponent no garbage.
void Start_Clear_All(Player_Board& board) {
  // Nothing in this step turns scoring on again.
  board.scoring_enabled = 0;
  board.chain = 0;
  board.cleared_since_drop = 0;
  board.blast_trigger_count = 0;
  board.after_own_drop = 0;
  Mark_Clear_All(board);
}

// Runs one state per call, so a state set here acts from the next call on. Clear_All lasts a
// single step and then shares the path through Explode and Settle. Idle does nothing.
void Resolve_Step(Player_Board& board, float dt, Player_Board& opponent, Board_Context& context) {
  switch (board.resolve_state) {
    case Check:
      Check_Step(board, opponent, context);
      break;
    case Blink:
      Blink_Step(board, context);
      break;
    case Explode:
      Explode_Step(board, dt, context);
      break;
    case Settle:
      Settle_Step(board, dt);
      break;
    case Clear_All:
      Start_Clear_All(board);
      board.resolve_state = Explode;
      break;
    default:
      break;
  }
}

}  // namespace

// The resolve step comes first and so judges the landings and blink timers of the previous frame.
// The shake is applied after it, so one started in this frame is already included.
void Update_Board(Player_Board& board, float dt, Player_Board& opponent, Board_Context& context) {
  Resolve_Step(board, dt, opponent, context);  // 1
  Animate_Falls(board, dt, context.events);    // 2
  Blink_Timers(board, dt);                     // 3
  Rise_Step(board, dt, context);               // 4
  context.events.Advance_Texts(board, dt);     // 5
  Animate_Blast_Blocks(board, dt);             // 6
  Animate_Cursor(board, dt);
  Animate_Warning(board, dt, context.random);            // 7
  Drop_Timer_Step(board, dt, context);                   // 8
  Board_Shake(board, dt);                                // 9
  context.events.Advance_Board_Presentation(board, dt);  // 10: drawing work
  Danger_Clock_Step(board, dt);                          // 11
}

// Idle alone is not enough, because Start_Fall can set a cell in motion without touching
// resolve_state.
bool Board_Is_Quiet(const Player_Board& board) {
  return board.resolve_state == Idle && !Any_Animating(board);
}

}  // namespace Tumbleweave
