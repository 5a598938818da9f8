// Text, numbers and times: what is measured, where each glyph lands, and which glyphs are drawn.
#include "game/draw/Text_Drawing.h"

#include <gtest/gtest.h>

#include "tests/game_draw/Draw_Fixture.h"

namespace Tumbleweave::Test {
namespace {

// Draws text, times and numbers into a Picture_Set and reads back the sprites recorded for one
// font as glyph numbers and positions. The expected places are worked out from the test font's
// advance rule and space_advance, not taken from the drawing code. Each case starts with a new
// set, so glyphs drawn earlier are not counted again.
struct Glyph_Record {
  int glyph, x, y;
  bool operator==(const Glyph_Record&) const = default;
};

// Sprites recorded for another font are left out, so an empty answer alone does not prove that
// nothing was drawn.
std::vector<Glyph_Record> Glyphs(const Picture_Set& set, int font) {
  std::vector<Glyph_Record> glyphs;
  for (const Sprite& s : set.Sprites_Of(Drawing().fonts[font])) glyphs.push_back({s.frame_number, s.x, s.y});
  return glyphs;
}

// Advances of the test font: glyph n is 4 + n % 4 wide in advance, drawn n % 2 to the left.
int Advance(int glyph) {
  return 4 + glyph % 4;
}

TEST(Draw_Text, A_Space_Advances_By_Seventeen_Plus_Spacing) {
  Picture_Set set;
  const int a = Glyph_Of('a'), b = Glyph_Of('b');  // 10 and 11
  Draw_Text("a b", 100, 20, 2, 1, 3);
  // 6 for a, 3 of spacing, 17 for the space and 3 more give 29, so b lands at 100 + 29 - 1 = 128.
  // The spacing also follows the last glyph, which makes the measured width 29 + 7 + 3 = 39.
  const int after_space = Advance(a) + 3 + space_advance + 3;
  EXPECT_EQ(Glyphs(set, 2),
            (std::vector<Glyph_Record>{{a, 100 - a % 2, 20}, {b, 100 + after_space - b % 2, 20}}));
  EXPECT_EQ(Measure_Text("a b", 2, 3), after_space + Advance(b) + 3);
}

TEST(Draw_Text, Characters_Without_A_Glyph_Draw_Nothing_And_Do_Not_Advance) {
  struct Case {
    const char* text;
    int width;
  };
  for (const Case& c : {Case{"A", 0}, Case{"!", 0}, Case{"a!a", 2 * Advance(10)}, Case{"Zz", Advance(35)}}) {
    Picture_Set set;
    Draw_Text(c.text, 0, 0, 2, 1, 0);
    EXPECT_EQ(Measure_Text(c.text, 2, 0), c.width) << c.text;
    for (const Sprite& s : set.Sprites_Of(Drawing().fonts[2])) EXPECT_LT(s.x, c.width) << c.text;
  }
  // A glyph drawn at x = -1 would pass the check against width 0 above, so this looks for any
  // record at all.
  Picture_Set set;
  Draw_Text("A!", 0, 0, 2, 1, 0);
  EXPECT_TRUE(set.records.entries.empty());
}

TEST(Draw_Text, Centring_Halves_The_Width_Toward_Zero) {
  Picture_Set set;
  // "0" (advance 4) and "1" (advance 5): width 9, so the text starts 4 to the left of x.
  Draw_Text("01", 50, 7, 3, 0, 0);
  EXPECT_EQ(Glyphs(set, 3), (std::vector<Glyph_Record>{{0, 46, 7}, {1, 46 + 4 - 1, 7}}));
}

TEST(Draw_Text, The_Digit_Font_Skips_Letters) {
  Picture_Set set;
  Draw_Text("a1", 0, 0, 3, 1, 0);
  // The 1 lands at 0 - 1; had the letter advanced, it would be at 5.
  EXPECT_EQ(Glyphs(set, 3), (std::vector<Glyph_Record>{{1, -1, 0}}));
}

TEST(Draw_Time, Minutes_A_Space_And_Two_Digits_Of_Seconds) {
  struct Case {
    int seconds;
    std::vector<int> glyphs;
  };
  // 125 is 2 minutes and 5 seconds, so 2, 0, 5; the space leaves no sprite to count.
  for (const Case& c : {Case{9, {0, 0, 9}}, Case{60, {1, 0, 0}}, Case{125, {2, 0, 5}}, Case{0, {0, 0, 0}},
                        Case{600, {1, 0, 0, 0}}}) {
    Picture_Set set;
    Draw_Time(c.seconds, 320, 10);
    std::vector<int> glyphs;
    for (const Glyph_Record& g : Glyphs(set, 3)) glyphs.push_back(g.glyph);
    EXPECT_EQ(glyphs, c.glyphs) << c.seconds;
  }
}

TEST(Draw_Time, Leaves_The_Space_Between_Minutes_And_Seconds) {
  Picture_Set set;
  Draw_Time(125, 0, 0);
  const auto glyphs = Glyphs(set, 3);
  ASSERT_EQ(glyphs.size(), 3u);
  // "2" advances 6, then the space 17, then "0" drawn at its own place.
  EXPECT_EQ(glyphs[1].x - glyphs[0].x, Advance(2) + space_advance + (2 % 2) - (0 % 2));
}

TEST(Draw_Number, Draws_The_Decimal_Text_Centred_In_The_Digit_Font) {
  Picture_Set set;
  Draw_Number(307, 100, 5);
  const auto glyphs = Glyphs(set, 3);
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[0].glyph, 3);
  EXPECT_EQ(glyphs[1].glyph, 0);
  EXPECT_EQ(glyphs[2].glyph, 7);
  const int width = Advance(3) + Advance(0) + Advance(7);
  // 7 + 4 + 7 is 18, so the text starts at 91, and the odd glyph 3 is drawn one further left, at
  // 90.
  EXPECT_EQ(glyphs[0].x, 100 - width / 2 - 1);
}

TEST(Draw_Text, A_Missing_Font_Draws_Nothing) {
  Picture_Set set;
  Drawing().fonts[4] = nullptr;
  Draw_Text("paused", 320, 180, 4, 0, 0);
  Draw_Text("x", 0, 0, 9, 0, 0);
  EXPECT_TRUE(set.records.entries.empty());
}

}  // namespace
}  // namespace Tumbleweave::Test
