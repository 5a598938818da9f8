#include "game/draw/Character_Animation.h"

#include <cmath>

namespace Tumbleweave {

namespace {

struct State_Start {
  bool exists;
  float frame, speed;
};

// Start frame and speed by character (1..4) and state (0..4).
constexpr State_Start starts[5][5] = {
    {},
    {{true, 0, 15}, {true, 12, 12}, {true, 22, 14}, {true, 37, 12}, {true, 0, 12}},  // porto
    {{true, 0, 14}, {false, 0, 0}, {true, 11, 16}, {true, 24, 14}, {false, 0, 0}},   // pisa
    {{true, 0, 13}, {true, 12, 12}, {true, 23, 15}, {true, 37, 14}, {false, 0, 0}},  // como
    {{true, 0, 14}, {true, 16, 10}, {true, 24, 16}, {true, 36, 14}, {false, 0, 0}},  // lola
};
// Idle loops before the variation: base plus 0..3 at random (pisa never varies).
constexpr int32_t idle_loop_base[5] = {0, 3, 0, 2, 3};
// Last frame of the idle and of the variation.
constexpr int32_t idle_last[5] = {0, 11, 9, 11, 15};
constexpr int32_t variation_last[5] = {0, 21, 0, 22, 23};
// Win: last frame, and the frame a repeating win returns to (porto goes back to the idle).
constexpr int32_t win_last[5] = {0, 36, 20, 35, 34};
constexpr int32_t win_repeat[5] = {0, 0, 12, 24, 29};
// Lose: last frame (porto then breathes, the others hold it).
constexpr int32_t lose_last[5] = {0, 48, 37, 50, 51};
constexpr int32_t after_loss_last = 40;

bool Valid(int32_t character) {
  return character >= Porto && character <= Lola;
}

std::array<int32_t, 41> Build_After_Loss() {
  std::array<int32_t, 41> frames{};
  int i = 0;
  for (int k = 0; k < 24; ++k) frames[i++] = 48;
  frames[i++] = 47;
  for (int k = 0; k < 15; ++k) frames[i++] = 46;
  frames[i++] = 47;
  return frames;
}

}  // namespace

const std::array<int32_t, 41> porto_after_loss_frames = Build_After_Loss();

void Character_Animation::Set_State(int32_t new_state, Random_Source& random) {
  if (!Valid(character) || new_state < Animation_Idle || new_state > Animation_After_Losing) return;
  const State_Start& start = starts[character][new_state];
  if (!start.exists) return;
  state = new_state;
  frame = start.frame;
  speed = start.speed;
  if (new_state == Animation_Idle) {
    loop_count = 0;
    loops_wanted = idle_loop_base[character] + random.Below(4);
  }
  shown_frame = frame;
}

void Character_Animation::Update(float dt, Random_Source& random) {
  if (!Valid(character)) return;
  frame += dt * speed;
  const int32_t f = static_cast<int32_t>(frame);
  switch (state) {
    case Animation_Idle:
      if (f > idle_last[character]) {
        frame = 0;
        if (character != Pisa && ++loop_count >= loops_wanted) Set_State(Animation_Idle_Variation, random);
      }
      break;
    case Animation_Idle_Variation:
      if (f > variation_last[character]) Set_State(Animation_Idle, random);
      break;
    case Animation_Win:
      if (f > win_last[character]) {
        if (character == Porto)
          Set_State(Animation_Idle, random);
        else
          frame = static_cast<float>(win_repeat[character]);
      }
      break;
    case Animation_Lose:
      if (f > lose_last[character]) {
        if (character == Porto)
          Set_State(Animation_After_Losing, random);
        else
          frame = static_cast<float>(lose_last[character]);
      }
      break;
    case Animation_After_Losing:
      if (f > after_loss_last) frame = 0;
      break;
  }
  shown_frame = frame;
  if (character == Porto && state == Animation_After_Losing)
    shown_frame = static_cast<float>(
        porto_after_loss_frames[static_cast<size_t>(frame) % porto_after_loss_frames.size()]);
}

}  // namespace Tumbleweave
