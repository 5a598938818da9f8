// The pictures a match frame draws, as plain pointers (a missing picture draws nothing). The game
// fills them from its sprite tables every frame; tests fill them with pictures of their own.
#pragma once

#include <array>

#include "game/outside/Processor.h"

namespace Tumbleweave {

using Velvetcrane::PXL::Sprite_Data;

struct Match_Pictures {
  std::array<const Sprite_Data*, 4> blocks{}, blasts{};  // red, green, blue, yellow
  const Sprite_Data* cursor = nullptr;
  const Sprite_Data* shadow_block = nullptr;
  const Sprite_Data* drop_timer = nullptr;
  const Sprite_Data* chain_text = nullptr;
  const Sprite_Data* win_text = nullptr;
  const Sprite_Data* lose_text = nullptr;
  std::array<const Sprite_Data*, 3> stars{};
  const Sprite_Data* eyes = nullptr;
  std::array<const Sprite_Data*, 8> explosion_pieces{};  // part1, part2 of red, green, blue, yellow
  // The stage.
  const Sprite_Data* stage_background = nullptr;
  const Sprite_Data* stage_borders = nullptr;
  const Sprite_Data* one_player_board = nullptr;
  // Every match.
  const Sprite_Data* cloud = nullptr;
  const Sprite_Data* cloud_flash = nullptr;
  const Sprite_Data* win_icon = nullptr;
  const Sprite_Data* round_level = nullptr;
  const Sprite_Data* combo = nullptr;
  // One-player match.
  const Sprite_Data* label_score = nullptr;
  const Sprite_Data* label_next_level = nullptr;
  const Sprite_Data* label_time_bonus = nullptr;
  const Sprite_Data* label_level = nullptr;
  const Sprite_Data* completed = nullptr;
  std::array<const Sprite_Data*, 8> game_over_letters{};  // g a m e o v e r
  std::array<const Sprite_Data*, 2> characters{};         // by player
};

// The pictures the sprite tables hold now (the tables must exist).
Match_Pictures Current_Match_Pictures();

// Text drawing uses the five fonts of the sprite tables (once, after the tables were built).
void Use_Sprite_Table_Fonts();

class Match_Presentation;
struct Match_State;
// The game's match frame: records the match with the sprite tables' pictures into `processor`.
void Draw_Match_Frame(Velvetcrane::PXL::Processor& processor, const Match_State& match,
                      const Match_Presentation& presentation);

}  // namespace Tumbleweave
