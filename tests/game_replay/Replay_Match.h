// A recorded match made headless for the replay tests: computer players on both pads, frame times
// that vary as a real clock's do, and the pause key now and then; recorded as the game records.
#pragma once

#include <array>

#include "game/ai/Computer_Opponent.h"
#include "game/replay/Replay_File.h"

namespace Tumbleweave {

struct Replay_Shell_For_Tests final : Match_Shell {
  std::array<Control_Pad, 2>* pads = nullptr;
  void Clear_Pads() override {
    Pad_Clear((*pads)[0]);
    Pad_Clear((*pads)[1]);
  }
};

// A two-player series (or a one-player level with `mode` 0) played until it is decided and a
// second more, or until `frame_limit`. `match` is left as the last frame left it.
inline Replay Record_Test_Match(Match_State& match, uint32_t seed, int32_t mode, long frame_limit = 40000) {
  Replay replay;
  replay.recorded_match = true;
  replay.rules_fingerprint = Rules_Fingerprint();
  Replay_Start& start = replay.start;
  start.setup.two_players = mode;
  start.setup.level_player_one = 7;
  start.setup.level_player_two = 8;
  start.setup.rounds_to_play = 3;
  start.mode = mode;
  start.stage = 2;
  start.level_one = 7;
  start.level_two = 8;
  start.first_frame_input = true;
  start.first_pad_step = 0.016f;
  start.random_state = seed;
  start.garbage_colour_index = {3, 5};
  start.pads[0].buttons[Pad_Right].down = 1;  // a button held across the start
  start.pads[0].buttons[Pad_Right].hold_time = 0.1f;

  std::array<Control_Pad, 2> pads = start.pads;
  Replay_Shell_For_Tests shell;
  shell.pads = &pads;
  Start_Replayed_Match(match, shell, start);
  Computer_Opponent one(9, seed + 1), two(6, seed + 2);
  Random_Source clock(seed);
  float pad_step = start.first_pad_step;
  float decided_for = 0.0f;
  for (long frame = 0; frame < frame_limit && decided_for < 1.0f; ++frame) {
    Replay_Frame entry;
    entry.step = 0.004f + static_cast<float>(clock.Below(1000)) * 0.00003f;
    entry.pause_key = frame % 997 == 500 || frame % 997 == 530;
    const bool playing = !match.round_over && !match.paused;
    entry.pad_one = one.Buttons(See_Board(match.Player(1), playing), pad_step);
    if (mode == 1) entry.pad_two = two.Buttons(See_Board(match.Player(2), playing), pad_step);
    if (match.round_over && Can_Continue(match) && !match.series_over) entry.pad_one = 1u << Pad_Action;
    Play_Replay_Frame(match, shell, pads, entry, pad_step, true);
    pad_step = entry.step;
    replay.frames.push_back(entry);
    const bool decided = mode == 0 ? match.round_over != 0 : match.series_over != 0;
    if (decided) decided_for += entry.step;
  }
  replay.final_digest = Match_Digest(match);
  return replay;
}

}  // namespace Tumbleweave
