// A board's rippling background: a column of 400 coloured lines that blend toward one of five
// palettes along a two-phase sine wave after chains and at round ends, then fade back.
#pragma once

#include <array>
#include <cstdint>

namespace Tumbleweave {

constexpr int background_line_count = 400;
constexpr int palette_count = 5;
constexpr double half_turn = 3.1415;  // the wave phases run from 0 to here

struct Background_Line {
  float red = 0, green = 0, blue = 0;
  float base_red = 0, base_green = 0, base_blue = 0;
  float wave = 0;
};

struct Palette_Entry {
  int32_t red = 0, green = 0, blue = 0;
};
using Palette = std::array<Palette_Entry, 256>;

// The values a trigger copies into the effect.
struct Background_Trigger {
  bool active;
  float blend, hold;
  int32_t palette;
  float fade_speed;
  double line_step_1, speed_1, line_step_2, speed_2;
};

// The triggers of the match: its start, the four chain variants and the two round-won ones.
extern const Background_Trigger match_start_trigger;
extern const std::array<Background_Trigger, 4> chain_triggers;
extern const Background_Trigger round_won_trigger;
extern const Background_Trigger series_won_trigger;

// The five palettes, built the same way every time.
const std::array<Palette, palette_count>& Background_Palettes();

struct Background_Effect {
  std::array<Background_Line, background_line_count> lines{};
  bool active = false;
  float blend = 0, hold = 2.0f;
  int32_t palette = 0;
  float fade_speed = 0;
  double phase_1 = 0, phase_2 = 0;
  double line_step_1 = 0, line_step_2 = 0, speed_1 = 0, speed_2 = 0;

  // Back to rest for `stage` (1..4): base colours, phases 0, inactive, blend 0, hold 2 s.
  void Reset(int32_t stage);
  void Trigger(const Background_Trigger& trigger);
  // The wave, the phases, the hold and the fade for one frame, then the line colours.
  void Update(float dt);
  // The 5-6-5 colour of line `line`.
  uint16_t Colour_565(int line) const;
  // One rectangle of height 1 per line, `line_count` lines from `top`.
  void Draw(int x, int top, int width, int line_count) const;

 private:
  void Update_Colours();
};

}  // namespace Tumbleweave
