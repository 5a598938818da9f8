/*
 * Checks the clockwork of a board over time: the well creeping up, new rows entering from row 12,
 * the danger and loss at the top, and the automatic drop. Rising goes in single steps of
 * scroll_offset, 32 to a row, and the danger and loss tests are made on those same due steps, so
 * the expected times are multiples of the step interval. Tests that watch the rise push the drop
 * timer out of reach, and the drop test does the reverse with rise_interval, so that one clock
 * cannot disturb the other.
 */
#include <gtest/gtest.h>

#include "game/rules/Board.h"
#include "tests/game_rules/Board_Fixture.h"

namespace Tumbleweave {
namespace {

// Seconds of undisturbed rising until the first row shift, in frames of `dt`.
float Seconds_To_First_Shift(int32_t level, float dt) {
  Board_Fixture fixture(level);
  fixture.board.drop_period = fixture.board.drop_timer = 1.0e9f;  // no drops
  // The incoming row is remembered so that its arrival in row 11 can be recognised.
  const int32_t bottom_kind = fixture.board.Cell(0, 12).kind;
  float elapsed = 0.0f;
  while (elapsed < 400.0f) {
    fixture.Frame(dt);
    elapsed += dt;
    // The kind alone could match by chance and the offset is also 0 before the first step, so the
    // Check state, which a shift starts, is required too.
    if (fixture.board.Kind_At(0, 11) == bottom_kind && fixture.board.scroll_offset == 0 &&
        fixture.board.resolve_state == Check)
      return elapsed;
  }
  // No shift came within the time limit; the negative answer fails the caller's comparison.
  return -1.0f;
}

TEST(Rise, ANewRowTakes128SecondsAtLevelOneAndAboutFiveAtLevelTen) {
  // A row is 32 steps: 32 x 4 s = 128 s at level 1 and 32 x 0.155 s = 4.96 s at level 10.
  EXPECT_NEAR(Seconds_To_First_Shift(1, 0.01f), 128.0f, 0.05f);
  EXPECT_NEAR(Seconds_To_First_Shift(10, 0.001f), 4.96f, 0.01f);
}

TEST(Rise, OneStepPerFrameHoweverLargeTheFrame) {
  Board_Fixture fixture(10);
  fixture.board.drop_period = fixture.board.drop_timer = 1.0e9f;
  fixture.Frame(100.0f);
  EXPECT_EQ(fixture.board.scroll_offset, 1);
  // A frame of no length adds no time, so this step can come only from what the big frame left
  // over.
  fixture.Frame(0.0f);
  EXPECT_EQ(fixture.board.scroll_offset, 2);  // the rest of the big frame is still owed, one step a frame
}

TEST(Rise, PausedByAnExplosionAndBlockedByAResolution) {
  Board_Fixture fixture(10);
  fixture.board.drop_period = fixture.board.drop_timer = 1.0e9f;
  fixture.board.pause_timer = 1.0f;
  // 59 frames are about 0.98 s, just inside the 1 s pause. Without it, level 10 would have risen
  // about six steps.
  for (int32_t i = 0; i < 59; ++i) fixture.Frame();
  EXPECT_EQ(fixture.board.scroll_offset, 0);
  fixture.board.pause_timer = 0.0f;
  fixture.board.rising_blocked = 1;
  for (int32_t i = 0; i < 60; ++i) fixture.Frame();
  EXPECT_EQ(fixture.board.scroll_offset, 0);
  fixture.board.rising_blocked = 0;
  for (int32_t i = 0; i < 60; ++i) fixture.Frame();
  EXPECT_GT(fixture.board.scroll_offset, 0);
}

// Fills row 0 of an otherwise quiet board so that it is in danger from its next due rise step;
// answers the seconds from the step that began the danger to the loss.
float Seconds_From_Danger_To_Loss(int32_t level, float dt) {
  Board_Fixture fixture(level);
  Player_Board& board = fixture.board;
  board.drop_period = board.drop_timer = 1.0e9f;
  // Twelve normal blocks fill column 0 up to row 0. With no Blast block among them nothing can
  // clear, so the danger cannot end by itself.
  fixture.Fill({"r.....", "g.....", "b.....", "y.....", "r.....", "g.....", "b.....", "y.....", "r.....",
                "g.....", "b.....", "y....."});
  float elapsed = 0.0f, danger_began = -1.0f;
  while (elapsed < 30.0f && board.alive) {
    fixture.Frame(dt);
    elapsed += dt;
    // Only the first frame in danger is noted; later frames must not move the start.
    if (board.danger && danger_began < 0.0f) danger_began = elapsed;
  }
  EXPECT_EQ(board.alive, 0);
  EXPECT_EQ(fixture.round_over, 1);
  EXPECT_EQ(board.shake_kind, 2);
  return elapsed - danger_began;
}

TEST(Overflow, TheLossComesAtTheFirstDueStepAfterMoreThanOnePointEightSecondsInDanger) {
  // At level 1 the next step comes 4 s later, already past 1.8 s. At level 10 eleven steps make
  // 1.705 s, which is too short, and the twelfth makes 1.86 s.
  EXPECT_NEAR(Seconds_From_Danger_To_Loss(1, 0.01f), 4.0f, 0.02f);
  EXPECT_NEAR(Seconds_From_Danger_To_Loss(10, 0.001f), 12 * 0.155f, 0.01f);
}

TEST(Overflow, TheLossIsSignalledOnceWithTheMusicStoppedAndTheEndCueOnlyInTwoPlayerRounds) {
  for (bool two_player : {false, true}) {
    Board_Fixture fixture(10);
    fixture.context.two_player = two_player;
    fixture.board.drop_period = fixture.board.drop_timer = 1.0e9f;
    fixture.Fill({"rgbyrg"});
    for (int32_t y = 0; y < 11; ++y)
      for (int32_t x = 0; x < 6; ++x) fixture.board.Put_Kind(x, y, (x + y) % 2 ? Red : Green);
    // The loss comes after about 2 s, so the rest of the 5 s shows that it is not signalled again.
    for (int32_t i = 0; i < 60 * 5; ++i) fixture.Frame();
    EXPECT_EQ(fixture.Count_Calls("Board_Lost 1"), 1);
    EXPECT_EQ(fixture.Count_Calls("Stop_Music"), 1);
    EXPECT_EQ(fixture.Count_Calls("Play_Game_Sound 5"), two_player ? 1 : 0);
  }
}

TEST(Overflow, ClearingTheTopRowEndsTheDangerAndResetsItsClock) {
  Board_Fixture fixture(10);
  Player_Board& board = fixture.board;
  board.drop_period = board.drop_timer = 1.0e9f;
  fixture.Fill({"r....."});
  board.Put_Kind(3, 0, Blue);  // floating, but enough for the danger test
  // Half a second holds about three steps at level 10: enough to notice the danger, far too short
  // to lose.
  for (int32_t i = 0; i < 30; ++i) fixture.Frame();
  EXPECT_EQ(board.danger, 1);
  EXPECT_GT(board.danger_time, 0.0f);
  board.Clear_Cell(3, 0);
  for (int32_t i = 0; i < 30; ++i) fixture.Frame();
  EXPECT_EQ(board.danger, 0);
  EXPECT_EQ(board.danger_time, 0.0f);
  EXPECT_EQ(board.alive, 1);
}

TEST(Shift_Rows_Up, ARisenRowSetsOffABlastBlockAndTheChainCountsFromOne) {
  Board_Fixture fixture(1);
  Player_Board& board = fixture.board;
  fixture.Fill({"R....."});
  // Leftovers of an earlier chain. The shift must discard them, or the result would be built on
  // chain 5 and 9 blocks.
  board.chain = 5;
  board.cleared_since_drop = 9;
  // Red appears only under the Blast block, so exactly two blocks explode: attack 2 x 1, score
  // 300.
  const int32_t incoming[6] = {Red, Green, Blue, Yellow, Green, Blue};
  for (int32_t x = 0; x < 6; ++x) board.Put_Kind(x, 12, incoming[x]);
  Shift_Rows_Up(board, fixture.context);
  EXPECT_EQ(board.Kind_At(0, 10), Red_Blast);
  EXPECT_EQ(board.Kind_At(0, 11), Red);
  EXPECT_EQ(board.resolve_state, Check);
  fixture.Settle();
  EXPECT_EQ(board.chain, 1);
  EXPECT_EQ(board.cleared_since_drop, 2);
  EXPECT_EQ(board.last_attack, 2);
  EXPECT_EQ(board.score, 15 * 2 * 10);
  // Row 12 must have been refilled with normal blocks for the next shift.
  for (int32_t x = 0; x < 6; ++x) EXPECT_TRUE(Is_Normal(board.Cell(x, 12).kind));
}

TEST(Shift_Rows_Up, NothingWhileTheRoundIsOverOrRowZeroIsFull) {
  Board_Fixture fixture(1);
  fixture.Fill({"rgbyrg"});
  fixture.round_over = 1;
  Shift_Rows_Up(fixture.board, fixture.context);
  // A shift would have carried the drawn row from 11 to 10, so an empty row 10 proves that nothing
  // moved.
  EXPECT_EQ(fixture.board.Kind_At(0, 10), Empty);
  fixture.round_over = 0;
  // A single block anywhere in row 0 is enough to hold the shift back, since it would be pushed
  // out of the well.
  fixture.board.Put_Kind(5, 0, Red);
  Shift_Rows_Up(fixture.board, fixture.context);
  EXPECT_EQ(fixture.board.Kind_At(0, 10), Empty);
}

TEST(Drop_Timer, DropsForAWaitingPlayerAndRestarts) {
  Board_Fixture fixture(10);
  Player_Board& board = fixture.board;
  fixture.Clear();
  board.rise_interval = 1.0e9f;
  float elapsed = 0.0f;
  // The drop is recognised by its sound; the limit of 10 s keeps a drop that never comes from
  // hanging the test.
  while (fixture.Count_Calls("Play_Game_Sound 1") == 0 && elapsed < 10.0f) {
    fixture.Frame(0.01f);
    elapsed += 0.01f;
  }
  EXPECT_NEAR(elapsed, 4.0f, 0.02f);
  EXPECT_EQ(fixture.Block_Count(), 2);
  EXPECT_NEAR(board.drop_timer, 4.0f, 0.02f);
}

}  // namespace
}  // namespace Tumbleweave
