// Blocks of a well and its Supply: placement with the scroll and the fall animation, the blink
// rule, the incoming row's shadow; checked as record lists and as a small golden screen.
#include <gtest/gtest.h>

#include <map>

#include "game/draw/Draw_Match.h"
#include "tests/game_draw/Draw_Fixture.h"

namespace Tumbleweave::Test {
namespace {

using Velvetcrane::PXL::Pixel_Format_565;
using Velvetcrane::PXL::Processor;

// A well of 3 x 2 cells of 4 x 4 pixels at the screen's corner, its incoming row below.
Player_Board Tiny_Board() {
  // The incoming row is stored as row 2, right after the two visible rows, so 9 cells are in use.
  // With supply_rows at 0 the Supply adds nothing to the picture.
  Player_Board board;
  board.columns = 3;
  board.rows = 2;
  board.row_stride = 3;
  board.cell_width = board.cell_height = 4;
  board.arena_x = board.arena_y = 0;
  board.supply_rows = 0;
  for (Arena_Cell& cell : board.cells) cell = Arena_Cell{};
  return board;
}

// Writes only the kind, frame and visible fields, so blink and fall values can be set before or
// after it. A test that wants a hidden cell must clear visible after the call.
void Put(Player_Board& board, int x, int y, int32_t kind, float frame = 0) {
  Arena_Cell& cell = board.Cell(x, y);
  cell.kind = kind;
  cell.frame = frame;
  cell.visible = 1;
}

std::vector<std::string> Screen_Picture(const std::vector<uint16_t>& pixels, int width,
                                        const std::map<uint16_t, char>& letters) {
  std::vector<std::string> lines;
  // The height follows from the pixel count: 144 pixels at width 12 give 12 lines. A colour
  // missing from letters becomes '?', so a wrong blend shows up at its place in the picture.
  for (size_t y = 0; y < pixels.size() / width; ++y) {
    std::string line;
    for (int x = 0; x < width; ++x) {
      auto found = letters.find(pixels[y * width + x]);
      line += found == letters.end() ? '?' : found->second;
    }
    lines.push_back(line);
  }
  return lines;
}

uint16_t Tinted(uint16_t colour) {
  // The lowest bit of each 5-6-5 field: 0x0800 for red, 0x0020 for green, 0x0001 for blue.
  // Clearing them before the shift keeps a bit from sliding into the field below. Red 0xf800
  // becomes 0xf000 and then 0x7800, and the two halves add up without a carry between fields.
  constexpr uint16_t low_bits = 0x0821;
  return static_cast<uint16_t>(((colour & ~low_bits) >> 1) + ((blink_tint & ~low_bits) >> 1));
}

TEST(Draw_Cells, Golden_Screen_Of_Blink_Scroll_Fall_And_Shadow) {
  Picture_Set set;
  Match_Pictures pictures;
  pictures.blocks[0] = set.Make(Solid_Sheet(47, 4, 248, 0, 0));  // red 0xf800
  pictures.blocks[2] = set.Make(Solid_Sheet(47, 4, 0, 0, 248));  // blue 0x001f
  pictures.shadow_block = set.Make([] {
    Sprite_Sheet sheet = Solid_Sheet(1, 4, 0, 252, 0);  // green 0x07e0, upper half only
    // Pixels 8 to 15 are the lower two rows of the 4 x 4 square. Index 0 leaves them transparent,
    // so the incoming block shows through under the shadow.
    for (int i = 8; i < 16; ++i) sheet.frames[0].pixels[i] = 0;
    return sheet;
  }());

  Player_Board board = Tiny_Board();
  // Moves the well up by one pixel: row 0 starts at -1 and loses its top line, and the incoming
  // row starts at 2 * 4 - 1 = 7.
  board.scroll_offset = 1;
  Put(board, 0, 0, Red);
  Put(board, 1, 0, Red);  // blinking, off phase: hidden
  board.Cell(1, 0).blink_time = 0.2f;
  board.Cell(1, 0).blink_phase = 0;
  Put(board, 2, 0, Red);  // blinking, on phase: tinted
  board.Cell(2, 0).blink_time = 0.2f;
  board.Cell(2, 0).blink_phase = 1;
  Put(board, 1, 1, Blue);  // falling: drawn at its animation's y
  board.Cell(1, 1).animating = 1;
  board.Cell(1, 1).anim_y = 2.0f;
  Put(board, 2, 1, Blue);
  board.Cell(2, 1).visible = 0;  // not visible: not drawn
  // Just one of the three incoming cells is filled, yet the shadow spans the full width, so it is
  // drawn for empty cells as well.
  Put(board, 0, 2, Blue);        // incoming row, under the shadow

  Draw_Cells(board, Board_Presentation{}, pictures);
  Processor processor(12, 12, 100, 2);
  set.records.Replay(processor);
  // Starts as zeros, so a pixel nothing is drawn on reads as '.'.
  std::vector<uint16_t> pixels(12 * 12, 0);
  processor.Process(pixels.data(), 12 * 2, Pixel_Format_565, Velvetcrane::PXL::Buffering_Single, 0, 0,
                    Velvetcrane::PXL::Stretch_None);
  const std::map<uint16_t, char> letters{
      {0, '.'}, {0xf800, 'R'}, {Tinted(0xf800), 't'}, {0x001f, 'B'}, {0x07e0, 'S'}};
  EXPECT_EQ(Screen_Picture(pixels, 12, letters), (std::vector<std::string>{
                                                     "RRRR....tttt",
                                                     "RRRRBBBBtttt",
                                                     "RRRRBBBBtttt",
                                                     "....BBBB....",
                                                     "....BBBB....",
                                                     "............",
                                                     "............",
                                                     "SSSSSSSSSSSS",
                                                     "SSSSSSSSSSSS",
                                                     "BBBB........",
                                                     "BBBB........",
                                                     "............",
                                                 }));
}

// The phase counts only while blink_time is above zero: at 0.0 both phases draw the block
// untinted, with colour 0. At 0.1 phase 0 hides it and phase 1 tints it.
TEST(Draw_Cells, Blink_Rule) {
  struct Case {
    float blink_time;
    int32_t blink_phase;
    bool drawn;
    uint16_t colour;
  };
  for (const Case& c : {Case{0.0f, 0, true, 0}, Case{0.0f, 1, true, 0}, Case{0.1f, 0, false, 0},
                        Case{0.1f, 1, true, blink_tint}}) {
    Picture_Set set;
    Player_Board board = Tiny_Board();
    Put(board, 1, 1, Green, 9);
    board.Cell(1, 1).blink_time = c.blink_time;
    board.Cell(1, 1).blink_phase = c.blink_phase;
    Draw_Cells(board, Board_Presentation{}, set.pictures);
    const auto sprites = set.Sprites_Of(set.pictures.blocks[1]);
    ASSERT_EQ(sprites.size(), c.drawn ? 1u : 0u) << c.blink_time << " " << c.blink_phase;
    if (c.drawn) {
      EXPECT_EQ(sprites[0].colour, c.colour);
      EXPECT_EQ(sprites[0].frame_number, 9);
    }
  }
}

TEST(Draw_Cells, Pictures_By_Kind_And_The_Supply_From_Its_Own_Position) {
  Picture_Set set;
  Player_Board board;  // the standard 6 x 12 well
  for (Arena_Cell& cell : board.cells) cell = Arena_Cell{};
  for (Arena_Cell& cell : board.supply_cells) cell = Arena_Cell{};
  board.arena_x = 16;
  board.arena_y = 83;
  board.supply_x = 16;
  board.supply_y = 11;
  board.scroll_offset = 5;
  Put(board, 5, 11, Yellow_Blast, 17.6f);
  Put(board, 0, 0, 7);  // a kind that is never stored: not drawn
  // Copying the well's cell brings its frame and visibility along; the kind is then changed so
  // that the two sprites can be told apart by their picture.
  board.Supply_Cell(3, 1) = board.Cell(5, 11);
  board.Supply_Cell(3, 1).kind = Blue;
  Draw_Cells(board, Board_Presentation{}, set.pictures);
  const auto blasts = set.Sprites_Of(set.pictures.blasts[3]);
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0].x, 16 + 5 * 32);
  // 83 + 352 - 5 = 430: the scroll is taken off here and from the shadow row, but not from the
  // Supply, whose second row lies at 11 + 32 = 43.
  EXPECT_EQ(blasts[0].y, 83 + 11 * 32 - 5);
  EXPECT_EQ(blasts[0].frame_number, 17);
  const auto blues = set.Sprites_Of(set.pictures.blocks[2]);
  ASSERT_EQ(blues.size(), 1u);
  EXPECT_EQ(blues[0].x, 16 + 3 * 32);
  EXPECT_EQ(blues[0].y, 11 + 32);
  const auto shadows = set.Sprites_Of(set.pictures.shadow_block);
  ASSERT_EQ(shadows.size(), 6u);
  EXPECT_EQ(shadows[5].x, 16 + 5 * 32);
  EXPECT_EQ(shadows[5].y, 83 + 12 * 32 - 5);
  // One blast, one blue block and six shadows make 8, so the cell of kind 7 added no record.
  EXPECT_EQ(set.records.entries.size(), 8u);
}

TEST(Draw_Cells, A_Board_Larger_Than_Its_Storage_Draws_No_Cells) {
  Picture_Set set;
  Player_Board board;
  board.rows = 20;  // 21 rows of 6 would read past the 100 cells
  Draw_Cells(board, Board_Presentation{}, set.pictures);
  // The whole list must be empty: the board is refused outright, rows that would fit and the
  // incoming row's shadow included.
  EXPECT_TRUE(set.records.entries.empty());
}

TEST(Draw_Cells, Chain_Display_Only_Above_One_With_Its_Style) {
  struct Case {
    int32_t chain;
    int pieces;
    int first_frame;
  };
  // The styles lie six frames apart: a chain of 2 starts at frame 0, 3 at 6, and 4 or more at 12,
  // so 9 looks like 4. For a chain of 1 the text is active but draws nothing, and first_frame is
  // not used.
  for (const Case& c : {Case{1, 0, 0}, Case{2, 4, 0}, Case{3, 4, 6}, Case{4, 4, 12}, Case{9, 4, 12}}) {
    Picture_Set set;
    Player_Board board = Tiny_Board();
    Board_Presentation presentation;
    presentation.chain_text = {true, 0.1f, chain_text_duration, c.chain};
    Draw_Cells(board, presentation, set.pictures);
    const auto pieces = set.Sprites_Of(set.pictures.chain_text);
    ASSERT_EQ(static_cast<int>(pieces.size()), c.pieces) << c.chain;
    for (int k = 0; k < c.pieces; ++k) EXPECT_EQ(pieces[k].frame_number, c.first_frame + k);
    // The chain's number, drawn with font 3, must appear and vanish together with the text pieces.
    EXPECT_EQ(set.Sprites_Of(Drawing().fonts[3]).empty(), c.pieces == 0);
  }
}

}  // namespace
}  // namespace Tumbleweave::Test
