// A match run without a window, frame by frame with a fixed step and pad buttons given per frame,
// in the frame loop's order: pads, the match's controls, the update and the clocks, then drawing.
// Tests, benchmarks and demos use it; with the same seed and the same buttons it repeats exactly.
// Also a simple computer player that makes button presses from what it sees.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/draw/Direct_Start.h"
#include "game/draw/Match_Pictures.h"
#include "game/draw/Match_Presentation.h"
#include "game/replay/Replay_File.h"
#include "game/shell/Control_Pad.h"

namespace Tumbleweave {

// The buttons held in one frame, bit i for button i of each pad (the replay file's masks).
struct Pad_Masks {
  uint16_t one = 0, two = 0;
};

class Scripted_Match {
 public:
  // `sprite_tables`: the match loads and releases its pictures in the game's sprite tables, which
  // must exist; otherwise it draws with the pictures handed to Draw.
  Scripted_Match(uint32_t seed, const Direct_Start& start, float step, bool sprite_tables);
  ~Scripted_Match();
  Scripted_Match(const Scripted_Match&) = delete;
  Scripted_Match& operator=(const Scripted_Match&) = delete;

  void Step(Pad_Masks masks);
  // Records the frame (with the sprite tables' pictures when it uses them) into Drawing().target.
  void Record(const Match_Pictures* pictures = nullptr) const;
  // Records and draws the frame into a 640 x 480 5-6-5 buffer.
  void Render(std::vector<uint16_t>& pixels, const Match_Pictures* pictures = nullptr) const;

  long Frames() const { return frames_; }
  Match_State match;
  Match_Presentation presentation{match};

 private:
  struct Shell;
  Shell* shell_;
  Control_Pad pad_one_, pad_two_;
  float step_;
  bool sprite_tables_;
  long frames_ = 0;
};

// A computer player: picks the Supply pair that fits its well best, walks the cursor there a
// press at a time and drops. Once the round is over, player one presses its action button when
// the match can continue; `careless` players always drop at the left wall.
class Computer_Player {
 public:
  explicit Computer_Player(bool careless = false) : careless_(careless) {}
  uint16_t Buttons(const Match_State& match, int32_t player);

 private:
  int32_t Choose_Column(const Player_Board& board) const;
  bool careless_;
  int32_t target_ = -1;
  int32_t wait_ = 0;
};

// The buttons of a replay's frames (the plain kind's, from the program's start), for Step.
std::vector<Pad_Masks> Replay_Masks(const Replay& replay);

// 8-bit red, green, blue triples of a 5-6-5 picture, each channel scaled to 0..255 as the game's
// screenshots are.
std::vector<uint8_t> Rgb_Of_565(const std::vector<uint16_t>& pixels);

}  // namespace Tumbleweave
