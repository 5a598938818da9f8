// Replay files: the game's one reader and writer of them, and the checks that a replay still plays
// back as it was recorded.
//
// Two kinds of file are read:
// - a recorded match, written by the game when a match ends: the match as it stood at its start
//   (set-up, random sources, carried scores, both pads), then every frame's pad buttons and frame
//   time, a digest of the final state, a fingerprint of the rules that recorded it and a check sum
//   of the whole text. Numbers are decimal, masks hexadecimal, floats their IEEE bits in hexadecimal,
//   so that a replay plays back bit for bit;
// - the plain kind the tests and demos write: one line a frame with two hexadecimal button masks
//   (bit i: button i of pad 1, then of pad 2, held down), from the program's start; blank lines
//   and text from '#' are skipped.
// Any other line is an error naming the line; nothing is skipped or guessed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "game/rules/Match.h"
#include "game/shell/Control_Pad.h"

namespace Tumbleweave {

struct Replay_Frame {
  uint16_t pad_one = 0, pad_two = 0;  // buttons held, bit i for button i
  float step = 0.0f;                  // the frame's time in seconds (recorded matches only)
  bool pause_key = false;             // the pause key toggled the pause before the pads were read
};

// The match as it stood when a recorded match started.
struct Replay_Start {
  Match_Setup setup;
  int32_t mode = 0, stage = 1, level_one = 1, level_two = 1;  // Start_Match's arguments
  bool first_frame_input = false;  // the first frame's pads are read (else they were read before the start)
  float first_pad_step = 0.0f;     // the step the first frame's pads are updated with
  uint32_t random_state = 1, presentation_random_state = 1;
  float background_clock = 0.0f;
  int32_t round_number = 1, highest_level = 0;
  uint8_t reset_score_at_start = 1;
  std::array<int32_t, 2> score{}, rounds_won{}, garbage_colour_index{};
  std::array<Control_Pad, 2> pads{};
};

struct Replay {
  bool recorded_match = false;  // false: the plain kind, buttons from the program's start
  Replay_Start start;
  std::vector<Replay_Frame> frames;
  uint64_t rules_fingerprint = 0, final_digest = 0;
};

struct Replay_Error {
  std::string message;
};

std::variant<Replay, Replay_Error> Read_Replay(const std::string& text);
// The text of a recorded match (`replay.recorded_match` must be set), with its check sum.
std::string Write_Replay(const Replay& replay);
// The plain kind's text of `frames`' masks.
std::string Write_Plain_Replay(const std::vector<Replay_Frame>& frames);

// A digest of the rules' state of a match: wells, Supplies, scores, rounds and the random source.
uint64_t Match_Digest(const Match_State& match);
// A fingerprint of this build's rules: the digest of a fixed computer-played match.
uint64_t Rules_Fingerprint();

// Sets the carried values of `start` on `match` and starts the match as it was started then.
void Start_Replayed_Match(Match_State& match, Match_Shell& shell, const Replay_Start& start);

// Plays one frame as the game's frame loop does: the pause key, the pads, the match's controls
// (unless `controls` is false), the update and the clocks.
void Play_Replay_Frame(Match_State& match, Match_Shell& shell, std::array<Control_Pad, 2>& pads,
                       const Replay_Frame& frame, float pad_step, bool controls);

// Whether a recorded match plays back here as it was recorded: answers an empty text, or what is
// wrong in words for the person who asked to see it.
std::string Check_Replay(const Replay& replay);

}  // namespace Tumbleweave
