// What the pictures must mean, checked on the decoded pixels: each connection frame joins exactly
// the neighbours its frame number stands for, the fonts that replace one another share their
// metrics, and animations really move.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "tests/assets/Asset_Test_Support.h"

namespace Assets_Testing {
namespace {

// The connection table by columns: up, right, down, left ('1' joined), then the diagonals
// up-right, down-right, down-left, up-left ('0' of another colour, '-' not looked at).
struct Connection {
  const char* orthogonal;
  const char* diagonal;
};
constexpr std::array<Connection, 47> connections = {{
    {"0010", "----"}, {"0100", "----"}, {"0001", "----"}, {"0110", "----"}, {"0011", "----"},
    {"0111", "----"}, {"1110", "----"}, {"1010", "----"}, {"1000", "----"}, {"1111", "----"},
    {"0000", "----"}, {"1100", "----"}, {"1001", "----"}, {"1101", "----"}, {"1011", "----"},
    {"0101", "----"}, {"0110", "-0--"}, {"0011", "--0-"}, {"0111", "-00-"}, {"0111", "--0-"},
    {"0111", "-0--"}, {"1110", "00--"}, {"1110", "0---"}, {"1110", "-0--"}, {"1100", "0---"},
    {"1001", "---0"}, {"1101", "0--0"}, {"1101", "---0"}, {"1101", "0---"}, {"1011", "--00"},
    {"1011", "---0"}, {"1011", "--0-"}, {"1111", "0000"}, {"1111", "000-"}, {"1111", "-000"},
    {"1111", "0-00"}, {"1111", "00-0"}, {"1111", "--00"}, {"1111", "00--"}, {"1111", "0--0"},
    {"1111", "-00-"}, {"1111", "0-0-"}, {"1111", "-0-0"}, {"1111", "---0"}, {"1111", "0---"},
    {"1111", "-0--"}, {"1111", "--0-"},
}};

bool Opaque(const Velvetcrane::PXL::Sprite_Frame& frame, int x, int y) {
  return frame.pixels[static_cast<size_t>(y) * frame.width + x] != 0;
}

using Picture_Rules = Game_Data_Test;

TEST_F(Picture_Rules, EachConnectionFrameReachesTheEdgesOfItsJoinedNeighboursOnly) {
  for (const char* colour : {"red", "green", "blue", "yellow"}) {
    auto sheet = Load_Sheet(std::string("GAMEGFX/Blocks/") + colour + "block.s8");
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->frames.size(), connections.size());
    for (size_t n = 0; n < connections.size(); ++n) {
      SCOPED_TRACE(std::string(colour) + " frame " + std::to_string(n));
      const auto& frame = sheet->frames[n];
      ASSERT_EQ(frame.width, 32);
      ASSERT_EQ(frame.height, 32);
      const char* joined = connections[n].orthogonal;
      // The middle of each side touches the cell's edge exactly when that neighbour is joined.
      for (int k = 12; k < 20; ++k) {
        EXPECT_EQ(Opaque(frame, k, 0), joined[0] == '1') << "up";
        EXPECT_EQ(Opaque(frame, 31, k), joined[1] == '1') << "right";
        EXPECT_EQ(Opaque(frame, k, 31), joined[2] == '1') << "down";
        EXPECT_EQ(Opaque(frame, 0, k), joined[3] == '1') << "left";
      }
      // A corner is filled when both its sides are joined and the diagonal is of the same colour.
      const int corner_x[4] = {31, 31, 0, 0}, corner_y[4] = {0, 31, 31, 0};
      const int side_a[4] = {0, 2, 2, 0}, side_b[4] = {1, 1, 3, 3};
      for (int c = 0; c < 4; ++c) {
        bool filled =
            joined[side_a[c]] == '1' && joined[side_b[c]] == '1' && connections[n].diagonal[c] != '0';
        EXPECT_EQ(Opaque(frame, corner_x[c], corner_y[c]), filled) << "corner " << c;
      }
    }
  }
}

TEST_F(Picture_Rules, NormalHighlightAndDisabledFontsShareTheirMetrics) {
  auto normal = Load_Sheet("GAMEGFX/fonts/fontset2.s8");
  ASSERT_TRUE(normal);
  for (const char* other : {"GAMEGFX/fonts/fontset4.s8", "GAMEGFX/fonts/fontset5.s8"}) {
    auto sheet = Load_Sheet(other);
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->frames.size(), normal->frames.size());
    for (size_t glyph = 0; glyph < normal->frames.size(); ++glyph) {
      EXPECT_EQ(sheet->frames[glyph].advance, normal->frames[glyph].advance) << other << " glyph " << glyph;
      EXPECT_EQ(sheet->frames[glyph].width, normal->frames[glyph].width) << other << " glyph " << glyph;
      EXPECT_EQ(sheet->frames[glyph].height, normal->frames[glyph].height) << other << " glyph " << glyph;
    }
  }
}

TEST_F(Picture_Rules, FontsCarryAnAdvanceForEveryGlyph) {
  for (int font = 1; font <= 5; ++font) {
    auto sheet = Load_Sheet("GAMEGFX/fonts/fontset" + std::to_string(font) + ".s8");
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->has_advances);
    for (size_t glyph = 0; glyph < sheet->frames.size(); ++glyph) {
      EXPECT_GT(sheet->frames[glyph].advance, 4) << "font " << font << " glyph " << glyph;
      EXPECT_LT(sheet->frames[glyph].advance, 60) << "font " << font << " glyph " << glyph;
    }
  }
  // The digits of the number font are equally wide, so counting scores do not jitter.
  auto digits = Load_Sheet("GAMEGFX/fonts/fontset3.s8");
  ASSERT_TRUE(digits);
  for (const auto& frame : digits->frames) EXPECT_EQ(frame.advance, digits->frames[0].advance);
}

TEST_F(Picture_Rules, AnimationsChangeFromFrameToFrame) {
  for (const char* path :
       {"GAMEGFX/Blocks/Blast/RedBlast.s8", "GAMEGFX/Blocks/Blast/YellowBlast.s8", "GAMEGFX/Menu/cursor1.s8",
        "GAMEGFX/Title/pressany.s8", "GAMEGFX/characters/porto.s8", "GAMEGFX/LEVEL1/back/backanm1.s8"}) {
    auto sheet = Load_Sheet(path);
    ASSERT_TRUE(sheet);
    ASSERT_GT(sheet->frames.size(), 2u);
    size_t quarter = sheet->frames.size() / 4, half = sheet->frames.size() / 2;
    EXPECT_NE(sheet->frames[quarter].pixels, sheet->frames[0].pixels) << path;
    EXPECT_NE(sheet->frames[half].pixels, sheet->frames[quarter].pixels) << path;
  }
}

// The characters are recorded at (130, 290) for player one and (260, 290) for player two, between
// the wells' borders (screen x 0..224 and 416..640); above the round-win icons (from y 442).
TEST_F(Picture_Rules, CharactersStandBetweenTheBordersAndAboveTheIcons) {
  constexpr int border_right = 224, border_left = 416, icons_top = 442;
  for (const char* name : {"porto", "pisa", "como", "lola"}) {
    auto sheet = Load_Sheet(std::string("GAMEGFX/characters/") + name + ".s8");
    ASSERT_TRUE(sheet);
    for (size_t n = 0; n < sheet->frames.size(); ++n) {
      const auto& frame = sheet->frames[n];
      int left = frame.width, right = -1, bottom = -1;
      for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
          if (Opaque(frame, x, y)) {
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
          }
      ASSERT_GE(right, 0) << name << " frame " << n << " is empty";
      EXPECT_GE(130 + frame.x_offset + left, border_right)
          << name << " frame " << n << " over player one's border";
      EXPECT_LT(260 + frame.x_offset + right, border_left)
          << name << " frame " << n << " over player two's border";
      EXPECT_LT(290 + frame.y_offset + bottom, icons_top) << name << " frame " << n << " over the icons";
    }
  }
}

}  // namespace
}  // namespace Assets_Testing
