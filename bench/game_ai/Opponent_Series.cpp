// opponent_series: the computer opponent's strength table. Seeded single rounds of two computer
// players, 100 a pair by default, sides swapped every other round: each strength against the next
// weaker one and against match_demo's simple player, at one game level for both boards.
//
//   opponent_series [--rounds N] [--level L] [--threads N] [--passive]
//
// --passive plays strengths 1, 5 and 10 against a player who never presses a button instead.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "game/ai/Computer_Opponent.h"
#include "game/draw/Scripted_Match.h"

namespace {

using namespace Tumbleweave;

float frame_time = 1.0f / 60.0f;
constexpr float game_seconds_limit = 600.0f;  // a round still open after ten minutes is a draw
constexpr int32_t simple_player = 0;          // the strength number that stands for the simple player
constexpr int32_t passive_player = -1;        // and the one for a player who never presses

// Which side won one round: 1 or 2, 0 for a draw.
int32_t Play_Round(int32_t strength_one, int32_t strength_two, int32_t level, uint32_t seed) {
  Direct_Start start;
  start.requested = true;
  start.setup.two_players = 1;
  start.setup.level_player_one = start.setup.level_player_two = level;
  start.setup.rounds_to_play = 1;
  Scripted_Match game(seed, start, frame_time, false);
  Computer_Opponent one(std::max(1, strength_one), seed * 2 + 1),
      two(std::max(1, strength_two), seed * 2 + 2);
  Computer_Player simple_one, simple_two;
  auto buttons = [&](int32_t player, int32_t strength, Computer_Opponent& opponent, Computer_Player& simple) {
    if (strength == simple_player) return simple.Buttons(game.match, player);
    if (strength == passive_player) return uint16_t{0};
    const Board_View view =
        See_Board(game.match.Player(player), game.match.Player(3 - player), !game.match.round_over);
    return opponent.Buttons(view, frame_time);
  };
  for (long frame = 0; frame * frame_time < game_seconds_limit && !game.match.round_over; ++frame)
    game.Step({buttons(1, strength_one, one, simple_one), buttons(2, strength_two, two, simple_two)});
  if (!game.match.round_over) return 0;
  return game.match.Player(1).alive ? 1 : 2;
}

struct Tally {
  std::atomic<int> wins{0}, losses{0}, draws{0};
};

// `strong` against `weak` over `rounds` seeds; the strong side plays player one in even rounds.
void Play_Pair(int32_t strong, int32_t weak, int32_t level, int32_t rounds, int32_t threads, Tally& tally) {
  std::atomic<int> next{0};
  auto worker = [&] {
    for (int round; (round = next++) < rounds;) {
      const bool strong_first = round % 2 == 0;
      const uint32_t seed = 1000u + static_cast<uint32_t>(round);
      const int32_t winner =
          strong_first ? Play_Round(strong, weak, level, seed) : Play_Round(weak, strong, level, seed);
      if (winner == 0)
        ++tally.draws;
      else if ((winner == 1) == strong_first)
        ++tally.wins;
      else
        ++tally.losses;
    }
  };
  std::vector<std::thread> pool;
  for (int32_t t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::thread& thread : pool) thread.join();
}

bool Read_Number(const char* text, int32_t& value) {
  const char* end = text + std::strlen(text);
  auto result = std::from_chars(text, end, value);
  return result.ec == std::errc() && result.ptr == end && value > 0;
}

}  // namespace

int main(int argc, char** argv) {
  int32_t rounds = 100, level = 5, threads = 6;
  bool passive = std::getenv("SERIES_IDLE") != nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--passive") == 0) {
      passive = true;
      continue;
    }
    int32_t* target = std::strcmp(argv[i], "--rounds") == 0    ? &rounds
                      : std::strcmp(argv[i], "--level") == 0   ? &level
                      : std::strcmp(argv[i], "--threads") == 0 ? &threads
                                                               : nullptr;
    if (target == nullptr || i + 1 >= argc || !Read_Number(argv[++i], *target) ||
        (target == &level && level > 10)) {
      std::fprintf(stderr, "usage: opponent_series [--rounds N] [--level 1-10] [--threads N] [--passive]\n");
      return 2;
    }
  }
  std::printf("%d rounds a pair at game level %d (wins-losses-draws of the first named)\n", rounds, level);
  if (const char* step = std::getenv("SERIES_STEP")) frame_time = std::strtof(step, nullptr);
  if (passive) {
    for (int32_t strength : {1, 5, 10}) {
      Tally idle;
      Play_Pair(strength, passive_player, level, rounds, threads, idle);
      std::printf("%d vs passive: %d-%d-%d\n", strength, idle.wins.load(), idle.losses.load(),
                  idle.draws.load());
    }
    return 0;
  }
  std::printf("%-10s %-22s %-22s\n", "strength", "vs next weaker", "vs simple player");
  for (int32_t strength = 1; strength <= 10; ++strength) {
    Tally weaker, simple;
    if (strength > 1) Play_Pair(strength, strength - 1, level, rounds, threads, weaker);
    Play_Pair(strength, simple_player, level, rounds, threads, simple);
    char first[32] = "-", second[32];
    if (strength > 1)
      std::snprintf(first, sizeof first, "%d-%d-%d", weaker.wins.load(), weaker.losses.load(),
                    weaker.draws.load());
    std::snprintf(second, sizeof second, "%d-%d-%d", simple.wins.load(), simple.losses.load(),
                  simple.draws.load());
    std::printf("%-10d %-22s %-22s\n", strength, first, second);
    std::fflush(stdout);
  }
  return 0;
}
