// Thousands of seeded games of random moves, swaps, drops and frame times, checking the board's
// invariants after every frame and the counters after every finished resolution.
#include <gtest/gtest.h>

#include "game/rules/Board.h"
#include "game/rules/Match.h"
#include "tools/scenario/Scenario.h"

namespace Tumbleweave {
namespace {

// Counts what the board reports while it runs, so that the block balance can be worked out
// independently of the board's own counters. Each explosion stands for one block removed.
class Counting_Events final : public Board_Events {
 public:
  int64_t drops = 0, removed = 0;
  // The comparison adds 1 for the drop sound and 0 for any other event.
  void Play_Game_Sound(int32_t event) override { drops += event == Sound_Drop; }
  void Explosion_Particles(const Player_Board&, int32_t, int32_t, int32_t) override { ++removed; }
};

// Counts the visible well only. The row at index board.rows lies below it and adds to the count
// only when a shift lifts it in.
int32_t Block_Count(const Player_Board& board) {
  int32_t count = 0;
  for (int32_t y = 0; y < board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x) count += board.Kind_At(x, y) != Empty;
  return count;
}

// Empty when the board holds to its invariants, else what is wrong.
std::string Broken_Invariant(const Player_Board& board, bool idle) {
  // The cursor covers its column and the one to the right, so both must lie inside.
  if (board.cursor_column < 0 || board.cursor_column + 1 >= board.columns) return "cursor outside the Supply";
  // Includes the row at index board.rows below the well, whose cells must be valid too.
  for (int32_t y = 0; y <= board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x) {
      const Arena_Cell& cell = board.Cell(x, y);
      auto where = [x, y] { return " at " + std::to_string(x) + "," + std::to_string(y); };
      if (cell.kind != Empty && !Is_Normal(cell.kind) && !Is_Blast(cell.kind)) return "bad kind" + where();
      // Normal blocks use whole frame numbers from 0 to 46. The range is tested first, so the cast
      // back from an integer compares only values that fit.
      if (Is_Normal(cell.kind) &&
          (cell.frame < 0.0f || cell.frame > 46.0f || cell.frame != static_cast<int32_t>(cell.frame)))
        return "bad frame " + std::to_string(cell.frame) + where();
      // A Blast's phase may be fractional but must wrap before it reaches 30.
      if (Is_Blast(cell.kind) && (cell.frame < 0.0f || cell.frame >= 30.0f))
        return "bad Blast phase" + where();
      // Blocks may hang in the air while a resolution runs, so this holds only when idle. The
      // bottom well row is compared with the row below it, and y < board.rows keeps y + 1 inside
      // the grid.
      if (idle && y < board.rows && cell.kind != Empty && board.Kind_At(x, y + 1) == Empty)
        return "floating block" + where();
    }
  for (int32_t y = 0; y < board.supply_rows; ++y)
    for (int32_t x = 0; x < board.supply_columns; ++x) {
      const int32_t kind = board.Supply_Kind_At(x, y);
      if (!Is_Normal(kind) && !Is_Blast(kind)) return "bad Supply kind";
    }
  return "";
}

struct Game_Result {
  int64_t frames = 0, resolutions = 0, removed = 0;
};

// Plays one game that its seed reproduces fully. Each frame makes a random move, notes the counts,
// updates the board and compares. An ASSERT returns from this function only, so the caller has to
// ask whether it failed.
void Play_Random_Game(uint32_t seed, Game_Result& totals) {
  // Separate from the board's own source, so the player's choices don't shift the random numbers
  // the rules draw. The unsigned product wraps by definition, which is fine for a seed.
  Random_Source choices(seed * 2654435761u + 17u);
  Random_Source random(seed);
  Counting_Events events;
  uint8_t round_over = 0;
  Board_Context context{random, events, round_over, false};
  Player_Board board, opponent;
  const int32_t level = 1 + choices.Below(10);
  Start_Board(board, Make_Board_Setup(1, 1, level, false), true, events, random);
  int64_t removed_at_start = 0;
  int32_t previous_state = board.resolve_state;
  for (int32_t frame = 0; frame < 400 && !round_over; ++frame) {
    const int32_t action = choices.Below(100);
    if (action < 12) {
      Move_Cursor_Left(board);
    } else if (action < 24) {
      Move_Cursor_Right(board);
    } else if (action < 34) {
      Swap_Pair(board);
    } else if (action < 50) {
      Drop_Pair(board, context);
    }
    // Taken after the player's action, so a pair dropped above is already in both counts. Only
    // drops the board makes itself during the update remain to be added.
    const int32_t blocks_before = Block_Count(board);
    const int32_t scroll_before = board.scroll_offset;
    const int64_t drops_before = events.drops, removed_before = events.removed;

    // From 0 to 0.05 seconds, so frames with no time at all occur as well.
    const float dt = 0.05f * static_cast<float>(choices.Below(1001)) / 1000.0f;
    Update_Board(board, dt, opponent, context);
    ++totals.frames;

    // The scroll offset wrapping from its last value to 0 means that a full row has entered the
    // well. With 20 blocks, one automatic drop, a shift of 6 and 3 removed, 20 + 2 + 6 - 3 = 25
    // must be left.
    const bool shifted = scroll_before == board.cell_height - 1 && board.scroll_offset == 0;
    const int64_t expected = blocks_before + 2 * (events.drops - drops_before) +
                             (shifted ? board.columns : 0) - (events.removed - removed_before);
    if (!round_over) {
      ASSERT_EQ(Block_Count(board), expected) << "seed " << seed << " frame " << frame;
    }
    // Both counters at zero mark the start of a new count, so the baseline follows the total. If
    // it stood at 40 and the total is 47 when the board comes to rest, cleared_since_drop must be
    // 7.
    if (board.chain == 0 && board.cleared_since_drop == 0) removed_at_start = events.removed;
    const bool idle = board.resolve_state == Idle;
    ASSERT_EQ(Broken_Invariant(board, idle), "") << "seed " << seed << " frame " << frame;
    // The change to Idle marks the end of a resolution; staying idle doesn't count as another.
    if (idle && previous_state != Idle) {
      ++totals.resolutions;
      ASSERT_EQ(board.cleared_since_drop, events.removed - removed_at_start)
          << "seed " << seed << " frame " << frame;
    }
    previous_state = board.resolve_state;
  }
  totals.removed += events.removed;
}

TEST(Board_Properties, RandomGamesKeepTheInvariants) {
  Game_Result totals;
  for (uint32_t seed = 1; seed <= 2000; ++seed) {
    Play_Random_Game(seed, totals);
    // Stops at the first failing seed, so its message isn't buried under those of later games.
    if (HasFatalFailure()) return;
  }
  // The games must really exercise the rules.
  EXPECT_GT(totals.resolutions, 5000);
  EXPECT_GT(totals.removed, 5000);
  std::printf("%lld frames, %lld resolutions, %lld blocks removed\n", static_cast<long long>(totals.frames),
              static_cast<long long>(totals.resolutions), static_cast<long long>(totals.removed));
}

// Seeded two-player series of random play: garbage, clear-all and the round flow keep every
// board's invariants, and each series ends with a winner who has the wins it needs.
TEST(Match_Properties, RandomTwoPlayerSeriesKeepTheInvariants) {
  int64_t garbage_dropped = 0, series_finished = 0;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    // Differs from the seed given to the match, so the moves and the rules draw from different
    // sequences.
    Random_Source choices(seed * 40503u + 9u);
    Match_State match;
    Silent_Match_Shell shell;
    match.random.Seed(seed);
    const int32_t rounds_choice[4] = {1, 3, 5, 7};
    match.setup.rounds_to_play = rounds_choice[choices.Below(4)];
    Series_Reset(match);
    Start_Match(match, shell, 1 + choices.Below(4), 1, 1 + choices.Below(10), 1 + choices.Below(10));
    bool at_title = false;
    // An upper bound of 36000 frames, so a series that never ends cannot hang the test; it simply
    // isn't counted as finished.
    for (int32_t frame = 0; frame < 60 * 60 * 10 && !at_title; ++frame) {
      for (Player_Board& board : match.boards) {
        const int32_t action = choices.Below(100);
        // Once the round is over neither board may be moved, though the update below goes on so
        // that the result can play out.
        if (match.round_over) break;
        if (action < 10) {
          Move_Cursor_Left(board);
        } else if (action < 20) {
          Move_Cursor_Right(board);
        } else if (action < 25) {
          Swap_Pair(board);
        } else if (action < 45) {
          Board_Context context = match.Context(shell);
          Drop_Pair(board, context);
        }
      }
      const int32_t pending_before = match.boards[0].pending_garbage + match.boards[1].pending_garbage;
      const float dt = 0.04f * static_cast<float>(choices.Below(1001)) / 1000.0f;
      Update_Match(match, shell, dt);
      Advance_Match_Clocks(match, shell, dt);
      const int32_t pending_after = match.boards[0].pending_garbage + match.boards[1].pending_garbage;
      // The net fall over both boards in one frame, so garbage cancelled by an attack counts as
      // well as garbage that falls.
      if (pending_after < pending_before) garbage_dropped += pending_before - pending_after;
      for (const Player_Board& board : match.boards) {
        ASSERT_EQ(Broken_Invariant(board, board.resolve_state == Idle), "")
            << "seed " << seed << " frame " << frame;
        ASSERT_GE(board.pending_garbage, 0);
      }
      if (Can_Continue(match)) {
        const bool series_over = match.series_over;
        if (series_over) {
          // More than half of the rounds: 4 of 7, and 1 of 1.
          const int32_t needed = match.setup.rounds_to_play / 2 + 1;
          const int32_t wins_one = match.boards[0].rounds_won, wins_two = match.boards[1].rounds_won;
          // A series may end without a winner only when all its rounds have been played. Otherwise
          // the winner has exactly the wins needed, since the series stops at once.
          ASSERT_TRUE(match.series_winner == 0 ? match.round_number == match.setup.rounds_to_play
                                               : match.Player(match.series_winner).rounds_won == needed)
              << "seed " << seed;
          ASSERT_LE(std::max(wins_one, wins_two), needed);
          ++series_finished;
          at_title = true;
        }
        // Called after a finished series too, so the way back to the title is exercised before the
        // loop ends.
        Continue_Match(match, shell);
      }
    }
  }
  // Below the 200 series started, which leaves room for some that run out of frames.
  EXPECT_GT(series_finished, 150);
  EXPECT_GT(garbage_dropped, 0);
}

}  // namespace
}  // namespace Tumbleweave
