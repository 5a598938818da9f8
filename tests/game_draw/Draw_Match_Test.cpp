// The match frame as a record list: the order of its parts, what one and two players see, the
// round's end, the pause notice; driven through the real match start and updates.
#include "game/draw/Draw_Match.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/draw/Direct_Start.h"
#include "game/draw/Text_Drawing.h"
#include "tests/game_draw/Draw_Fixture.h"

namespace Tumbleweave::Test {
namespace {

// Starts real matches from command-line style arguments, sets board fields by hand to reach a
// situation, and reads back the records that one frame leaves behind. Control runs from the parsed
// arguments through the shell into the match and its presentation. Run then moves both in time,
// and Draw turns their current state into records in the Picture_Set. Sprites are told apart by
// their data pointer, and the order of the records is the order of drawing. Draw advances no
// clock, so a test that needs an animation to settle must call Run or Advance_Board first.
constexpr float frame_60 = 1.0f / 60.0f;

struct Match_Fixture {
  // Members are built in the order of their declaration: the presentation is given the match and
  // the shell is given the presentation, so each must stay below the one it takes.
  Match_State match;
  Match_Presentation presentation{match, 7};
  Presenting_Match_Shell shell{presentation};
  Picture_Set set;

  explicit Match_Fixture(std::vector<std::string> arguments) {
    // Seeding comes before the start, so whatever the match draws from this source while starting
    // repeats from run to run.
    match.random.Seed(99);
    Direct_Start_Result parsed = Parse_Direct_Start(arguments);
    // A fatal ASSERT cannot be used in a constructor, so a bad argument is reported here and the
    // match still starts with whatever was parsed.
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    Start_Direct_Match(match, shell, parsed.start);
  }
  // Steps in whole frames until the summed time reaches `seconds`, so 2.0 gives about 120 steps,
  // give or take float rounding. The match moves before the presentation clocks in each step.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += frame_60) {
      Update_Match(match, shell, frame_60);
      Advance_Match_Clocks(match, shell, frame_60);
    }
  }
  void Draw() {
    // Clearing first makes the counts belong to the latest frame; tests that draw several times
    // would otherwise add up old records.
    set.records.entries.clear();
    Draw_Match(match, presentation, set.pictures);
  }
  size_t Count(const Sprite_Data* data) const { return set.Sprites_Of(data).size(); }
  // Block and Blast records whose x lies in player two's well.
  size_t Blocks_Right_Of(int x) const {
    size_t count = 0;
    for (const auto& entry : set.records.entries) {
      // Rectangle records are dropped before the sprite's fields are looked at. There is no
      // right-hand limit, so 432, the left edge of player two's well, takes in everything from
      // there on.
      if (!entry.is_sprite || entry.sprite.x < x) continue;
      for (int c = 0; c < 4; ++c)
        count += entry.sprite.data == set.pictures.blocks[c] || entry.sprite.data == set.pictures.blasts[c];
    }
    return count;
  }
};

TEST(Draw_Match, One_Player_Draws_No_Second_Board_Warning_Or_Cursor) {
  Match_Fixture one({"--one-player", "4"});
  // The flag is set on the unused second board on purpose: the single cloud counted below shows
  // that the mode, not the flag, keeps player two's warning away.
  one.match.Player(2).warning_visible = 1;
  one.match.Player(1).warning_visible = 1;
  one.Draw();
  EXPECT_EQ(one.Blocks_Right_Of(432), 0u);
  EXPECT_EQ(one.Count(one.set.pictures.cursor), 1u);
  EXPECT_EQ(one.Count(one.set.pictures.cloud), 1u);
  EXPECT_EQ(one.Count(one.set.pictures.stage_borders), 1u);
  EXPECT_EQ(one.Count(one.set.pictures.one_player_board), 1u);
  // Each board background is made of background_height rectangles, so the total tells how many
  // boards were painted: once that number here, twice in the two-player match below.
  EXPECT_EQ(one.set.Rectangle_Count(), static_cast<size_t>(background_height));
  EXPECT_EQ(one.Count(one.set.pictures.win_icon), 0u);
  EXPECT_EQ(one.Count(one.set.pictures.label_score), 1u);

  Match_Fixture two({"--two-players", "4:4"});
  two.match.Player(1).warning_visible = two.match.Player(2).warning_visible = 1;
  two.Draw();
  EXPECT_GT(two.Blocks_Right_Of(432), 0u);
  EXPECT_EQ(two.Count(two.set.pictures.cursor), 2u);
  EXPECT_EQ(two.Count(two.set.pictures.cloud), 2u);
  EXPECT_EQ(two.Count(two.set.pictures.stage_borders), 2u);
  EXPECT_EQ(two.Count(two.set.pictures.one_player_board), 0u);
  EXPECT_EQ(two.set.Rectangle_Count(), static_cast<size_t>(2 * background_height));
  EXPECT_EQ(two.Count(two.set.pictures.label_score), 0u);
}

TEST(Draw_Match, Parts_Come_In_Their_Order) {
  Match_Fixture f({"--two-players", "3:5", "--characters", "pisa:lola"});
  f.match.paused = 1;
  f.Draw();
  const auto& entries = f.set.records.entries;
  // Guards the fixed indexes below; the highest one read from the front is 1 + background_height.
  ASSERT_GT(entries.size(), 2u + 2 * background_height);
  EXPECT_EQ(entries[0].sprite.data, f.set.pictures.stage_background);
  EXPECT_EQ(entries[0].sprite.x, 216);
  EXPECT_FALSE(entries[1].is_sprite);
  EXPECT_EQ(entries[1].rectangle.left, 16);
  // The first background rectangle starts one pixel above the well's top at 83.
  EXPECT_EQ(entries[1].rectangle.top, 83 - 1);
  EXPECT_EQ(entries[1].rectangle.width, 192);
  // Record 0 is the stage picture and records 1 to background_height belong to board one, so the
  // next record is the first of board two.
  EXPECT_EQ(entries[1 + background_height].rectangle.left, 432);
  // The last records: the characters, then "paused" in font 4 centred at (320, 180).
  const auto paused = f.set.Sprites_Of(Drawing().fonts[4]);
  ASSERT_EQ(paused.size(), 6u);
  EXPECT_EQ(entries.back().sprite.data, Drawing().fonts[4]);
  EXPECT_EQ(paused[0].y, 180);
  // The text starts half its measured width left of 320, and a glyph with an odd frame number sits
  // one pixel further left.
  EXPECT_EQ(paused[0].x, 320 - Measure_Text("paused", 4, 0) / 2 - paused[0].frame_number % 2);
  const auto characters_one = f.set.Sprites_Of(f.set.pictures.characters[0]);
  const auto characters_two = f.set.Sprites_Of(f.set.pictures.characters[1]);
  ASSERT_EQ(characters_one.size(), 1u);
  ASSERT_EQ(characters_two.size(), 1u);
  EXPECT_EQ(characters_one[0].x, 130);
  EXPECT_EQ(characters_two[0].x, 260);
  EXPECT_EQ(characters_two[0].y, 290);
  // The names in "pisa:lola" go to the boards in order, the one before the colon to player one.
  EXPECT_EQ(f.presentation.Board(1).character.character, Pisa);
  EXPECT_EQ(f.presentation.Board(2).character.character, Lola);
}

TEST(Draw_Match, Drop_Timer_Shows_The_Last_Four_Seconds) {
  struct Case {
    float timer;
    int frame;
  };
  // Between 0 and 4 seconds, both ends excluded, the frame is 3 minus the whole seconds left: 2.5
  // has 2 whole seconds and gives 1, 0.99 has none and gives 3. Exactly 4.0 and exactly 0.0 give
  // -1, no timer.
  for (const Case& c : {Case{20.0f, -1}, Case{4.0f, -1}, Case{3.99f, 0}, Case{2.5f, 1}, Case{1.0f, 2},
                        Case{0.99f, 3}, Case{0.0f, -1}}) {
    Player_Board board;
    board.drop_timer = c.timer;
    EXPECT_EQ(Drop_Timer_Frame(board), c.frame) << c.timer;
  }
  Match_Fixture f({"--one-player", "1"});
  Player_Board& board = f.match.Player(1);
  board.drop_timer = 0.5f;
  board.cursor_column = 3;
  f.Draw();
  const auto timers = f.set.Sprites_Of(f.set.pictures.drop_timer);
  ASSERT_EQ(timers.size(), 1u);
  EXPECT_EQ(timers[0].frame_number, 3);
  // The timer follows the cursor's column in steps of 32: column 3 gives 96 - 17, so 79 pixels
  // right of supply_x.
  EXPECT_EQ(timers[0].x, 32 * 3 - 17 + board.supply_x);
  EXPECT_EQ(timers[0].y, 32 * 1 - 24 + board.supply_y);
}

TEST(Draw_Match, Garbage_Warning_Shows_The_Pending_Count) {
  Match_Fixture f({"--two-players", "2:2"});
  Player_Board& board = f.match.Player(2);
  board.pending_garbage = 29;
  board.warning_visible = 1;
  // The slide is added to the resting height, so -20 lifts the cloud 20 pixels; a bob of zero
  // keeps the expected position exact.
  board.warning_slide = -20.0f;
  board.warning_bob = 0.0f;
  f.Draw();
  const auto clouds = f.set.Sprites_Of(f.set.pictures.cloud);
  ASSERT_EQ(clouds.size(), 1u);
  EXPECT_EQ(clouds[0].x, static_cast<int>(board.warning_x));
  EXPECT_EQ(clouds[0].y, static_cast<int>(board.warning_y - 20.0f));
  std::vector<int> digits;
  // Font 3 draws other numbers of the frame too, so only glyphs on the count's own row, 110 pixels
  // below the cloud's y, are kept. The glyph frame equals the digit, which makes 29 come out as 2,
  // 9.
  for (const Sprite& s : f.set.Sprites_Of(Drawing().fonts[3]))
    if (s.y == static_cast<int>(board.warning_y - 20.0f) + 110) digits.push_back(s.frame_number);
  EXPECT_EQ(digits, (std::vector<int>{2, 9}));
}

TEST(Draw_Match, The_Garbage_Count_Is_On_Screen_Once_The_Warning_Is_In) {
  // The cloud moves while it waits, so the number is checked at several points of the bob and not
  // just at rest.
  for (float bob : {0.0f, 7.0f, 14.0f}) {
    Match_Fixture f({"--two-players", "2:2"});
    Player_Board& board = f.match.Player(1);
    board.pending_garbage = 7;
    board.warning_visible = 1;
    board.warning_x = static_cast<float>(board.supply_x - 70);  // as the board's update places it
    board.warning_y = static_cast<float>(board.supply_y - 115);
    // With no slide and no bob, the offset of 110 from the test above puts the number at supply_y
    // - 115 + 110, five pixels above the Supply's top.
    board.warning_slide = 0.0f;
    board.warning_bob = bob;
    f.Draw();
    std::vector<Sprite> digits;  // the round and level numbers of the panel (y 71 and below) aside
    for (const Sprite& s : f.set.Sprites_Of(Drawing().fonts[3]))
      if (s.y < 60) digits.push_back(s);
    ASSERT_EQ(digits.size(), 1u);
    EXPECT_GE(digits[0].y, 0) << "bob " << bob;
    // Over the Supply's top row, centred on the well.
    EXPECT_LT(digits[0].y, board.supply_y + board.cell_height) << "bob " << bob;
    EXPECT_NEAR(digits[0].x, board.supply_x + board.columns * board.cell_width / 2, 6);
  }
}

TEST(Draw_Match, One_Player_Display_Values) {
  Match_Fixture f({"--one-player", "2"});
  Player_Board& board = f.match.Player(1);
  board.score = 1234;
  // No time left makes the time slot show words in place of a clock.
  board.time_left = 0.0f;
  f.Draw();
  // "no bonus" in font 2 at the time slot (533, 268).
  const auto words = f.set.Sprites_Of(Drawing().fonts[2]);
  // The phrase has eight characters but seven records, since the space draws nothing.
  ASSERT_EQ(words.size(), 7u);
  EXPECT_EQ(words[0].y, -39 + 307);
  std::vector<int> score;
  // The row at y 175 singles out the score among the other numbers in font 3.
  for (const Sprite& s : f.set.Sprites_Of(Drawing().fonts[3]))
    if (s.y == -39 + 214) score.push_back(s.frame_number);
  EXPECT_EQ(score, (std::vector<int>{1, 2, 3, 4}));
}

TEST(Draw_Match, One_Player_Loss_Shows_The_Game_Over_Letters_Falling_Into_Place) {
  Match_Fixture f({"--one-player", "1"});
  // level_completed is left alone, and that is what makes this round's end a loss and not a
  // finished level.
  f.match.round_over = 1;  // as if the stack had overflowed
  // Four seconds are enough for the letters to come to rest, so exact positions can be compared.
  f.Run(4.0f);
  f.Draw();
  for (int i = 0; i < 8; ++i) {
    const auto letter = f.set.Sprites_Of(f.set.pictures.game_over_letters[i]);
    ASSERT_EQ(letter.size(), 1u) << i;
    // Two rows of four letters, 72 pixels apart: letter 5 is the second of the lower row, at x 212
    // + 72 = 284 and y 215.
    EXPECT_EQ(letter[0].x, 212 + 72 * (i % 4));
    EXPECT_EQ(letter[0].y, i < 4 ? 120 : 215) << i;
  }
  EXPECT_EQ(f.presentation.Board(1).character.state, Animation_Lose);
}

TEST(Draw_Match, A_Completed_Level_Shows_The_Time_Bonus_With_Its_Count) {
  for (int32_t bonus : {600, 0}) {
    Match_Fixture f({"--one-player", "1"});
    Player_Board& board = f.match.Player(1);
    f.match.round_over = 1;
    f.match.level_completed = 1;
    board.bonus_total = bonus;
    // Half the total stands for a count still running: for 600 the digits must read 300, which
    // proves that bonus_shown is drawn and not bonus_total. No Run follows, so the value stays as
    // set.
    board.bonus_shown = bonus / 2;
    f.Draw();
    const auto completed = f.set.Sprites_Of(f.set.pictures.completed);
    const auto label = f.set.Sprites_Of(f.set.pictures.label_time_bonus);
    ASSERT_EQ(completed.size(), 1u);
    ASSERT_EQ(label.size(), 1u) << bonus;
    EXPECT_EQ(label[0].x, completed[0].x);
    EXPECT_EQ(label[0].y, completed[0].y + 100);
    std::vector<int> digits;
    for (const Sprite& s : f.set.Sprites_Of(Drawing().fonts[3]))
      if (s.y == label[0].y + 30) digits.push_back(s.frame_number);
    size_t words = 0;
    // Adds one for each font 2 glyph on the count's row; a zero bonus puts the words there instead
    // of digits.
    for (const Sprite& s : f.set.Sprites_Of(Drawing().fonts[2])) words += s.y == label[0].y + 30;
    if (bonus > 0) {
      EXPECT_EQ(digits, (std::vector<int>{3, 0, 0}));
    } else {
      EXPECT_TRUE(digits.empty());
      EXPECT_EQ(words, std::string("nobonus").size());
    }
  }
}

TEST(Draw_Match, Two_Player_Round_End_Shows_Win_And_Lose_Texts_And_The_Icon) {
  // With a single round to play, winning it also wins the series, which brings the winner's plate
  // and series_winner.
  Match_Fixture f({"--two-players", "1:1", "--rounds", "1"});
  Player_Board& two = f.match.Player(2);
  // Only the loss is set by hand; the updates in Run work out that player one won.
  two.alive = 0;
  f.match.round_over = 1;
  f.Run(2.0f);
  f.Draw();
  const auto wins = f.set.Sprites_Of(f.set.pictures.win_text);
  const auto losses = f.set.Sprites_Of(f.set.pictures.lose_text);
  ASSERT_EQ(wins.size(), 1u);
  ASSERT_EQ(losses.size(), 1u);
  // Each text starts five pixels left of its own well, whose left edges are 16 and 432.
  EXPECT_EQ(wins[0].x, 16 - 5);
  EXPECT_EQ(wins[0].y, 83 + 130);
  EXPECT_EQ(losses[0].x, 432 - 5);
  const auto icons = f.set.Sprites_Of(f.set.pictures.win_icon);
  ASSERT_EQ(icons.size(), 3u);  // the panel, player one's won round (settled), the winner's plate
  EXPECT_EQ(icons[1].frame_number, win_icon_settled_frame);
  EXPECT_EQ(icons[1].y, 442 + 14);
  EXPECT_EQ(icons[2].frame_number, 9);
  EXPECT_EQ(icons[2].x, 320);
  EXPECT_EQ(f.match.series_winner, 1);
  // "player 1" over "wins", both centred on the plate between the wells.
  const auto letters = f.set.Sprites_Of(Drawing().fonts[2]);
  EXPECT_EQ(letters.size(), std::string("player1wins").size());
  for (const Sprite& letter : letters) {
    // The wells span 16 to 208 and 432 to 624, so these limits keep every letter at least 16
    // pixels inside the gap.
    EXPECT_GT(letter.x, 224);
    EXPECT_LT(letter.x, 416);
  }
  EXPECT_EQ(letters.front().y, 163);
  EXPECT_EQ(letters.back().y, 195);
  EXPECT_EQ(f.presentation.Board(1).character.state, Animation_Win);
  EXPECT_EQ(f.presentation.Board(2).character.state,
            Animation_After_Losing);  // porto breathes after his loss
  EXPECT_EQ(f.presentation.Board(1).background.palette, series_won_trigger.palette);
  // Six seconds after the round: fireworks over the winner's board and the spawner over its well.
  f.Run(4.5f);
  // Rings still waiting out their delay count as active, so the fireworks show up here before they
  // are visible.
  EXPECT_GT(f.presentation.rings.Active_Count(), 10);
  EXPECT_TRUE(f.presentation.spawner.on);
  EXPECT_EQ(f.presentation.spawner.left, 16);
  EXPECT_EQ(f.presentation.spawner.height, 14 * 32);
}

TEST(Draw_Match, Each_Ring_Plays_Game_Sound_Nine_As_It_Comes_Out_Of_Its_Delay) {
  // Counts sound event 9 in place of playing it. The test builds its own match because
  // Match_Fixture is tied to the plain shell.
  struct Counting_Shell final : Presenting_Match_Shell {
    using Presenting_Match_Shell::Presenting_Match_Shell;
    void Play_Game_Sound(int32_t event) override { nines += event == 9; }
    int nines = 0;
  };
  Match_State match;
  Match_Presentation presentation(match, 2);
  Counting_Shell shell(presentation);
  Start_Match(match, shell, 1, 1, 1, 1);
  shell.Start_Fireworks(1);
  // Update_Match alone carries the rings and their sounds; the presentation clocks are not needed.
  // Six seconds outlast the longest delay, below 5, so all twelve rings have sounded by then.
  for (int i = 0; i < 60 * 6; ++i) Update_Match(match, shell, frame_60);
  EXPECT_EQ(shell.nines, 12);
}

TEST(Draw_Match, Eyes_Peek_Over_A_Board_In_Danger) {
  Match_Fixture f({"--one-player", "5"});
  Player_Board& board = f.match.Player(1);
  board.danger = 1;
  // Advances the presentation without updating the match, so the danger flag stays as the test set
  // it. After 0.2 s nothing shows, after 0.5 s in all the eyes are there.
  f.presentation.Advance_Board(board, 0.2f);
  f.Draw();
  EXPECT_TRUE(f.set.Sprites_Of(f.set.pictures.eyes).empty());  // the eyes wait a moment first
  f.presentation.Advance_Board(board, 0.3f);
  f.Draw();
  const auto eyes = f.set.Sprites_Of(f.set.pictures.eyes);
  ASSERT_EQ(eyes.size(), 1u);
  EXPECT_EQ(eyes[0].x, board.arena_x + 76);
  EXPECT_EQ(f.presentation.Board(1).eyes.kind, eyes_kind);
  board.danger = 0;
  // Leaving danger has no such wait: one frame is enough to take the eyes away.
  f.presentation.Advance_Board(board, frame_60);
  f.Draw();
  EXPECT_TRUE(f.set.Sprites_Of(f.set.pictures.eyes).empty());
}

TEST(Draw_Match, A_New_Round_Win_Icon_Pops_In) {
  Match_Fixture f({"--two-players", "1:1", "--rounds", "5"});
  Player_Board& two = f.match.Player(2);
  two.rounds_won = 2;
  f.shell.Round_Win_Burst(2);
  std::vector<int> frames;
  // Each pass draws before it advances, so the first frame noted is the icon's state before any
  // time has passed. The 40 passes cover about two thirds of a second.
  for (int i = 0; i < 40; ++i) {
    f.Draw();
    const auto icons = f.set.Sprites_Of(f.set.pictures.win_icon);
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[1].frame_number, win_icon_settled_frame);  // the round won before
    EXPECT_EQ(icons[2].x, 398 - 16 - 25);
    frames.push_back(icons[2].frame_number);
    f.presentation.Advance_Board(two, frame_60);
  }
  EXPECT_EQ(frames.front(), 1);
  EXPECT_EQ(frames.back(), win_icon_settled_frame);
  // Sorted order allows repeats: several draws may share a frame, but the icon must not step back.
  EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()));
  EXPECT_EQ(f.presentation.rings.Active_Count(), 1);  // the burst of stars at the icon
}

TEST(Draw_Match, A_Busy_Two_Player_Frame_Fits_The_Processor) {
  Match_Fixture f({"--two-players", "10:10"});
  for (int player = 1; player <= 2; ++player) {
    Player_Board& board = f.match.Player(player);
    // Kinds run 1 to 4 along the diagonals, so no two neighbours in a row or column are alike and
    // no line of equal blocks forms. The bound includes y == rows, one row more than `rows`
    // counts.
    for (int32_t y = 0; y <= board.rows; ++y)
      for (int32_t x = 0; x < board.columns; ++x) board.Put_Kind(x, y, 1 + (x + y) % 4);
    f.presentation.Chain_Text(board, 4);
    f.presentation.Combo_Text(board, 2);
    f.presentation.Start_Fireworks(player);
  }
  f.Run(0.1f);
  f.Draw();
  // 10000 is the same number that Golden_Screen_Test.cpp passes to the Processor it draws through.
  EXPECT_LT(f.set.records.entries.size(), 10000u);
  EXPECT_EQ(f.Blocks_Right_Of(432), 6u * 13 + 12);
}

}  // namespace
}  // namespace Tumbleweave::Test
