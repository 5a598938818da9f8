// The ranking screen's look: over the menu pattern, the ranking logo and the five rows fly in on
// bounces, names in font 2 from a left edge, scores in font 3, levels in font 4, an empty name not
// being entered as "mystery guest"; while a name is entered, the letter grid below the rows with
// its cursor, and a sparkle after each button.
#pragma once

#include <array>

#include "game/draw/Motion.h"
#include "game/outside/Processor.h"
#include "game/shell/Front_End.h"
#include "game/shell/Ranking.h"

namespace Tumbleweave {

// The screen's animation, started when the screen is prepared and advanced every frame it shows.
struct Ranking_Motions {
  Bounce_Motion logo;
  std::array<Bounce_Motion, ranking_size> rows;  // each row's x offset
  Wobble_Motion sparkle;
  float sparkle_clock = 0.0f;
  bool sparkle_on = false;

  void Start();
  void Start_Sparkle();
  void Update(float dt);
};

struct Ranking_Pictures {
  const Velvetcrane::PXL::Sprite_Data* logo = nullptr;
  const Velvetcrane::PXL::Sprite_Data* letter_grid = nullptr;
  const Velvetcrane::PXL::Sprite_Data* grid_cursor = nullptr;
  const Velvetcrane::PXL::Sprite_Data* sparkle = nullptr;
};
// The pictures the sprite tables hold now (the tables must exist).
Ranking_Pictures Current_Ranking_Pictures();

// Where the grid's cell (row, column) has its top-left corner.
struct Grid_Place {
  int x, y;
};
Grid_Place Grid_Cell_Place(int32_t row, int32_t column);

// Records the whole screen, the menu pattern first.
void Draw_Ranking(const Front_End& front_end, const Ranking_Table& table, const Ranking_Motions& motions);

}  // namespace Tumbleweave
