/*
 * Plays whole matches against a shell that records its calls, and compares the calls and the board
 * state with expected values. A test starts a match through Match_Fixture, forces the situation it
 * needs by writing fields such as score, resolve_state or chain, runs frames, and then reads the
 * boards and the recorded calls. Continue_Match stands for the button press after a round and acts
 * once Can_Continue is true, about two seconds after the round ends. Forget_Calls must come just
 * before the step under test, because expected call lists are compared whole. The garbage and
 * warning tests mostly call the rules directly on single boards instead.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game_rules/Match_Fixture.h"

namespace Tumbleweave {
namespace {

using Calls = std::vector<std::string>;

// Spot values from different columns, then a loop that keeps two separate tables in step: the
// stage stored in each level's row must equal level_stage, which Start_One uses to pick the stage
// for a level.
TEST(Level_Parameters, TableValues) {
  EXPECT_EQ(Level_Table(1).target_step, 5000);
  EXPECT_EQ(Level_Table(10).bonus_per_second, 5000);
  EXPECT_FLOAT_EQ(Level_Table(10).rise_interval, 0.155f);
  EXPECT_EQ(Level_Table(3).blast_period, 4);
  EXPECT_EQ(Level_Table(4).start_rows, 4);
  for (int32_t level = 1; level <= 10; ++level)
    EXPECT_EQ(Level_Table(level).stage, level_stage[level]) << level;
}

// The setup is a plain array, so a slot's position is its meaning. Slot 13 repeats the level given
// and slot 14 repeats slot 2. Changing only the fourth argument from false to true moves slot 5
// from 116 to 387.
TEST(Board_Setup_Values, PlayersAndStages) {
  const Board_Setup one = Make_Board_Setup(1, 1, 3, false);
  const Board_Setup two = Make_Board_Setup(2, 2, 7, true);
  EXPECT_EQ((std::array<int32_t, 4>{one[2], one[3], one[4], one[5]}),
            (std::array<int32_t, 4>{16, 83, 136, 116}));
  EXPECT_EQ(Make_Board_Setup(1, 1, 3, true)[5], 387);
  EXPECT_EQ((std::array<int32_t, 4>{two[2], two[3], two[4], two[5]}),
            (std::array<int32_t, 4>{432, 83, 320, 417}));
  EXPECT_EQ((std::array<int32_t, 5>{one[13], one[14], one[15], one[16], one[17]}),
            (std::array<int32_t, 5>{3, 16, 11, -26, -16}));
  EXPECT_EQ((std::array<int32_t, 5>{two[13], two[14], two[15], two[16], two[17]}),
            (std::array<int32_t, 5>{7, 432, 11, -29, -29}));
}

TEST(Start_Match, OnePlayerCallsAndBoards) {
  Match_Fixture fixture;
  fixture.Start_One(4);
  EXPECT_EQ(fixture.shell.Calls_Named({"Enter_Match", "Load_Match_Graphics", "Start_Background_Effect",
                                       "Start_Stage_Music", "Set_Character_State"}),
            (Calls{"Enter_Match", "Load_Match_Graphics 4 1", "Start_Background_Effect 1 4",
                   "Start_Stage_Music 4", "Set_Character_State 1 0"}));
  // The score starts at zero here, so the target equals level 4's own step of 30000. In a
  // continued match the target is that step added to the score carried over.
  const Player_Board& board = fixture.match.Player(1);
  EXPECT_EQ(board.level, 4);
  EXPECT_EQ(board.target_score, 30000);
  EXPECT_EQ(board.hud_anchors, (std::array<int32_t, 4>{397, -39, 136, 214}));
  EXPECT_EQ(fixture.match.Player(2).level, 5);  // prepared, never updated
}

// Runs once with equal levels (6 and 6) and once with different ones (6 and 3). The Supply must
// match in both runs, the well only in the first, so the second run also proves that the
// comparison can fail.
TEST(Start_Match, TwoPlayersShareTheSupplyAndWithEqualLevelsTheWell) {
  for (int32_t level_two : {6, 3}) {
    Match_Fixture fixture;
    fixture.Start_Two(6, level_two, 3);
    const Player_Board& one = fixture.match.Player(1);
    const Player_Board& two = fixture.match.Player(2);
    for (int32_t y = 0; y < 2; ++y)
      for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(one.Supply_Kind_At(x, y), two.Supply_Kind_At(x, y));
    // Differences are gathered into one flag rather than expected cell by cell, because single
    // cells may agree by chance even when the wells as a whole must differ.
    bool wells_equal = true;
    for (int32_t y = 0; y < 12; ++y)
      for (int32_t x = 0; x < 6; ++x) wells_equal = wells_equal && one.Kind_At(x, y) == two.Kind_At(x, y);
    EXPECT_EQ(wells_equal, level_two == 6);
    if (level_two == 6) {
      EXPECT_EQ(one.Cell(2, 11).frame, two.Cell(2, 11).frame);
    }
  }
}

// ---- One player ---------------------------------------------------------------------------------

TEST(One_Player, LevelOneCompletesAtFiveThousand) {
  Match_Fixture fixture;
  fixture.Start_One(1);
  Player_Board& board = fixture.match.Player(1);
  // Without this a rise or an automatic drop during the frames below could change the well or the
  // score.
  Hold_Still(board);
  // One point below the target must not complete the level, and reaching it exactly must, so the
  // comparison is "at least" and not "more than".
  board.score = 4999;
  fixture.Frame();
  EXPECT_EQ(fixture.match.level_completed, 0);
  fixture.Forget_Calls();
  board.score = 5000;
  const float time_left = board.time_left;
  fixture.Frame();
  EXPECT_EQ(fixture.match.level_completed, 1);
  EXPECT_EQ(fixture.match.round_over, 1);
  EXPECT_EQ(fixture.match.highest_level, 1);
  // The fraction of a second is dropped before multiplying: 20.9 seconds left at 100 points each
  // would give 2000, not 2090.
  EXPECT_EQ(board.bonus_total, 100 * static_cast<int32_t>(time_left));
  EXPECT_EQ(board.score, 5000 + board.bonus_total);
  EXPECT_EQ(fixture.Flow_Calls(), (Calls{"Stop_Music", "Start_End_Of_Level_Texts", "Clear_Pads"}));
  EXPECT_EQ(fixture.shell.Calls_Named({"Play_Game_Sound"}), Calls{"Play_Game_Sound 5"});
  // The completing frame plus 0.95 s stays just under one second, so the clear must not have
  // begun. The further 0.1 s crosses that mark and starts it.
  fixture.Run(0.95f);
  EXPECT_NE(board.resolve_state, Clear_All);
  EXPECT_EQ(fixture.match.clear_started, 0);
  fixture.Run(0.1f);
  EXPECT_EQ(fixture.match.clear_started, 1);
  EXPECT_EQ(fixture.shell.Calls_Named({"Set_Character_State"}), Calls{"Set_Character_State 1 1"});
  fixture.Run(3.0f);
  EXPECT_EQ(Well_Blocks(board), 0);  // cleared without score
  EXPECT_EQ(board.score, 5000 + board.bonus_total);
}

TEST(One_Player, LevelTwoNeedsTenThousandMoreThanItsStartingScore) {
  Match_Fixture fixture;
  fixture.Start_One(1);
  Player_Board& board = fixture.match.Player(1);
  Hold_Still(board);
  board.score = 5400;
  // Completes the level in the first frame and then waits out the two seconds before continuing is
  // allowed.
  fixture.Run(2.1f);
  ASSERT_TRUE(Can_Continue(fixture.match));
  const int32_t score = board.score;
  EXPECT_GT(score, 5400);  // the bonus is in
  fixture.Forget_Calls();
  Continue_Match(fixture.match, fixture.shell);
  EXPECT_EQ(fixture.Flow_Calls().front(), "Enter_Match");  // restarted at once
  EXPECT_EQ(board.level, 2);
  EXPECT_EQ(board.score, score);
  // The target is relative to the score carried over. If the bonus had brought the score to 7400,
  // level 2 would end at 17400.
  EXPECT_EQ(board.target_score, score + 10000);
  EXPECT_EQ(fixture.match.round_over, 0);
}

TEST(One_Player, TimeBonusOfLevelThreeWithTwelvePointNineSecondsLeft) {
  Match_Fixture fixture;
  fixture.Start_One(3);
  Player_Board& board = fixture.match.Player(1);
  Hold_Still(board);
  // 12.9 seconds count as 12 whole ones, and 12 times 300 points gives 3600.
  board.time_left = 12.9f;
  board.score = board.target_score;
  fixture.Frame();
  EXPECT_EQ(board.bonus_total, 3600);
  EXPECT_EQ(board.score, board.target_score + 3600);
  fixture.Forget_Calls();
  // Counts the tick sounds recorded since Forget_Calls. It captures the fixture by reference, so
  // each call sees the current recording.
  auto ticks = [&fixture] {
    const Calls sounds = fixture.shell.Calls_Named({"Play_Game_Sound"});
    return std::count(sounds.begin(), sounds.end(), "Play_Game_Sound 2");
  };
  // Elapsed starts at one frame because the completing frame has already run. It also keeps 0.0f
  // free to mean "no tick yet" in first_tick.
  float elapsed = match_frame, first_tick = 0.0f, last_tick = 0.0f;
  for (; elapsed < 5.0f; elapsed += match_frame) {
    const auto before = ticks();
    fixture.Frame();
    if (ticks() > before) {
      if (first_tick == 0.0f) first_tick = elapsed;
      last_tick = elapsed;
    }
  }
  // One tick per whole second counted down, each moving 300 points into bonus_shown. The ticks
  // begin after two seconds and come 0.07 s apart, so the first is due at 2.07 s and the twelfth
  // at 2.84 s. The tolerances allow for ticks landing on whole frames of about 0.017 s. Running on
  // to 5 s would expose a thirteenth.
  EXPECT_EQ(ticks(), 12);
  EXPECT_NEAR(first_tick, 2.07f, 0.04f);
  EXPECT_NEAR(last_tick, 2.0f + 12 * 0.07f, 0.05f);
  EXPECT_EQ(board.bonus_shown, 3600);
  EXPECT_EQ(board.bonus_seconds, 0);
  EXPECT_EQ(board.time_left, 12.9f);  // the clock stops with the round
}

TEST(One_Player, ALevelWhoseTimeRanOutGoesOnAndGivesNoBonus) {
  Match_Fixture fixture;
  fixture.Start_One(1);
  Player_Board& board = fixture.match.Player(1);
  Hold_Still(board);
  // 31 seconds is enough to use up level 1's time. The clock must stop at exactly zero, since a
  // negative value would turn into a negative bonus.
  fixture.Run(31.0f);
  EXPECT_EQ(board.time_left, 0.0f);
  EXPECT_EQ(fixture.match.round_over, 0);
  board.score = 5000;
  fixture.Frame();
  EXPECT_EQ(fixture.match.level_completed, 1);
  EXPECT_EQ(board.bonus_total, 0);
  EXPECT_EQ(board.score, 5000);
}

// Level 4 is on another stage than level 3, so Continue_Match cannot restart at once. It leaves
// the next level and stage in match.setup, sets continuing, and hands over to the stage intro; the
// match itself is started later from those values.
TEST(One_Player, ContinuingFromLevelThreeGoesThroughTheStageFourIntroWithTheScoreKept) {
  Match_Fixture fixture;
  fixture.Start_One(3);
  Player_Board& board = fixture.match.Player(1);
  Hold_Still(board);
  board.score = board.target_score;
  fixture.Run(2.1f);
  const int32_t score = board.score;
  fixture.Forget_Calls();
  Continue_Match(fixture.match, fixture.shell);
  EXPECT_EQ(fixture.Flow_Calls(), (Calls{"Return_To_Title 1", "Start_Stage_Intro 4"}));
  EXPECT_EQ(fixture.match.continuing, 1);
  EXPECT_EQ(fixture.match.setup.level_player_one, 4);
  EXPECT_EQ(fixture.match.setup.stage, 4);
  EXPECT_EQ(fixture.match.reset_score_at_start, 0);
  // The front end starts the match after the intro, without the series reset because it continues.
  fixture.match.continuing = 0;
  // Calls Start_Match without Series_Reset, unlike Start_One. That is how the score survives, and
  // the new target is again score plus step, here 30000.
  Start_Match(fixture.match, fixture.shell, fixture.match.setup.stage, 0,
              fixture.match.setup.level_player_one, 5);
  EXPECT_EQ(board.level, 4);
  EXPECT_EQ(board.score, score);
  EXPECT_EQ(board.target_score, score + 30000);
}

// Levels 5 and 6 share stage 4, so this takes the direct path: no intro and no return to the
// title, with the graphics loaded again for the same stage.
TEST(One_Player, ContinuingFromLevelFiveRestartsAtOnceOnTheSameStage) {
  Match_Fixture fixture;
  fixture.Start_One(5);
  Player_Board& board = fixture.match.Player(1);
  Hold_Still(board);
  board.score = board.target_score;
  fixture.Run(2.1f);
  fixture.Forget_Calls();
  Continue_Match(fixture.match, fixture.shell);
  EXPECT_EQ(fixture.Flow_Calls().front(), "Enter_Match");
  EXPECT_EQ(fixture.shell.Calls_Named({"Load_Match_Graphics", "Start_Stage_Intro", "Return_To_Title"}),
            Calls{"Load_Match_Graphics 4 1"});
  EXPECT_EQ(board.level, 6);
  EXPECT_EQ(fixture.match.stage, 4);
}

TEST(One_Player, AButtonBeforeTwoSecondsIsIgnored) {
  Match_Fixture fixture;
  fixture.Start_One(1);
  Hold_Still(fixture.match.Player(1));
  fixture.match.Player(1).score = 5000;
  // The level completes in the first of these frames, so the wait measured is just under two
  // seconds. Continue_Match must then do nothing at all, which the empty call list shows, and the
  // next 0.1 s makes it possible.
  fixture.Run(1.95f);
  EXPECT_FALSE(Can_Continue(fixture.match));
  fixture.Forget_Calls();
  Continue_Match(fixture.match, fixture.shell);
  EXPECT_TRUE(fixture.shell.calls.empty());
  fixture.Run(0.1f);
  EXPECT_TRUE(Can_Continue(fixture.match));
}

TEST(One_Player, ALossLeadsToTheTitleTheRankingAndTheNameEntryWhenPlaced) {
  // The same loss is played twice, once with a place in the ranking and once without. Only the
  // name entry at the end may differ.
  for (int32_t place : {2, no_ranking_place}) {
    Match_Fixture fixture;
    fixture.shell.ranking_place = place;
    fixture.Start_One(2);
    Player_Board& board = fixture.match.Player(1);
    Hold_Still(board);
    // Well below level 2's target, so the round can end only by the loss.
    board.score = 1230;
    fixture.Forget_Calls();
    fixture.Lose_Next_Frame(1);
    fixture.Frame();
    EXPECT_EQ(board.alive, 0);
    EXPECT_EQ(fixture.Flow_Calls(), (Calls{"Stop_Music", "Start_Game_Over_Music", "Set_Clock_Reset"}));
    EXPECT_EQ(fixture.shell.Calls_Named({"Set_Character_State"}), Calls{"Set_Character_State 1 2"});
    fixture.Run(2.1f);
    fixture.Forget_Calls();
    Continue_Match(fixture.match, fixture.shell);
    // After a loss the return to the title comes before the result is recorded. Completing level
    // 10 records the result first.
    Calls expected{"Return_To_Title 0", "Record_Result 1230 2"};
    if (place != no_ranking_place) expected.push_back("Start_Name_Entry");
    EXPECT_EQ(fixture.Flow_Calls(), expected);
  }
}

TEST(One_Player, CompletingLevelTenShowsTheEnding) {
  Match_Fixture fixture;
  fixture.Start_One(10);
  Player_Board& board = fixture.match.Player(1);
  Hold_Still(board);
  board.score = board.target_score;
  fixture.Run(2.1f);
  fixture.Forget_Calls();
  Continue_Match(fixture.match, fixture.shell);
  EXPECT_EQ(fixture.Flow_Calls(), (Calls{"Record_Result " + std::to_string(board.score) + " 10",
                                         "Return_To_Title 0", "Show_Ending_Text"}));
  EXPECT_EQ(fixture.match.highest_level, 10);
}

// ---- Garbage -----------------------------------------------------------------------------------

TEST(Garbage, Amounts) {
  // With one chain step and one trigger the amount grows in steps of blocks cleared: 2 and 4 give
  // 2, 5 and 6 give 3, 7 and 11 give 6, 12 gives 9. Longer chains and more triggers add to that,
  // so 12 blocks with 3 and 3 give 29. Nothing cleared gives nothing, whatever the other two say.
  const struct {
    int32_t cleared, chain, triggers, expected;
  } cases[] = {{0, 4, 5, 0},  {1, 1, 1, 1},   {4, 1, 1, 2},  {2, 1, 1, 2},  {5, 1, 1, 3},
               {6, 1, 1, 3},  {7, 1, 1, 6},   {11, 1, 1, 6}, {12, 1, 1, 9}, {12, 3, 3, 29},
               {4, 2, 2, 10}, {40, 9, 7, 65}, {3, 1, 4, 14}};
  for (const auto& c : cases)
    EXPECT_EQ(Garbage_Amount(c.cleared, c.chain, c.triggers), c.expected)
        << c.cleared << " " << c.chain << " " << c.triggers;
}

// Two bare boards and the context an exchange needs, without a match around them. The context is
// built from random, shell and round_over, and members are initialised in the order declared, so
// it must stay below those three.
struct Exchange_Fixture {
  Random_Source random{5};
  Recording_Shell shell;
  uint8_t round_over = 0;
  Board_Context context{random, shell, round_over, true};
  Player_Board attacker, receiver;

  Exchange_Fixture() { receiver.player = 2; }

  // Puts the attacker in the state a finished resolution leaves, with last_attack worked out from
  // the same three numbers so that they agree, then runs the exchange directly without any frames.
  void Attack(int32_t cleared, int32_t chain, int32_t triggers) {
    attacker.cleared_since_drop = cleared;
    attacker.chain = chain;
    attacker.blast_trigger_count = triggers;
    attacker.last_attack = Attack_Value(cleared, chain, triggers);
    Exchange_Garbage(attacker, receiver, context);
  }
};

TEST(Garbage, PendingGarbageIsCancelledFirst) {
  // The attack first pays off the attacker's own pending garbage and only the rest is sent. Four
  // blocks are worth 2, so 5 pending become 3 and nothing is sent. Twelve are worth 9, so 5
  // pending are wiped out and 4 go over. With 2 pending and 2 earned both sides end at zero.
  const struct {
    int32_t pending, cleared, chain, triggers, pending_after, sent;
  } cases[] = {{5, 4, 1, 1, 3, 0}, {5, 12, 1, 1, 0, 4}, {0, 4, 1, 1, 0, 2}, {2, 4, 1, 1, 0, 0}};
  for (const auto& c : cases) {
    Exchange_Fixture fixture;
    fixture.attacker.pending_garbage = c.pending;
    fixture.Attack(c.cleared, c.chain, c.triggers);
    EXPECT_EQ(fixture.attacker.pending_garbage, c.pending_after) << c.pending << " " << c.cleared;
    EXPECT_EQ(fixture.receiver.pending_garbage, c.sent) << c.pending << " " << c.cleared;
    // Set even when nothing was sent, while the warning appears only for a real amount.
    EXPECT_EQ(fixture.receiver.garbage_received, 1);
    EXPECT_EQ(fixture.receiver.warning_visible, c.sent > 0 ? 1 : 0);
  }
}

TEST(Garbage, SevenBlocksOnAnEmptyWellFollowTheColourCycle) {
  Player_Board board;
  Fill_Board(board, {});
  Drop_Garbage(board, 7);
  std::string bottom, above;
  for (int32_t x = 0; x < 6; ++x) {
    // The kind is used as an index into the letters, which works for Empty and the four normal
    // kinds only; garbage contains no Blast.
    bottom += ".rgby"[board.Kind_At(x, 11)];
    above += ".rgby"[board.Kind_At(x, 10)];
  }
  // The bottom row fills from left to right with the colours in turn, and the seventh block goes
  // on with the third colour in column 0 of the next row.
  EXPECT_EQ(bottom, "rgbyrg");
  EXPECT_EQ(above, "b.....");
  EXPECT_EQ(board.Cell(0, 10).anim_y, -32.0f);
  EXPECT_EQ(board.Cell(3, 11).anim_y, 0.0f);
  EXPECT_EQ(board.resolve_state, Check);
  EXPECT_EQ(board.can_drop, 0);
  EXPECT_EQ(board.queued_shake_kind, 2);
  Drop_Garbage(board, 1);
  // The lone block lands beside the earlier one in row 10. It is red, not the yellow that would
  // follow the last block, so the colour cycle begins again with this call.
  EXPECT_EQ(board.Kind_At(1, 10), Red);
  // A well with fewer empty cells takes what fits; the rest is lost.
  Fill_Board(board, std::vector<std::string>(11, "gbgbgb"));
  // Eleven rows of six are 66 blocks, and these two writes replace blocks instead of adding any.
  // Only the six cells of row 0 are free, so 6 of the 9 garbage blocks fit and the total is 72.
  board.Put_Kind(0, 11, Yellow);
  board.Put_Kind(1, 11, Yellow);
  Drop_Garbage(board, 9);
  EXPECT_EQ(Well_Blocks(board), 72);
}

TEST(Garbage, SentDuringTheReceiversChainFallsOnlyAfterItsNextOwnDropOnceTheWarningIsIn) {
  Match_Fixture fixture;
  fixture.Start_Two(5, 5, 3);
  Player_Board& one = fixture.match.Player(1);
  Player_Board& two = fixture.match.Player(2);
  Hold_Still(one);
  Hold_Still(two);
  Fill_Board(one, {});
  // Player two is in the middle of a chain that began with its own drop, before any warning.
  Fill_Board(two, {"r.....", "R....."});
  // warning_ready_at_drop is the value that counts when this chain ends. Being 0, it must keep the
  // garbage from falling then, even though the warning becomes ready in the meantime.
  two.resolve_state = Check;
  two.after_own_drop = 1;
  two.warning_ready_at_drop = 0;
  two.rising_blocked = 1;
  fixture.Frame();
  ASSERT_EQ(two.resolve_state, Blink);
  // Player one's resolution ends with a 3-step chain of 12 blocks and 3 triggers: 29 blocks.
  one.resolve_state = Check;
  // Player one's well is empty, so Check finds nothing to clear and the resolution ends in the
  // next frame with these counters, which sends the garbage.
  one.chain = 3;
  one.cleared_since_drop = 12;
  one.blast_trigger_count = 3;
  fixture.Frame();
  EXPECT_EQ(two.pending_garbage, 29);
  EXPECT_EQ(two.warning_visible, 1);
  fixture.Run(2.0f);
  ASSERT_EQ(two.resolve_state, Idle);
  EXPECT_EQ(Well_Blocks(two), 0);      // nothing fell at the end of that chain
  EXPECT_EQ(two.pending_garbage, 27);  // it cancelled 2 with its own 2 blocks
  EXPECT_EQ(two.warning_ready, 1);
  // Only normal blocks in the Supply, so the drop clears nothing and every block that lands can be
  // counted: 2 dropped and 27 garbage.
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 6; ++x) two.Put_Supply_Kind(x, y, y ? Yellow : Green);
  Board_Context context = fixture.match.Context(fixture.shell);
  ASSERT_TRUE(Drop_Pair(two, context));
  fixture.Run(3.0f);
  EXPECT_EQ(Well_Blocks(two), 2 + 27);
  EXPECT_EQ(two.pending_garbage, 0);
  EXPECT_EQ(two.warning_flicker, 1);
  EXPECT_EQ(two.resolve_state, Idle);
}

TEST(Garbage, ADropBeforeTheWarningHasSlidInDoesNotBringTheGarbage) {
  Match_Fixture fixture;
  fixture.Start_Two(5, 5, 3);
  Player_Board& one = fixture.match.Player(1);
  Player_Board& two = fixture.match.Player(2);
  Hold_Still(one);
  Hold_Still(two);
  Fill_Board(one, {});
  Fill_Board(two, {});
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 6; ++x) two.Put_Supply_Kind(x, y, x % 2 ? Yellow : Green);
  // Garbage is set up by hand and the drop follows with no frame between, so the warning cannot
  // have become ready. The second drop, one second later, brings the 5 blocks.
  two.pending_garbage = 5;
  two.garbage_received = 1;
  Show_Warning(two);
  Board_Context context = fixture.match.Context(fixture.shell);
  ASSERT_TRUE(Drop_Pair(two, context));
  fixture.Run(1.0f);
  EXPECT_EQ(Well_Blocks(two), 2);
  EXPECT_EQ(two.pending_garbage, 5);
  EXPECT_EQ(two.warning_ready, 1);
  ASSERT_TRUE(Drop_Pair(two, context));
  fixture.Run(2.0f);
  EXPECT_EQ(Well_Blocks(two), 4 + 5);
}

TEST(Garbage_Warning, SlidesInInAboutAQuarterSecondBobsAndSlidesOut) {
  Player_Board board;
  Random_Source random(3);
  Reset_Warning(board);
  Show_Warning(board);
  float elapsed = 0.0f;
  // Steps of 1 ms find the end of the slide within the tolerance of 2 ms; 70 / 300 is about 0.233
  // s. The limit of one second ends the loop should the warning never become ready.
  while (!board.warning_ready && elapsed < 1.0f) {
    Animate_Warning(board, 0.001f, random);
    elapsed += 0.001f;
  }
  EXPECT_NEAR(elapsed, 70.0f / 300.0f, 0.002f);
  EXPECT_EQ(board.warning_state, 1);
  float highest = 0.0f;
  for (int32_t i = 0; i < 1000; ++i) {
    Animate_Warning(board, 0.001f, random);
    highest = std::max(highest, board.warning_bob);
  }
  // Compared exactly, so the bob must be held at its peak and not run past it by part of a step.
  EXPECT_EQ(highest, 14.0f);
  Hide_Warning(board);
  // Ready ends at once with the call, before any frame has moved the warning out.
  EXPECT_EQ(board.warning_ready, 0);
  for (int32_t i = 0; i < 1000; ++i) Animate_Warning(board, 0.001f, random);
  EXPECT_EQ(board.warning_visible, 0);
}

TEST(Garbage_Warning, FlickerTogglesWithAShortDarkAndARandomLitInterval) {
  Player_Board board;
  Random_Source random(3);
  Reset_Warning(board);
  Show_Warning(board);
  board.warning_flicker = 1;
  int32_t toggles = 0;
  // Taken from the board, so that the first toggle counted is a real change and not a wrong guess
  // at the starting state.
  uint8_t lit = board.warning_lit;
  for (int32_t i = 0; i < 3000; ++i) {
    Animate_Warning(board, 0.001f, random);
    if (board.warning_lit != lit) {
      ++toggles;
      lit = board.warning_lit;
      if (lit) {
        // On turning lit the interval is drawn between 0.01 and 0.09, with a small margin for
        // float rounding; on turning dark it is fixed at 0.15.
        EXPECT_GE(board.warning_flicker_interval, 0.0099f);
        EXPECT_LE(board.warning_flicker_interval, 0.0901f);
      } else {
        EXPECT_FLOAT_EQ(board.warning_flicker_interval, 0.15f);
      }
    }
    EXPECT_LT(board.warning_flicker_phase, 10.0f);
  }
  EXPECT_GT(toggles, 10);
}

// ---- Rounds and series -------------------------------------------------------------------------

// Plays rounds, the loser of each given by `losers`, and answers the series state after each.
struct Round_Record {
  // The comparison generated by the compiler lets whole lists of rounds be compared at once. A
  // series_winner of 0 means that nobody has won yet.
  int32_t round_number, wins_one, wins_two, series_over, series_winner;
  bool operator==(const Round_Record&) const = default;
};

std::vector<Round_Record> Play_Series(int32_t rounds, const std::vector<int32_t>& losers,
                                      Match_Fixture& fixture) {
  fixture.Start_Two(3, 3, rounds);
  std::vector<Round_Record> records;
  for (int32_t loser : losers) {
    // Repeated in every round, because starting the next round sets the boards up again.
    Hold_Still(fixture.match.Player(1));
    Hold_Still(fixture.match.Player(2));
    fixture.Lose_Next_Frame(loser);
    fixture.Frame();
    const Match_State& match = fixture.match;
    // Recorded right after the losing frame, while round_number still names the round just played;
    // Continue_Match then moves on to the next one.
    records.push_back({match.round_number, match.Player(1).rounds_won, match.Player(2).rounds_won,
                       match.series_over, match.series_winner});
    fixture.Run(2.1f);
    Continue_Match(fixture.match, fixture.shell);
  }
  return records;
}

// Three wins decide a best of five. With losers 2, 1, 2, 2 the score runs 1-0, 1-1, 2-1, 3-1, so
// the fifth round is never played and continuing leads to the title.
TEST(Series, BestOfFiveEndsThreeToOneAfterRoundFour) {
  Match_Fixture fixture;
  const std::vector<Round_Record> records = Play_Series(5, {2, 1, 2, 2}, fixture);
  EXPECT_EQ(records,
            (std::vector<Round_Record>{{1, 1, 0, 0, 0}, {2, 1, 1, 0, 0}, {3, 2, 1, 0, 0}, {4, 3, 1, 1, 1}}));
  EXPECT_EQ(fixture.shell.calls.back(), "Return_To_Title 0");
}

TEST(Series, BestOfThreeEndsTwoToNothing) {
  Match_Fixture fixture;
  const std::vector<Round_Record> records = Play_Series(3, {1, 1}, fixture);
  EXPECT_EQ(records, (std::vector<Round_Record>{{1, 0, 1, 0, 0}, {2, 0, 2, 1, 2}}));
  EXPECT_EQ(fixture.shell.calls.back(), "Return_To_Title 0");
}

TEST(Series, BestOfOneAndTheLastRoundEndTheSeries) {
  Match_Fixture fixture;
  EXPECT_EQ(Play_Series(1, {2}, fixture), (std::vector<Round_Record>{{1, 1, 0, 1, 1}}));
}

TEST(Round_Result, CallsInOrderAndTheWinnerClearsItsWell) {
  Match_Fixture fixture;
  fixture.Start_Two(3, 3, 3);
  Hold_Still(fixture.match.Player(1));
  Hold_Still(fixture.match.Player(2));
  fixture.Forget_Calls();
  fixture.Lose_Next_Frame(1);
  fixture.Frame();
  // The two lists are filtered from the same recording, each in the order of the calls. They fix
  // the order within each list but not between them.
  EXPECT_EQ(fixture.Flow_Calls(), (Calls{"Stop_Music", "Clear_Pads", "Round_Win_Burst 2",
                                         "Start_Result_Texts", "Start_Round_End_Music", "Set_Clock_Reset"}));
  EXPECT_EQ(fixture.shell.Calls_Named(
                {"Set_Character_State", "Background_Effect", "Play_Game_Sound", "Board_Lost"}),
            (Calls{"Play_Game_Sound 5", "Board_Lost 1", "Set_Character_State 1 2", "Set_Character_State 2 1",
                   "Background_Effect 2 4"}));
  // The winner's clear starts in the very frame that ends the round, without the one-second delay
  // of a completed level in the one-player game.
  EXPECT_EQ(fixture.match.Player(2).resolve_state, Clear_All);
  fixture.Forget_Calls();
  // Together with the losing frame this is still under six seconds. The next 0.2 s passes that
  // mark, and the fireworks must start once, for the winner only.
  fixture.Run(5.9f);
  EXPECT_TRUE(fixture.shell.Calls_Named({"Start_Fireworks"}).empty());
  EXPECT_EQ(Well_Blocks(fixture.match.Player(2)), 0);
  fixture.Run(0.2f);
  EXPECT_EQ(fixture.shell.Calls_Named({"Start_Fireworks"}), Calls{"Start_Fireworks 2"});
}

TEST(Round_Result, TheWinnersClearAllSendsNoGarbage) {
  Match_Fixture fixture;
  fixture.Start_Two(3, 3, 3);
  Player_Board& winner = fixture.match.Player(2);
  Hold_Still(fixture.match.Player(1));
  Hold_Still(winner);
  // The winner's last resolution was a two-step chain of four blocks.
  winner.chain = 2;
  // Counters left over from an earlier attack. If the end of the clear-all were treated like a
  // normal resolution, they would send garbage to the loser or add to the score.
  winner.cleared_since_drop = 4;
  winner.blast_trigger_count = 1;
  winner.last_attack = 8;
  winner.after_own_drop = 1;
  const int32_t score = winner.score;
  fixture.Lose_Next_Frame(1);
  fixture.Frame();
  ASSERT_EQ(winner.resolve_state, Clear_All);
  fixture.Run(4.0f);
  EXPECT_EQ(Well_Blocks(winner), 0);
  EXPECT_EQ(winner.resolve_state, Idle);
  EXPECT_EQ(winner.last_attack, 0);
  EXPECT_EQ(winner.score, score);
  EXPECT_EQ(fixture.match.Player(1).pending_garbage, 0);
  EXPECT_EQ(fixture.match.Player(1).warning_visible, 0);
}

}  // namespace
}  // namespace Tumbleweave
