/*
 * Checks Read_Wave, which takes the bytes of a file and returns either Wave_Data or a Failure with
 * a message. Files written by sox must be accepted, both as they come and with an extra chunk put
 * in. Small files built in memory are then damaged a byte or two at a time, and each must be
 * refused for the expected reason. Only the sox test needs the temporary folder, and it is skipped
 * where sox is not installed.
 */
#include "game/media/Wave_File.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "Media_Fixture.h"

namespace {

using namespace Tumbleweave;
using Tumbleweave::Testing::Put16;
using Tumbleweave::Testing::Put32;

// Gives an empty vector when the file cannot be opened. The stream buffer iterators keep every
// byte, where formatted reading would skip whitespace.
std::vector<uint8_t> Read_File(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class Sox_Files : public Tumbleweave::Testing::Game_Folder_Test {
 protected:
  // Has sox make a 0.05 s tone without an input file; the options stand before the output name and
  // so set its format. An empty result means that sox failed.
  std::vector<uint8_t> Sox(const std::string& name, const std::string& options) {
    std::string command =
        "sox -n " + options + " " + (folder_ / name).string() + " synth 0.05 sine 440 2>/dev/null";
    if (std::system(command.c_str()) != 0) return {};
    return Read_File(folder_ / name);
  }
};

// Inserts a chunk right after the "fmt " chunk and fixes the RIFF size.
std::vector<uint8_t> With_Chunk_After_Format(std::vector<uint8_t> bytes, const char* id,
                                             std::vector<uint8_t> body) {
  // Expects "fmt " to be the first chunk, with its size at offset 16 and its body at 20. A size of
  // 16 puts the new chunk at 36, and 18 puts it at 38; an odd size would add a pad byte.
  size_t fmt_size = bytes[16] | bytes[17] << 8;
  size_t insert_at = 20 + fmt_size + (fmt_size & 1);
  std::vector<uint8_t> chunk(id, id + 4);
  Put32(chunk, uint32_t(body.size()));
  chunk.insert(chunk.end(), body.begin(), body.end());
  // The pad byte is not counted in the chunk's size: the 15-byte LIST body used below takes up 16
  // bytes but still says 15.
  if (body.size() & 1) chunk.push_back(0);
  bytes.insert(bytes.begin() + long(insert_at), chunk.begin(), chunk.end());
  uint32_t riff = uint32_t(bytes.size() - 8);
  for (int i = 0; i < 4; ++i) bytes[4 + i] = uint8_t(riff >> (8 * i));
  return bytes;
}

TEST_F(Sox_Files, Reads_What_Sox_Writes) {
  if (std::system("sox --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
  struct Case {
    const char* name;
    const char* options;
    Platform::Wave_Format format;
    // Rate times 0.05 s, cut to a whole number: 22050 gives 1102.5, so 1102. The check allows 2
    // frames either way for rounding in sox.
    size_t frames;
  } cases[] = {
      {"plain.wav", "-r 22050 -c 1 -b 16", {1, 22050, 16, false}, 1102},
      {"u8.wav", "-r 11025 -c 1 -b 8", {1, 11025, 8, false}, 551},
      {"extensible24.wav", "-r 44100 -c 2 -b 24", {2, 44100, 24, false}, 2205},  // extensible, fact chunk
      {"float.wav",
       "-r 22050 -c 1 -e floating-point -b 32",
       {1, 22050, 32, true},
       1102},  // extra format bytes
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = Sox(c.name, c.options);
    ASSERT_FALSE(bytes.empty()) << c.name;
    // The second pass puts an odd-sized chunk behind the format, so the reader must step over both
    // an unknown chunk and its pad byte.
    for (bool with_list : {false, true}) {
      std::vector<uint8_t> file =
          with_list ? With_Chunk_After_Format(
                          bytes, "LIST", {'I', 'N', 'F', 'O', 'I', 'C', 'M', 'T', 3, 0, 0, 0, 'h', 'i', 0})
                    : bytes;
      auto wave = Read_Wave(file);
      ASSERT_TRUE(std::holds_alternative<Wave_Data>(wave))
          << c.name << ": " << std::get<Failure>(wave).message;
      const Wave_Data& data = std::get<Wave_Data>(wave);
      EXPECT_EQ(data.format.channels, c.format.channels) << c.name;
      EXPECT_EQ(data.format.sample_rate, c.format.sample_rate) << c.name;
      EXPECT_EQ(data.format.bits, c.format.bits) << c.name;
      EXPECT_EQ(data.format.is_float, c.format.is_float) << c.name;
      size_t frame_bytes = size_t(c.format.channels) * size_t(c.format.bits / 8);
      EXPECT_NEAR(double(data.samples.size() / frame_bytes), double(c.frames), 2.0) << c.name;
      // The samples are the file's last bytes (sox writes "data" last; an odd chunk has a pad byte).
      size_t unread = size_t(file.data() + file.size() - (data.samples.data() + data.samples.size()));
      EXPECT_LE(unread, 1u) << c.name;
    }
  }
}

// Has 22 samples: a 44-byte header and 44 bytes of data. The tests below patch it by fixed
// offsets, so they depend on the exact header that Sine_Wave writes.
std::vector<uint8_t> Small_Wave() {
  return Tumbleweave::Testing::Sine_Wave(0.001);
}

TEST(Wave_File, Refuses_Malformed_Files_With_A_Reason) {
  // Each case damages its own new copy of the small wave, so no change carries over. The reason
  // need only be part of the message.
  struct Bad {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* reason;
  } cases[] = {
      {"empty", [](auto& b) { b.clear(); }, "not a RIFF WAVE file"},
      {"not wave", [](auto& b) { b[8] = 'A'; }, "not a RIFF WAVE file"},
      {"riff too long", [](auto& b) { b[5] = 0x40; }, "the RIFF chunk claims"},
      {"short fmt", [](auto& b) { b[16] = 14; }, "fewer than 16"},
      {"chunk past end",
       [](auto& b) {
         b[40] = 0xff;
         b[41] = 0xff;
       },
       "\"data\" of 65535 bytes runs past"},
      {"no data", [](auto& b) { b[36] = 'x'; }, "no \"data\" chunk"},
      {"no fmt", [](auto& b) { b[12] = 'x'; }, "before the \"fmt \" chunk"},
      {"adpcm", [](auto& b) { b[20] = 2; }, "unsupported format tag 2"},
      {"zero channels", [](auto& b) { b[22] = 0; }, "channel count 0"},
      {"twelve bits", [](auto& b) { b[34] = 12; }, "12 bits"},
      {"block align", [](auto& b) { b[32] = 4; }, "block alignment 4"},
      {"rate",
       [](auto& b) {
         // 22050 is 0x5622, so both low bytes must be cleared to make the rate 0; the upper two
         // are 0 already.
         b[24] = 0;
         b[25] = 0;
       },
       "sample rate 0"},
      {"bad extensible",
       [](auto& b) {
         // Sets the tag to 0xfffe, extensible, while the format chunk keeps its 16 bytes and has
         // no room for the extension.
         b[20] = 0xfe;
         b[21] = 0xff;
       },
       "extensible format block is too short"},
  };
  for (const Bad& bad : cases) {
    std::vector<uint8_t> bytes = Small_Wave();
    bad.damage(bytes);
    auto wave = Read_Wave(bytes);
    ASSERT_TRUE(std::holds_alternative<Failure>(wave)) << bad.name;
    EXPECT_THAT(std::get<Failure>(wave).message, testing::HasSubstr(bad.reason)) << bad.name;
  }
}

TEST(Wave_File, Extensible_With_An_Unknown_Subformat_Is_Refused) {
  std::vector<uint8_t> bytes = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  // The 40 bytes are the 16 basic ones, 2 for the extension's size, and the 22 of the extension:
  // valid bits, channel mask and subformat GUID.
  Put32(bytes, 40);
  Put16(bytes, 0xfffe);
  Put16(bytes, 1);
  Put32(bytes, 22050);
  Put32(bytes, 44100);
  Put16(bytes, 2);
  Put16(bytes, 16);
  Put16(bytes, 22);
  Put16(bytes, 16);
  Put32(bytes, 4);
  std::vector<uint8_t> guid = {2, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xaa, 0, 0x38, 0x9b, 0x71};  // ADPCM
  bytes.insert(bytes.end(), guid.begin(), guid.end());
  bytes.insert(bytes.end(), {'d', 'a', 't', 'a', 0, 0, 0, 0});
  // The size was left at 0 above, as the length is known only now: 68 bytes in all, so 60.
  uint32_t riff = uint32_t(bytes.size() - 8);
  for (int i = 0; i < 4; ++i) bytes[4 + i] = uint8_t(riff >> (8 * i));
  auto wave = Read_Wave(bytes);
  ASSERT_TRUE(std::holds_alternative<Failure>(wave));
  EXPECT_THAT(std::get<Failure>(wave).message, testing::HasSubstr("neither PCM nor IEEE float"));
  // The GUID starts at offset 44 (20 + 16 + 2 + 2 + 4), and its first two bytes hold the format
  // tag. With this one byte changed the file is accepted, even though its data chunk is empty.
  bytes[44] = 1;  // PCM subformat
  EXPECT_TRUE(std::holds_alternative<Wave_Data>(Read_Wave(bytes)));
}

TEST(Wave_File, Partial_Last_Frame_Is_Left_Out) {
  std::vector<uint8_t> bytes = Small_Wave();
  bytes.push_back(7);
  // Data grows from 44 to 45 bytes and the RIFF size from 80 to 81. Neither carries into the next
  // byte, so raising the low byte is enough. A 16-bit mono frame takes 2 bytes, which leaves the
  // last byte without a partner.
  bytes[40] += 1;  // the data chunk claims the odd byte
  bytes[4] += 1;
  auto wave = Read_Wave(bytes);
  ASSERT_TRUE(std::holds_alternative<Wave_Data>(wave));
  EXPECT_EQ(std::get<Wave_Data>(wave).samples.size() % 2, 0u);
}

}  // namespace
