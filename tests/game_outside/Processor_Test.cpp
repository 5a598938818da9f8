// Golden images of the sprite processor: small screens drawn in the test and compared as text,
// one letter per colour.
#include "game/outside/Processor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace {

using namespace Velvetcrane::PXL;

// Full-strength channels: 5 bits of red, 6 of green and 5 of blue, from the top bit down.
constexpr uint16_t red_565 = 0xf800, green_565 = 0x07e0, blue_565 = 0x001f, white_565 = 0xffff;

// Palette: 0 transparent, 1 red (R), 2 green (G), 3 blue (B), 4 white (W).
Sprite_Sheet Sheet_From_Pictures(const std::vector<std::vector<std::string>>& pictures) {
  Sprite_Sheet sheet;
  sheet.palette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  // The position of a letter is its palette index, so '.' gives 0 and 'W' gives 4. Pictures must
  // keep to these letters: for another one, find returns npos, which the cast turns into 255,
  // outside the palette.
  const std::string letters = ".RGBW";
  for (const auto& picture : pictures) {
    Sprite_Frame frame;
    frame.height = static_cast<uint16_t>(picture.size());
    // The width comes from the first row, so the rows of a picture must be equally long for the
    // pixel count to match width × height.
    frame.width = static_cast<uint16_t>(picture.empty() ? 0 : picture[0].size());
    for (const std::string& line : picture)
      for (char c : line) frame.pixels.push_back(static_cast<uint8_t>(letters.find(c)));
    sheet.frames.push_back(frame);
  }
  return sheet;
}

// A 16-bit target for the processor. All bytes start as 0xaa and then just the visible pixels are
// cleared to 0, so padding at the end of each row keeps a mark that shows any stray write.
struct Screen {
  // The constructor sizes bytes from pitch and height, so these must stay declared before it:
  // members are initialised in the order of declaration. A pitch_ of 0 means rows without padding.
  int width, height, pitch;  // pitch in bytes
  std::vector<uint8_t> bytes;
  Screen(int width_, int height_, int pitch_ = 0)
      : width(width_),
        height(height_),
        pitch(pitch_ ? pitch_ : width_ * 2),
        bytes(static_cast<size_t>(pitch) * height, 0xaa) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) Set(x, y, 0);
  }
  uint16_t At(int x, int y) const {
    uint16_t value;
    // Copies the two bytes because an odd pitch puts pixels at addresses where a uint16_t may not
    // be read directly.
    std::memcpy(&value, bytes.data() + y * pitch + x * 2, 2);
    return value;
  }
  void Set(int x, int y, uint16_t value) { std::memcpy(bytes.data() + y * pitch + x * 2, &value, 2); }
  std::vector<std::string> Picture(const std::map<uint16_t, char>& letters) const {
    std::vector<std::string> lines;
    for (int y = 0; y < height; ++y) {
      std::string line;
      for (int x = 0; x < width; ++x) {
        auto found = letters.find(At(x, y));
        // A colour outside the map shows up as '?' in the picture, so a wrongly mixed pixel makes
        // the comparison fail instead of passing as background.
        line += found == letters.end() ? '?' : found->second;
      }
      lines.push_back(line);
    }
    return lines;
  }
};

const std::map<uint16_t, char> letters_565 = {
    {0, '.'}, {red_565, 'R'}, {green_565, 'G'}, {blue_565, 'B'}, {white_565, 'W'}};

void Process(Processor& processor, Screen& screen, Pixel_Format format = Pixel_Format_565) {
  processor.Process(screen.bytes.data(), screen.pitch, format, Buffering_Single, 0, 0, Stretch_None);
}

// The right column is green, the rest of the bottom row blue and the other border pixels red, so a
// picture shows which part of the sprite was kept. The hole in the middle tests transparency.
const std::vector<std::string> square = {"RRRG", "R..G", "R..G", "BBBG"};

TEST(Processor, Clips_At_Every_Edge) {
  Sprite_Data data(Sheet_From_Pictures({square}));
  // At (-2, -2) just the lower right 2 x 2 pixels remain, ".G" over "BG". The last four cases sit
  // exactly one step outside: x 8 is the screen width, y 6 its height, and -4 is minus the sprite
  // size.
  struct Case {
    int16_t x, y;
    std::vector<std::string> expected;
  } cases[] = {
      {-2, -2, {".G......", "BG......", "........", "........", "........", "........"}},
      {6, -1, {"......R.", "......R.", "......BB", "........", "........", "........"}},
      {-3, 4, {"........", "........", "........", "........", "G.......", "G......."}},
      {5, 3, {"........", "........", "........", ".....RRR", ".....R..", ".....R.."}},
      {2, 1, {"........", "..RRRG..", "..R..G..", "..R..G..", "..BBBG..", "........"}},
      {8, 0, {"........", "........", "........", "........", "........", "........"}},
      {-4, 0, {"........", "........", "........", "........", "........", "........"}},
      {0, 6, {"........", "........", "........", "........", "........", "........"}},
      {0, -4, {"........", "........", "........", "........", "........", "........"}},
  };
  for (const Case& c : cases) {
    Processor processor(8, 6, 100, 2);
    Screen screen(8, 6);
    Sprite{&data, 0, c.x, 0, c.y, 0, 0, data.Frame(0)}.Record(processor);
    Process(processor, screen);
    EXPECT_EQ(screen.Picture(letters_565), c.expected) << "sprite at " << c.x << ", " << c.y;
  }
}

TEST(Processor, Counts_Frames_On_From_The_Reference) {
  Sprite_Data data(Sheet_From_Pictures({{"R"}, {"G"}, {"B"}}));
  // The frame drawn is reference + number, here valid from 0 to 2. The last case adds up to 65537;
  // wrapped to 16 bits that would be 1 and draw 'G', so the sum must be taken in a wider type.
  struct Case {
    unsigned reference, number;
    char expected;
  } cases[] = {{0, 0, 'R'}, {0, 2, 'B'}, {2, 0, 'B'}, {1, 1, 'B'},
               {1, 0, 'G'}, {0, 3, '.'}, {3, 0, '.'}, {2, 65535, '.'}};
  for (const Case& c : cases) {
    Processor processor(1, 1, 10, 2);
    Screen screen(1, 1);
    Sprite{&data, static_cast<uint16_t>(c.number), 0, 0, 0, 0, 0, data.Frame(c.reference)}.Record(processor);
    Process(processor, screen);
    EXPECT_EQ(screen.Picture(letters_565)[0][0], c.expected) << c.reference << " + " << c.number;
  }
}

// The frame offset (3, -1) moves the sprite from (0, 1) to (3, 0). The red rectangle, recorded
// later, then covers the white pixel at (4, 1).
TEST(Processor, Draws_Later_Records_Over_Earlier_And_Applies_Frame_Offsets) {
  Sprite_Sheet sheet = Sheet_From_Pictures({{"WW", "WW"}});
  sheet.frames[0].x_offset = 3;
  sheet.frames[0].y_offset = -1;
  Sprite_Data data(sheet);
  Processor processor(8, 4, 100, 2);
  Screen screen(8, 4);
  // The fields of a Flat_Rectangle start with height, x, width, y and colour, so this one fills
  // the whole 8 x 4 screen with blue.
  Flat_Rectangle{4, 0, 8, 0, blue_565, 0}.Record(processor);
  Sprite{&data, 0, 0, 0, 1, 0, 0, data.Frame(0)}.Record(processor);
  Flat_Rectangle{2, 4, 3, 1, red_565, 0}.Record(processor);
  Flat_Rectangle{1, -5, 6, -1, green_565, 0}.Record(processor);  // partly off the top and left
  Flat_Rectangle{9, 7, 9, 3, green_565, 0}.Record(processor);    // partly off the bottom and right
  Process(processor, screen);
  EXPECT_THAT(screen.Picture(letters_565),
              testing::ElementsAre("BBBWWBBB", "BBBWRRRB", "BBBBRRRB", "BBBBBBBG"));
}

TEST(Processor, Tints_With_A_Non_Zero_Colour) {
  Sprite_Data data(Sheet_From_Pictures({{"RW"}}));
  Processor processor(2, 1, 10, 2);
  Screen screen(2, 1);
  constexpr uint16_t grey = 0x8c51;  // 17, 34, 17
  // The seventh field is the tint. The other tests pass 0 there, which leaves the palette colours
  // unchanged.
  Sprite{&data, 0, 0, 0, 0, grey, 0, data.Frame(0)}.Record(processor);
  Process(processor, screen);
  // Each channel is the halved sum of frame and tint: red (31,0,0) -> (24,17,8); white -> (24,48,24).
  EXPECT_EQ(screen.At(0, 0), (15 + 8) << 11 | (0 + 17) << 5 | (0 + 8));
  // Both inputs are halved and rounded down before they are added: 31 and 17 give 15 + 8 = 23,
  // where halving their sum would give 24.
  EXPECT_EQ(screen.At(1, 0), (15 + 8) << 11 | (31 + 17) << 5 | (15 + 8));
}

// Records keep their colours in 5-6-5 whatever the target is. For 5-5-5 the green channel loses
// its lowest bit, so 63 becomes 31 and green_565 is written as 0x03e0.
TEST(Processor, Writes_555_Pixels_With_Format_0) {
  Sprite_Data data(Sheet_From_Pictures({{"RGBW"}}));
  Processor processor(6, 1, 10, 2);
  Screen screen(6, 1);
  Sprite{&data, 0, 0, 0, 0, 0, 0, data.Frame(0)}.Record(processor);
  Flat_Rectangle{1, 4, 1, 0, green_565, 0}.Record(processor);
  // Placed at x 5 on a screen 6 wide, so just the red pixel of the four is visible.
  Sprite{&data, 0, 5, 0, 0, 0x8c51, 0, data.Frame(0)}.Record(processor);  // tinted red in 5-5-5
  Process(processor, screen, Pixel_Format_555);
  EXPECT_EQ(screen.At(0, 0), 0x7c00);
  EXPECT_EQ(screen.At(1, 0), 0x03e0);
  EXPECT_EQ(screen.At(2, 0), 0x001f);
  EXPECT_EQ(screen.At(3, 0), 0x7fff);
  EXPECT_EQ(screen.At(4, 0), 0x03e0);
  EXPECT_EQ(screen.At(5, 0),
            (15 + 8) << 10 | (0 + 8) << 5 | (0 + 8));  // tint 0x8c51 is (17, 17, 17) in 5-5-5
}

TEST(Processor, Keeps_Padding_Of_Wide_Pitches_And_Refuses_Odd_Ones) {
  Sprite_Data data(Sheet_From_Pictures({square}));
  // A row of three pixels takes 6 bytes, so these even pitches of 8, 12 and 36 leave 2, 6 and 30
  // bytes of padding.
  for (int pitch : {3 * 2 + 2, 3 * 2 + 6, 3 * 2 + 30}) {
    Processor processor(3, 3, 10, 2);
    Screen screen(3, 3, pitch);
    Flat_Rectangle{3, 0, 3, 0, white_565, 0}.Record(processor);
    // Shifted by (-1, -1), the square shows its lower right 3 x 3 pixels, and the white rectangle
    // shines through the hole.
    Sprite{&data, 0, -1, 0, -1, 0, 0, data.Frame(0)}.Record(processor);
    Process(processor, screen);
    EXPECT_THAT(screen.Picture(letters_565), testing::ElementsAre("WWG", "WWG", "BBG")) << pitch;
    for (int y = 0; y < 3; ++y)
      for (int b = 6; b < pitch; ++b) EXPECT_EQ(screen.bytes[y * pitch + b], 0xaa) << "padding at " << pitch;
  }
  Processor processor(3, 1, 10, 2);
  Screen screen(3, 1, 7);
  Flat_Rectangle{1, 0, 3, 0, white_565, 0}.Record(processor);
  // A pitch of 7 cannot hold whole 16-bit pixels. Nothing is drawn, yet the records are discarded,
  // so they do not turn up in the next frame.
  processor.Process(screen.bytes.data(), 7, Pixel_Format_565, Buffering_Single, 0, 0, Stretch_None);
  EXPECT_EQ(screen.At(0, 0), 0);
  EXPECT_EQ(processor.Record_Count(), 0u);
}

TEST(Processor, Starts_Each_Frame_Empty_And_Limits_Records) {
  Processor processor(2, 1, 2, 2);
  Screen screen(2, 1);
  // There is room for two records. The third rectangle starts at x 2, right of the 2-pixel screen,
  // so the counters and not the picture show that it was dropped.
  for (int16_t x = 0; x < 3; ++x) Flat_Rectangle{1, x, 1, 0, red_565, 0}.Record(processor);
  EXPECT_EQ(processor.Record_Count(), 2u);
  EXPECT_EQ(processor.Dropped_Records(), 1u);
  Process(processor, screen);
  EXPECT_THAT(screen.Picture(letters_565), testing::ElementsAre("RR"));
  Screen second(2, 1);
  // Process emptied the list the first time, so a second call without new records leaves the fresh
  // screen black.
  Process(processor, second);
  EXPECT_THAT(second.Picture(letters_565), testing::ElementsAre(".."));
}

TEST(Processor, Sprites_Without_Frames_Draw_Nothing) {
  // A file that cannot be read does not make the constructor throw. The object stays usable with
  // no frames, and even Frame(0) may be asked of it.
  Sprite_Data missing("no/such/folder/sprite.s8");
  EXPECT_FALSE(missing.Is_Loaded());
  EXPECT_EQ(missing.Frame_Count(), 0u);
  Processor processor(2, 1, 10, 2);
  Screen screen(2, 1);
  Sprite{&missing, 0, 0, 0, 0, 0, 0, missing.Frame(0)}.Record(processor);
  // A sprite with no data at all must be skipped as well.
  Sprite{nullptr, 0, 0, 0, 0, 0, 0, {}}.Record(processor);
  Process(processor, screen);
  EXPECT_THAT(screen.Picture(letters_565), testing::ElementsAre(".."));
}

// The random number in the folder name keeps parallel test runs apart. The lookup regardless of
// case matters on file systems that tell case apart; elsewhere the plain path already opens.
TEST(Sprite_Data, Loads_A_File_Whose_Path_Differs_In_Case) {
  std::string folder =
      std::filesystem::temp_directory_path() / ("tw_sprite_data_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder + "/GameGfx/Blocks");
  std::vector<uint8_t> bytes = Encode_Sprite_Sheet(Sheet_From_Pictures({{"RG"}, {"B."}}));
  // The stream is a temporary, so it is closed and flushed at the end of this statement, before
  // Sprite_Data reads the file.
  std::ofstream(folder + "/GameGfx/Blocks/red.s8", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::string path = folder + "/GAMEGFX/blocks/RED.s8";
  Sprite_Data data(path.c_str());
  EXPECT_TRUE(data.Is_Loaded()) << data.Error();
  EXPECT_EQ(data.Frame_Count(), 2u);

  // These 12 characters are as long as the file header and start with the right magic, so the
  // decoder gets as far as the version and rejects that.
  std::ofstream(folder + "/GameGfx/broken.s8", std::ios::binary) << "S8SP garbage";
  std::string broken = folder + "/GameGfx/broken.s8";
  Sprite_Data bad(broken.c_str());
  EXPECT_FALSE(bad.Is_Loaded());
  EXPECT_THAT(bad.Error(), testing::HasSubstr("version"));
  // The checks above are EXPECT and not ASSERT, so a failed one does not return early and the
  // folder is still removed.
  std::filesystem::remove_all(folder);
}

}  // namespace
