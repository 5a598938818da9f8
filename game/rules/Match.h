// The match: one-player games through ten levels with targets and the time bonus, two-player
// series of rounds with garbage, and the flow between them. One Match_State object lives for the
// whole program; the shell owns it and calls Start_Match, Update_Match, Advance_Match_Clocks and
// Continue_Match.
#pragma once

#include <array>
#include <cstdint>

#include "game/rules/Arena.h"
#include "game/rules/Board.h"
#include "game/rules/Match_Shell.h"
#include "game/rules/Random_Source.h"

namespace Tumbleweave {

struct Level_Parameters {
  float rise_interval;    // seconds per pixel of rise
  float explosion_pause;  // seconds the rise waits after an explosion
  int32_t blast_period;   // normal blocks between two Blast blocks
  float drop_period;      // seconds of the drop timer
  float time_left;        // seconds at the start of the level
  int32_t bonus_per_second;
  int32_t target_step;  // points to score in the level
  int32_t start_rows;
  int32_t stage;
};

// Levels 1..10.
const Level_Parameters& Level_Table(int32_t level);

// Stage of each one-player level, indexed by level 1..11.
constexpr std::array<int32_t, 12> level_stage{0, 1, 1, 1, 4, 4, 4, 2, 2, 2, 3, 3};

// The 18 values Start_Board takes; see Make_Board_Setup for the ones the match start uses.
struct Board_Setup {
  std::array<int32_t, 18> values{};
  int32_t& operator[](int32_t index) { return values[index]; }
  int32_t operator[](int32_t index) const { return values[index]; }
};

// The set-up values of `player` (1 or 2) on `stage` at `level`; one-player games move player 1's panel.
Board_Setup Make_Board_Setup(int32_t player, int32_t stage, int32_t level, bool two_player);

// The front end's choices (defaults as at program start).
struct Match_Setup {
  int32_t stage = 1;
  int32_t two_players = 1;  // handed to the match as its mode
  int32_t level_player_one = 5;
  int32_t level_player_two = 5;
  int32_t rounds_to_play = 3;  // 1, 3, 5 or 7
  int32_t character_player_one = 3;
  int32_t character_player_two = 1;
  uint8_t computer_two = 0;  // player two is played by the computer, at player two's level
};

struct Match_State {
  int32_t highest_level = 0;  // the setting: highest one-player level completed
  uint8_t paused = 0;         // the frame loop's pause flag
  Match_Setup setup;
  uint8_t continuing = 0;  // one-player game goes on through the stage intro
  int32_t mode = 0;        // 0 one-player, 1 two-player
  int32_t stage = 1;
  uint8_t round_over = 0;
  float round_over_time = 0.0f;
  uint8_t result_shown = 0;
  float result_countdown = 0.0f;
  uint8_t game_over_started = 0, inputs_reset = 0, clear_started = 0, level_completed = 0;
  int32_t round_number = 1;
  uint8_t series_over = 0;
  int32_t series_winner = 0;
  uint8_t reset_score_at_start = 1;

  std::array<Player_Board, 2> boards{};
  Random_Source random;

  Match_State() { boards[1].player = 2; }
  Player_Board& Player(int32_t player) { return boards[player - 1]; }
  const Player_Board& Player(int32_t player) const { return boards[player - 1]; }
  int32_t Rounds_To_Play() const { return setup.rounds_to_play; }
  Board_Context Context(Board_Events& events) { return Board_Context{random, events, round_over, mode == 1}; }
};

// Resets `board` for a round with the 18 set-up values.
void Start_Board(Player_Board& board, const Board_Setup& setup, bool reset_score_at_start,
                 Board_Events& events, Random_Source& random);

// The series reset the front end runs when it starts a match and is not continuing.
void Series_Reset(Match_State& match);

// Starts a match (front end, next round, next level).
void Start_Match(Match_State& match, Match_Shell& shell, int32_t stage, int32_t mode, int32_t level_one,
                 int32_t level_two);

// One frame of the match (not called while paused).
void Update_Match(Match_State& match, Match_Shell& shell, float dt);

// The running clocks the frame loop advances every frame it is not paused: player one's time left
// and the two-player result countdown.
void Advance_Match_Clocks(Match_State& match, Match_Shell& shell, float dt);

// True when a button now continues: the round is over and has been for more than 2.0 s.
bool Can_Continue(const Match_State& match);
// Continue after the round (any button on either pad, once Can_Continue).
void Continue_Match(Match_State& match, Match_Shell& shell);

}  // namespace Tumbleweave
