/*
 * Keeps the grid data of one board in order: cell access, the Supply feed, the starting stack,
 * connection frames, Blast animation and the cursor. All state lives in Player_Board and is
 * changed in place. Reset_Arena fills the Supply, the incoming row and the well, and finishes with
 * Compute_Frames, which picks each normal block's picture from its neighbours through a table
 * built once. Cursor moves and swaps end in Refresh_Pair, because the pair fields are copies of
 * the Supply cells under the cursor. Cell writes do not retile neighbours, so Compute_Frames has
 * to follow a change of kinds in the well.
 */
#include "game/rules/Arena.h"

#include <cmath>
#include <utility>

namespace Tumbleweave {

// ---- Cell access -------------------------------------------------------------------------------

void Player_Board::Put_Kind(int32_t x, int32_t y, int32_t kind) {
  // Row `rows` is accepted because the incoming row is stored there, one below the last row
  // In_Well admits. Frame 10 is the pattern with no equal side and stands until Compute_Frames
  // runs.
  if (x < 0 || x >= columns || y < 0 || y > rows) return;
  Cell(x, y).kind = kind;
  Cell(x, y).frame = 10.0f;
}

// The explosion marks go with the block, so Removal_Step does not find the cell again. Animation
// and blink fields keep their values.
void Player_Board::Clear_Cell(int32_t x, int32_t y) {
  if (!In_Well(x, y)) return;
  Arena_Cell& cell = Cell(x, y);
  cell.kind = Empty;
  cell.frame = 0.0f;
  cell.exploding = 0;
  cell.explode_delay = 0.0f;
  cell.triggered_blast = 0;
}

void Player_Board::Set_Frame(int32_t x, int32_t y, float value) {
  if (In_Well(x, y)) Cell(x, y).frame = value;
}

void Player_Board::Mark_Visited(int32_t x, int32_t y) {
  if (In_Well(x, y)) Cell(x, y).visited = 1;
}

// Outside the well the answer is nonzero, so a caller testing it as a flag takes such a cell as
// already visited.
int32_t Player_Board::Is_Visited(int32_t x, int32_t y) const {
  return In_Well(x, y) ? Cell(x, y).visited : 65000;
}

void Player_Board::Mark_Exploding(int32_t x, int32_t y) {
  if (In_Well(x, y)) Cell(x, y).exploding = 1;
}

int32_t Player_Board::Is_Exploding(int32_t x, int32_t y) const {
  return In_Well(x, y) ? Cell(x, y).exploding : 65000;
}

// Carries only kind, frame and spare; the fall animation is set up afterwards by Start_Fall on the
// target cell. Source and target must differ, since with equal coordinates the last writes would
// empty the cell.
void Player_Board::Move_Block(int32_t from_x, int32_t from_y, int32_t to_x, int32_t to_y) {
  if (!In_Well(from_x, from_y) || !In_Well(to_x, to_y)) return;
  Arena_Cell& from = Cell(from_x, from_y);
  Arena_Cell& to = Cell(to_x, to_y);
  to.kind = from.kind;
  to.frame = from.frame;
  to.spare = from.spare;
  to.visited = 0;
  to.exploding = 0;
  from.kind = Empty;
  from.frame = 0.0f;
  from.visited = 0;
  from.exploding = 0;
}

// The loop needs no bound of its own, because below the last row Kind_At answers Outside_Arena,
// which is not Empty. With 12 rows and the top block in row 9, a start at row 0 gives 8.
int32_t Player_Board::Landing_Row(int32_t x, int32_t y) const {
  if (Kind_At(x, y) != Empty) return y;
  while (Kind_At(x, y + 1) == Empty) ++y;
  return y;
}

int32_t Player_Board::Supply_Kind_At(int32_t x, int32_t y) const {
  if (x < 0 || x >= supply_columns || y < 0 || y >= supply_rows) return Outside_Arena;
  return Supply_Cell(x, y).kind;
}

void Player_Board::Put_Supply_Kind(int32_t x, int32_t y, int32_t kind) {
  if (x < 0 || x >= supply_columns || y < 0 || y >= supply_rows) return;
  Supply_Cell(x, y).kind = kind;
  Supply_Cell(x, y).frame = 10.0f;
}

// ---- Feed and starting stack -------------------------------------------------------------------

int32_t Random_Colour(Random_Source& random) {
  return random.Below(4) + 1;
}

int32_t Next_Supply_Block(Player_Board& board, Random_Source& random) {
  // Drawn even when a Blast block is returned, so the random source is called equally often either
  // way.
  const int32_t colour = Random_Colour(random);
  board.blast_counter += 1;
  // With blast_period 3 the counter reads 1, 2 and 3 for three colours; the fourth call makes it
  // 4, resets it and returns the Blast block.
  if (board.blast_counter <= board.blast_period) return colour;
  board.blast_counter = 0;
  const int32_t blast = board.next_blast_kind;
  board.next_blast_kind = blast == Yellow_Blast ? Red_Blast : blast + 1;
  return blast;
}

// Builds the left half from the top row down and mirrors it. The width starts at 1 next to the
// centre and grows after every second row up to half the columns: five rows in a 6 by 12 well fill
// rows 7 to 11 with half widths 1, 1, 2, 2, 3.
void Build_Start_Stack(Player_Board& board, int32_t row_count, Random_Source& random) {
  const int32_t half = board.columns / 2;
  if (row_count >= 1) {
    int32_t width = 1;
    int32_t row_counter = 0;
    for (int32_t k = 0; k < row_count; ++k) {
      const int32_t y = board.rows - row_count + k;
      for (int32_t i = 0; i < width; ++i) board.Put_Kind(i - width + half, y, Random_Colour(random));
      if (++row_counter > 1) {
        if (width < half) ++width;
        row_counter = 0;
      }
    }
  }
  // Empty cells are mirrored too, so the right half is fully overwritten. Column 0 goes to column
  // 5, column 2 to column 3.
  for (int32_t y = 0; y < board.rows; ++y)
    for (int32_t x = 0; x < half; ++x) board.Put_Kind(board.columns - 1 - x, y, board.Kind_At(x, y));
}

namespace {

// blink_phase has to be saved first, because assigning a fresh Arena_Cell wipes every field.
void Reset_Cell(Arena_Cell& cell, bool reset_blink_phase) {
  const int32_t blink_phase = cell.blink_phase;
  cell = Arena_Cell{};
  cell.spare = 1;
  cell.visible = 1;
  cell.fall_speed = 7.0f;
  cell.blink_phase = reset_blink_phase ? 1 : blink_phase;
}

}  // namespace

// The order of the fills is also the order of the random draws, so rearranging them gives a
// different board from the same random sequence.
void Reset_Arena(Player_Board& board, int32_t start_rows, Random_Source& random) {
  for (int32_t y = 0; y < board.supply_rows; ++y)
    for (int32_t x = 0; x < board.supply_columns; ++x) {
      Reset_Cell(board.Supply_Cell(x, y), false);
      board.Put_Supply_Kind(x, y, Random_Colour(random));
    }
  board.cursor_column = 2;
  board.cursor_row = 1;
  board.blast_counter = 0;
  board.next_blast_kind = Red_Blast;
  board.can_drop = 1;
  // Needs the cursor position and the Supply colours set above, as it copies the pair from there.
  Refresh_Pair(board);

  for (int32_t y = 0; y <= board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x) Reset_Cell(board.Cell(x, y), true);
  for (int32_t x = 0; x < board.columns; ++x) board.Put_Kind(x, board.rows, Random_Colour(random));
  Build_Start_Stack(board, start_rows, random);
  Compute_Frames(board);
}

// ---- Connection frames -------------------------------------------------------------------------

namespace {

// Neighbour order of a pattern: up, right, down, left, up-right, down-right, down-left, up-left.
constexpr int32_t neighbour_dx[8] = {0, 1, 0, -1, 1, 1, -1, -1};
// Negative y is up, as row 0 is the top of the well.
constexpr int32_t neighbour_dy[8] = {-1, 0, 1, 0, -1, 1, 1, -1};

// '1' same kind, '0' not the same kind, '-' not looked at.
constexpr const char* frame_patterns[47] = {
    "0010----", "0100----", "0001----", "0110----", "0011----", "0111----", "1110----", "1010----",
    "1000----", "1111----", "0000----", "1100----", "1001----", "1101----", "1011----", "0101----",
    "0110-0--", "0011--0-", "0111-00-", "0111--0-", "0111-0--", "111000--", "11100---", "1110-0--",
    "11000---", "1001---0", "11010--0", "1101---0", "11010---", "1011--00", "1011---0", "1011--0-",
    "11110000", "1111000-", "1111-000", "11110-00", "111100-0", "1111--00", "111100--", "11110--0",
    "1111-00-", "11110-0-", "1111-0-0", "1111---0", "11110---", "1111-0--", "1111--0-",
};

bool Matches(const char* pattern, const bool same[8]) {
  for (int32_t i = 0; i < 8; ++i) {
    if (pattern[i] == '1' && !same[i]) return false;
    if (pattern[i] == '0' && same[i]) return false;
  }
  return true;
}

// The first 16 patterns cover each combination of the four sides once and give the fallback frame.
// The later ones also look at diagonals, and the first match wins, so narrower patterns must stay
// ahead of broader ones. Equal up and right give frame 11 if up-right is equal too, otherwise 24.
int32_t Frame_From_Patterns(const bool same[8]) {
  int32_t frame = 10;
  for (int32_t f = 0; f < 16; ++f)
    if (Matches(frame_patterns[f], same)) {
      frame = f;
      break;
    }
  for (int32_t f = 16; f < 47; ++f)
    if (Matches(frame_patterns[f], same)) return f;
  return frame;
}

// The frame for each of the 256 neighbour sets (bit i set: neighbour i is the same kind).
const std::array<uint8_t, 256>& Frame_Table() {
  static const std::array<uint8_t, 256> table = [] {
    std::array<uint8_t, 256> result{};
    for (int32_t bits = 0; bits < 256; ++bits) {
      bool same[8];
      for (int32_t i = 0; i < 8; ++i) same[i] = (bits >> i) & 1;
      result[bits] = static_cast<uint8_t>(Frame_From_Patterns(same));
    }
    return result;
  }();
  return table;
}

}  // namespace

// Each cell's frame depends only on its neighbours, so one pass over all colours at once gives the
// same frames as one pass per colour.
void Compute_Frames(Player_Board& board) {
  for (int32_t y = 0; y < board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x) {
      const int32_t colour = board.Kind_At(x, y);
      // Blast blocks are skipped because their frame field holds the animation phase.
      if (!Is_Normal(colour)) continue;
      int32_t bits = 0;
      // Empty, the well's edge and a Blast block of the same colour all count as different, since
      // their kind values never equal a normal colour.
      for (int32_t i = 0; i < 8; ++i)
        bits |= (board.Kind_At(x + neighbour_dx[i], y + neighbour_dy[i]) == colour) << i;
      board.Set_Frame(x, y, static_cast<float>(Frame_Table()[bits]));
    }
}

// ---- Animations and cursor ---------------------------------------------------------------------

namespace {

// At the default speed of 40 per second the 30 phases take 0.75 s.
void Animate_Blast_Cell(Arena_Cell& cell, float step) {
  if (!Is_Blast(cell.kind)) return;
  cell.frame += step;
  if (cell.frame >= 30.0f) cell.frame = 0.0f;
}

}  // namespace

void Animate_Blast_Blocks(Player_Board& board, float dt) {
  const float step = dt * board.blast_anim_speed;
  for (int32_t y = 0; y <= board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x) Animate_Blast_Cell(board.Cell(x, y), step);
  for (int32_t y = 0; y < board.supply_rows; ++y)
    for (int32_t x = 0; x < board.supply_columns; ++x) Animate_Blast_Cell(board.Supply_Cell(x, y), step);
}

void Animate_Cursor(Player_Board& board, float dt) {
  board.cursor_blink_timer += dt;
  const bool shown = board.cursor_blink_phase == 1;
  const float limit = shown ? board.cursor_shown_time : board.cursor_hidden_time;
  if (board.cursor_blink_timer < limit) return;
  board.cursor_blink_timer = 0.0f;
  board.cursor_blink_phase = shown ? 2 : 1;
  board.cursor_visibility = shown ? 0.0f : 1.0f;
}

// Must follow each change of the cursor or of the Supply cells under it, or the pair fields keep
// the old kinds. Column 2 with 32 pixel cells gives pair_x 64.
void Refresh_Pair(Player_Board& board) {
  board.pair_x = board.cursor_column * board.cell_width;
  board.pair_orientation = 2;
  board.pair_first = board.Supply_Kind_At(board.cursor_column, board.cursor_row);
  board.pair_second = board.Supply_Kind_At(board.cursor_column + 1, board.cursor_row);
}

void Move_Cursor_Right(Player_Board& board) {
  // The pair spans two columns, so with 6 columns the cursor stops at 4 and the pair covers 4 and
  // 5.
  if (board.cursor_column < board.columns - 2) ++board.cursor_column;
  Refresh_Pair(board);
}

void Move_Cursor_Left(Player_Board& board) {
  if (board.cursor_column > 0) --board.cursor_column;
  Refresh_Pair(board);
}

// Frames are exchanged along with the kinds, so a Blast block takes its animation phase to the
// other side.
void Swap_Pair(Player_Board& board) {
  Arena_Cell& left = board.Supply_Cell(board.cursor_column, board.cursor_row);
  Arena_Cell& right = board.Supply_Cell(board.cursor_column + 1, board.cursor_row);
  std::swap(left.kind, right.kind);
  const float left_frame = left.frame;
  left.frame = right.frame;
  right.frame = std::trunc(left_frame);
  Refresh_Pair(board);
}

}  // namespace Tumbleweave
