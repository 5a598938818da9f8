// One hour of two-player play at 60 frames per second: 216,000 match frames, 432,000 Update_Board
// calls. "busy" boards drop a random pair whenever they may, so chains, gravity and garbage run all
// the time; "quiet" boards only rise, the peer that shows the cost of the idle frame.
#include <benchmark/benchmark.h>

#include "game/rules/Match.h"

namespace Tumbleweave {
namespace {

constexpr int32_t frames_per_hour = 60 * 60 * 60;
constexpr float frame_time = 1.0f / 60.0f;

struct Play_Counts {
  int64_t drops = 0, removed = 0, rounds = 0;
};

// The callbacks write through `counts`, so it must be set before the shell is handed to a match.
class Counting_Shell final : public Match_Shell {
 public:
  Play_Counts* counts = nullptr;
  void Play_Game_Sound(int32_t event) override { counts->drops += event == Sound_Drop; }
  void Explosion_Particles(const Player_Board&, int32_t, int32_t, int32_t) override { ++counts->removed; }
  void Enter_Match() override { ++counts->rounds; }
};

void Random_Drop(Match_State& match, Counting_Shell& shell, Player_Board& board, Random_Source& choices) {
  // A board that may not drop returns before any number is drawn, so `choices` moves on only when
  // a pair is dropped.
  if (!board.can_drop || board.resolve_state != Idle) return;
  board.cursor_column = choices.Below(board.columns - 1);
  if (choices.Below(2)) Swap_Pair(board);
  Board_Context context = match.Context(shell);
  Drop_Pair(board, context);
}

Play_Counts Play_One_Hour(bool busy) {
  Match_State match;
  Counting_Shell shell;
  Play_Counts counts;
  shell.counts = &counts;
  // Kept apart from match.random, so choosing drops takes no numbers from the match's own
  // sequence. Both seeds are fixed, so every iteration starts alike.
  Random_Source choices(4242);
  match.random.Seed(99);
  match.setup.rounds_to_play = 7;
  Series_Reset(match);
  Start_Match(match, shell, 1, 1, 8, 8);
  for (int32_t frame = 0; frame < frames_per_hour; ++frame) {
    if (match.round_over) {
      // While a round is over no pair is dropped, but the updates below still run each frame until
      // Can_Continue allows the next round.
      if (Can_Continue(match)) {
        // The flag is read before it is cleared: only a finished series is reset, otherwise the
        // next round continues the same one.
        if (match.series_over) Series_Reset(match);
        match.series_over = 0;
        Continue_Match(match, shell);
      }
    } else if (busy) {
      Random_Drop(match, shell, match.Player(1), choices);
      Random_Drop(match, shell, match.Player(2), choices);
    }
    Update_Match(match, shell, frame_time);
    Advance_Match_Clocks(match, shell, frame_time);
  }
  return counts;
}

void Hour_Of_Two_Player_Play(benchmark::State& state) {
  const bool busy = state.range(0) != 0;
  Play_Counts counts;
  for (auto _ : state) {
    // Overwritten, not summed, so the drop, block and round counters describe one hour however
    // many iterations run.
    counts = Play_One_Hour(busy);
    benchmark::DoNotOptimize(counts);
  }
  state.counters["update_board_calls"] = 2.0 * frames_per_hour;
  state.counters["drops"] = static_cast<double>(counts.drops);
  state.counters["blocks_removed"] = static_cast<double>(counts.removed);
  state.counters["rounds"] = static_cast<double>(counts.rounds);
  // kIsRate divides by the measured time, so the calls of all iterations go in: 432,000 times 3 is
  // 1,296,000.
  state.counters["calls_per_second"] = benchmark::Counter(
      2.0 * frames_per_hour * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(busy ? "busy boards" : "quiet boards (peer)");
}

BENCHMARK(Hour_Of_Two_Player_Play)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace Tumbleweave

BENCHMARK_MAIN();
