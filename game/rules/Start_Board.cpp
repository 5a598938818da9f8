// The level table, the boards' set-up values and the reset of a board for a round.
#include <algorithm>

#include "game/rules/Garbage.h"
#include "game/rules/Match.h"

namespace Tumbleweave {

namespace {

// The initialisers are positional, so the values of a row must follow the order in which
// Level_Parameters declares its fields. Level 1 is at index 0.
constexpr Level_Parameters level_table[10] = {
    {4.0f, 4.5f, 3, 20.0f, 30.0f, 100, 5000, 1, 1},    {2.0f, 4.0f, 3, 15.0f, 35.0f, 200, 10000, 2, 1},
    {1.5f, 3.5f, 4, 12.0f, 50.0f, 300, 25000, 3, 1},   {1.0f, 2.5f, 4, 10.0f, 60.0f, 400, 30000, 4, 4},
    {0.4f, 1.0f, 5, 8.0f, 70.0f, 500, 31000, 4, 4},    {0.25f, 0.5f, 6, 7.0f, 70.0f, 600, 32000, 4, 4},
    {0.22f, 0.4f, 7, 6.4f, 80.0f, 700, 33000, 4, 2},   {0.18f, 0.3f, 7, 5.7f, 90.0f, 800, 35000, 4, 2},
    {0.17f, 0.25f, 7, 5.0f, 100.0f, 900, 40000, 4, 2}, {0.155f, 0.24f, 7, 4.0f, 120.0f, 5000, 55000, 4, 3},
};

// Positions within a Board_Setup, shared by Make_Board_Setup, which fills them, and Start_Board,
// which reads them. Slots 8 to 12 have no name here and neither function touches them.
enum Setup_Index : int32_t {
  Setup_Columns = 0,
  Setup_Rows = 1,
  Setup_Arena_X = 2,
  Setup_Arena_Y = 3,
  Setup_Panel_X = 4,
  Setup_Panel_Y = 5,
  Setup_Icons_X = 6,
  Setup_Icons_Y = 7,
  Setup_Level = 13,
  Setup_Supply_X = 14,
  Setup_Supply_Y = 15,
  Setup_Cursor_X = 16,
  Setup_Cursor_Y = 17,
};

void Reset_Time_Bonus(Player_Board& board) {
  board.bonus_phase = 0;
  board.bonus_phase_timer = 0.0f;
  board.bonus_seconds = 0;
  board.bonus_total = 0;
  board.bonus_shown = 0;
  board.bonus_tick_timer = 0.0f;
  board.bonus_tick_interval = 0.07f;
}

// Leaves the board at rest: Idle, with all_landed and blink_done already 1, so nothing counts as
// falling or blinking when the round begins.
void Reset_Resolution(Player_Board& board) {
  board.settle_delay = 0.2f;
  board.blink_time_setting = 0.3f;
  board.blink_toggle_frames = 1;
  board.blast_anim_speed = 40.0f;
  board.pair_speed = pair_fall_speed;
  board.pair_accel = pair_fall_accel;
  board.gravity_speed = gravity_fall_speed;
  board.gravity_accel = gravity_fall_accel;
  board.resolve_state = Idle;
  board.after_own_drop = 0;
  board.chain = 0;
  board.settle_timer = 0.0f;
  board.all_landed = 1;
  board.blink_done = 1;
  board.retile_after_resolve = 1;
  board.landed_this_frame = 0;
  board.blast_trigger_count = 0;
  board.exploding_count = 0;
  board.cleared_since_drop = 0;
  board.last_attack = 0;
}

// The base heights are copied from arena_y and supply_y, so this must run after Start_Board has
// set both; otherwise they would keep the previous values.
void Reset_Shake(Player_Board& board) {
  board.shake_queued = 0;
  board.queued_shake_kind = 0;
  board.queued_shake_strength = 0.0f;
  board.shake_kind = 0;
  board.shake_elapsed = board.shake_duration = board.shake_phase = board.shake_speed = 0.0f;
  board.shake_amplitude = board.shake_offset = 0.0f;
  board.arena_base_y = board.arena_y;
  board.supply_base_y = board.supply_y;
}

}  // namespace

const Level_Parameters& Level_Table(int32_t level) {
  // Levels outside 1 to 10 take the nearest end: 0 reads entry 0, 14 reads entry 9.
  return level_table[std::clamp(level, 1, 10) - 1];
}

// Any player other than 1 gets the right-hand values. The panel has three places: (136, 116) for
// player one alone, (320, 387) for player one of two, and (320, 417) for player two.
Board_Setup Make_Board_Setup(int32_t player, int32_t stage, int32_t level, bool two_player) {
  Board_Setup setup;
  const bool first = player == 1;
  setup[Setup_Columns] = 6;
  setup[Setup_Rows] = 12;
  setup[Setup_Arena_X] = first ? 16 : 432;
  setup[Setup_Arena_Y] = 83;
  setup[Setup_Panel_X] = first && !two_player ? 136 : 320;
  setup[Setup_Panel_Y] = first ? (two_player ? 387 : 116) : 417;
  setup[Setup_Icons_X] = first ? 210 : 398;
  setup[Setup_Icons_Y] = 442;
  // Stored as given; Start_Board clamps it when it reads the slot.
  setup[Setup_Level] = level;
  setup[Setup_Supply_X] = first ? 16 : 432;
  setup[Setup_Supply_Y] = 11;
  setup[Setup_Cursor_X] = stage == 1 ? -26 : -29;
  setup[Setup_Cursor_Y] = stage == 1 ? -16 : -29;
  return setup;
}

// Puts a board into its state for a new round from the set-up values and the level table. The
// order matters in several places: score before target, columns before rows, positions before
// Reset_Shake, and Reset_Arena after all the rest.
void Start_Board(Player_Board& board, const Board_Setup& setup, bool reset_score_at_start,
                 Board_Events& events, Random_Source& random) {
  board.danger = board.previous_danger = 0;
  board.danger_time = 0.0f;
  events.Reset_Board_Presentation(board);
  Reset_Time_Bonus(board);
  board.bonus_panel_x = setup[Setup_Panel_X];
  board.bonus_panel_y = setup[Setup_Panel_Y];
  board.scoring_enabled = 1;
  board.win_icons_x = setup[Setup_Icons_X];
  board.win_icons_y = setup[Setup_Icons_Y];
  if (reset_score_at_start) board.score = 0;
  board.alive = 1;
  board.columns = std::clamp(setup[Setup_Columns], 2, 10);
  // The - 1 keeps room for the extra row below the well that Shift_Rows_Up refills, so columns *
  // (rows + 1) stays within max_well_cells. It divides by the columns already clamped to 2 or
  // more, so never by zero.
  board.rows = std::clamp(setup[Setup_Rows], 1, max_well_cells / board.columns - 1);
  board.row_stride = board.columns;
  board.supply_columns = board.supply_stride = board.columns;
  board.arena_x = setup[Setup_Arena_X];
  board.arena_y = setup[Setup_Arena_Y];
  board.cell_width = board.cell_height = 32;
  board.retile_after_resolve = 1;

  // The clamped level also indexes start_rows_table below, which is filled only from 1 to 10.
  const int32_t level = std::clamp(setup[Setup_Level], 1, 10);
  const Level_Parameters& parameters = Level_Table(level);
  board.explosion_pause = parameters.explosion_pause;
  board.rise_interval = parameters.rise_interval;
  board.blast_period = parameters.blast_period;
  // The timer starts at a full period, so the first timed drop does not come at once.
  board.drop_period = board.drop_timer = parameters.drop_period;
  board.time_left = parameters.time_left;
  board.bonus_per_second = parameters.bonus_per_second;
  board.blast_counter = 0;
  board.next_blast_kind = Red_Blast;
  board.rise_accumulator = 0.0f;
  board.scroll_offset = 0;
  board.pause_timer = 0.0f;
  board.rising_blocked = 0;
  board.level = level;
  // These tables are indexed by the level itself, unlike level_table, so slot 0 is left alone.
  for (int32_t l = 1; l <= 10; ++l) {
    board.target_table[l] = Level_Table(l).target_step;
    board.start_rows_table[l] = Level_Table(l).start_rows;
  }
  // The target lies one step above the score the board starts with: a kept score of 2000 and a
  // step of 5000 give 7000. A score reset therefore has to come earlier.
  board.target_score = parameters.target_step + board.score;

  board.supply_x = setup[Setup_Supply_X];
  board.supply_y = setup[Setup_Supply_Y];
  board.cursor_offset_x = setup[Setup_Cursor_X];
  board.cursor_offset_y = setup[Setup_Cursor_Y];
  board.cursor_blink_phase = 1;
  board.cursor_blink_timer = 0.0f;
  board.cursor_visibility = 1.0f;
  board.pending_garbage = 0;
  board.garbage_received = 0;
  Reset_Warning(board);
  Reset_Resolution(board);
  Reset_Shake(board);
  // Comes last because it works on the board whose columns, rows and level tables were set above.
  Reset_Arena(board, board.start_rows_table[level], random);
}

}  // namespace Tumbleweave
