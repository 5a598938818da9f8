// The character beside each well: idle loops with an occasional variation, a win and a loss, and
// porto's breathing after a loss. Frame numbers are pictures of the character's sprite file.
#pragma once

#include <array>
#include <cstdint>

#include "game/rules/Random_Source.h"

namespace Tumbleweave {

enum Character : int32_t { No_Character = 0, Porto = 1, Pisa = 2, Como = 3, Lola = 4 };
enum Animation_State : int32_t {
  Animation_Idle = 0,
  Animation_Idle_Variation = 1,
  Animation_Win = 2,
  Animation_Lose = 3,
  Animation_After_Losing = 4,  // porto only
};

// Porto's frames after a loss, by the whole part of the animation frame.
extern const std::array<int32_t, 41> porto_after_loss_frames;

struct Character_Animation {
  int32_t character = No_Character;
  int32_t state = Animation_Idle;
  float frame = 0, speed = 0, shown_frame = 0;
  int32_t loop_count = 0, loops_wanted = 0;

  // Stores the state, starts its frame and speed; the idle also draws how often it loops.
  // A state the character does not have is ignored.
  void Set_State(int32_t new_state, Random_Source& random);
  void Update(float dt, Random_Source& random);
};

}  // namespace Tumbleweave
