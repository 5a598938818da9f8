/*
 * Plays small boards through explosions, chains, drops, gravity and shakes, and checks the rule
 * state left behind. A typical test draws a board with Fill, whose last string lands on row 11,
 * just above the incoming row 12, or sets cells and state by hand, then advances it with Frame or
 * Settle. It reads the result from the Player_Board fields and from the fixture's text log of
 * shell calls such as sounds and particles. In the drawings a small letter is a normal block and a
 * capital is the Blast block of that colour; y grows downwards, 32 pixels a row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/rules/Board.h"
#include "tests/game_rules/Board_Fixture.h"

namespace Tumbleweave {
namespace {

// One drawn board with its outcome. The removed count includes the Blast blocks, so a group of 7
// and its Blast block give 8, and it can exceed the triggers: "rRR" loses 3 blocks to 2 triggers.
struct Explosion_Case {
  const char* name;
  std::vector<std::string> rows;
  int32_t removed;   // blocks gone once the board is quiet
  int32_t triggers;  // Blast blocks that triggered in the first step (0: no explosion)
};

TEST(Blast_Explosions, WhatExplodes) {
  const Explosion_Case cases[] = {
      {"red Blast on a red group of 7 removes 8", {"rrr...", "rrrrR."}, 8, 1},
      {"touching two separate red groups removes both and itself", {"..r...", "..r...", "rrR..."}, 5, 1},
      {"two groups, one above one beside", {".r....", "rRb...", "rbb..."}, 4, 1},
      {"two red Blast blocks side by side explode together", {"..RR.."}, 2, 2},
      {"Blast against Blast takes the whole Blast group", {"RR....", "gRR..."}, 4, 4},
      {"diagonal contact only never explodes", {".r....", "R....."}, 0, 0},
      {"other colours only never explode", {"bgy...", "gRb..."}, 0, 0},
      {"Blast blocks of different colours never react", {"RGBY.."}, 0, 0},
      {"a Blast block touching its colour and a Blast group takes both", {"rRR..."}, 3, 2},
  };
  for (const Explosion_Case& c : cases) {
    Board_Fixture fixture;
    fixture.Fill(c.rows);
    const int32_t before = fixture.Block_Count();
    fixture.Start_Resolution();
    // The trigger count is read after this single frame because the expected number belongs to the
    // first step; Settle may run further steps.
    fixture.Frame();
    EXPECT_EQ(fixture.board.blast_trigger_count, c.triggers) << c.name;
    fixture.Settle();
    EXPECT_EQ(before - fixture.Block_Count(), c.removed) << c.name;
    EXPECT_EQ(fixture.Count_Named("Explosion_Particles"), c.removed) << c.name;
  }
}

TEST(Blast_Explosions, ABlastBlockWithoutPartnerWaitsForever) {
  Board_Fixture fixture;
  fixture.Fill({".r....", "R.g..."});
  // Automatic drops are put out of reach, since a new pair would change the block count and could
  // give the waiting Blast block a partner.
  fixture.board.drop_period = fixture.board.drop_timer = 1.0e9f;
  fixture.Start_Resolution();
  for (int32_t i = 0; i < 60 * 60; ++i) fixture.Frame();
  EXPECT_EQ(fixture.Block_Count(), 3);
  EXPECT_EQ(fixture.Count_Named("Explosion_Particles"), 0);
}

TEST(Explosion_Delays, RowsThreeAndFiveExplodeAtZeroAndAfterTwoHundredSeventyTwoMilliseconds) {
  Board_Fixture fixture;
  Player_Board& board = fixture.board;
  fixture.Clear();
  board.Put_Kind(0, 3, Red);
  board.Put_Kind(0, 5, Red);
  board.Cell(0, 3).exploding = 1;
  board.Cell(0, 5).exploding = 1;
  // Counting starts at the topmost marked row and adds a step for each row below it, marked or
  // not: the empty row 4 gets 0.15, and row 5 gets 0.15 + 0.122 = 0.272. Row 1 lies above the
  // first marked row and stays at 0.
  Set_Explosion_Delays(board);
  EXPECT_FLOAT_EQ(board.Cell(0, 3).explode_delay, 0.0f);
  EXPECT_FLOAT_EQ(board.Cell(0, 4).explode_delay, 0.15f);
  EXPECT_FLOAT_EQ(board.Cell(0, 5).explode_delay, 0.272f);
  EXPECT_FLOAT_EQ(board.Cell(0, 1).explode_delay, 0.0f);
  // The step shrinks by 0.028 a row and stops at 0.05.
  EXPECT_FLOAT_EQ(board.Cell(0, 11).explode_delay - board.Cell(0, 10).explode_delay, 0.05f);
}

TEST(Explosion_Delays, ClearAllMarksEveryBlockWithItsOwnSteps) {
  Board_Fixture fixture;
  fixture.Fill({"r.....", "g.....", "b....."});
  // Clearing the board uses slower steps than a Blast: 0.25 for the first row down, then 0.25 -
  // 0.013 = 0.237. Empty cells such as (1, 9) stay unmarked.
  Mark_Clear_All(fixture.board);
  EXPECT_EQ(fixture.board.Cell(0, 9).exploding, 1);
  EXPECT_EQ(fixture.board.Cell(1, 9).exploding, 0);
  EXPECT_FLOAT_EQ(fixture.board.Cell(0, 9).explode_delay, 0.0f);
  EXPECT_FLOAT_EQ(fixture.board.Cell(0, 10).explode_delay, 0.25f);
  EXPECT_FLOAT_EQ(fixture.board.Cell(0, 11).explode_delay, 0.25f + 0.237f);
}

TEST(Blast_Explosions, RemovalWaitsForTheBlinkAndTheDelays) {
  Board_Fixture fixture;
  fixture.Fill({"r.....", "R....."});
  fixture.Start_Resolution();
  fixture.Frame();
  EXPECT_EQ(fixture.board.resolve_state, Blink);
  // The trigger frame has already been played, so the clock starts at one frame and not at zero.
  float elapsed = frame_60;
  while (fixture.Block_Count() == 2) {
    fixture.Frame();
    elapsed += frame_60;
  }
  // Row 10 goes first, 0.3 s of blinking after the trigger.
  EXPECT_NEAR(elapsed, 0.3f, 4.0f * frame_60);
  // The lower block must outlive the upper one: it waits one 0.15 s row step more, which puts its
  // removal at 0.3 + 0.15 = 0.45 s.
  EXPECT_EQ(fixture.board.Kind_At(0, 11), Red_Blast);
  while (fixture.Block_Count() == 1) {
    fixture.Frame();
    elapsed += frame_60;
  }
  EXPECT_NEAR(elapsed, 0.45f, 4.0f * frame_60);
  // Just one of the two removed blocks is a Blast block, hence one burst but two of the other
  // calls.
  EXPECT_EQ(fixture.Count_Calls("Blast_Burst 1 0 11"), 1);
  EXPECT_EQ(fixture.Count_Calls("Explosion_Particles 1 0 10 1"), 1);
  EXPECT_EQ(fixture.Count_Calls("Explosion_Particles 1 0 11 1"), 1);
  EXPECT_EQ(fixture.Count_Calls("Play_Game_Sound 7"), 2);
  EXPECT_EQ(fixture.Count_Calls("Play_Game_Sound 3"), 2);
}

TEST(Chains, AFallingBlastBlockStartsTheSecondStep) {
  Board_Fixture fixture;
  // The red pair in row 10 goes first. The green Blast block then falls from row 9 to row 10,
  // touches the green block in row 11 and sets off the second step, leaving the yellow block
  // alone.
  fixture.Fill({"G.....", "rR....", "gy...."});
  fixture.Start_Resolution();
  fixture.Settle();
  EXPECT_EQ(fixture.Rows(2), (std::vector<std::string>{"......", ".y...."}));
  EXPECT_EQ(fixture.board.chain, 2);
  EXPECT_EQ(fixture.board.cleared_since_drop, 4);
  // This holds the last step's 2 blocks, while cleared_since_drop sums both steps to 4. The attack
  // is 4 blocks times chain 2 = 8, and each attack point scores 150 here.
  EXPECT_EQ(fixture.board.exploding_count, 2);
  EXPECT_EQ(fixture.board.last_attack, 8);
  EXPECT_EQ(fixture.board.score, 15 * 8 * 10);
  EXPECT_EQ(fixture.Count_Calls("Chain_Text 1 2"), 1);
  EXPECT_EQ(fixture.Count_Calls("Play_Game_Sound 4"), 1);
  EXPECT_EQ(fixture.Count_Named("Background_Effect"), 1);
  EXPECT_EQ(fixture.Count_Named("Combo_Text"), 0);
  EXPECT_EQ(fixture.Count_Calls("Play_Game_Sound 6"), 1);  // landing after gravity
  EXPECT_GT(fixture.board.pause_timer, 0.0f);
}

TEST(Attack_Value, ChainAndBlastBonuses) {
  const struct {
    int32_t cleared, chain, triggers, expected;
  } cases[] = {{0, 0, 0, 0}, {4, 1, 1, 4}, {14, 3, 2, 63}, {14, 3, 1, 42}, {8, 1, 4, 16}, {3, 2, 3, 10}};
  for (const auto& c : cases)
    EXPECT_EQ(Attack_Value(c.cleared, c.chain, c.triggers), c.expected)
        << c.cleared << " " << c.chain << " " << c.triggers;
}

TEST(Score, AChainOfFourFourAndSixWithTwoTriggersGivesNinetyFourHundredFiftyAtLevelOne) {
  Board_Fixture fixture;
  fixture.Clear();
  Player_Board& board = fixture.board;
  // In Check on an empty well nothing more can explode, so a single frame ends the chain and pays
  // out the totals set here by hand: 14 x 3 x 1.5 = 63, times 150 = 9450.
  board.resolve_state = Check;
  board.chain = 3;
  board.cleared_since_drop = 4 + 4 + 6;
  board.exploding_count = 6;
  board.blast_trigger_count = 2;
  fixture.Frame();
  EXPECT_EQ(board.resolve_state, Idle);
  EXPECT_EQ(board.last_attack, 63);
  EXPECT_EQ(board.score, 9450);
}

TEST(Score, NothingWithScoringSwitchedOff) {
  Board_Fixture fixture;
  fixture.Fill({"r.....", "R....."});
  // The test never sets scoring_enabled itself; entering this state is what leaves it at 0 by the
  // end.
  fixture.board.resolve_state = Clear_All;
  fixture.Settle();
  EXPECT_EQ(fixture.Block_Count(), 0);
  EXPECT_EQ(fixture.board.score, 0);
  EXPECT_EQ(fixture.board.scoring_enabled, 0);
}

TEST(Drop, ARefusedDropPlaysNothingButRestartsTheDropTimer) {
  Board_Fixture fixture;
  fixture.Clear();
  Player_Board& board = fixture.board;
  // One block in row 0 of column 3 is enough to refuse the whole pair.
  board.Put_Kind(3, 0, Blue);
  board.drop_timer = 1.5f;
  EXPECT_FALSE(Drop_Pair(board, fixture.context));
  EXPECT_TRUE(fixture.shell.calls.empty());
  EXPECT_EQ(board.drop_timer, board.drop_period);
  EXPECT_EQ(board.resolve_state, Idle);
  board.Clear_Cell(3, 0);
  board.can_drop = 0;
  EXPECT_FALSE(Drop_Pair(board, fixture.context));
  // The round ends before can_drop is restored, so that the last refusal comes from the round
  // alone. Unlike the blocked column, it must leave the timer at 1.5.
  fixture.round_over = 1;
  board.can_drop = 1;
  board.drop_timer = 1.5f;
  EXPECT_FALSE(Drop_Pair(board, fixture.context));
  EXPECT_EQ(board.drop_timer, 1.5f);  // nothing at all once the round is over
}

TEST(Drop, APairIntoAnEmptyWellFallsAQuarterSecondAndBouncesEightPixels) {
  Board_Fixture fixture;
  fixture.Clear();
  Player_Board& board = fixture.board;
  board.Put_Supply_Kind(2, 1, Red);
  board.Put_Supply_Kind(3, 1, Green);
  board.Put_Supply_Kind(2, 0, Blue);
  board.Put_Supply_Kind(3, 0, Yellow);
  ASSERT_TRUE(Drop_Pair(board, fixture.context));
  EXPECT_EQ(fixture.shell.calls, std::vector<std::string>{"Play_Game_Sound 1"});
  // The blocks belong to their landing cells as soon as the drop succeeds; only the drawn position
  // still has to travel. The upper supply pair moves down to row 1 in the same call.
  EXPECT_EQ(board.Kind_At(2, 11), Red);
  EXPECT_EQ(board.Kind_At(3, 11), Green);
  EXPECT_EQ(board.Supply_Kind_At(2, 1), Blue);
  EXPECT_EQ(board.Supply_Kind_At(3, 1), Yellow);

  const float dt = 0.001f;
  // Row 11 rests at 11 x 32 = 352, and the top of the bounce is the smallest y seen, so the search
  // starts at the resting place.
  float elapsed = 0.0f, landed_at = 0.0f, highest = 352.0f;
  while (board.Cell(2, 11).animating && elapsed < 2.0f) {
    fixture.Frame(dt);
    elapsed += dt;
    const Arena_Cell& cell = board.Cell(2, 11);
    if (cell.anim_mode == Anim_Bouncing && landed_at == 0.0f) landed_at = elapsed;
    if (cell.anim_mode == Anim_Bouncing) highest = std::min(highest, cell.anim_y);
  }
  EXPECT_NEAR(landed_at, 0.23f, 0.01f);
  EXPECT_NEAR(352.0f - highest, 8.0f, 0.5f);
  fixture.Frame(dt);
  fixture.Frame(dt);
  EXPECT_EQ(board.shake_kind, 3);
  // Sound 6 belongs to blocks landing after gravity, and a dropped pair must not play it.
  EXPECT_EQ(fixture.Count_Calls("Play_Game_Sound 6"), 0);
  EXPECT_EQ(fixture.Count_Calls("Dust 1 2 11"), 1);
  EXPECT_EQ(board.resolve_state, Idle);
}

TEST(Drop, ABlastBlockAndARowZeroLandingDoNotBounce) {
  Board_Fixture fixture;
  // Eleven blocks fill rows 1 to 11 of column 2, so the red block can land only on row 0, while
  // column 3 is empty down to row 11.
  fixture.Fill({"..y...", "..y...", "..y...", "..y...", "..y...", "..y...", "..y...", "..y...", "..y...",
                "..y...", "..y..."});
  Player_Board& board = fixture.board;
  board.Put_Supply_Kind(2, 1, Red);
  board.Put_Supply_Kind(3, 1, Red_Blast);
  ASSERT_TRUE(Drop_Pair(board, fixture.context));
  EXPECT_EQ(board.Cell(2, 0).bounce_after_fall, 0);   // landed on row 0
  EXPECT_EQ(board.Cell(3, 11).bounce_after_fall, 0);  // Blast block
}

TEST(Gravity, EachColumnCompactsInOneCallAndTheCountIsReturned) {
  Board_Fixture fixture;
  fixture.Fill({"r.g...", "......", "b.y...", "......", "g....."});
  // Column 0 moves r from row 7 to 9 and b from 9 to 10, while g stays; column 2 moves both of its
  // blocks. That makes 4, however far each one falls.
  EXPECT_EQ(Apply_Gravity(fixture.board), 4);
  EXPECT_EQ(fixture.Rows(3), (std::vector<std::string>{"r.....", "b.g...", "g.y..."}));
  EXPECT_EQ(fixture.board.Cell(0, 9).target_y, 9 * 32);
  // The cell has moved but its drawing still starts at the old row 7, from where it falls to
  // target_y.
  EXPECT_EQ(fixture.board.Cell(0, 9).anim_y, 7 * 32.0f);
}

TEST(Shake, GravityShakeStrengthGrowsWithTheBlocksMoved) {
  // Strength is 5 plus the blocks moved, capped at 15; from 24 blocks on the stronger kind 2 takes
  // over with a fixed 18.
  const struct {
    int32_t moved, kind;
    float strength;
  } cases[] = {{1, 1, 6.0f}, {2, 1, 7.0f}, {10, 1, 15.0f}, {23, 1, 15.0f}, {24, 2, 18.0f}};
  for (const auto& c : cases) {
    Board_Fixture fixture;
    fixture.Clear();
    // Blocks are laid from row 0 down over an empty well, at most four rows deep, so each has room
    // to fall and the moved count equals c.moved.
    for (int32_t i = 0; i < c.moved; ++i) fixture.board.Put_Kind(i % 6, i / 6, Red);
    fixture.board.resolve_state = Settle;
    fixture.board.settle_timer = 1.0f;
    fixture.Frame();
    EXPECT_EQ(fixture.board.queued_shake_kind, c.kind) << c.moved;
    EXPECT_EQ(fixture.board.queued_shake_strength, c.strength) << c.moved;
  }
}

TEST(Shake, DecaysAndMovesWellAndSupplyTogetherAndIsRefusedInDanger) {
  Board_Fixture fixture;
  Player_Board& board = fixture.board;
  Start_Shake(board, 1, 6.0f);
  EXPECT_EQ(board.shake_kind, 1);
  // Equal offsets alone would also pass if nothing ever shook, so the test notes whether the well
  // left its base position.
  bool moved = false;
  for (int32_t i = 0; i < 120 && board.shake_kind; ++i) {
    fixture.Frame();
    EXPECT_EQ(board.arena_y - board.arena_base_y, board.supply_y - board.supply_base_y);
    moved = moved || board.arena_y != board.arena_base_y;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(board.shake_kind, 0);  // 6.0 decays at 13 per second: gone after about 0.46 s
  EXPECT_EQ(board.arena_y, board.arena_base_y);
  board.danger = 1;
  Start_Shake(board, 2, 18.0f);
  EXPECT_EQ(board.shake_kind, 0);
  // The last argument lets a shake start in spite of the danger that refused the call before it.
  Start_Shake(board, 4, 3.0f, true);
  EXPECT_EQ(board.shake_kind, 4);
}

}  // namespace
}  // namespace Tumbleweave
