// The background effect: base colours, the palettes, the wave and phase rules, the fade, the
// line colours as drawn, and the chain that restarts a running effect through the board update.
#include "game/draw/Background_Effect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/draw/Match_Presentation.h"
#include "game/rules/Board.h"
#include "tests/game_draw/Draw_Fixture.h"

namespace Tumbleweave::Test {
namespace {

constexpr float frame_60 = 1.0f / 60.0f;

TEST(Background_Effect, Base_Colours_Darken_Line_By_Line_And_Stop_At_Zero) {
  Background_Effect effect;
  effect.Reset(1);
  EXPECT_FLOAT_EQ(effect.lines[0].base_red, 20);
  EXPECT_FLOAT_EQ(effect.lines[0].base_green, 90);
  EXPECT_FLOAT_EQ(effect.lines[0].base_blue, 165);
  EXPECT_NEAR(effect.lines[10].base_red, 11, 1e-3);
  EXPECT_NEAR(effect.lines[10].base_blue, 155, 1e-3);
  EXPECT_EQ(effect.lines[100].base_red, 0);
  EXPECT_EQ(effect.lines[100].base_green, 0);
  EXPECT_NEAR(effect.lines[100].base_blue, 65, 1e-3);
  effect.Reset(3);
  EXPECT_FLOAT_EQ(effect.lines[0].base_red, 70);
  EXPECT_FLOAT_EQ(effect.lines[0].base_green, 0);
  EXPECT_FLOAT_EQ(effect.lines[0].base_blue, 130);
  EXPECT_FALSE(effect.active);
  EXPECT_EQ(effect.hold, 2.0f);
  EXPECT_EQ(effect.blend, 0.0f);
  // Inactive, every line shows its base colour: line 0 of stage 3 is (70, 0, 130).
  EXPECT_EQ(effect.Colour_565(0), ((70 & 248) << 8) | (130 >> 3));
}

TEST(Background_Effect, Palettes) {
  const auto& palettes = Background_Palettes();
  struct Case {
    int palette, entry, red, green, blue;
  };
  for (const Case& c : {
           Case{0, 0, 255, 255, 255}, Case{0, 1, 253, 252, 250}, Case{0, 2, 252, 249, 245},
           Case{0, 60, 165, 75, 0},  // blue ran out at entry 51
           Case{0, 255, 0, 0, 0}, Case{1, 61, 133, 255, 143},
           Case{1, 62, 131, 255, 142},  // red -2 to 60, then -1.5
           Case{1, 81, 103, 255, 139},
           Case{1, 82, 101, 253, 139},                            // green falls after 80, blue rose after 70
           Case{2, 82, 101, 139, 253},                            // green and blue exchanged
           Case{3, 91, 255, 243, 73}, Case{3, 92, 253, 241, 71},  // red falls after 90
           Case{4, 121, 255, 207, 13}, Case{4, 122, 255, 205, 10},  // blue faster after 120
           Case{4, 141, 255, 171, 0}, Case{4, 142, 254, 169, 0},    // red falls after 140
       }) {
    const Palette_Entry& e = palettes[c.palette][c.entry];
    EXPECT_EQ(e.red, c.red) << c.palette << ":" << c.entry;
    EXPECT_EQ(e.green, c.green) << c.palette << ":" << c.entry;
    EXPECT_EQ(e.blue, c.blue) << c.palette << ":" << c.entry;
  }
  for (const Palette& palette : palettes)
    for (const Palette_Entry& e : palette) {
      EXPECT_GE(e.red, 0);
      EXPECT_LE(e.red, 255);
      EXPECT_GE(e.blue, 0);
      EXPECT_LE(e.blue, 255);
    }
}

TEST(Background_Effect, Wave_Phases_And_Colours) {
  Background_Effect effect;
  effect.Reset(2);
  effect.Trigger(chain_triggers[3]);
  effect.phase_1 = 3.1;
  effect.phase_2 = 0.2;
  effect.Update(0.01f);
  // Line 0 from the phases before the step; line 1 after one line step, 3.1 + 0.051 wrapped.
  EXPECT_NEAR(effect.lines[0].wave, 0.49 * std::sin(0.2) + 0.49 * std::sin(3.1), 1e-6);
  EXPECT_NEAR(effect.lines[1].wave, 0.49 * std::sin(0.215) + 0.49 * std::sin(3.1 + 0.051 - half_turn), 1e-6);
  // Speed 1 is negative: 3.1 - 0.068 stays; speed 2 positive.
  EXPECT_NEAR(effect.phase_1, 3.1 - 0.068, 1e-7);
  EXPECT_NEAR(effect.phase_2, 0.2 + 0.015, 1e-7);
  effect.phase_1 = 0.01;
  effect.Update(0.01f);
  EXPECT_NEAR(effect.phase_1, 0.01 - 0.068 + half_turn, 1e-7);
  for (const Background_Line& line : effect.lines) {
    EXPECT_GE(line.wave, 0.0f);
    EXPECT_LT(line.wave, 0.99f);
  }
  // Colour = palette entry x blend + base x (1 - blend), with blend 1 here: the palette entry itself.
  const Background_Line& line = effect.lines[7];
  const Palette_Entry& entry = Background_Palettes()[3][static_cast<int>(255 * line.wave)];
  EXPECT_FLOAT_EQ(line.red, entry.red);
  EXPECT_FLOAT_EQ(line.blue, entry.blue);
}

TEST(Background_Effect, Holds_Then_Fades_And_Stops) {
  Background_Effect effect;
  effect.Reset(1);
  effect.Trigger(match_start_trigger);  // blend 0.5, hold 1.2, fade 0.5 a second
  int frames = 0;
  while (effect.active && frames < 1000) effect.Update(frame_60), ++frames;
  EXPECT_NEAR(frames, (1.2 + 1.0) * 60, 2);
  EXPECT_EQ(effect.blend, 0.0f);
  EXPECT_FLOAT_EQ(effect.lines[50].red, effect.lines[50].base_red);
}

TEST(Background_Effect, Draws_One_Line_Rectangle_Per_Line) {
  Picture_Set set;
  Background_Effect effect;
  effect.Reset(1);
  effect.Draw(432, 82, 192, 385);
  ASSERT_EQ(set.records.entries.size(), 385u);
  const Flat_Rectangle& last = set.records.entries.back().rectangle;
  EXPECT_EQ(last.top, 82 + 384);
  EXPECT_EQ(last.height, 1);
  EXPECT_EQ(last.width, 192);
  EXPECT_EQ(last.left, 432);
  EXPECT_EQ(set.records.entries[0].rectangle.colour, ((20 & 248) << 8) | ((90 & 252) << 3) | (165 >> 3));
}

// A shell that counts the rules' background calls as well as showing them.
struct Chain_Fixture {
  Match_State match;
  Match_Presentation presentation{match, 3};
  Presenting_Match_Shell shell{presentation};
};

TEST(Background_Effect, A_Chain_Of_Two_Restarts_A_Running_Effect_With_Its_Variant) {
  Chain_Fixture f;
  Start_Match(f.match, f.shell, 1, 0, 1, 1);
  Player_Board& board = f.match.Player(1);
  Background_Effect& effect = f.presentation.Board(1).background;
  // Let the match-start effect run a little, then give the board a chain of two: a red Blast
  // block that clears red blocks, which drops a green Blast block onto green blocks.
  for (int i = 0; i < 30; ++i) Update_Match(f.match, f.shell, frame_60);
  ASSERT_TRUE(effect.active);
  ASSERT_EQ(effect.palette, match_start_trigger.palette);
  for (int32_t y = 0; y < board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x) board.Clear_Cell(x, y);
  board.Put_Kind(0, 8, Green_Blast);
  board.Put_Kind(0, 9, Red);
  board.Put_Kind(0, 10, Red_Blast);
  board.Put_Kind(0, 11, Green);
  board.Put_Kind(1, 11, Green);
  Compute_Frames(board);
  board.resolve_state = Check;
  bool restarted = false;
  for (int i = 0; i < 600 && !restarted; ++i) {
    Update_Match(f.match, f.shell, frame_60);
    restarted = board.chain >= 2;
  }
  ASSERT_TRUE(restarted);
  bool matches_a_variant = false;
  for (const Background_Trigger& t : chain_triggers)
    matches_a_variant |= effect.palette == t.palette && effect.line_step_2 == t.line_step_2 &&
                         effect.speed_2 == t.speed_2 && effect.fade_speed == t.fade_speed;
  EXPECT_TRUE(matches_a_variant);
  EXPECT_TRUE(effect.active);
  EXPECT_EQ(effect.blend, 1.0f);
  EXPECT_NEAR(effect.hold, 1.2f, frame_60 * 1.01f);
  EXPECT_TRUE(f.presentation.Board(1).chain_text.active);
  EXPECT_EQ(f.presentation.Board(1).chain_text.value, 2);
}

}  // namespace
}  // namespace Tumbleweave::Test
