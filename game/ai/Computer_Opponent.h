// A computer opponent for a board. It sees what a person sees on the screen (the well, the Supply,
// the cursor, the announced garbage, the drop timer and whether blocks are still moving; of the other
// board, whether its player still presses) and answers, frame by frame, the pad buttons it holds:
// one button at a time, after a reaction delay and at a rate a person can match. Its strength (1..10) sets
// how far it looks ahead and how carefully it judges a well: low strengths make plain, slow and sometimes
// poor moves; high ones build chains, keep Blast blocks for large groups and cancel announced garbage.
// Deterministic for its seed and the frames it is shown.
#pragma once

#include <array>
#include <cstdint>

#include "game/rules/Arena.h"
#include "game/rules/Random_Source.h"

namespace Tumbleweave {

constexpr int32_t view_columns = 6, view_rows = 12;
constexpr int32_t view_cells = view_columns * view_rows;

// A well as the opponent keeps it: kinds by row-major cell, row 0 at the top.
using Well_Grid = std::array<int8_t, view_cells>;

// What a player sees of the other board in a two-player game: enough to tell whether it is played.
struct Opponent_View {
  bool shown = false;
  int32_t cursor_column = 2;
  std::array<int8_t, view_columns> supply_bottom{};  // the Supply row its pairs come from
  int32_t drop_seconds = 0;
  bool busy = false;
};

// What a player sees of a board.
struct Board_View {
  Well_Grid well{};
  std::array<int8_t, 2 * view_columns> supply{};  // top row, then the bottom row the pair comes from
  int32_t cursor_column = 2;
  int32_t pending_garbage = 0;  // the number on the garbage warning, 0 when none is shown
  int32_t drop_seconds = 0;     // the drop timer's countdown beside the cursor (4 to 1), 0 when hidden
  bool busy = false;            // blocks are falling, blinking or exploding: no drop is taken
  bool playing = true;          // the round runs and the match is not paused
  Opponent_View opponent;
};

// The view of `board` (a board of the standard 6 by 12 well); `playing` as above. The second form
// also shows what the screen shows of the other board in a two-player game.
Board_View See_Board(const Player_Board& board, bool playing);
Board_View See_Board(const Player_Board& board, const Player_Board& opponent, bool playing);

// How a strength plays.
struct Opponent_Style {
  float reaction_time;      // seconds from a quiet well to the first button
  float press_interval;     // seconds from one press to the next
  int32_t depth;            // drops looked ahead: 1, 2 or 3
  int32_t noise;            // random spread added to each choice's value
  int32_t blunder_percent;  // chance of taking a random playable choice
  bool keeps_blasts;        // a Blast block spent on a small group counts as a loss
  int32_t crowded_height;   // from this stack height every cleared block counts and no Blast block is kept
  bool cancels_garbage;     // announced garbage counts against a choice that does not cancel it
  bool builds_chains;       // values large groups and explosions that set off more
  bool patient;  // against an opponent who stopped pressing, leaves drops that clear nothing to the timer
};
const Opponent_Style& Style_Of_Strength(int32_t strength);

// The result of resolving a well at once: what a drop's resolution clears and sends.
struct Resolution_Outcome {
  int32_t cleared = 0, chain = 0, last_triggers = 0, blasts_spent = 0;
};
// Resolves `well` without timing, as the rules would once every block has landed: Blast blocks
// explode with the groups they touch, blocks fall, until nothing more explodes.
Resolution_Outcome Resolve_Well(Well_Grid& well);

class Computer_Opponent {
 public:
  Computer_Opponent(int32_t strength, uint32_t seed);

  // The buttons (bit i for pad button i) to hold this frame; `dt` is the frame's length.
  uint16_t Buttons(const Board_View& view, float dt);

  int32_t Strength() const { return strength_; }

 private:
  struct Choice {
    int32_t column = 2;
    bool swap = false;
    int32_t value = 0;
    bool clears = false;  // the first drop sets off an explosion
  };
  void Watch_Opponent(const Board_View& view, float dt);
  bool Waits_For_Timer(const Board_View& view) const;
  void Start_Thinking(const Board_View& view);
  void Think(const Board_View& view);
  uint16_t Act(const Board_View& view);
  uint16_t Press(int32_t button);

  int32_t strength_;
  const Opponent_Style& style_;
  Random_Source random_;
  enum class Phase { Waiting, Thinking, Moving } phase_ = Phase::Waiting;
  float clock_ = 0.0f;           // seconds since the well became quiet
  Opponent_View opponent_seen_;  // the other board as last seen
  float opponent_still_ = 0.0f;  // seconds of play in which the other player pressed nothing
  float think_start_ = 0.0f;     // clock time at which this decision began
  float reaction_ = 0.0f;        // clock time before which this decision makes no press
  float next_press_ = 0.0f;      // clock time from which the next press may start
  float release_at_ = -1.0f;     // clock time at which the held button is let go
  uint16_t held_ = 0;
  Well_Grid thought_well_{};  // the well the running decision is about
  std::array<int8_t, 2 * view_columns> thought_supply_{};
  int32_t roots_done_ = 0;
  Choice best_;
  Choice plan_;
};

}  // namespace Tumbleweave
