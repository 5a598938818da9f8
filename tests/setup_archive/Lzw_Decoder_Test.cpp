#include <gtest/gtest.h>

#include "tests/setup_archive/Lzw_Test_Support.h"

namespace {

const Bytes example_stored = {0x22, 0x19, 0x4C, 0xC6, 0x13, 0xA9, 0xB0, 0xE8, 0x20,
                              0x32, 0x40, 0x60, 0x70, 0x51, 0x71, 0xB0, 0xDC, 0x67};
const std::vector<std::uint32_t> example_codes = {68,  101, 102, 97,  117, 108, 116, 32,
                                                  100, 257, 259, 261, 46,  108, 110, 103};

Bytes Pack_Nine_Bit(const std::vector<std::uint32_t>& codes, bool pad_with_ones = false) {
  Code_Packer packer;
  for (std::uint32_t code : codes) packer.Put(code, 9);
  return packer.Finish(pad_with_ones);
}

TEST(Lzw_Decoder, Example_Is_Sixteen_Nine_Bit_Codes_Expanding_To_The_Language_File_Name) {
  EXPECT_EQ(Pack_Nine_Bit(example_codes), example_stored);
  Expansion expansion = Expand_Bytes(example_stored);
  EXPECT_TRUE(expansion.complete);
  EXPECT_EQ(To_Text(expansion.output), "Default default.lng");
}

// Each prefix of the code list adds one string: 257 is "ef", 259 "au", 261 "lt".
TEST(Lzw_Decoder, Example_Dictionary_Codes_Stand_For_Their_Strings) {
  struct Case {
    std::size_t code_count;
    const char* expected;
  };
  for (Case test : {Case{9, "Default d"}, Case{10, "Default def"}, Case{11, "Default defau"},
                    Case{12, "Default default"}}) {
    std::vector<std::uint32_t> codes(example_codes.begin(), example_codes.begin() + test.code_count);
    EXPECT_EQ(To_Text(Expand_Bytes(Pack_Nine_Bit(codes)).output), test.expected) << test.code_count;
  }
}

TEST(Lzw_Decoder, Short_Streams) {
  struct Case {
    const char* what;
    Bytes stored;
    std::string expected;
    bool complete;
  };
  Bytes truncated = Pack_Nine_Bit({65, 66, 67});
  truncated.pop_back();
  const Case cases[] = {
      {"empty", {}, "", true},
      {"one code", Pack_Nine_Bit({65}), "A", true},
      {"second code equal to next_code", Pack_Nine_Bit({65, 256}), "AAA", true},
      {"spare bits of ones ignored", Pack_Nine_Bit({65, 66}, true), "AB", true},
      {"input ends inside a code", truncated, "AB", true},
      {"code above next_code", Pack_Nine_Bit({65, 66, 258, 67}), "AB", false},
      {"first code not a literal", Pack_Nine_Bit({256, 65}), "", false},
  };
  for (const Case& test : cases) {
    Expansion expansion = Expand_Bytes(test.stored);
    EXPECT_EQ(To_Text(expansion.output), test.expected) << test.what;
    EXPECT_EQ(expansion.complete, test.complete) << test.what;
  }
}

// A stream of literal codes laid out with the decoder's width schedule: any code read with the
// wrong width would garble everything after it. It passes the widths 10, 11 and 12, two
// restarts (the code at next_code 4094 is output without an entry), and after each restart
// a first code followed by 256 (which stands for the first byte twice once more).
TEST(Lzw_Decoder, Widths_Grow_At_511_1023_2047_And_Restart_At_4094) {
  Code_Packer packer;
  Bytes expected;
  for (int generation = 0; generation < 3; ++generation) {
    std::uint32_t next_code = 256;
    std::uint8_t first = static_cast<std::uint8_t>('Q' + generation);
    packer.Put(first, 9);
    packer.Put(256, 9);
    expected.insert(expected.end(), {first, first, first});
    next_code = 257;
    for (std::uint32_t k = 0; generation < 2 ? next_code <= 4094 : k < 300; ++k) {
      std::uint8_t byte = static_cast<std::uint8_t>(k * 7 + generation);
      packer.Put(byte, Width_For(next_code));
      expected.push_back(byte);
      if (next_code == 4094) break;
      ++next_code;
    }
  }
  Expansion expansion = Expand_Bytes(packer.Finish());
  EXPECT_TRUE(expansion.complete);
  ASSERT_EQ(expansion.output.size(), expected.size());
  EXPECT_EQ(expansion.output, expected);
}

// One decoder serves every compressed sub-file of a pass; nothing carries over between them.
TEST(Lzw_Decoder, Starts_Afresh_For_Each_Sub_File) {
  const Bytes streams[] = {
      Pack_Nine_Bit({65, 256, 66}, true), Pack_Nine_Bit({67, 256}), {}, Pack_Nine_Bit({68})};
  const char* expected[] = {"AAAB", "CCC", "", "D"};
  Memory_Source source(streams[0]);
  Lzw_Decoder decoder(source);
  for (int i = 0; i < 4; ++i) {
    source.Load(streams[i]);
    Bytes written;
    Mfs_Output_File output(written);
    EXPECT_TRUE(decoder.Expand(output));
    output.Close();
    EXPECT_EQ(To_Text(written), expected[i]) << i;
  }
}

// Random streams, valid and not, through block sizes of every kind: the output and the verdict
// are the plain step-by-step expansion's, byte for byte.
TEST(Lzw_Decoder, Agrees_With_The_Plain_Expansion_On_Random_Streams) {
  std::mt19937 random(19);
  for (int round = 0; round < 60; ++round) {
    Bytes stored;
    if (round % 3 == 0) {
      stored.resize(random() % 3000);
      for (std::uint8_t& byte : stored) byte = static_cast<std::uint8_t>(random());
    } else {
      // Mostly recent entries (long strings), some literals, now and then next_code itself.
      auto pick = [&](std::uint32_t highest) {
        std::uint32_t kind = random() % 8;
        if (kind == 0 || highest < 257) return static_cast<std::uint32_t>(random() % (highest + 1));
        if (kind == 1) return highest;
        return highest - 1 -
               static_cast<std::uint32_t>(random() % std::min<std::uint32_t>(highest - 256, 40));
      };
      stored = Valid_Code_Stream(1 + random() % 12000, pick);
      if (round % 3 == 2) stored.resize(stored.size() * (random() % 100) / 100);
    }
    const Expansion expected = Reference_Expand(stored);
    const Expansion whole = Expand_Bytes(stored);
    EXPECT_EQ(whole.complete, expected.complete) << round;
    EXPECT_TRUE(whole.output == expected.output)
        << round << ": " << whole.output.size() << " bytes, expected " << expected.output.size();
    Trickling_Source trickle(stored, static_cast<unsigned>(round));
    Lzw_Decoder decoder(trickle);
    Bytes written;
    Mfs_Output_File output(written);
    EXPECT_EQ(decoder.Expand(output), expected.complete) << round;
    output.Close();
    EXPECT_TRUE(written == expected.output) << round << " in small pieces";
  }
}

// Every code next_code: each string is one byte longer than the one before, the longest a
// generation can make. Two such generations fill the history to its limit twice.
TEST(Lzw_Decoder, Longest_Strings_Of_A_Generation_Stay_Within_The_History_Limit) {
  const Bytes stored = Valid_Code_Stream(2 * Lzw_Decoder::generation_codes, [](std::uint32_t highest) {
    return highest == 255 ? 'z' : highest;
  });
  const Expansion expansion = Expand_Bytes(stored);
  EXPECT_TRUE(expansion.complete);
  EXPECT_EQ(expansion.output.size(), 2 * Lzw_Decoder::history_limit);
  EXPECT_TRUE(std::all_of(expansion.output.begin(), expansion.output.end(),
                          [](std::uint8_t byte) { return byte == 'z'; }));
}

}  // namespace
