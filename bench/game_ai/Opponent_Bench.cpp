// The computer opponent's cost per frame at each strength, beside the peer of the rules' own
// frame (both boards' updates). The views of one whole round between two opponents of the strength
// are recorded first; each iteration then shows them all to a fresh opponent. Counters: the mean
// and the largest cost of one frame, in microseconds. The opponent does the same work on a frame in
// every iteration, so the largest cost is taken over each frame's fastest iteration: a frame on
// which the system happened to take the processor away does not count as the opponent's
// (max_any_us shows the slowest frame of any iteration as it was measured).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "game/ai/Computer_Opponent.h"
#include "game/pad/Control_Pad.h"
#include "game/pad/Match_Controls.h"
#include "game/rules/Match.h"

namespace Tumbleweave {
namespace {

constexpr float frame_time = 1.0f / 60.0f;
constexpr long frame_limit = 60L * 60 * 5;

struct Recorded_Round {
  std::vector<Board_View> views;  // player two's, frame by frame
  double rules_seconds = 0;       // time spent in the rules' frames
};

void Feed(Control_Pad& pad, uint16_t mask) {
  for (int32_t button = 0; button < pad_button_count; ++button)
    Pad_Update(pad, button, (mask >> button) & 1, frame_time);
}

Recorded_Round Record_Round(int32_t strength) {
  Match_State match;
  Silent_Match_Shell shell;
  match.random.Seed(77);
  match.setup.rounds_to_play = 1;
  Series_Reset(match);
  Start_Match(match, shell, 1, 1, 8, 8);
  Computer_Opponent one(strength, 1), two(strength, 2);
  Control_Pad pad_one, pad_two;
  Recorded_Round round;
  for (long frame = 0; frame < frame_limit && !match.round_over; ++frame) {
    const Board_View view_two = See_Board(match.Player(2), match.Player(1), true);
    round.views.push_back(view_two);
    Feed(pad_one, one.Buttons(See_Board(match.Player(1), match.Player(2), true), frame_time));
    Feed(pad_two, two.Buttons(view_two, frame_time));
    const auto begin = std::chrono::steady_clock::now();
    Match_Controls(match, shell, pad_one, pad_two, false);
    Update_Match(match, shell, frame_time);
    Advance_Match_Clocks(match, shell, frame_time);
    round.rules_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }
  return round;
}

void Opponent_Frame(benchmark::State& state) {
  const int32_t strength = static_cast<int32_t>(state.range(0));
  const Recorded_Round round = Record_Round(strength);
  double total = 0, slowest = 0;
  long frames = 0;
  std::vector<double> fastest(round.views.size(), 1.0e9);
  for (auto _ : state) {
    Computer_Opponent opponent(strength, 2);
    double elapsed = 0;
    for (size_t i = 0; i < round.views.size(); ++i) {
      const auto begin = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(opponent.Buttons(round.views[i], frame_time));
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      elapsed += seconds;
      fastest[i] = std::min(fastest[i], seconds);
      slowest = std::max(slowest, seconds);
    }
    state.SetIterationTime(elapsed);
    total += elapsed;
    frames += static_cast<long>(round.views.size());
  }
  state.counters["frames"] = static_cast<double>(round.views.size());
  state.counters["mean_us"] = 1e6 * total / static_cast<double>(frames);
  state.counters["max_us"] = 1e6 * *std::max_element(fastest.begin(), fastest.end());
  state.counters["max_any_us"] = 1e6 * slowest;  // the slowest frame of any iteration, interruptions included
  state.counters["rules_frame_us"] = 1e6 * round.rules_seconds / static_cast<double>(round.views.size());
  state.SetLabel("strength " + std::to_string(strength) + " (peer: rules_frame_us, both boards' update)");
}

BENCHMARK(Opponent_Frame)->DenseRange(1, 10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace Tumbleweave
BENCHMARK_MAIN();
