/*
 * Checks the lexical layer beneath the script reader: which words pass as C++ identifiers, how
 * characters and names are taken from a stream, and how quoted strings are decoded and written.
 * Failure comes in two forms. Input that ends too soon, or a name with a wrong first character,
 * sets the stream's fail state, while a reserved word or a missing opening quote throws. The tests
 * therefore look at the stream state, the unread rest and the exception's fields as well as the
 * value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "Setup/CPP_Tokens.h"
#include "Setup/Error.h"

namespace {

TEST(CPP_Keywords, Are_The_74_Reserved_Words_Sorted_By_Byte) {
  const char* expected =
      "and and_eq asm auto bitand bitor bool break case catch char class compl const const_cast "
      "continue default delete do double dynamic_cast else enum explicit export extern false float for "
      "friend goto if inline int long mutable namespace new not not_eq operator or or_eq private "
      "protected public register reinterpret_cast return short signed sizeof static static_cast struct "
      "switch template this throw true try typedef typeid typename union unsigned using virtual void "
      "volatile wchar_t while xor xor_eq";
  std::istringstream words(expected);
  std::string word;
  std::size_t index = 0;
  while (words >> word) {
    // Ending the test here keeps the next line from indexing past the end of a table that is
    // shorter than the word list.
    ASSERT_LT(index, CPP_Keywords.size());
    EXPECT_EQ(CPP_Keywords[index++], word);
  }
  EXPECT_EQ(index, 74u);
  EXPECT_TRUE(std::is_sorted(CPP_Keywords.begin(), CPP_Keywords.end()));
}

TEST(Identifiers, Validity) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"Text", true}, {"_x1", true},      {"Item20_Name", true}, {"Int", true},  {"xor_eq2", true},
      {"", false},    {"1abc", false},    {"a-b", false},        {"a b", false}, {"int", false},
      {"and", false}, {"wchar_t", false}, {"\xe9t\xe9", false},  {"_", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Is_Valid_CPP_Identifier(c.text), c.valid) << c.text;
}

TEST(Identifiers, Invalid_Value_Raises_The_Identifier_Error) {
  try {
    CPP_Identifier name("int");
    FAIL() << "accepted a reserved word";
  } catch (const Parse_Error&) {
    // Parse_Error derives from Error, so its handler has to come first; placed after the Error
    // handler it could not be reached and a wrong type would go unnoticed.
    FAIL() << "should be a plain Error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.What(), "(TQ) ERROR: \"int\" is not a valid C++ identifier!");
    EXPECT_STREQ(error.expression, "empty() || Is_Valid_CPP_Identifier(*this)");
    EXPECT_STREQ(error.file, "Setup/CPP_Tokens.cpp");
  }
  CPP_Identifier name("Good");
  // The new value is checked before it is stored, so the name still holds "Good" after the throw.
  // Assignment accepts the empty text further down, although Is_Valid_CPP_Identifier returns false
  // for it.
  EXPECT_THROW(name = "9lives", Error);
  EXPECT_EQ(name, "Good");
  EXPECT_THROW(name = std::string("a.b"), Error);
  name = "";
  EXPECT_TRUE(name.empty());
}

TEST(Match, Skips_White_Space_Puts_Back_A_Mismatch_Fails_At_End) {
  std::istringstream in(" \n\t= ;");
  // Match skips the blank, newline and tab, finds '=' where ';' was wanted and puts it back for
  // the next call. A mismatch leaves the stream good, whereas the end of the input sets the fail
  // state.
  EXPECT_FALSE(Match(in, ';'));
  EXPECT_TRUE(in.good());
  EXPECT_TRUE(Match(in, '='));
  EXPECT_TRUE(Match(in, ';'));
  EXPECT_FALSE(Match(in, ';'));
  EXPECT_TRUE(in.fail());
}

TEST(Read_Identifier, Tokens) {
  struct Case {
    const char* input;
    const char* name;
    bool fails;
    int next;  // the character left in the stream, -1 for none
  } cases[] = {
      {"  Need = 1", "Need", false, ' '}, {"Text=", "Text", false, '='}, {"_a9b;", "_a9b", false, ';'},
      {"9lives", "", true, '9'},          {"\"x\"", "", true, '"'},      {"", "", true, -1},
      {"Last", "Last", true, -1},  // the stream ends inside the word
  };
  for (const Case& c : cases) {
    std::istringstream in(c.input);
    CPP_Identifier name;
    Read_CPP_Identifier(in, name);
    EXPECT_EQ(name, c.name) << c.input;
    EXPECT_EQ(in.fail(), c.fails) << c.input;
    // peek returns -1 on a failed stream whatever is left in it, so the state is cleared first.
    // For "9lives" this shows that the refused 9 is still unread.
    in.clear();
    EXPECT_EQ(in.peek(), c.next) << c.input;
  }
  std::istringstream reserved("int = 5;");
  CPP_Identifier name;
  EXPECT_THROW(Read_CPP_Identifier(reserved, name), Error);
}

TEST(Read_String, Escapes) {
  // "\1234" takes octal 123, which is 83 or 'S', and leaves the 4 as text. "\xZ" has no hex digit
  // and yields a zero byte, so its expected value needs the explicit length 2; a plain literal
  // would end at the zero. An unterminated string keeps what was read but fails the stream.
  struct Case {
    const char* input;
    std::string value;
    bool fails;
  } cases[] = {
      {R"("plain")", "plain", false},
      {R"(  "a\"b")", "a\"b", false},
      {R"("c:\\x")", "c:\\x", false},
      {R"("\101")", "A", false},
      {R"("\x41B")", "AB", false},
      {R"("\q")", "q", false},
      {R"("\xZ")", std::string("\0Z", 2), false},
      {R"("\'\?\a\b\f\n\r\t\v")", "'?\a\b\f\n\r\t\v", false},
      {R"("\0")", std::string(1, '\0'), false},
      {R"("\1234")", "S4", false},   // three octal digits at most
      {R"("\777")", "\xff", false},  // low 8 bits of 511
      {R"("\8")", "8", false},
      {R"("\x4g")", "\x04g", false},
      {R"("\x414")", "A4", false},  // two hex digits at most
      {R"("a
b")",
       "a\nb", false},
      {R"("unterminated)", "unterminated", true},
      {R"("ends in escape\)", "ends in escape", true},
      {R"("")", "", false},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.input);
    // The old content must be replaced, which the case of two quotes with nothing between them
    // would not show from an empty start.
    std::string value = "unchanged";
    Read_CPP_String(in, value);
    EXPECT_EQ(value, c.value) << c.input;
    EXPECT_EQ(in.fail(), c.fails) << c.input;
  }
}

TEST(Read_String, Missing_Opening_Quote_Raises_Parse_Error) {
  for (const char* input : {"abc\"", "", "  'a'"}) {
    std::istringstream in(input);
    std::string value;
    try {
      Read_CPP_String(in, value);
      FAIL() << input;
    } catch (const Parse_Error& error) {
      EXPECT_STREQ(error.What(), "String must begin (and end) with a '\"'!");
      EXPECT_STREQ(error.expression, "Match(is,'\\\"')");
      EXPECT_STREQ(error.file, "Setup/CPP_Tokens.cpp");
    }
  }
}

TEST(Write_String, Escapes_And_Reads_Back) {
  std::ostringstream out;
  // Byte 1 has no named escape and is expected in the output as it stands, unlike the quotes, the
  // backslash and the question mark.
  Write_CPP_String(out, "a\"b\\c'd?e\a\b\t\n\v\f\r\x01z");
  EXPECT_EQ(out.str(), R"("a\"b\\c\'d\?e\a\b\t\n\v\f\r)"
                       "\x01"
                       R"(z")");
  std::string all;
  // The int counter can reach 256 and end the loop, which an 8-bit one could not.
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  std::ostringstream written;
  Write_CPP_String(written, all);
  std::istringstream in(written.str());
  std::string back;
  Read_CPP_String(in, back);
  EXPECT_EQ(back, all);
}

}  // namespace
