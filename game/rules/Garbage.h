// Two-player garbage: the amount a finished chain sends, the exchange with cancellation, the
// garbage that falls on a well, and the warning that announces it.
#pragma once

#include <cstdint>

#include "game/rules/Board.h"

namespace Tumbleweave {

// Garbage blocks sent for a finished resolution (0 whenever nothing was cleared).
int32_t Garbage_Amount(int32_t cleared, int32_t chain, int32_t blast_trigger_count);

// The exchange at the end of `attacker`'s resolution (two-player rounds only).
void Exchange_Garbage(Player_Board& attacker, Player_Board& receiver, Board_Context& context);

// Drops up to `count` garbage blocks into the empty cells, lowest row first, left to right, in the
// colour cycle red, green, blue, yellow, red, green, blue; the rest is lost.
void Drop_Garbage(Player_Board& board, int32_t count);

void Show_Warning(Player_Board& board);
void Hide_Warning(Player_Board& board);
// Resets the warning for a new round: hidden, not ready, slid out, resting.
void Reset_Warning(Player_Board& board);
// The warning's slide, bob and flicker for one frame.
void Animate_Warning(Player_Board& board, float dt, Random_Source& random);

}  // namespace Tumbleweave
