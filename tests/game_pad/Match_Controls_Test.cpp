/*
 * Plays a match through its controls and checks the board, the cursor and the calls that reach the
 * shell. The fixture starts a match with a fixed random seed and stops the boards from moving by
 * themselves, so what changes comes from the buttons. Tests set held buttons or use Tap, and Frame
 * passes them through Pad_Update, Match_Controls and Update_Match in that order. The recording
 * shell keeps each call as text, which Count compares exactly.
 */
#include "game/pad/Match_Controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "tools/scenario/Scenario.h"

namespace Tumbleweave {
namespace {

constexpr float frame = 1.0f / 60.0f;

// A started match with two pads. held is the raw button state that Frame feeds to the pads and
// stays as set until a test changes it.
struct Controls_Fixture {
  Match_State match;
  Recording_Shell shell;
  std::array<Control_Pad, 2> pads{};
  std::array<std::array<bool, pad_button_count>, 2> held{};
  bool joystick = false;

  explicit Controls_Fixture(int32_t mode = 0) {
    // The seed fixes the blocks, so each run starts from the same board.
    match.random.Seed(77);
    match.setup.rounds_to_play = 3;
    Series_Reset(match);
    Start_Match(match, shell, 1, mode, 5, 5);
    for (Player_Board& board : match.boards) {
      // With intervals of a billion seconds no rise or timed drop happens during a test.
      board.rise_interval = 1.0e9f;
      board.drop_period = board.drop_timer = 1.0e9f;
    }
    // Forgets the calls made while starting, so that the counts begin with the test's own input.
    shell.calls.clear();
  }

  // One frame as the frame loop runs it: pads, controls, then the match unless paused.
  void Frame() {
    for (int32_t pad = 0; pad < 2; ++pad)
      for (int32_t index = 0; index < pad_button_count; ++index)
        Pad_Update(pads[pad], index, held[pad][index], frame);
    // The controls run before the pause check, so pressing pause already stops the match in the
    // same frame.
    Match_Controls(match, shell, pads[0], pads[1], joystick);
    if (!match.paused) Update_Match(match, shell, frame);
  }

  // Takes pads as 1 and 2, like Player. The second frame, with the button up, is needed for the
  // next tap to be a fresh press.
  void Tap(int32_t pad, int32_t index) {
    held[pad - 1][index] = true;
    Frame();
    held[pad - 1][index] = false;
    Frame();
  }

  int32_t Count(const std::string& call) const {
    return static_cast<int32_t>(std::count(shell.calls.begin(), shell.calls.end(), call));
  }
};

TEST(Match_Controls, CursorAndSwapWithTheirSounds) {
  Controls_Fixture fixture;
  Player_Board& board = fixture.match.Player(1);
  fixture.Tap(1, Pad_Right);
  EXPECT_EQ(board.cursor_column, 3);
  fixture.Tap(1, Pad_Left);
  fixture.Tap(1, Pad_Left);
  EXPECT_EQ(board.cursor_column, 1);
  EXPECT_EQ(fixture.Count("Play_Game_Sound 2"), 3);
  // The cursor covers its own column and the next one, so at column 1 the swap exchanges columns 1
  // and 2.
  const int32_t left = board.Supply_Kind_At(1, 1), right = board.Supply_Kind_At(2, 1);
  fixture.Tap(1, Pad_Action);
  EXPECT_EQ(board.Supply_Kind_At(1, 1), right);
  EXPECT_EQ(board.Supply_Kind_At(2, 1), left);
  EXPECT_EQ(fixture.Count("Play_Game_Sound 0"), 1);
}

TEST(Match_Controls, HoldingDownDropsOnceNeverOnItsRepeats) {
  Controls_Fixture fixture;
  fixture.held[0][Pad_Down] = true;
  for (int32_t i = 0; i < 3 * 60; ++i) fixture.Frame();  // long past the first drop's resolution
  EXPECT_EQ(fixture.Count("Play_Game_Sound 1"), 1);
  EXPECT_EQ(fixture.match.Player(1).resolve_state, Idle);
  // Shows that the pad did repeat, so the single drop is due to the controls passing over repeats.
  EXPECT_TRUE(fixture.pads[0].buttons[Pad_Down].repeat_pulse);
  fixture.held[0][Pad_Down] = false;
  fixture.Frame();
  fixture.Tap(1, Pad_Down);
  EXPECT_EQ(fixture.Count("Play_Game_Sound 1"), 2);
}

TEST(Match_Controls, HeldDirectionMovesAgainByAutoRepeat) {
  Controls_Fixture fixture;
  // Starting at column 0 leaves room for the four steps.
  fixture.match.Player(1).cursor_column = 0;
  fixture.held[0][Pad_Right] = true;
  for (int32_t i = 0; i < 10; ++i) fixture.Frame();  // 0.17 s: only the press
  EXPECT_EQ(fixture.match.Player(1).cursor_column, 1);
  for (int32_t i = 0; i < 10; ++i) fixture.Frame();  // 0.33 s: repeats from 0.25 s, one every 0.03 s
  // The press gives one step, and repeats near 0.25, 0.28 and 0.31 s give three more.
  EXPECT_EQ(fixture.match.Player(1).cursor_column, 4);
}

TEST(Match_Controls, JoystickUsesTheDirectionsOnlyWithoutAPerpendicularOne) {
  for (bool joystick : {false, true}) {
    Controls_Fixture fixture;
    fixture.joystick = joystick;
    fixture.held[0][Pad_Up] = true;
    // This frame uses up the press of Up, so it is merely held when Right is tapped.
    fixture.Frame();
    fixture.Tap(1, Pad_Right);
    EXPECT_EQ(fixture.match.Player(1).cursor_column, joystick ? 2 : 3);
  }
}

TEST(Match_Controls, PauseButtonTogglesAndUnpausingResetsTheClock) {
  Controls_Fixture fixture;
  fixture.Tap(1, Pad_Pause);
  EXPECT_EQ(fixture.match.paused, 1);
  fixture.Tap(1, Pad_Right);
  EXPECT_EQ(fixture.match.Player(1).cursor_column, 2);  // nothing moves while paused
  fixture.Tap(2, Pad_Pause);
  EXPECT_EQ(fixture.match.paused, 1);  // player two has no pause button
  fixture.Tap(1, Pad_Pause);
  EXPECT_EQ(fixture.match.paused, 0);
  // The one pause and one unpause together give a single reset, so pausing does not ask for one.
  EXPECT_EQ(fixture.Count("Set_Clock_Reset"), 1);
}

TEST(Match_Controls, PlayerTwoPlaysOnlyInATwoPlayerGame) {
  for (int32_t mode : {0, 1}) {
    Controls_Fixture fixture(mode);
    fixture.Tap(2, Pad_Left);
    // The cursor starts at column 2 and moves to 1 in mode 1; in mode 0 the second pad has no
    // effect on either board.
    EXPECT_EQ(fixture.match.Player(2).cursor_column, mode ? 1 : 2);
    EXPECT_EQ(fixture.match.Player(1).cursor_column, 2);
  }
}

TEST(Match_Controls, AfterTheRoundNothingMovesAndAnyButtonContinuesOnlyAfterTwoSeconds) {
  Controls_Fixture fixture;
  Player_Board& board = fixture.match.Player(1);
  // Reaching the target score ends the round in the next frame.
  board.score = board.target_score;
  fixture.Frame();
  ASSERT_EQ(fixture.match.round_over, 1);
  fixture.Tap(1, Pad_Right);
  EXPECT_EQ(board.cursor_column, 2);
  while (fixture.match.round_over_time < 1.9f) fixture.Frame();
  // A tap lasts two frames, about 0.033 s, so starting just after 1.9 s it is over before the two
  // seconds are up.
  fixture.Tap(2, 14);
  EXPECT_EQ(fixture.Count("Enter_Match"), 0);
  while (fixture.match.round_over_time <= 2.0f) fixture.Frame();
  // Button 14 on the second pad is enough to continue, even in a one-player game, and the level
  // then goes from 5 to 6.
  fixture.Tap(2, 14);
  EXPECT_EQ(fixture.Count("Enter_Match"), 1);
  EXPECT_EQ(board.level, 6);
}

}  // namespace
}  // namespace Tumbleweave
