// Whole games driven through the pads by simple bots, seeded: a one-player game from level 1 to
// the ending of level 10, and a two-player best-of-3 series to its winner.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/pad/Match_Controls.h"
#include "tests/game_rules/Bot.h"
#include "tests/game_rules/Match_Fixture.h"

namespace Tumbleweave {
namespace {

// The shell of these runs also plays the front end: after a stage intro it starts the match again.
class Front_End_Shell : public Recording_Shell {
 public:
  // Only noted here and acted on by Game_Run::Frame once Match_Controls has returned, so the match
  // is not restarted in the middle of the call that asked for the intro.
  bool intro_pending = false;
  // Ends the loops of both tests. It is also set for a moment between stages, and Enter_Match has
  // to clear it within the same frame for the run to go on.
  bool at_title = false;
  void Start_Stage_Intro(int32_t stage) override {
    // The base call keeps the entry in the list of calls, which the flow checks read.
    Recording_Shell::Start_Stage_Intro(stage);
    intro_pending = true;
  }
  void Return_To_Title(bool keep_music) override {
    Recording_Shell::Return_To_Title(keep_music);
    at_title = true;
  }
  void Enter_Match() override {
    Recording_Shell::Enter_Match();
    at_title = false;
  }
};

// Holds all that one run needs. The frame count covers only frames in which the match was updated,
// and it also times the taps that continue after a level or round.
struct Game_Run {
  Match_State match;
  Front_End_Shell shell;
  std::array<Control_Pad, 2> pads{};
  std::array<Bot, 2> bots;
  int64_t frames = 0;

  // The front end's match start.
  void Start_Match_Now() {
    // A match that continues keeps its series. The flag is used up here, so the next start resets
    // the series unless something sets it again.
    if (!match.continuing) Series_Reset(match);
    match.continuing = 0;
    // Keeps a button held before the start from carrying over into the new match.
    for (Control_Pad& pad : pads) Pad_Clear(pad);
    Start_Match(match, shell, match.setup.stage, match.setup.two_players, match.setup.level_player_one,
                match.setup.level_player_two);
  }

  // One frame of the frame loop: pads, the match controls, the match and its clocks.
  void Frame(float dt) {
    // The order matters: pads take this frame's buttons before the controls read them, and the
    // controls act before the match moves on. In a one-player match the second pad is still
    // updated, with nothing held.
    for (int32_t player = 0; player < 2; ++player) {
      std::array<bool, pad_button_count> held{};
      if (player == 0 || match.mode == 1) held = bots[player].Buttons(match.boards[player], match.round_over);
      // The bot holds nothing once the round is over, so the tap to continue is made here.
      // Pressing on even frames only gives the pad a release between taps.
      if (Can_Continue(match) && player == 0 && frames % 2 == 0) held[Pad_Action] = true;
      for (int32_t index = 0; index < pad_button_count; ++index)
        Pad_Update(pads[player], index, held[index], dt);
    }
    Match_Controls(match, shell, pads[0], pads[1], false);
    if (shell.intro_pending) {  // the stage intro runs, then the front end starts the match
      shell.intro_pending = false;
      Start_Match_Now();
    }
    // A restart just above clears the flag through Enter_Match, so this stops only a run that
    // stays at the title. The match is then neither updated nor counted.
    if (shell.at_title) return;
    Update_Match(match, shell, dt);
    Advance_Match_Clocks(match, shell, dt);
    ++frames;
  }
};

// A frame time that varies as a real one does, from its own seeded source.
float Frame_Time(Random_Source& jitter) {
  // The base is 14 ms, and a draw of 3 makes it 17 ms. Drawing from the match's own source instead
  // would change the blocks it deals.
  return (14.0f + static_cast<float>(jitter.Below(6))) / 1000.0f;
}

TEST(End_To_End, OnePlayerFromLevelOneToTheEndingOfLevelTen) {
  Game_Run run;
  // This seed, the one for the frame times and the bot's choices together fix the scores expected
  // below. Changing one of them means new numbers there.
  run.match.random.Seed(12);
  // The expected flow goes with this place: Start_Name_Entry is among the names looked for but
  // must not appear.
  run.shell.ranking_place = 0;
  run.match.setup.two_players = 0;
  run.match.setup.level_player_one = 1;
  run.match.setup.stage = level_stage[1];
  run.Start_Match_Now();
  Random_Source jitter(7);
  std::vector<int32_t> completed_scores;
  // Starts with level 1 because the loop notes only changes of level.
  std::vector<int32_t> started_levels{1};
  // The limit of 216000 frames, about an hour of play, ends a run that never gets back to the
  // title. The checks after the loop then fail instead of the test hanging.
  while (!run.shell.at_title && run.frames < 60 * 60 * 60) {
    const uint8_t completed_before = run.match.level_completed;
    const int32_t level_before = run.match.Player(1).level;
    run.Frame(Frame_Time(jitter));
    // Catches the frame in which the flag goes from clear to set, so a level is noted once however
    // long the flag stays set.
    if (!completed_before && run.match.level_completed) completed_scores.push_back(run.match.Player(1).score);
    if (run.match.Player(1).level != level_before && !run.match.round_over)
      started_levels.push_back(run.match.Player(1).level);
    // Checked in every frame, so a lost game stops at once and names its level.
    ASSERT_EQ(run.match.Player(1).alive, 1) << "the bot lost at level " << run.match.Player(1).level;
  }
  const Player_Board& board = run.match.Player(1);
  std::printf("one player: %lld frames, final score %d, level scores:", static_cast<long long>(run.frames),
              board.score);
  for (int32_t score : completed_scores) std::printf(" %d", score);
  std::printf("\n");

  EXPECT_EQ(started_levels, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  ASSERT_EQ(completed_scores.size(), 10u);
  EXPECT_TRUE(std::is_sorted(completed_scores.begin(), completed_scores.end()));
  // The seed and the bot fix the whole game: any change to a rule shows here first.
  EXPECT_EQ(completed_scores, (std::vector<int32_t>{24600, 79480, 118450, 182570, 252070, 315470, 386030,
                                                    472870, 571620, 1024460}));
  EXPECT_EQ(run.match.highest_level, 10);
  // The amounts add up to 296000, a floor that does not depend on how the bot plays.
  EXPECT_GE(board.score, 5000 + 10000 + 25000 + 30000 + 31000 + 32000 + 33000 + 35000 + 40000 + 55000);
  // The flow between the levels, as the shell sees it.
  const std::vector<std::string> flow =
      run.shell.Calls_Named({"Return_To_Title", "Start_Stage_Intro", "Record_Result", "Show_Ending_Text",
                             "Start_Name_Entry", "Load_Match_Graphics"});
  // Graphics are loaded once for each level started: levels 1 to 3 on stage 1, 4 to 6 on stage 4,
  // 7 to 9 on stage 2 and level 10 on stage 3. An intro comes only where the stage changes, after
  // a return to the title that keeps the music. The last return does not keep it and leads to the
  // ending text.
  const std::vector<std::string> expected{"Load_Match_Graphics 1 1",
                                          "Load_Match_Graphics 1 1",
                                          "Load_Match_Graphics 1 1",
                                          "Return_To_Title 1",
                                          "Start_Stage_Intro 4",
                                          "Load_Match_Graphics 4 1",
                                          "Load_Match_Graphics 4 1",
                                          "Load_Match_Graphics 4 1",
                                          "Return_To_Title 1",
                                          "Start_Stage_Intro 2",
                                          "Load_Match_Graphics 2 1",
                                          "Load_Match_Graphics 2 1",
                                          "Load_Match_Graphics 2 1",
                                          "Return_To_Title 1",
                                          "Start_Stage_Intro 3",
                                          "Load_Match_Graphics 3 1",
                                          "Record_Result " + std::to_string(board.score) + " 10",
                                          "Return_To_Title 0",
                                          "Show_Ending_Text"};
  EXPECT_EQ(flow, expected);
  EXPECT_EQ(std::count(run.shell.calls.begin(), run.shell.calls.end(), "Play_Game_Sound 5"), 10);
}

TEST(End_To_End, TwoPlayerBestOfThreeToItsWinner) {
  Game_Run run;
  run.match.random.Seed(31337);
  run.match.setup.two_players = 1;
  run.match.setup.level_player_one = 9;
  run.match.setup.level_player_two = 6;
  // Best of three, so the second win of either player decides the series.
  run.match.setup.rounds_to_play = 3;
  run.match.setup.stage = 2;
  run.Start_Match_Now();
  Random_Source jitter(11);
  int32_t garbage_sent = 0;
  while (!run.shell.at_title && run.frames < 60 * 60 * 60) {
    // Sums the waiting garbage of both boards before the frame. Only a rise counts: going from 4
    // to 10 adds 6, while a fall from 10 to 0 adds nothing. Garbage that arrives and leaves within
    // one frame shows only as the net change.
    const int32_t pending_before = run.match.Player(1).pending_garbage + run.match.Player(2).pending_garbage;
    run.Frame(Frame_Time(jitter));
    garbage_sent += std::max(
        0, run.match.Player(1).pending_garbage + run.match.Player(2).pending_garbage - pending_before);
  }
  const Match_State& match = run.match;
  std::printf("two players: %lld frames, rounds %d-%d, winner %d, garbage sent %d\n",
              static_cast<long long>(run.frames), match.Player(1).rounds_won, match.Player(2).rounds_won,
              match.series_winner, garbage_sent);
  ASSERT_TRUE(run.shell.at_title);
  EXPECT_EQ(match.series_over, 1);
  // Stops here when there is no winner, because the number is used below to pick a board. Players
  // are numbered 1 and 2, so 3 minus the winner is the loser.
  ASSERT_NE(match.series_winner, 0);
  EXPECT_EQ(match.Player(match.series_winner).rounds_won, 2);
  EXPECT_LT(match.Player(3 - match.series_winner).rounds_won, 2);
  // Holds only if every round had a winner; here 2 + 1 wins make three rounds.
  EXPECT_EQ(match.round_number, match.Player(1).rounds_won + match.Player(2).rounds_won);
  EXPECT_GT(garbage_sent, 0);
  // The seed and the bots fix the whole series.
  EXPECT_EQ(match.series_winner, 1);
  EXPECT_EQ(match.Player(1).rounds_won, 2);
  EXPECT_EQ(match.Player(2).rounds_won, 1);
  EXPECT_EQ(garbage_sent, 122);  // a winner clearing its well sends nothing
  // Each round: loss, result, then the next round or the title.
  std::vector<std::string> expected;
  // Built from the number of rounds played: three rounds give 3 * 6 = 18 calls, and the return to
  // the title is the nineteenth.
  for (int32_t round = 1; round <= match.round_number; ++round) {
    const std::vector<std::string> round_calls{"Enter_Match",        "Load_Match_Graphics 2 2",
                                               "Board_Lost",         "Round_Win_Burst",
                                               "Start_Result_Texts", "Start_Round_End_Music"};
    expected.insert(expected.end(), round_calls.begin(), round_calls.end());
  }
  expected.push_back("Return_To_Title");
  std::vector<std::string> flow;
  // Cuts each call at its first space, so who lost or won a round is not compared. The graphics
  // call keeps its arguments, since the stage must stay the same in every round.
  for (const std::string& call :
       run.shell.Calls_Named({"Enter_Match", "Load_Match_Graphics", "Board_Lost", "Round_Win_Burst",
                              "Start_Result_Texts", "Start_Round_End_Music", "Return_To_Title"}))
    flow.push_back(call.rfind("Load", 0) == 0 ? call : call.substr(0, call.find(' ')));
  EXPECT_EQ(flow, expected);
}

}  // namespace
}  // namespace Tumbleweave
