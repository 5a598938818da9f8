/*
 * Runs generated input through Lzw_Encoder and either compares the result with exact bytes or
 * expands it again with Lzw_Decoder. Compress feeds the input in pieces and collects the encoder's
 * bytes after each one; Expect_Round_Trip takes that stream through Expand_Bytes and compares it
 * with the input. Random data comes from fixed seeds, so a failure repeats on the next run.
 */
#include "tools/mfs3/Lzw_Encoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "tests/setup_archive/Lzw_Test_Support.h"

namespace {

Bytes Compress(const Bytes& input, std::size_t piece = 100000, Lzw_Encoder* encoder_out = nullptr) {
  Lzw_Encoder local;
  Lzw_Encoder& encoder = encoder_out ? *encoder_out : local;
  Bytes stored;
  for (std::size_t at = 0; at < input.size(); at += piece) {
    encoder.Add(input.data() + at, std::min(piece, input.size() - at));
    stored.insert(stored.end(), encoder.Output().begin(), encoder.Output().end());
    // Output keeps the bytes already collected, so without this clear the next round would append
    // them a second time.
    encoder.Output().clear();
  }
  // Adds what the encoder still holds back. For empty input this is the only call made, and the
  // result must stay empty.
  encoder.Finish();
  stored.insert(stored.end(), encoder.Output().begin(), encoder.Output().end());
  return stored;
}

void Expect_Round_Trip(const Bytes& input, const char* what) {
  Bytes stored = Compress(input);
  Expansion expansion = Expand_Bytes(stored);
  EXPECT_TRUE(expansion.complete) << what;
  ASSERT_EQ(expansion.output.size(), input.size()) << what;
  EXPECT_TRUE(expansion.output == input) << what;
}

Bytes Random_Bytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
  return bytes;
}

Bytes Text(std::size_t size) {
  static const char* words[] = {"the ",    "falling ", "block ", "Blast ", "chain ",
                                "of ",     "colour ",  "well, ", "rises ", "garbage ",
                                "player ", "level\n",  "score ", "and ",   "time "};
  // Seeded anew on each call, so a shorter text is a prefix of a longer one.
  std::mt19937 random(7);
  Bytes text;
  while (text.size() < size) {
    const char* word = words[random() % 15];
    text.insert(text.end(), word, word + std::strlen(word));
  }
  text.resize(size);
  return text;
}

TEST(Lzw_Encoder, Writes_The_Example_Codes_For_The_Language_File_Name) {
  const Bytes expected = {0x22, 0x19, 0x4C, 0xC6, 0x13, 0xA9, 0xB0, 0xE8, 0x20,
                          0x32, 0x40, 0x60, 0x70, 0x51, 0x71, 0xB0, 0xDC, 0x67};
  EXPECT_EQ(Compress(To_Bytes("Default default.lng")), expected);
}

TEST(Lzw_Encoder, Small_Inputs_Are_Exact) {
  EXPECT_TRUE(Compress({}).empty());
  EXPECT_EQ(Compress({0x41}), (Bytes{0x20, 0x80}));                 // 001000001 + padding
  // The first A goes out as 65 and defines 256 as "AA", which matches the rest: 18 bits, then six
  // zero bits of padding.
  EXPECT_EQ(Compress(To_Bytes("AAA")), (Bytes{0x20, 0xC0, 0x00}));  // 65, 256
}

TEST(Lzw_Encoder, Round_Trips_Small_And_Typical_Inputs) {
  Expect_Round_Trip({}, "empty");
  Expect_Round_Trip({0x00}, "one zero byte");
  Expect_Round_Trip({0xFF}, "one 0xFF byte");
  Expect_Round_Trip(Random_Bytes(300000, 1), "random");
  Expect_Round_Trip(Text(500000), "text");
  Bytes runs;
  std::mt19937 random(3);
  while (runs.size() < 400000)
    runs.insert(runs.end(), random() % 3000 + 1, static_cast<std::uint8_t>(random() % 4));
  Expect_Round_Trip(runs, "runs of varying length");
}

// Several megabytes pass every width and restart the dictionary many times, including the
// restart code being the string just defined (a long run produces only such codes).
TEST(Lzw_Encoder, Round_Trips_Megabytes_Across_Widths_And_Restarts) {
  Bytes mixed = Text(2000000);
  Bytes noise = Random_Bytes(1500000, 9);
  mixed.insert(mixed.end(), noise.begin(), noise.end());
  // A generation holds 3840 codes, so a run fills one with 1 + 2 + ... + 3840 = 7374720 bytes;
  // 8000000 therefore pass at least one restart inside the run.
  mixed.insert(mixed.end(), 8000000, 'a');
  Bytes more = Text(1000000);
  mixed.insert(mixed.end(), more.begin(), more.end());

  Lzw_Encoder encoder;
  Bytes stored = Compress(mixed, 65536, &encoder);
  EXPECT_GE(encoder.Restarts(), 10u);
  Expansion expansion = Expand_Bytes(stored);
  EXPECT_TRUE(expansion.complete);
  ASSERT_EQ(expansion.output.size(), mixed.size());
  EXPECT_TRUE(expansion.output == mixed);
}

TEST(Lzw_Encoder, Output_Does_Not_Depend_On_How_The_Input_Is_Cut) {
  Bytes input = Text(200000);
  Bytes whole = Compress(input, input.size());
  // With pieces of one byte, a string match has to survive from one Add to the next.
  for (std::size_t piece : {1u, 7u, 4096u}) EXPECT_EQ(Compress(input, piece), whole) << piece;
}

TEST(Lzw_Encoder, Shrinks_Text_And_Runs_But_Not_Noise) {
  EXPECT_LT(Compress(Text(500000)).size(), 500000u / 2);
  // About 1000 codes cover these zeros, as each string is one byte longer than the one before.
  EXPECT_LT(Compress(Bytes(500000, 0)).size(), 500000u / 20);
  EXPECT_GT(Compress(Random_Bytes(500000, 5)).size(), 500000u);
}

}  // namespace
