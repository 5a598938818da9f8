/*
 * Runs the text dialogs on typed input held in a string, then checks the returned answers and the
 * text written. Each Terminal holds one such conversation, so its input has to contain all the
 * lines a dialog will read, in order; running out of them is a case of its own. Where the path
 * dialog is tested, an Installer with a recording GUI is built first, and a cancelled dialog ends
 * through it. The last test uses the Installer alone, to create a desktop entry.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Setup/Text_Interface.h"
#include "tests/setup_driver/Driver_Test_Support.h"

namespace fs = std::filesystem;

namespace {

// The streams are declared before text because members are built in that order and text is
// constructed from both.
struct Terminal {
  explicit Terminal(const std::string& typed) : in(typed), text(in, out, false) {}
  std::istringstream in;
  std::ostringstream out;
  Text_Interface text;
};

TEST(Text_Interface, QuestionsTakeTheButtonTextsAndEndOfInputIsNo) {
  struct Case {
    std::string typed;
    bool answer;
  } cases[] = {{"y\n", true}, {"Sure\n", true}, {"maybe\nn\n", false}, {"Never\n", false}, {"", false}};
  // Either the letter or the full button text answers. "maybe" is neither, so the question reads a
  // further line, and the end of the input counts as no. The \r\n in the text is shown as a plain
  // line break.
  for (const Case& c : cases) {
    Terminal terminal(c.typed);
    EXPECT_EQ(terminal.text.Ask_Question("Install?\r\nReally?", "Title", "Sure", "Never"), c.answer)
        << c.typed;
    EXPECT_NE(terminal.out.str().find("== Title ==\nInstall?\nReally?\ny = Sure, n = Never: "),
              std::string::npos);
  }
}

TEST(Text_Interface, LanguageChoice) {
  std::vector<Language_Entry> languages = {{"English", "en.lng"}, {"Deutsch", "de.lng"}};
  struct Case {
    std::string typed;
    int index;
  } cases[] = {{"\n", 0}, {"2\n", 1}, {"7\n1\n", 0}, {"", -12}};
  // Typed numbers count from one and results from zero, so "2" gives 1. Enter takes the first
  // language, 7 is out of range and leads to another try, and the end of the input gives -12,
  // which cannot be an index.
  for (const Case& c : cases) {
    Terminal terminal(c.typed);
    EXPECT_EQ(terminal.text.Select_Language(languages), c.index) << c.typed;
    EXPECT_NE(terminal.out.str().find("  2. Deutsch\n"), std::string::npos);
  }
}

TEST(Text_Interface, PathPromptChecksTheDriveAndRefusesUntilUsable) {
  Test_Home home;
  Recording_Gui gui;
  Installer driver(&gui, "setup", Main_Command_Table(), false);
  std::string good = (home.root / "home" / "Games").string();
  // Four answers: Enter on the offered ".", a network path, a usable path, and Enter to accept
  // that path.
  Terminal terminal("\n\\\\server\\share\n" + good + "\n\n");
  // The need of 50000000 bytes divided by 1048576 is 47.68, which is shown cut down to 47M.
  std::string path = terminal.text.Ask_Install_Path("Where?", "Choose path", ".", "OK", "free", "E1", "E2",
                                                    "E3", "E4", 50000000);
  EXPECT_EQ(path, good);
  const std::string& shown = terminal.out.str();
  // "." has no drive root: Error_2 at once; Enter is refused with Error_4; the network path gives
  // Error_1; the good path shows the free-space line with 47M needed.
  size_t e2 = shown.find("! E2\n"), e4 = shown.find("! E4\n"), e1 = shown.find("! E1\n"),
         line = shown.find("M / 47M (free)");
  // Each position is checked before the comparisons, because npos is the largest size_t and would
  // make a missing text look like a late one.
  ASSERT_NE(e2, std::string::npos) << shown;
  ASSERT_NE(e4, std::string::npos) << shown;
  ASSERT_NE(e1, std::string::npos) << shown;
  ASSERT_NE(line, std::string::npos) << shown;
  EXPECT_LT(e2, e4);
  EXPECT_LT(e4, e1);
  EXPECT_LT(e1, line);
  // Holds if the first "0 bytes needed" begins the whole line with both zeros, or if neither text
  // occurs.
  EXPECT_EQ(shown.find("0 bytes needed / 0 bytes free  \n"), shown.find("0 bytes needed"));
}

TEST(Text_Interface, EndOfInputAtThePathCancels) {
  Test_Home home;
  Recording_Gui gui;
  Installer driver(&gui, "setup", Main_Command_Table(), false);
  Terminal terminal("");
  // The cancel leaves the dialog by an exception, so there is no path to return. The quit request
  // arrives at the GUI of driver and not at the terminal's own interface.
  EXPECT_ANY_THROW(
      terminal.text.Ask_Install_Path("Where?", "T", "~", "OK", "free", "E1", "E2", "E3", "E4", 0));
  EXPECT_TRUE(gui.Asked("Quit_Installer"));
}

TEST(Text_Interface, ProgressWritesALinePerFileWithoutATerminal) {
  Terminal terminal("");
  terminal.text.Open_Mfs_Status("Installing", "Copying:", "installing", 4);
  terminal.text.Mfs_Status_Begin_File("~\\Games\\a.bin", 2048);
  // Writes no line of its own: without a terminal, lines come from opening, from beginning a file
  // and from closing.
  terminal.text.Mfs_Status_Advance(2048);
  terminal.text.Mfs_Status_Begin_File("~\\Games\\b.bin", 0);
  terminal.text.Close_Mfs_Status();
  terminal.text.Mfs_Status_Advance(5);  // closed: nothing
  // Each file begun counts as one of four, so the bar goes from 0 to 25 to 50 percent. At 25
  // percent, 7.5 of the 30 places are cut to 7. The empty b.bin gets no bar of its own.
  EXPECT_EQ(terminal.out.str(),
            "\n== installing ==\nInstalling\n"
            "[..............................]   0% Copying: \n"
            "[#######.......................]  25% Copying: ~\\Games\\a.bin [..........]   0%\n"
            "[###############...............]  50% Copying: ~\\Games\\b.bin\n"
            "[###############...............]  50% Copying: ~\\Games\\b.bin\n");
}

TEST(Text_Interface, OptionsToggleOnlyChangeableBoxes) {
  Option_Table options;
  // The second field is the state: 1 starts ticked, 0 starts unticked, and 3 is ticked and cannot
  // be changed. The dialog leaves its result in the third.
  options[0] = {"Music", 1, false};
  options[1] = {"Shortcut", 0, false};
  options[2] = {"Fixed", 3, false};
  options[7] = {"Template disabled", 0, false};  // records 7-10 are disabled in the panel
  // Numbers count from one: 2 ticks Shortcut, 3 and 8 meet boxes that cannot be changed, 1 unticks
  // Music, and the empty line finishes.
  Terminal terminal("2\n3\n8\n1\n\n");
  terminal.text.Ask_Options("Choose", "Options", "Ready", options);
  EXPECT_FALSE(options[0].chosen);  // ticked by its state, then unticked
  EXPECT_TRUE(options[1].chosen);
  EXPECT_TRUE(options[2].chosen);  // fixed: stays ticked
  EXPECT_FALSE(options[7].chosen);
  EXPECT_FALSE(options[4].chosen);  // hidden by the default state
  const std::string& shown = terminal.out.str();
  EXPECT_NE(shown.find("  3. [x] Fixed (fixed)\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("item"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Enter for Ready: "), std::string::npos);
}

TEST(Text_Interface, ProgressBar) {
  // A total of zero gives 0 percent instead of a division by zero; below, 9 of 2 is held at 100
  // percent so that the bar keeps its width.
  EXPECT_EQ(Text_Interface::Progress_Bar(0, 0, 4), "[....]   0%");
  EXPECT_EQ(Text_Interface::Progress_Bar(1, 2, 4), "[##..]  50%");
  EXPECT_EQ(Text_Interface::Progress_Bar(9, 2, 4), "[####] 100%");
}

TEST(Installer_Links, ShellFoldersAndADesktopEntryInPlaceOfALink) {
  Test_Home home;
  Recording_Gui gui;
  Installer driver(&gui, "setup", Main_Command_Table(), false);
  // Has to be set before the group folder is asked for, since it forms the last part of that path.
  driver.program_id = "Quill";
  EXPECT_EQ(driver.Desktop_Folder(), (home.root / "home" / "Desktop").string());
  EXPECT_EQ(driver.Programs_Group_Folder(), (home.root / "data" / "applications").string() + "\\Quill");
  std::string link = driver.Programs_Group_Folder() + "\\Play Quill.lnk";
  EXPECT_EQ(
      driver.Create_Link(link, "~\\Games\\Quill\\quill", "~\\Games\\Quill\\", "-x \"a b\"", "Play Quill"), 0);
  // The link is requested as .lnk, but the file on disk ends in .desktop.
  fs::path written = home.root / "data" / "applications" / "Quill" / "Play Quill.desktop";
  ASSERT_TRUE(fs::exists(written));
  std::string text = Read_Text(written);
  EXPECT_NE(text.find("Name=Play Quill\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\"a b\""), std::string::npos) << text;
  // The validator is optional, so its check is skipped where the tool is not installed. The path
  // is quoted because the file name contains a space.
  if (std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
    EXPECT_EQ(std::system(("desktop-file-validate '" + written.string() + "'").c_str()), 0) << text;
  }
}

}  // namespace
