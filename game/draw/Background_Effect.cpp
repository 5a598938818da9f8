/*
 * Colours a column of one-pixel-high lines that ripples after a trigger and then fades back to a
 * fixed gradient. Reset lays down the gradient, Trigger copies in strength, hold time, palette and
 * wave speeds, and Update advances the wave and recomputes the line colours once per frame. Two
 * sine waves summed per line pick a palette entry, and blend mixes that entry with the line's base
 * colour. Draw only reads the colours left by the last Reset or Update, so Trigger alone changes
 * nothing on screen.
 */
#include "game/draw/Background_Effect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/draw/Draw_Target.h"
#include "game/outside/Pixel_Colour.h"

namespace Tumbleweave {

// Half strength: after 1.2 s of hold, blend falls from 0.5 at 0.5 a second, so the fade lasts 1 s.
const Background_Trigger match_start_trigger{true, 0.5f, 1.2f, 2, 0.5f, 0.011, -1.2, 0.013, 1.3};
const std::array<Background_Trigger, 4> chain_triggers{{
    {true, 1.0f, 1.2f, 0, 2.5f, 0.021, -4.8, 0.031, 4.6},
    {true, 1.0f, 1.2f, 1, 2.5f, 0.021, -4.8, 0.018, 4.2},
    {true, 1.0f, 1.2f, 2, 2.5f, 0.021, -4.8, 0.048, 1.2},
    {true, 1.0f, 1.2f, 3, 2.5f, 0.051, -6.8, 0.015, 1.5},
}};
const Background_Trigger series_won_trigger{true, 1.0f, 5.0f, 4, 0.5f, 0.02, -10.0, 0.013, 8.2};
const Background_Trigger round_won_trigger{true, 1.0f, 1.5f, 4, 0.5f, 0.03, -4.0, 0.013, 3.2};

namespace {

// A palette channel: a start value and its change per entry, which switches to a new rate from
// the entry after each listed number on.
struct Rate_Change {
  int after;
  float rate;
};
struct Channel {
  float rate;
  std::vector<Rate_Change> changes;
};

std::array<int32_t, 256> Build_Channel(const Channel& channel) {
  std::array<int32_t, 256> values{};
  float value = 255.0f;
  for (int entry = 0; entry < 256; ++entry) {
    values[entry] = static_cast<int32_t>(value);
    float rate = channel.rate;
    // The last matching change wins, so changes must be listed in ascending order. With rate -2
    // and the change {60, -1.5}, entry 60 is 135, entry 61 is still 133, and entry 62 is 131.5,
    // stored as 131.
    for (const Rate_Change& change : channel.changes)
      if (entry > change.after) rate = change.rate;
    value = std::clamp(value + rate, 0.0f, 255.0f);
  }
  return values;
}

Palette Build_Palette(const Channel& red, const Channel& green, const Channel& blue) {
  const auto r = Build_Channel(red), g = Build_Channel(green), b = Build_Channel(blue);
  Palette palette;
  for (int entry = 0; entry < 256; ++entry) palette[entry] = {r[entry], g[entry], b[entry]};
  return palette;
}

std::array<Palette, palette_count> Build_Palettes() {
  const Channel p1_red{-2.0f, {{60, -1.5f}}};
  const Channel p1_green{0.0f, {{80, -1.2f}, {120, -1.8f}}};
  const Channel p1_blue{-2.0f, {{50, -1.0f}, {70, 0.6f}, {120, -1.8f}}};
  const Channel falling_two{-2.0f, {}};
  return {
      Build_Palette({-1.5f, {}}, {-3.0f, {}}, {-5.0f, {}}),
      Build_Palette(p1_red, p1_green, p1_blue),
      Build_Palette(p1_red, p1_blue, p1_green),
      Build_Palette({0.0f, {{90, -1.4f}}}, p1_green, falling_two),
      Build_Palette({0.0f, {{140, -0.7f}}}, p1_green, {-2.0f, {{120, -2.5f}}}),
  };
}

// Keeps a wave phase within 0..half_turn after a step in the direction of `speed`.
double Wrap_Phase(double phase, double speed) {
  // Only one correction is made, so a step must stay shorter than half_turn: at speed -10, dt must
  // be below about 0.31 s. The sine is near 0 at both ends of the range, so wrapping causes no
  // visible jump.
  if (speed < 0) {
    if (phase < 0) phase += half_turn;
  } else if (phase >= half_turn) {
    phase -= half_turn;
  }
  return phase;
}

}  // namespace

const std::array<Palette, palette_count>& Background_Palettes() {
  static const std::array<Palette, palette_count> palettes = Build_Palettes();
  return palettes;
}

void Background_Effect::Reset(int32_t stage) {
  phase_1 = phase_2 = 0;
  active = false;
  blend = 0;
  hold = 2.0f;
  float red = stage == 1 ? 20.0f : 70.0f, green = stage == 1 ? 90.0f : 0.0f,
        blue = stage == 1 ? 165.0f : 130.0f;
  for (Background_Line& line : lines) {
    line.base_red = line.red = red;
    line.base_green = line.green = green;
    line.base_blue = line.blue = blue;
    line.wave = 0;
    red = std::max(0.0f, red - 0.9f);
    green = std::max(0.0f, green - 1.0f);
    blue = std::max(0.0f, blue - 1.0f);
  }
}

// The phases are kept, so a new trigger carries the wave on from where it stood.
void Background_Effect::Trigger(const Background_Trigger& trigger) {
  active = trigger.active;
  blend = trigger.blend;
  hold = trigger.hold;
  // Update_Colours uses this as an unchecked index, so it is limited here.
  palette = std::clamp(trigger.palette, 0, palette_count - 1);
  fade_speed = trigger.fade_speed;
  line_step_1 = trigger.line_step_1;
  speed_1 = trigger.speed_1;
  line_step_2 = trigger.line_step_2;
  speed_2 = trigger.speed_2;
}

void Background_Effect::Update(float dt) {
  if (active) {
    double p1 = phase_1, p2 = phase_2;
    for (Background_Line& line : lines) {
      line.wave = static_cast<float>(0.49 * std::sin(p2) + 0.49 * std::sin(p1));
      p1 += line_step_1;
      p2 += line_step_2;
      if (p1 >= half_turn) p1 -= half_turn;
      if (p2 >= half_turn) p2 -= half_turn;
    }
    phase_1 = Wrap_Phase(phase_1 + dt * speed_1, speed_1);
    phase_2 = Wrap_Phase(phase_2 + dt * speed_2, speed_2);
    // The frame that uses up the hold does not fade yet; blend starts to fall on the next one.
    if (hold > 0) {
      hold = std::max(0.0f, hold - dt);
    } else {
      blend -= dt * fade_speed;
      if (blend < 0) {
        blend = 0;
        active = false;
      }
    }
  }
  Update_Colours();
}

void Background_Effect::Update_Colours() {
  const Palette& colours = Background_Palettes()[palette];
  for (Background_Line& line : lines) {
    if (!active) {
      line.red = line.base_red;
      line.green = line.base_green;
      line.blue = line.base_blue;
      continue;
    }
    // The wave peaks at 0.98, so the highest entry reached is 249. Entry 0, where the wave is 0,
    // is white in all five palettes.
    const int entry = std::clamp(static_cast<int>(255.0f * line.wave), 0, 255);
    const Palette_Entry& target = colours[entry];
    line.red = target.red * blend + line.base_red * (1 - blend);
    line.green = target.green * blend + line.base_green * (1 - blend);
    line.blue = target.blue * blend + line.base_blue * (1 - blend);
  }
}

uint16_t Background_Effect::Colour_565(int line) const {
  const Background_Line& l = lines[line];
  const int red = std::clamp(static_cast<int>(l.red), 0, 255);
  const int green = std::clamp(static_cast<int>(l.green), 0, 255);
  const int blue = std::clamp(static_cast<int>(l.blue), 0, 255);
  return Velvetcrane::PXL::Pack_565(red, green, blue);
}

void Background_Effect::Draw(int x, int top, int width, int line_count) const {
  line_count = std::min(line_count, background_line_count);
  for (int line = 0; line < line_count; ++line) Record_Rectangle(x, top + line, width, 1, Colour_565(line));
}

}  // namespace Tumbleweave
