/*
 * Checks a stream that turns carriage return and line feed pairs into single line feeds while it
 * is read, first by itself and then beneath the word and line readers. The trimming and case
 * helpers for plain text are checked at the end.
 */
#include "common/Text_Source.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/Plain_Text.h"
#include "common/Text_Reader.h"

namespace {

std::string Folded(const std::string& bytes) {
  std::istringstream raw(bytes);
  return Text_Source(raw).Read_All();
}

TEST(Text_Source, FoldsOnlyCarriageReturnLineFeedPairs) {
  struct Case {
    std::string bytes, text;
  } cases[] = {
      {"a\r\nb\r\n", "a\nb\n"}, {"a\rb", "a\rb"},  // a lone carriage return is text
      {"a\r\r\nb", "a\r\nb"},                      // one pair, one carriage return left
      {"end\r", "end\r"},       {"\n\r\n\n", "\n\n\n"}, {"", ""},
  };
  for (const Case& one : cases) EXPECT_EQ(Folded(one.bytes), one.text) << one.bytes;
  // With 4095 characters in front, the carriage return is byte 4096 and the line feed byte 4097;
  // with 4096 the whole pair lies one byte later.
  for (size_t before : {4095, 4096}) {  // the pair across a refill of the buffer
    const std::string start(before, 'x');
    EXPECT_EQ(Folded(start + "\r\ny"), start + "\ny") << before;
  }
}

TEST(Text_Source, ReadersSeeTheFoldedLines) {
  std::istringstream raw("#PID:Game\r\nnext\r\n");
  Text_Source text(raw);
  EXPECT_EQ(Read_Text_Token(text), "PID");
  EXPECT_EQ(Read_Text_Line(text), "Game");
  EXPECT_EQ(Read_Text_Line(text), "next");
  // The last line ended with a line feed, so the end has not been noticed yet; the next read finds
  // it and fails.
  EXPECT_TRUE(text.good());
  EXPECT_EQ(Read_Text_Line(text), "");
  EXPECT_TRUE(text.fail());
}

TEST(Text_Source, AFileThatDoesNotOpenHasFailed) {
  Text_Source missing(std::string("/nonexistent/Installed.hid"));
  EXPECT_FALSE(missing.Is_Open());
  EXPECT_TRUE(missing.fail());
  EXPECT_EQ(Read_Text_Token(missing), "");
}

TEST(Plain_Text, TrimAndCase) {
  EXPECT_EQ(Trim(" \t yes \r"), "yes");
  EXPECT_EQ(Trim(" \t\r"), "");
  EXPECT_EQ(Trim("a b"), "a b");
  EXPECT_EQ(Lower_Ascii("NoReinstall \xC4"), "noreinstall \xC4");  // only A-Z change
  EXPECT_EQ(Upper_Ascii("quill%s_\xE4"), "QUILL%S_\xE4");
  EXPECT_TRUE(Same_Ignoring_Case(".LNK", ".lnk"));
  EXPECT_FALSE(Same_Ignoring_Case(".lnk", ".lnkx"));
}

}  // namespace
