/*
 * Checks the rules of a single board by calling them directly: cell access, landing rows, the
 * supply feed, start stacks, connection frames, Blast animation and the cursor. Board_Fixture
 * starts a board from a fixed seed, the test then sets the cells, counters or cursor it needs,
 * calls the rule and reads the board back. No test runs whole board frames, so timing plays no
 * part except for the step handed to the animation. Each test builds its own fixture, so they
 * share no state and need no order. Row 11 is the bottom of the well and row 12 holds the incoming
 * blocks.
 */
#include "game/rules/Arena.h"

#include <gtest/gtest.h>

#include "tests/game_rules/Board_Fixture.h"

namespace Tumbleweave {
namespace {

// The well spans columns 0 to 5 and rows 0 to 11. Callers may ask about neighbours past an edge
// and get a marker value instead of a cell, which the Bot's group search relies on. Row 12 counts
// as outside for these queries even though its cells exist.
TEST(Arena_Cells, QueriesOutsideTheWellAnswerOutsideArena) {
  Board_Fixture fixture;
  const Player_Board& board = fixture.board;
  const struct {
    int32_t x, y;
  } outside[] = {{-1, 0}, {6, 0}, {0, -1}, {0, 12}, {-1, -1}, {6, 12}, {100, 5}, {3, 13}};
  for (const auto& c : outside) {
    EXPECT_EQ(board.Kind_At(c.x, c.y), Outside_Arena) << c.x << "," << c.y;
    EXPECT_EQ(board.Is_Visited(c.x, c.y), 65000);
    EXPECT_EQ(board.Is_Exploding(c.x, c.y), 65000);
  }
  // The supply has six columns but only rows 0 and 1, so row 2 is already outside.
  EXPECT_EQ(board.Supply_Kind_At(-1, 0), Outside_Arena);
  EXPECT_EQ(board.Supply_Kind_At(0, 2), Outside_Arena);
  EXPECT_EQ(board.Supply_Kind_At(6, 1), Outside_Arena);
}

TEST(Arena_Cells, WritesOutsideAreIgnoredAndTheIncomingRowTakesPutOnly) {
  Board_Fixture fixture;
  Player_Board& board = fixture.board;
  // The whole cell array is compared, so a write with a bad position that wrapped into a
  // neighbouring row would show as well.
  const auto before = board.cells;
  board.Put_Kind(-1, 0, Red);
  board.Put_Kind(6, 0, Red);
  board.Put_Kind(0, 13, Red);
  board.Clear_Cell(0, 12);
  board.Set_Frame(0, 12, 3.0f);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(board.cells[i].kind, before[i].kind);
  // Row 12 has to accept Put_Kind, since incoming blocks are placed there. The block gets frame
  // 10, the one for a block without neighbours.
  board.Put_Kind(4, 12, Yellow_Blast);
  EXPECT_EQ(board.Cell(4, 12).kind, Yellow_Blast);
  EXPECT_EQ(board.Cell(4, 12).frame, 10.0f);
}

// The search goes down from the given cell while the cell below is empty, and never looks at the
// starting cell itself. Column 1 has a block only in row 11, so a fall from row 0 ends at 10,
// while a start inside the block at (1, 11) answers 11.
TEST(Arena_Cells, LandingRow) {
  Board_Fixture fixture;
  fixture.Fill({"r.....", "r.g...", "rrg..."});
  const struct {
    int32_t x, y, expected;
  } cases[] = {{5, 0, 11}, {3, 4, 11}, {0, 0, 8}, {1, 0, 10}, {2, 0, 9}, {0, 9, 9}, {2, 10, 10}, {1, 11, 11}};
  for (const auto& c : cases) EXPECT_EQ(fixture.board.Landing_Row(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(Supply_Feed, BlastPeriodThreeGivesThreeColoursThenBlastKindsInTurn) {
  Board_Fixture fixture;
  Player_Board& board = fixture.board;
  board.blast_period = 3;
  board.blast_counter = 0;
  board.next_blast_kind = Red_Blast;
  const int32_t blasts[] = {Red_Blast, Green_Blast, Blue_Blast, Yellow_Blast, Red_Blast, Green_Blast};
  // With a period of 3 every fourth call answers a Blast block. Six rounds make 24 calls, enough
  // to see the kinds wrap from yellow back to red.
  for (int32_t expected_blast : blasts) {
    for (int32_t i = 0; i < 3; ++i) {
      const int32_t kind = Next_Supply_Block(board, fixture.random);
      EXPECT_TRUE(Is_Normal(kind)) << kind;
    }
    EXPECT_EQ(Next_Supply_Block(board, fixture.random), expected_blast);
  }
}

TEST(Supply_Feed, DrawsARandomNumberOnEveryCall) {
  Board_Fixture fixture;
  fixture.board.blast_period = 0;  // every call answers a Blast block
  // The copy is taken before the call and advanced by a single draw. Equal states show that a
  // Blast answer uses up one number just as a colour does, so the random sequence does not depend
  // on which calls give Blast blocks.
  Random_Source copy = fixture.random;
  Next_Supply_Block(fixture.board, fixture.random);
  copy.Next();
  EXPECT_EQ(copy.State(), fixture.random.State());
}

TEST(Start_Stack, LevelOneHasTwoEqualBlocksInTheMiddleOfTheBottomRow) {
  for (uint32_t seed = 1; seed < 30; ++seed) {
    Board_Fixture fixture;
    fixture.random.Seed(seed);
    // The fixture has already started this board from its own seed, so it is started again after
    // reseeding to let the stack follow the loop's seed.
    Start_Board(fixture.board, Make_Board_Setup(1, 1, 1, false), true, fixture.shell, fixture.random);
    EXPECT_EQ(fixture.Block_Count(), 2);
    const int32_t kind = fixture.board.Kind_At(2, 11);
    EXPECT_TRUE(Is_Normal(kind));
    EXPECT_EQ(fixture.board.Kind_At(3, 11), kind);
  }
}

TEST(Start_Stack, LevelFourHasTwelveMirroredBlocksInAPyramid) {
  for (uint32_t seed = 1; seed < 30; ++seed) {
    Board_Fixture fixture;
    fixture.random.Seed(seed);
    Start_Board(fixture.board, Make_Board_Setup(1, 4, 4, false), true, fixture.shell, fixture.random);
    EXPECT_EQ(fixture.Block_Count(), 12);
    // Rows(4) returns well rows 8 to 11, so index 0 is row 8. The shape counts 2 + 2 + 4 + 4 = 12
    // blocks, and column x must match column 5 - x in colour too.
    const std::vector<std::string> rows = fixture.Rows(4);
    const char* shape[] = {"..##..", "..##..", ".####.", ".####."};
    for (int32_t y = 0; y < 4; ++y)
      for (int32_t x = 0; x < 6; ++x) {
        EXPECT_EQ(rows[y][x] != '.', shape[y][x] == '#') << "row " << y + 8 << " column " << x;
        EXPECT_EQ(rows[y][x], rows[y][5 - x]);
      }
  }
}

TEST(Start_Board_Reset, SupplyHoldsOnlyNormalColoursAndTheFeedStartsAtRed) {
  Board_Fixture fixture(7);
  const Player_Board& board = fixture.board;
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 6; ++x) EXPECT_TRUE(Is_Normal(board.Supply_Kind_At(x, y)));
  // Reads the incoming row through Cell, because Kind_At answers Outside_Arena for row 12.
  for (int32_t x = 0; x < 6; ++x) EXPECT_TRUE(Is_Normal(board.Cell(x, 12).kind));
  EXPECT_EQ(board.cursor_column, 2);
  EXPECT_EQ(board.blast_counter, 0);
  EXPECT_EQ(board.next_blast_kind, Red_Blast);
  EXPECT_EQ(board.blast_period, 7);
  // The pair is the lower supply row at the cursor column and the column to its right.
  EXPECT_EQ(board.pair_first, board.Supply_Kind_At(2, 1));
  EXPECT_EQ(board.pair_second, board.Supply_Kind_At(3, 1));
}

struct Frame_Case {
  const char* name;
  std::vector<std::string> rows;  // bottom rows of the well
  int32_t x, y;                   // cell to look at
  int32_t frame;
};

// A neighbour counts only if it has the same normal kind, and diagonals matter as well. At (0,
// 10), blocks to the right and below give frame 3 when the diagonal between them is filled, and 16
// when it is missing.
TEST(Compute_Frames, ConnectionFrames) {
  const Frame_Case cases[] = {
      {"single block", {"..r..."}, 2, 11, 10},
      {"square top-left", {"rr....", "rr...."}, 0, 10, 3},
      {"square top-right", {"rr....", "rr...."}, 1, 10, 4},
      {"square bottom-left", {"rr....", "rr...."}, 0, 11, 11},
      {"square bottom-right", {"rr....", "rr...."}, 1, 11, 12},
      {"all eight neighbours", {"ggg...", "ggg...", "ggg..."}, 1, 10, 9},
      {"row of three, left", {"bbb..."}, 0, 11, 1},
      {"row of three, middle", {"bbb..."}, 1, 11, 15},
      {"row of three, right", {"bbb..."}, 2, 11, 2},
      {"column, middle", {"y.....", "y.....", "y....."}, 0, 10, 7},
      {"other colour is no neighbour", {"rg....", "gr...."}, 0, 10, 10},
      {"Blast of same colour is no neighbour", {"rR...."}, 0, 11, 10},
      {"right and down, diagonal missing", {"rr....", "r....."}, 0, 10, 16},
      {"all four sides, no diagonals", {".r....", "rrr...", ".r...."}, 1, 10, 32},
      {"all four sides, only up-right diagonal", {".rr...", "rrr...", ".r...."}, 1, 10, 34},
  };
  for (const Frame_Case& c : cases) {
    Board_Fixture fixture;
    fixture.Fill(c.rows);
    EXPECT_EQ(fixture.board.Cell(c.x, c.y).frame, static_cast<float>(c.frame)) << c.name;
  }
}

TEST(Compute_Frames, BlastPhaseIsLeftAlone) {
  Board_Fixture fixture;
  fixture.Fill({"RR...."});
  // Set after Fill, which computes frames itself. A Blast block keeps its animation phase in the
  // frame field, so recomputing connections must not overwrite it.
  fixture.board.Cell(0, 11).frame = 17.5f;
  Compute_Frames(fixture.board);
  EXPECT_EQ(fixture.board.Cell(0, 11).frame, 17.5f);
}

TEST(Blast_Animation, PhaseAdvancesAtFortyPerSecondAndWrapsToZero) {
  Board_Fixture fixture;
  fixture.Fill({"R....."});
  fixture.board.Cell(0, 11).frame = 0.0f;
  // Half a second adds 0.5 * 40 = 20. The next quarter adds 10, and the phase that would reach 30
  // starts again at 0.
  Animate_Blast_Blocks(fixture.board, 0.5f);
  EXPECT_FLOAT_EQ(fixture.board.Cell(0, 11).frame, 20.0f);
  Animate_Blast_Blocks(fixture.board, 0.25f);
  EXPECT_EQ(fixture.board.Cell(0, 11).frame, 0.0f);
}

TEST(Cursor, MovesStopAtTheEdgesButStillRefreshThePair) {
  Board_Fixture fixture;
  Player_Board& board = fixture.board;
  // Column 4 is the last cursor position, since the pair also covers the column to its right.
  board.cursor_column = 4;
  board.Put_Supply_Kind(4, 1, Blue);
  board.Put_Supply_Kind(5, 1, Yellow_Blast);
  // Emptied first, so that the colours found afterwards can only come from the refresh in a move
  // that went nowhere.
  board.pair_first = board.pair_second = Empty;
  Move_Cursor_Right(board);
  EXPECT_EQ(board.cursor_column, 4);
  EXPECT_EQ(board.pair_first, Blue);
  EXPECT_EQ(board.pair_second, Yellow_Blast);
  EXPECT_EQ(board.pair_x, 128);
  board.cursor_column = 0;
  board.pair_first = Empty;
  Move_Cursor_Left(board);
  EXPECT_EQ(board.cursor_column, 0);
  EXPECT_EQ(board.pair_first, board.Supply_Kind_At(0, 1));
}

TEST(Cursor, SwapExchangesKindsAndTruncatesTheFrameMovingRight) {
  Board_Fixture fixture;
  Player_Board& board = fixture.board;
  board.cursor_column = 1;
  board.Put_Supply_Kind(1, 1, Green_Blast);
  board.Put_Supply_Kind(2, 1, Red);
  // A fractional phase makes the truncation visible: the block moving right arrives with 12, not
  // 12.75.
  board.Supply_Cell(1, 1).frame = 12.75f;
  Swap_Pair(board);
  EXPECT_EQ(board.Supply_Kind_At(1, 1), Red);
  EXPECT_EQ(board.Supply_Kind_At(2, 1), Green_Blast);
  EXPECT_EQ(board.Supply_Cell(2, 1).frame, 12.0f);
  EXPECT_EQ(board.Supply_Cell(1, 1).frame, 10.0f);
  EXPECT_EQ(board.pair_first, Red);
  EXPECT_EQ(board.pair_second, Green_Blast);
}

}  // namespace
}  // namespace Tumbleweave
