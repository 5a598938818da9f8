// A player's well of blocks, its Supply and cursor: the data model every rule works on, with the
// cell access, the Supply feed, the starting stack and the connection frames.
#pragma once

#include <array>
#include <cstdint>

#include "game/rules/Board_Events.h"
#include "game/rules/Random_Source.h"

namespace Tumbleweave {

// Block kinds as stored in Arena_Cell::kind.
enum Block_Kind : int32_t {
  Empty = 0,
  Red = 1,
  Green = 2,
  Blue = 3,
  Yellow = 4,
  Red_Blast = 10,
  Green_Blast = 11,
  Blue_Blast = 12,
  Yellow_Blast = 13,
  Outside_Arena = 65000,  // never stored; the answer for coordinates outside the well
};

constexpr bool Is_Normal(int32_t kind) {
  return kind >= Red && kind <= Yellow;
}
constexpr bool Is_Blast(int32_t kind) {
  return kind >= Red_Blast && kind <= Yellow_Blast;
}
// The colour 1..4 of a normal or Blast block, 0 for anything else.
constexpr int32_t Colour_Of(int32_t kind) {
  return Is_Normal(kind) ? kind : Is_Blast(kind) ? kind - 9 : 0;
}

enum Resolve_State : int32_t {
  Idle = 0,
  Check = 1,
  Blink = 2,
  Explode = 3,
  Settle = 5,
  Clear_All = 6,
};

enum Anim_Mode : int32_t { Anim_None = 0, Anim_Falling = 1, Anim_Bouncing = 2 };

struct Arena_Cell {
  int32_t kind = Empty;
  float frame = 0.0f;  // normal block: connection frame 0..46; Blast block: phase in [0, 30)
  int32_t spare = 0;
  int32_t visited = 0;          // reached by the current flood fill
  int32_t exploding = 0;        // marked to explode
  float explode_delay = 0.0f;   // seconds until a marked block is removed
  int32_t triggered_blast = 0;  // this Blast block triggered in the current explosion step
  uint8_t visible = 0;
  uint8_t animating = 0;    // fall or bounce animation running
  float anim_y = 0.0f;      // pixel y of the picture, from the well's top, without scroll
  float fall_speed = 0.0f;  // pixels per second, downwards
  float fall_accel = 0.0f;
  int32_t target_y = 0;  // pixel y at which the fall ends
  int32_t anim_mode = Anim_None;
  uint8_t bounce_after_fall = 0;
  int32_t anim_spare = 0;
  float bounce_speed = 0.0f;
  float bounce_accel = 0.0f;
  int32_t bounce_spare = 0;
  float blink_time = 0.0f;   // seconds of blinking left before the explosion
  int32_t blink_phase = 0;   // 0 or 1
  int32_t blink_frames = 0;  // frames since the last phase change
};

// Fall constants, pixels per second and per second squared.
constexpr double pair_fall_speed = 30.0, pair_fall_accel = 12800.0;
constexpr double gravity_fall_speed = 0.0, gravity_fall_accel = 8000.0;
constexpr double garbage_fall_speed = 350.0, garbage_fall_accel = 5600.0;
constexpr double bounce_start_speed = -350.0, bounce_accel_constant = 7700.0;
constexpr float overflow_limit = 1.8f;  // seconds in danger before a board loses

constexpr int32_t max_well_cells = 100;
constexpr int32_t max_supply_cells = 20;

struct Player_Board {
  int32_t player = 1;  // 1 or 2: which player's board this is

  // Geometry and storage.
  int32_t columns = 6, rows = 12, row_stride = 6, cell_width = 32, cell_height = 32;
  int32_t arena_x = 0, arena_y = 0, arena_base_y = 0;
  std::array<Arena_Cell, max_well_cells> cells{};  // rows 0..rows, the incoming row last
  int32_t supply_columns = 6, supply_rows = 2, supply_stride = 6;
  std::array<Arena_Cell, max_supply_cells> supply_cells{};
  int32_t supply_x = 0, supply_y = 0, supply_base_y = 0;
  int32_t cursor_offset_x = 0, cursor_offset_y = 0;

  // Pair, cursor and Supply feed.
  int32_t cursor_column = 2, cursor_row = 1, supply_bottom_row = 1;
  int32_t pair_x = 0, pair_y = 0, pair_first = Empty, pair_second = Empty, pair_orientation = 2;
  int32_t blast_period = 3, blast_counter = 0, next_blast_kind = Red_Blast;
  uint8_t can_drop = 1;
  int32_t cursor_blink_phase = 1;  // 1 shown, 2 hidden
  float cursor_blink_timer = 0.0f, cursor_shown_time = 0.8f, cursor_hidden_time = 0.55f;
  float cursor_visibility = 1.0f;

  // Level, score and time.
  int32_t level = 1;
  float rise_interval = 4.0f, explosion_pause = 4.5f, drop_period = 20.0f, drop_timer = 20.0f;
  float time_left = 30.0f;
  int32_t bonus_per_second = 100;
  int32_t score = 0, target_score = 0;
  uint8_t scoring_enabled = 1;
  std::array<int32_t, 11> target_table{};      // by level 1..10
  std::array<int32_t, 11> start_rows_table{};  // by level 1..10

  // HUD anchors the match start hands over (read only by the drawing).
  int32_t bonus_panel_x = 0, bonus_panel_y = 0, win_icons_x = 0, win_icons_y = 0;
  std::array<int32_t, 4> hud_anchors{};

  // Time bonus.
  int32_t bonus_phase = 0;  // 0 none, 1 waiting, 2 counting
  float bonus_phase_timer = 0.0f;
  int32_t bonus_seconds = 0, bonus_total = 0, bonus_shown = 0;
  float bonus_tick_timer = 0.0f, bonus_tick_interval = 0.07f;

  // Resolution.
  int32_t resolve_state = Idle;
  uint8_t after_own_drop = 0;
  float settle_delay = 0.2f, settle_timer = 0.0f;
  int32_t chain = 0, blast_trigger_count = 0, exploding_count = 0, cleared_since_drop = 0, last_attack = 0;
  float blink_time_setting = 0.3f;
  int32_t blink_toggle_frames = 1;
  float blast_anim_speed = 40.0f;
  double pair_speed = pair_fall_speed, pair_accel = pair_fall_accel;
  double gravity_speed = gravity_fall_speed, gravity_accel = gravity_fall_accel;
  uint8_t landed_this_frame = 0, all_landed = 1, blink_done = 1, blast_found = 0, retile_after_resolve = 1;

  // Rise and danger.
  float rise_accumulator = 0.0f;
  int32_t scroll_offset = 0;
  float pause_timer = 0.0f;
  uint8_t rising_blocked = 0, danger = 0, previous_danger = 0;
  float danger_time = 0.0f;

  // Shake.
  uint8_t shake_queued = 0;
  int32_t queued_shake_kind = 0;
  float queued_shake_strength = 0.0f;
  int32_t shake_kind = 0;
  float shake_elapsed = 0.0f, shake_duration = 0.0f, shake_phase = 0.0f, shake_speed = 0.0f;
  float shake_amplitude = 0.0f, shake_offset = 0.0f;

  // Garbage and rounds.
  int32_t pending_garbage = 0;
  uint8_t garbage_received = 0;
  int32_t garbage_colour_index = 0;  // kept for the board's lifetime, not reset by Start_Board
  uint8_t warning_visible = 0, warning_ready = 0, warning_ready_at_drop = 0;
  float warning_x = 0.0f, warning_y = 0.0f, warning_slide = -70.0f, warning_bob = 0.0f;
  int32_t warning_bob_up = 1, warning_state = 1;
  uint8_t warning_flicker = 0, warning_lit = 0;
  float warning_flicker_timer = 0.0f, warning_flicker_interval = 0.5f, warning_flicker_phase = 0.0f;
  uint8_t alive = 1;
  int32_t rounds_won = 0;

  // Cell access without a check: callers keep (x, y) inside the cells array. Kind_At answers
  // Outside_Arena outside the well, and Put_Kind ignores writes outside it.
  Arena_Cell& Cell(int32_t x, int32_t y) { return cells[y * row_stride + x]; }
  const Arena_Cell& Cell(int32_t x, int32_t y) const { return cells[y * row_stride + x]; }
  bool In_Well(int32_t x, int32_t y) const { return x >= 0 && x < columns && y >= 0 && y < rows; }
  int32_t Kind_At(int32_t x, int32_t y) const {
    return In_Well(x, y) ? Cell(x, y).kind : Outside_Arena;
  }                                                   // rows 0..rows-1
  void Put_Kind(int32_t x, int32_t y, int32_t kind);  // rows 0..rows (incoming row included); frame 10
  void Clear_Cell(int32_t x, int32_t y);              // rows 0..rows-1
  void Set_Frame(int32_t x, int32_t y, float value);  // rows 0..rows-1
  void Mark_Visited(int32_t x, int32_t y);
  int32_t Is_Visited(int32_t x, int32_t y) const;
  void Mark_Exploding(int32_t x, int32_t y);
  int32_t Is_Exploding(int32_t x, int32_t y) const;
  void Move_Block(int32_t from_x, int32_t from_y, int32_t to_x, int32_t to_y);
  // If (x, y) holds a block, y; otherwise the last empty row below y before a block or the floor.
  int32_t Landing_Row(int32_t x, int32_t y) const;

  Arena_Cell& Supply_Cell(int32_t x, int32_t y) { return supply_cells[y * supply_stride + x]; }
  const Arena_Cell& Supply_Cell(int32_t x, int32_t y) const { return supply_cells[y * supply_stride + x]; }
  int32_t Supply_Kind_At(int32_t x, int32_t y) const;
  void Put_Supply_Kind(int32_t x, int32_t y, int32_t kind);
};

// A random normal colour 1..4.
int32_t Random_Colour(Random_Source& random);

// The next block of the Supply feed: `blast_period` normal colours, then a Blast block, with the
// Blast colours in turn red, green, blue, yellow. Draws a random number on every call.
int32_t Next_Supply_Block(Player_Board& board, Random_Source& random);

// The centred, mirror-symmetric starting pyramid of `row_count` rows on the well's bottom.
void Build_Start_Stack(Player_Board& board, int32_t row_count, Random_Source& random);

// Recomputes every normal block's connection frame (0..46) from its eight neighbours.
void Compute_Frames(Player_Board& board);

// The round reset of the well, its incoming row and the Supply: cells reset, the incoming row and
// both Supply rows filled with random colours, the starting stack built, frames computed, cursor at 2.
void Reset_Arena(Player_Board& board, int32_t start_rows, Random_Source& random);

// Advances every Blast block's animation phase in the well and the Supply.
void Animate_Blast_Blocks(Player_Board& board, float dt);
// Advances the cursor's blink (shown 0.8 s, hidden 0.55 s).
void Animate_Cursor(Player_Board& board, float dt);

void Move_Cursor_Left(Player_Board& board);
void Move_Cursor_Right(Player_Board& board);
void Swap_Pair(Player_Board& board);
void Refresh_Pair(Player_Board& board);

}  // namespace Tumbleweave
