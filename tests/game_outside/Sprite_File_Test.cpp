/*
 * Tests the sprite sheet encoder and decoder against each other and against bytes written out by
 * hand. Encode_Sprite_Sheet turns a sheet into bytes and throws std::invalid_argument for one that
 * breaks the format's rules. Decode_Sprite_Sheet answers a variant instead, holding either the
 * sheet or a Failure whose message says what is wrong. The refusal tests start from a small valid
 * file and damage it, so its byte positions must agree with the documented layout.
 */
#include "game/outside/Sprite_File.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Velvetcrane::PXL;

// Calls pixel row by row from the top, the order in which a frame stores its pixels.
Sprite_Frame Make_Frame(uint16_t width, uint16_t height, std::function<uint8_t(int, int)> pixel) {
  Sprite_Frame frame;
  frame.width = width;
  frame.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) frame.pixels.push_back(pixel(x, y));
  return frame;
}

Sprite_Sheet Sample_Sheet() {
  Sprite_Sheet sheet;
  for (int i = 0; i < 5; ++i)
    sheet.palette.push_back({uint8_t(i * 50), uint8_t(255 - i * 40), uint8_t(i * 7)});
  // Mixed runs, fully transparent rows, trailing transparency.
  sheet.frames.push_back(
      Make_Frame(7, 4, [](int x, int y) { return uint8_t((x + y) % 3 == 0 ? 0 : (x % 4) + 1); }));
  // Runs longer than 255 and skips longer than 255 within one row.
  sheet.frames.push_back(
      Make_Frame(700, 2, [](int x, int y) { return uint8_t((x < 300 || y == 1) ? 0 : 4); }));
  // Skip and run counts are single bytes, so a run of 600 needs at least three pieces, such as 255
  // + 255 + 90.
  sheet.frames.push_back(Make_Frame(600, 1, [](int, int) { return uint8_t(2); }));
  // The two shapes without visible pixels: a frame of no size, and one that has rows but nothing
  // in them.
  sheet.frames.push_back(Make_Frame(0, 0, [](int, int) { return uint8_t(0); }));
  sheet.frames.push_back(Make_Frame(3, 5, [](int, int) { return uint8_t(0); }));
  // A negative offset and one above 255 show that both bytes and the sign survive.
  sheet.frames[0].x_offset = -12;
  sheet.frames[0].y_offset = 300;
  sheet.frames[0].advance = 9;
  sheet.has_advances = true;
  return sheet;
}

TEST(Sprite_File, Round_Trip_Keeps_Every_Field_And_Pixel) {
  Sprite_Sheet sheet = Sample_Sheet();
  auto decoded = Decode_Sprite_Sheet(Encode_Sprite_Sheet(sheet));
  // The message after << is evaluated just when the assertion fails. Otherwise std::get<Failure>
  // would throw on a decoded sheet.
  ASSERT_TRUE(std::holds_alternative<Sprite_Sheet>(decoded)) << std::get<Failure>(decoded).message;
  EXPECT_EQ(std::get<Sprite_Sheet>(decoded), sheet);
}

TEST(Sprite_File, Full_Palette_And_No_Frames_Round_Trip) {
  Sprite_Sheet sheet;
  // 256 entries are the most that 8-bit pixel indices can address, and the number itself no longer
  // fits in one byte.
  sheet.palette.resize(256);
  for (int i = 0; i < 256; ++i) sheet.palette[i] = {uint8_t(i), uint8_t(i ^ 0x55), uint8_t(255 - i)};
  auto decoded = Decode_Sprite_Sheet(Encode_Sprite_Sheet(sheet));
  ASSERT_TRUE(std::holds_alternative<Sprite_Sheet>(decoded));
  EXPECT_EQ(std::get<Sprite_Sheet>(decoded), sheet);
}

TEST(Sprite_File, Encoded_Layout_Is_As_Documented) {
  Sprite_Sheet sheet;
  sheet.palette = {{0, 0, 0}, {10, 20, 30}};
  sheet.frames.push_back(Make_Frame(3, 1, [](int x, int) { return uint8_t(x == 0 ? 0 : 1); }));
  sheet.frames[0].x_offset = -2;
  // Numbers are stored with the low byte first, so the x offset of -2 becomes 0xfe, 0xff. The 6
  // counts the bytes of pixel data in the last row.
  std::vector<uint8_t> expected = {'S', '8', 'S', 'P', 1,    0,    1, 0, 0, 0, 2, 0,        // header
                                   0,   0,   0,   10,  20,   30,                            // palette
                                   3,   0,   1,   0,   0xfe, 0xff, 0, 0, 0, 0, 6, 0, 0, 0,  // frame header
                                   1,   2,   1,   1,   0,    0};  // skip 1, two pixels, end
  EXPECT_EQ(Encode_Sprite_Sheet(sheet), expected);
}

TEST(Sprite_File, Encoder_Refuses_Invalid_Sheets) {
  Sprite_Sheet no_palette;
  EXPECT_THROW(Encode_Sprite_Sheet(no_palette), std::invalid_argument);
  Sprite_Sheet outside = Sample_Sheet();
  // The palette has 5 entries, so index 200 lies outside it.
  outside.frames[0].pixels[1] = 200;
  EXPECT_THROW(Encode_Sprite_Sheet(outside), std::invalid_argument);
  Sprite_Sheet short_pixels = Sample_Sheet();
  // Leaves 27 pixels for a frame of 7 x 4 = 28.
  short_pixels.frames[0].pixels.pop_back();
  EXPECT_THROW(Encode_Sprite_Sheet(short_pixels), std::invalid_argument);
}

// One way to spoil the small file. The decoder's message must contain message_part; the rest of
// its wording is free.
struct Bad_File {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> damage;
  const char* message_part;
};

// The one-frame file of Encoded_Layout_Is_As_Documented, damaged in one place per case.
std::vector<uint8_t> Small_File() {
  // Positions used by the cases below: version at 4, frame count at 6, flags at 8, palette size at
  // 10, palette from 12, frame width at 18, height at 20, data size at 28 and pixel data from 32
  // to 37.
  return {'S', '8', 'S', 'P',  1,    0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 10, 20, 30, 3,
          0,   1,   0,   0xfe, 0xff, 0, 0, 0, 0, 6, 0, 0, 0, 1, 2, 1,  1,  0,  0};
}

TEST(Sprite_File, Decoder_Names_What_Is_Wrong) {
  const Bad_File cases[] = {
      {"empty", [](auto& b) { b.clear(); }, "too short for a sprite file header"},
      {"magic", [](auto& b) { b[1] = 'X'; }, "magic"},
      {"version", [](auto& b) { b[4] = 2; }, "version 2"},
      {"flags", [](auto& b) { b[8] = 6; }, "unknown flags"},
      {"reserved", [](auto& b) { b[9] = 1; }, "reserved"},
      {"palette zero", [](auto& b) { b[10] = 0; }, "palette size 0"},
      {"palette too big",
       [](auto& b) {
         // The low and high byte of the size give 1 + 1 × 256 = 257, one more than allowed.
         b[10] = 1;
         b[11] = 1;
       },
       "palette size 257"},
      {"palette past end", [](auto& b) { b[10] = 100; }, "palette of 100 entries runs past"},
      {"frame header cut", [](auto& b) { b.resize(25); }, "frame 0: the frame header runs past"},
      {"more frames than data", [](auto& b) { b[6] = 2; }, "frame 1: the frame header"},
      {"data past end", [](auto& b) { b[28] = 200; }, "pixel data of 200 bytes runs past"},
      {"run past width", [](auto& b) { b[32] = 2; }, "row 0: a run reaches x 4, past the width 3"},
      {"index outside palette", [](auto& b) { b[34] = 7; }, "pixel index 7 lies outside the palette"},
      {"transparent in run", [](auto& b) { b[34] = 0; }, "transparent index 0"},
      {"rows beyond data", [](auto& b) { b[20] = 4; }, "cannot hold 4 rows"},
      {"second row missing", [](auto& b) { b[20] = 2; }, "row 1: pixel data ends inside the row"},
      {"data ends inside row",
       [](auto& b) {
         // The declared size shrinks together with the file, so the size check passes and the
         // missing end of the row is what gets reported.
         b[28] = 4;
         b.pop_back();
         b.pop_back();
       },
       "ends inside the row"},
      {"left over data",
       [](auto& b) {
         // The size grows with the file here, so the two extra bytes belong to the frame and are
         // not reported as trailing.
         b[28] = 8;
         b.push_back(0);
         b.push_back(0);
       },
       "left over"},
      {"trailing bytes", [](auto& b) { b.push_back(9); }, "1 bytes follow the last frame"},
      {"too large",
       [](auto& b) {
         b[18] = 0xff;
         b[19] = 0xff;
       },
       "65535 x 1 is larger than 8192 x 8192"},
  };
  for (const Bad_File& bad : cases) {
    // Each case gets a new copy, so damage does not add up.
    std::vector<uint8_t> bytes = Small_File();
    bad.damage(bytes);
    auto decoded = Decode_Sprite_Sheet(bytes);
    ASSERT_TRUE(std::holds_alternative<Failure>(decoded)) << bad.name;
    EXPECT_THAT(std::get<Failure>(decoded).message, testing::HasSubstr(bad.message_part)) << bad.name;
  }
}

TEST(Sprite_File, Run_With_Count_Past_Data_Is_Refused) {
  std::vector<uint8_t> bytes = Small_File();
  // No message is checked because two rules break at once: 1 + 3 passes the width of 3, and three
  // pixels use up one of the two end bytes.
  bytes[33] = 3;  // the run claims 3 pixels, but only width 3 - skip 1 fit; and the data is short
  auto decoded = Decode_Sprite_Sheet(bytes);
  ASSERT_TRUE(std::holds_alternative<Failure>(decoded));
}

TEST(Sprite_File, Sheet_Pixel_Total_Is_Limited) {
  // Many frames of 8192 x 8192 each claiming only their row ends: refused before allocating much.
  std::vector<uint8_t> bytes = {'S', '8', 'S', 'P', 1, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0};
  // Each header says 8192 x 8192 (0x2000 each way) with 0x4000 bytes of data, two zero bytes per
  // row. That size is still allowed for a single frame, so it is the limit on the total that
  // refuses frame 0, while the whole file takes about 49 KB.
  for (int f = 0; f < 3; ++f) {
    uint8_t header[] = {0, 0x20, 0, 0x20, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0};
    bytes.insert(bytes.end(), header, header + sizeof header);
    bytes.insert(bytes.end(), 8192 * 2, 0);
  }
  auto decoded = Decode_Sprite_Sheet(bytes);
  ASSERT_TRUE(std::holds_alternative<Failure>(decoded));
  EXPECT_THAT(std::get<Failure>(decoded).message, testing::HasSubstr("frame 0: the frames hold more than"));
}

}  // namespace
