// One frame of the match as sprite records: stage, board backgrounds, blocks, borders, garbage
// warnings, the one- or two-player display, cursors, particles, characters, the end of the round
// and the pause notice, in that order (later records over earlier ones). Nothing is cached.
#pragma once

#include "game/draw/Match_Pictures.h"
#include "game/draw/Match_Presentation.h"
#include "game/rules/Match.h"

namespace Tumbleweave {

constexpr uint16_t blink_tint = 0x8c51;
constexpr int background_width = 192, background_height = 385;

void Draw_Match(const Match_State& match, const Match_Presentation& presentation,
                const Match_Pictures& pictures);

// The parts of the frame, each recording into Drawing().target.
void Draw_Cells(const Player_Board& board, const Board_Presentation& presentation,
                const Match_Pictures& pictures);
void Draw_Garbage_Warning(const Player_Board& board, const Match_Pictures& pictures);
void Draw_One_Player_Display(const Match_State& match, const Match_Pictures& pictures);
void Draw_Two_Player_Display(const Match_State& match, const Match_Presentation& presentation,
                             const Match_Pictures& pictures);
void Draw_Cursor(const Player_Board& board, bool round_over, const Match_Pictures& pictures);
void Draw_Round_End(const Match_State& match, const Match_Presentation& presentation,
                    const Match_Pictures& pictures);

// The drop timer's frame 0..3 (four pips going out over the last four seconds), or -1 while it
// is not shown.
int Drop_Timer_Frame(const Player_Board& board);
// The chain picture's style 0..2 for a chain count.
int Chain_Style(int32_t chain);

}  // namespace Tumbleweave
