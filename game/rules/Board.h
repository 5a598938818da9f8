// A board's behaviour over time: the drop, the fall and bounce animations, the resolve state
// machine with Blast explosions and chains, the rising stack with danger and overflow, the drop
// timer and the shake. Everything is driven by the frame time `dt` handed in; nothing reads a clock.
#pragma once

#include <cstdint>

#include "game/rules/Arena.h"
#include "game/rules/Board_Events.h"
#include "game/rules/Random_Source.h"

namespace Tumbleweave {

// What a board reaches outside itself. The match builds one per call; a board on its own (tests,
// the scenario tool) uses its own round-over flag.
struct Board_Context {
  Random_Source& random;
  Board_Events& events;
  uint8_t& round_over;      // the match's round-over flag: set when a board loses, read to stop play
  bool two_player = false;  // garbage exchange and the loss cue only in a two-player round
};

// The player's drop (also the drop timer's). Restarts the drop timer; answers whether the drop was
// accepted (row 0 free in both cursor columns, cursor on the Supply's bottom row, `can_drop` set).
bool Drop_Pair(Player_Board& board, Board_Context& context);

// One frame of a board, in the fixed order of its eleven steps. `opponent` is used only for garbage.
void Update_Board(Player_Board& board, float dt, Player_Board& opponent, Board_Context& context);

// Marks every block that explodes now; answers whether a Blast block triggered.
bool Find_Blast_Groups(Player_Board& board);

// Moves every block that has an empty cell below it down to its landing row, with a fall
// animation; answers the number of blocks moved.
int32_t Apply_Gravity(Player_Board& board);

// The attack value of a finished resolution from its counters.
int32_t Attack_Value(int32_t cleared_since_drop, int32_t chain, int32_t blast_trigger_count);

// Starts a fall animation of the block at (x, row) from pixel y `from_y` to 32·row.
void Start_Fall(Player_Board& board, int32_t x, int32_t row, float from_y, double speed, double accel,
                bool bounce_after_fall);

// Shakes: `force` lets the kind-4 danger shake start although the board is in danger.
void Start_Shake(Player_Board& board, int32_t kind, float strength, bool force = false);
void Queue_Shake(Player_Board& board, int32_t kind, float strength);

// Explosion delays of the marked blocks (from Blink), and the clear-all marking with its delays.
void Set_Explosion_Delays(Player_Board& board);
void Mark_Clear_All(Player_Board& board);

// The overflow check: the board loses if its row 0 is occupied and it has been in danger for more
// than 1.8 s. Answers whether row 0 was empty.
bool Overflow_Check(Player_Board& board, Board_Context& context);

// Shifts every row (the incoming row included) up by one, refills the incoming row and starts a
// resolution; does nothing while the round is over or row 0 is occupied.
void Shift_Rows_Up(Player_Board& board, Board_Context& context);

// True when the board is Idle and no block of the well is animating.
bool Board_Is_Quiet(const Player_Board& board);

}  // namespace Tumbleweave
