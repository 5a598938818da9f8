/*
 * Checks how a program, its arguments and its texts become a desktop entry file. Exec arguments
 * pass through two layers, first the quoting of the Exec key and then the escape that applies to
 * values in the file, so the tests check the layers alone before they compare a complete file. The
 * written file is also given to desktop-file-validate, which must be installed.
 */
#include "platform/desktop/Desktop_Entry.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/files/Process.h"
#include "tests/uninstall/Throwaway_Home.h"

namespace {

namespace fs = std::filesystem;

// desktop-file-validate's verdict: its exit status and everything it printed.
std::pair<int, std::string> Validate(const fs::path& entry) {
  // Error output is joined to the normal output so that one pipe carries both. The single quotes
  // hold as long as the path contains none itself.
  std::string command = "desktop-file-validate '" + entry.string() + "' 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[512];
  while (size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
  int status = pclose(pipe);
  return {Platform::Exit_Status_Of(status), output};
}

// A percent sign is doubled because a single one starts a field code in Exec. An empty argument
// still becomes a pair of quotes, or it would vanish from the command line.
TEST(Desktop_Entry, Exec_Arguments_Are_Quoted_And_Escaped_As_The_Rules_Demand) {
  struct Case {
    const char* argument;
    const char* quoted;
  } cases[] = {
      {"plain", "\"plain\""},
      {"two words", "\"two words\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"`cmd` $HOME", "\"\\`cmd\\` \\$HOME\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"100%", "\"100%%\""},
      {"", "\"\""},
  };
  for (const Case& one : cases)
    EXPECT_EQ(Platform::Quote_Exec_Argument(one.argument), one.quoted) << one.argument;
  // The key file's own escape comes on top: a backslash inside the quotes is four in the file.
  EXPECT_EQ(Platform::Escape_Entry_Value(Platform::Quote_Exec_Argument("a\\b")), "\"a\\\\\\\\b\"");
  // A value must stay on one line of the file, so control characters turn into a backslash and a
  // letter.
  EXPECT_EQ(Platform::Escape_Entry_Value("line\nbreak\ttab\rreturn"), "line\\nbreak\\ttab\\rreturn");
}

// The bytes decide: a lone E4 is not valid UTF-8, so that text is converted and 80 becomes the
// euro sign, E2 82 AC. C3 A9 is valid already and is left as it is.
TEST(Desktop_Entry, Windows_1252_Text_Becomes_Utf8_And_Utf8_Stays) {
  EXPECT_EQ(Platform::Text_As_Utf8("Poista ohjelma"), "Poista ohjelma");
  EXPECT_EQ(Platform::Text_As_Utf8("mit\xE4\xE4n \x80"), "mit\xC3\xA4\xC3\xA4n \xE2\x82\xAC");
  EXPECT_EQ(Platform::Text_As_Utf8("d\xC3\xA9j\xC3\xA0"), "d\xC3\xA9j\xC3\xA0");
}

TEST(Desktop_Entry, Is_Written_Whole_Executable_And_Passes_The_Validator) {
  Throwaway_Home home;
  fs::path game = home.Home() / "My Games/Quill $1 \"100%\"";
  Platform::Desktop_Entry entry;
  // The accented letters are in Windows-1252 and come out as UTF-8, while the backslash is doubled
  // by the file's escape.
  entry.name = "Quill\\haven `1` d\xE9j\xE0";
  entry.comment = "Play it";
  entry.program = Backslashed(game / "bin/quill");
  entry.arguments = {"--level", "two words", "back\\slash"};
  // The closing backslash survives as the "/" at the end of Path. Path is not an Exec value, so
  // the folder's quotes, dollar and percent stand there unquoted.
  entry.working_folder = Backslashed(game) + "\\";
  fs::path file = home.Applications() / "Quill/Quill.desktop";
  fs::create_directories(file.parent_path());
  ASSERT_TRUE(Platform::Write_Desktop_Entry(Backslashed(file), entry));

  // The folder name's own quote, dollar and percent are escaped inside the Exec quotes (as the
  // table above shows), then every backslash is doubled by the key file's escape.
  std::string exec =
      Platform::Escape_Entry_Value(Platform::Quote_Exec_Argument(game.string() + "/bin/quill"));
  // A dollar becomes \$ by quoting and \\$ by the escape; the percent is just doubled, as it gains
  // no backslash.
  EXPECT_EQ(exec, "\"" + home.Home().string() + "/My Games/Quill \\\\$1 \\\\\"100%%\\\\\"/bin/quill\"");
  std::string expected =
      "[Desktop Entry]\nType=Application\nVersion=1.0\n"
      "Name=Quill\\\\haven `1` d\xC3\xA9j\xC3\xA0\nComment=Play it\n"
      "Exec=" +
      exec +
      " \"--level\" \"two words\" \"back\\\\\\\\slash\"\n"
      "Path=" +
      game.string() + "/\nTerminal=false\n";
  EXPECT_EQ(Read_File(file), expected);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0755));
  EXPECT_EQ(Tree(file.parent_path()).size(), 1u);  // no staging file left behind
  EXPECT_EQ(Validate(file), (std::pair<int, std::string>{0, ""}));
}

// A missing parent folder is not created for the caller, and a drive letter without a mapping has
// no place to write to. Both are reported by returning false.
TEST(Desktop_Entry, An_Unwritable_Place_Writes_Nothing) {
  Throwaway_Home home;
  Platform::Desktop_Entry entry;
  entry.name = "Quill";
  EXPECT_FALSE(Platform::Write_Desktop_Entry(Backslashed(home.root / "missing/folder/Quill.desktop"), entry));
  EXPECT_FALSE(Platform::Write_Desktop_Entry("Q:\\unmapped\\Quill.desktop", entry));
}

}  // namespace
