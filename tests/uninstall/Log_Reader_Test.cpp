/*
 * Feeds Read_Pair logs held in memory and compares the key and value pairs that come out.
 * All_Pairs calls it repeatedly on one stream until the stream is no longer good, so the stream's
 * state bits are what end the reading and tell a line that was too long from the ordinary end of
 * the text.
 */
#include "uninstall/Log_Reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

using Uninstall_Log::Read_Pair;

std::vector<std::pair<std::string, std::string>> All_Pairs(const std::string& text, bool* failed = nullptr) {
  std::istringstream log(text);
  std::vector<std::pair<std::string, std::string>> pairs;
  while (log.good()) {
    Uninstall_Log::Log_Pair pair = Read_Pair(log);
    // The check follows the read, so the pair of a failed read is dropped, while a last line that
    // merely reaches the end of the text, as in "FILE:no line end", still counts.
    if (log.fail()) break;
    pairs.emplace_back(pair.key, pair.value);
  }
  // Fail without eof means reading stopped in the middle of the text, as an overlong line makes it
  // do.
  if (failed) *failed = log.fail() && !log.eof();
  return pairs;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Blanks, tabs and hash signs before the key are dropped and its case is kept, so "  \t##file:x"
// gives "file" and "x". Blanks after the colon belong to the value.
TEST(Uninstall_Log_Reader, Keys_Lose_What_Stands_Before_The_Word_And_Values_Their_Line_End) {
  struct Case {
    const char* text;
    Pairs expected;
  } cases[] = {
      {"#PID:Game\r\n#FILE:C:\\Games\\a.txt\r\nFILE:C:\\Games\r\n",
       {{"PID", "Game"}, {"FILE", "C:\\Games\\a.txt"}, {"FILE", "C:\\Games"}}},
      {"FILE:  two blanks kept\n", {{"FILE", "  two blanks kept"}}},
      {"FILE:no line end", {{"FILE", "no line end"}}},
      {"FILE:C:\\Games\\\r\n", {{"FILE", "C:\\Games\\"}}},
      {"FILE:a\rb\r\n", {{"FILE", "a\rb"}}},  // a lone carriage return is text
      {"  \t##file:x\n", {{"file", "x"}}},
      {"FILE:\n", {{"FILE", ""}}},
  };
  for (const Case& one : cases) EXPECT_EQ(All_Pairs(one.text), one.expected) << one.text;
}

TEST(Uninstall_Log_Reader, A_Slash_Before_A_Word_Starts_A_Comment_To_The_End_Of_The_Line) {
  EXPECT_EQ(All_Pairs("//FILE:hidden\nFILE:seen\n"), (Pairs{{"FILE", "seen"}}));
}

TEST(Uninstall_Log_Reader, A_Line_Longer_Than_The_Buffer_Fails_The_Stream_And_Ends_The_Reading) {
  // One character below line_buffer_size still leaves the next line readable; the full size, used
  // further down, does not, and the pair "after" is lost with it.
  std::string longest(Uninstall_Log::line_buffer_size - 1, 'x');
  const Pairs longest_pairs = All_Pairs("FILE:" + longest + "\r\nFILE:next\n");
  ASSERT_FALSE(longest_pairs.empty());
  EXPECT_EQ(longest_pairs.back().second, "next");
  bool failed = false;
  Pairs pairs = All_Pairs("FILE:first\nFILE:" + std::string(Uninstall_Log::line_buffer_size, 'y') + "\nFILE:after\n",
                          &failed);
  EXPECT_TRUE(failed);
  EXPECT_EQ(pairs, (Pairs{{"FILE", "first"}}));
}

TEST(Uninstall_Log_Reader, Reads_Nothing_From_A_Stream_That_Is_Not_Open) {
  std::ifstream missing("/nonexistent/Installed.hid");
  Uninstall_Log::Log_Pair pair = Read_Pair(missing);
  EXPECT_EQ(pair.key, "");
  EXPECT_EQ(pair.value, "");
}

}  // namespace
