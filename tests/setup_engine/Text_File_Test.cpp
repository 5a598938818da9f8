/*
 * Feeds short in-memory scripts to the readers of words, lines, blocks, language lists and
 * language headers, and compares both what they return and where they leave the stream. The
 * position matters because a script is read by several calls on one stream, and a block's body is
 * itself a stream that can be read the same way. Failures take two forms: an over-long line sets
 * the stream's fail state, while an unclosed block or a missing list raises Error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Setup/Error.h"
#include "Setup/Text_File.h"
#include "Test_Support.h"

namespace {

// The character that ends a word is consumed with it. In "Ask_Yes_No {" the blank ends the word,
// so "{" stays in the stream; in "FILE:c:\x" the first colon is taken and "c:\x" stays. Characters
// that cannot belong to a word are skipped in front of it, as the "#" of "#PID". One slash is
// enough to start a comment, which runs to the line feed.
TEST(Read_Text_Token, Words) {
  struct Case {
    const char* input;
    const char* word;
    const char* rest;  // what the stream still holds afterwards
  } cases[] = {
      {"#PID 1 Quillhaven", "PID", "1 Quillhaven"},
      {"  Ask_Yes_No {", "Ask_Yes_No", "{"},
      {"Ask_Yes_No{x", "Ask_Yes_No", "x"},  // the brace is lost
      {"FILE:c:\\x", "FILE", "c:\\x"},
      {"//comment\nWord\n", "Word", ""},
      {"/ single slash\nWord ", "Word", ""},
      {"ab/comment\ncd ", "abcd", ""},  // a comment inside a word does not end it
      {"ab/comment\n cd ", "abcd", ""},
      {"", "", ""},
      {"   ", "", ""},
      {"last", "last", ""},
      {"9_a-b", "9_a", "b"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.input);
    EXPECT_EQ(Read_Text_Token(in), c.word) << c.input;
    in.clear();
    // Reads the stream's buffer directly instead of with >>, so blanks and line feeds left behind
    // are compared as well.
    std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rest, c.rest) << c.input;
  }
}

// An empty line and the end of input both give "", so a caller can tell them apart only by the
// stream's state. A last line without a line feed is still returned whole, with eof set.
TEST(Read_Text_Line, Lines) {
  std::istringstream in("  leading blanks kept\n\nlast without line feed");
  EXPECT_EQ(Read_Text_Line(in), "  leading blanks kept");
  EXPECT_EQ(Read_Text_Line(in), "");
  EXPECT_EQ(Read_Text_Line(in), "last without line feed");
  EXPECT_TRUE(in.eof());
  EXPECT_EQ(Read_Text_Line(in), "");
}

// The limit is one less than text_line_buffer_size: 10239 characters pass, and the added "y" makes
// 10240 and fails. The fail state stays set, so the next read gives "" although "next" is still
// waiting.
TEST(Read_Text_Line, Lines_Up_To_10239_Characters_Pass_Longer_Ones_Fail_The_Stream) {
  std::string longest(text_line_buffer_size - 1, 'x');
  std::istringstream fits(longest + "\nnext\n");
  EXPECT_EQ(Read_Text_Line(fits), longest);
  EXPECT_EQ(Read_Text_Line(fits), "next");

  std::istringstream too_long(longest + "y\nnext\n");
  Read_Text_Line(too_long);
  EXPECT_TRUE(too_long.fail());
  EXPECT_EQ(Read_Text_Line(too_long), "");

  // The text after the slash is 10240 characters long, so the limit holds for comments too. The
  // word on the following line is not reached.
  std::istringstream long_comment("/" + longest + "x\nWord");
  EXPECT_EQ(Read_Text_Token(long_comment), "");
  EXPECT_TRUE(long_comment.fail());
}

// A block is a name, a body between braces and a closing semicolon; text between the brace and the
// semicolon is dropped. Braces inside the body are counted, but quotes mean nothing: in the row
// with "a } b" the quoted brace closes the body, the search for ";" then skips the rest of the
// string, and " };" is left over. When a brace touches the name it is consumed with the name, so
// the search finds the next one and " first " is passed over. A missing semicolon at the end of
// input is accepted.
TEST(Segment, Blocks) {
  struct Case {
    const char* input;
    const char* name;
    const char* body;
    const char* rest;
  } cases[] = {
      {"Ask_Yes_No { a = 1; };next", "Ask_Yes_No", " a = 1; ", "next"},
      {"Ask_Yes_No\n{x};", "Ask_Yes_No", "x", ""},
      {"Ask_Yes_No{ first } { second };", "Ask_Yes_No", " second ", ""},  // the name ate the brace
      {"Show_Text { };", "Show_Text", " ", ""},
      {"Show_Text {};", "Show_Text", "", ""},
      {"Yes { A { x = 1; }; };", "Yes", " A { x = 1; }; ", ""},
      {"Name ;rest", "Name", "", "rest"},
      {"Name { b } junk here ; rest", "Name", " b ", " rest"},
      {"Show_Text { Text = \"a } b\"; };", "Show_Text", " Text = \"a ", " };"},
      {"", "", "", ""},
      {"  \n// only a comment\n", "", "", ""},
      {"Name", "Name", "", ""},
      {"Name { x }", "Name", " x ", ""},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.input);
    Segment segment(in, '{', '}', ';');
    EXPECT_EQ(static_cast<const std::string&>(segment), c.name) << c.input;
    EXPECT_EQ(segment.body.str(), c.body) << c.input;
    in.clear();
    std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(rest, c.rest) << c.input;
  }
}

// Once a body is open, its closing brace must come. In "Name { a { b };" the single closing brace
// belongs to the inner pair, so the outer body runs into the end of input.
TEST(Segment, End_Of_Input_Inside_A_Body_Raises) {
  for (const char* input : {"Name {", "Name { a { b };", "Yes { A { x = 1; }; "}) {
    std::istringstream in(input);
    try {
      Segment segment(in);
      // ADD_FAILURE records the failure and lets the loop go on to the remaining inputs, where
      // FAIL would leave the test.
      ADD_FAILURE() << input;
    } catch (const Parse_Error&) {
      // Parse_Error is caught first, so that the handler for Error below sees other errors alone.
      ADD_FAILURE() << "a plain Error is expected";
    } catch (const Error& error) {
      EXPECT_STREQ(error.What(), "End of file while searching for segment end!");
      EXPECT_STREQ(error.expression, "!s.eof()");
      EXPECT_STREQ(error.file, "Setup/Text_File.cpp");
    }
  }
}

// Reading a block moves its source past the semicolon, so the order of these constructions is the
// order of the text: Values and Yes come one after the other from the first body, and Show_Text
// comes from the script. An empty name together with eof marks the end of a script.
TEST(Segment, A_Script_Reads_Block_By_Block_And_Bodies_Are_Streams) {
  std::istringstream script(
      "//comment\nAsk_Yes_No {\n\tValues {\n\t\tText = \"Q?\";\n\t};\n\tYes { Show_Text { }; };\n };\n"
      "// between blocks\nShow_Text { Text = \"x\"; };\n");
  Segment first(script);
  EXPECT_EQ(first, "Ask_Yes_No");
  Segment values(first.body);
  EXPECT_EQ(values, "Values");
  // str() gives the whole body whatever has been read from it, with line feeds and tabs kept.
  EXPECT_EQ(values.body.str(), "\n\t\tText = \"Q?\";\n\t");
  Segment yes(first.body);
  EXPECT_EQ(yes, "Yes");
  Segment second(script);
  EXPECT_EQ(second, "Show_Text");
  Segment end(script);
  EXPECT_EQ(end, "");
  EXPECT_TRUE(script.eof());
}

// The first blank splits a line into name and file, and the rest is taken as it stands: four
// blanks after "French" leave three in front of "fr.lng". A closing line feed yields one more,
// empty entry, and so does an empty list.
TEST(Language_List, Entries) {
  struct Case {
    std::string text;
    std::vector<std::pair<std::string, std::string>> entries;
  } cases[] = {
      {"Default default.lng", {{"Default", "default.lng"}}},
      {"Default default.lng\n", {{"Default", "default.lng"}, {"", ""}}},
      {"", {{"", ""}}},
      {"English en.lng\nFrench    fr.lng", {{"English", "en.lng"}, {"French", "   fr.lng"}}},
      {"Deutsch de lang.lng\nNo_File", {{"Deutsch", "de lang.lng"}, {"No_File", ""}}},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    auto entries = Read_Language_List(in);
    ASSERT_EQ(entries.size(), c.entries.size()) << c.text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].name, c.entries[i].first) << c.text;
      EXPECT_EQ(entries[i].file, c.entries[i].second) << c.text;
    }
  }
}

// The fresh working folder holds no list, so the stream has failed before the first read. That
// raises, unlike an opened list without text, which gives one empty entry.
TEST(Language_List, A_Missing_List_Raises) {
  Test_Folder folder;
  std::ifstream language_file(language_list_file_name);
  try {
    Read_Language_List(language_file);
    FAIL();
  } catch (const Error& error) {
    EXPECT_STREQ(error.What(), "Could not read languages.");
    EXPECT_STREQ(error.expression, "!language_file.fail() && !language_file.eof()");
  }
}

// The name "Bad" is read before the over-long rest makes the stream fail. The entry is kept,
// nothing is raised, and "Later" is not reached.
TEST(Language_List, Over_Long_Line_Ends_The_List) {
  std::istringstream in("English en.lng\nBad " + std::string(text_line_buffer_size, 'x') + "\nLater l.lng\n");
  auto entries = Read_Language_List(in);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].file, "en.lng");
  EXPECT_EQ(entries[1].name, "Bad");
}

// The second line is three single words and then free text: Yes, No, the title, and the question
// up to the line feed. The header stops there, so the same stream can go on to the first block.
TEST(Language_Header, Install_Form) {
  std::istringstream in(
      "//comment lines may stand here\n#PID 1 Quillhaven\n"
      "Yes No Quillhaven Quillhaven has already been installed to your computer. Do you want to re-install?\n"
      "\nAsk_Yes_No { };");
  Language_Header header = Read_Language_Header(in);
  ASSERT_EQ(header.form, Header_Form::Install);
  EXPECT_EQ(header.install.version, 1);
  EXPECT_EQ(header.install.program_id, "Quillhaven");
  EXPECT_EQ(header.install.yes_text, "Yes");
  EXPECT_EQ(header.install.no_text, "No");
  EXPECT_EQ(header.install.title, "Quillhaven");
  EXPECT_EQ(header.install.question,
            "Quillhaven has already been installed to your computer. Do you want to re-install?");
  Segment first(in);
  EXPECT_EQ(first, "Ask_Yes_No");
}

// The word PREVENT between the title and the No text is what makes Prevents() true. The message
// and the question are whole lines of their own.
TEST(Language_Header, Patch_Form_And_Other_Words) {
  std::istringstream in(
      "#PATCH 3 2  Quill haven\nOk Patch PREVENT No\nVersion 2 is needed.\nVersion 3 is already there.\n");
  Language_Header header = Read_Language_Header(in);
  ASSERT_EQ(header.form, Header_Form::Patch);
  EXPECT_EQ(header.patch.new_version, 3);
  EXPECT_EQ(header.patch.required_version, 2);
  EXPECT_EQ(header.patch.program_id, " Quill haven");  // one blank ends the word, the rest is text
  EXPECT_EQ(header.patch.ok_text, "Ok");
  EXPECT_EQ(header.patch.title, "Patch");
  EXPECT_TRUE(header.patch.Prevents());
  EXPECT_EQ(header.patch.no_text, "No");
  EXPECT_EQ(header.patch.message, "Version 2 is needed.");
  EXPECT_EQ(header.patch.question, "Version 3 is already there.");

  std::istringstream other("#INSTALL 1 x\n");
  EXPECT_EQ(Read_Language_Header(other).form, Header_Form::Other);
  // "v2" is no number, and the version becomes 0 without an error being raised.
  std::istringstream no_number("#PID v2 Game\nY N T Q\n");
  EXPECT_EQ(Read_Language_Header(no_number).install.version, 0);
}

}  // namespace
