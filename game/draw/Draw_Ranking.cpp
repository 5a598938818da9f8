/*
 * Draws the ranking screen and moves its animation. Start and Start_Sparkle set the motions going,
 * Update advances them by the elapsed seconds, and Draw_Ranking only reads them together with the
 * ranking table, so the pace of the screen depends on Update alone. The sparkle is drawn with the
 * letter grid, so it shows only while a name is being entered.
 */
#include "game/draw/Draw_Ranking.h"

#include <algorithm>
#include <string>

#include "game/draw/Draw_Front_End.h"
#include "game/draw/Draw_Target.h"
#include "game/draw/Text_Drawing.h"
#include "game/media/Sprite_Tables.h"

namespace Tumbleweave {
namespace {

constexpr int logo_top = 20;
constexpr int first_row_y = 130, row_spacing = 35;
constexpr int name_left = 90, score_right = 480, level_centre = 560;
constexpr int grid_left = 65, grid_top = 330, cell_width = 34, cell_height = 38;
constexpr float sparkle_frames_per_second = 30.0f;
constexpr int sparkle_frames = 16;

void Draw_Row(const Ranking_Table& table, int32_t place, int offset) {
  const Ranking_Entry& entry = table.entries[size_t(place)];
  const int y = first_row_y + row_spacing * place;
  // The row being entered shows its empty name as it stands, so the placeholder does not appear
  // where the player is about to type.
  const bool entering = table.editing && place == table.ranking_place;
  Draw_Text(entry.name.empty() && !entering ? empty_name_text : entry.name, name_left + offset, y, 2, 1, 0);
  const std::string score = std::to_string(entry.score);
  // Text is placed by its left edge, so the score's width is taken off to keep the right ends in
  // line: a score 40 wide starts at 440 once the row rests at offset 0.
  Draw_Text(score, score_right + offset - Measure_Text(score, 3, 0), y, 3, 1, 0);
  Draw_Text(std::to_string(entry.level), level_centre + offset, y, 4, 0, 0);
}

void Draw_Grid(const Ranking_Table& table, const Ranking_Motions& motions, const Ranking_Pictures& pictures) {
  Record_Sprite(pictures.letter_grid, 0, grid_left, grid_top);
  const Grid_Place cell = Grid_Cell_Place(table.cursor_row, table.cursor_column);
  Record_Sprite(pictures.grid_cursor, 0, cell.x, cell.y);
  if (!motions.sparkle_on) return;
  // Sixteen frames at 30 a second last about 0.53 s; a sparkle that wobbles longer holds frame 15
  // instead of running past the end.
  const int frame = std::min(int(motions.sparkle_clock * sparkle_frames_per_second), sparkle_frames - 1);
  Record_Sprite(pictures.sparkle, frame, cell.x + cell_width / 2 + int(motions.sparkle.Offset_X()),
                cell.y + cell_height / 2 + int(motions.sparkle.Offset_Y()));
}

}  // namespace

void Ranking_Motions::Start() {
  logo.Set_Up(0, -120, 300, 1800, logo_top, -420, 0, 1, 0, Frame_None);
  // Start offsets go from -700 and -810 down to -1140 for the fifth row, so the rows come in one
  // after another.
  for (size_t row = 0; row < rows.size(); ++row)
    rows[row].Set_Up(0, -700.0f - 110.0f * float(row), 1300, 2400, 0, -520, 0, 1, 0, Frame_None);
  sparkle_on = false;
}

void Ranking_Motions::Start_Sparkle() {
  sparkle.Set_Up(10, 8, 19, 23, -16, -13, 0, 0);
  sparkle_clock = 0.0f;
  sparkle_on = true;
}

void Ranking_Motions::Update(float dt) {
  logo.Update(dt);
  for (Bounce_Motion& row : rows) row.Update(dt);
  if (!sparkle_on) return;
  sparkle.Update(dt);
  sparkle_clock += dt;
  sparkle_on = sparkle.Amplitude_X() > 0.0f || sparkle.Amplitude_Y() > 0.0f;
}

Ranking_Pictures Current_Ranking_Pictures() {
  const Sprite_Tables& tables = Sprites();
  return {tables.front_end[Menu_Rank_Logo].Data(), tables.front_end[Menu_Abc_Box].Data(),
          tables.front_end[Menu_Rank_Cursor].Data(), tables.stars[0].get()};
}

Grid_Place Grid_Cell_Place(int32_t row, int32_t column) {
  // Row 1, column 2 gives x = 65 + 68 = 133 and y = 330 + 38 = 368.
  return {grid_left + cell_width * column, grid_top + cell_height * row};
}

void Draw_Ranking(const Front_End& front_end, const Ranking_Table& table, const Ranking_Motions& motions) {
  Draw_Menu_Background(front_end, Current_Front_End_Pictures());
  const Ranking_Pictures pictures = Current_Ranking_Pictures();
  Record_Sprite(pictures.logo, 0, 0, int(motions.logo.Position()));
  for (int32_t place = 0; place < ranking_size; ++place)
    Draw_Row(table, place, int(motions.rows[size_t(place)].Position()));
  if (table.editing) Draw_Grid(table, motions, pictures);
}

}  // namespace Tumbleweave
