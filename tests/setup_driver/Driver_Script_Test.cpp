/*
 * Runs small scripts to check how blocks are read and what each command does with its parameters.
 * Some values outlive their block: a later command that leaves out a parameter may take the one
 * given earlier, which several tests here rely on. The results are read from the gui's requests,
 * the message boxes, the files and the log. A program started by a script is not waited for, so
 * those tests poll for a file that the program writes.
 */
#include <gtest/gtest.h>

#include "Setup/commands/Paths.h"
#include "tests/setup_driver/Driver_Fixture.h"

namespace fs = std::filesystem;

namespace {

TEST_F(Driver, ConfirmPathOffersTheFolderAndEnsureReadsNothing) {
  // The body of Ensure is no valid parameter list, so the run reaches Confirm_Path only if that
  // body is skipped unread.
  auto driver = Make(Script_Package(Header() + "Ask_Path { Default_Path = \"~\\\\A\"; };\n"
                                               "Ensure { this is not a parameter block };\n"
                                               "Confirm_Path { Need = 1048576; };"));
  // One answer for Ask_Path and one for Confirm_Path, used in this order; the first comes back as
  // the folder offered by the second panel.
  gui.paths = {"~\\A", "~\\B"};
  Run_Installer(*driver);
  EXPECT_TRUE(
      gui.Asked("Ask_Install_Path Change the path if you have moved your installation|Choose path|~\\A|ok|"
                "free/required|1048576"));
  EXPECT_EQ(driver->install_folder, "~\\B");
  // The folder is recorded although this script installs nothing.
  EXPECT_EQ(Record()->Read_String("GAME_IDIR"), "~\\B");
  EXPECT_EQ(driver->log_path, "~\\B\\Installed.hid");
}

TEST_F(Driver, DirectXStartsFromTheDataFolderOfTheStartFolder) {
  fs::create_directories(home.root / "home" / "cd" / "data");
  fs::path program = home.root / "home" / "cd" / "data" / "dxsetup";
  // Stands in for the real program and writes down the arguments it was given.
  std::ofstream(program) << "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/args\"\n";
  fs::permissions(program, fs::perms(0755));
  // The working folder at the time of the run is the start folder, in whose data folder the
  // program is looked for.
  fs::current_path(home.root / "home" / "cd");
  auto driver =
      Make(Script_Package(Header() + "DirectX { Program = \"dxsetup\"; Parameters = \"-ignored\"; };"));
  Run_Installer(*driver);
  EXPECT_EQ(driver->run_end, Run_End::Handed_Over);
  // Waits up to three seconds, 300 times 10 milliseconds.
  for (int i = 0; i < 300 && !fs::exists(program.parent_path() / "args"); ++i) usleep(10000);
  // The shell creates the file before echo fills it, so its existence alone does not mean that the
  // text is there.
  usleep(20000);
  // The script's Parameters are not passed on; /Q is the only argument.
  EXPECT_EQ(Read_Text(program.parent_path() / "args"), "/Q\n");
}

TEST_F(Driver, UnattendedPathsAreCheckedLikeThePanelChecksThem) {
  struct Case {
    std::string path;
    long need;
    std::vector<std::string> boxes;
    bool installs;
  } cases[] = {
      {"Q:\\folder", 0, {"Velvetcrane Installer: E2"}, false},  // an unmapped drive
      {"\\\\server\\share", 0, {"Velvetcrane Installer: E1"}, false},
      {"~\\Games\\Quill", 1000, {}, true},
  };
  for (const Case& c : cases) {
    // Stands between the driver and the recording gui and judges the path the gui answers. Make
    // would pass the bare gui, so the driver is built by hand here.
    Path_Checking_Interface checked(gui);
    boxes.boxes.clear();
    gui.paths = {c.path};
    Package package =
        Script_Package(Header() + "Ask_Path { Need = " + std::to_string(c.need) +
                       "; Error_1 = \"E1\"; Error_2 = \"E2\"; Error_3 = \"E3\"; Error_4 = \"E4\"; };\n"
                       "Install_Mfs { };");
    package.Payload("\\a.txt", Text_Bytes("a"));
    std::string path = package.Write(home.root / "setup");
    Installer driver(&checked, path, Main_Command_Table(), false);
    driver.archive_path = path;
    Run_Installer(driver);
    EXPECT_EQ(boxes.boxes, c.boxes) << c.path;
    EXPECT_EQ(fs::exists(Install_Folder() / "a.txt"), c.installs) << c.path;
    // A refused path ends the run with exit code 1 but without an exception.
    EXPECT_EQ(driver.exit_code, c.installs ? 0 : 1) << c.path;
    Platform::Remove_Temporary_Folder();
  }
}

// Running to the end is not enough to be recorded as installed; that comes with a written log, and
// here no line was queued for one.
TEST_F(Driver, AScriptThatQueuesNothingWritesNoRecord) {
  auto driver = Make(Script_Package(Header() + "Show_Text { Text = \"hello\"; };"));
  Run_Installer(*driver);
  auto record = Record();
  EXPECT_EQ(record->Read_Dword("GAME_INSTALLED"), std::nullopt);
  EXPECT_EQ(record->Read_Dword("GAME_VERSION"), std::nullopt);
}

// Keywords are matched with their case, unlike command line options. An unknown block is passed
// over with its body, and the run goes on without a box.
TEST_F(Driver, UnknownAndLowerCaseKeywordsAreSkipped) {
  auto driver = Make(Script_Package(Header() + "Show_Info { Text = \"a\"; };\nshow_text { Text = \"b\"; };\n"
                                               "Show_Text { Text = \"c\"; };\n"));
  Run_Installer(*driver);
  EXPECT_FALSE(gui.Asked("Show_Message a"));
  EXPECT_FALSE(gui.Asked("Show_Message b"));
  EXPECT_TRUE(gui.Asked("Show_Message c|Information|Ok"));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Driver, QuestionBlocks) {
  // The first Ask_Yes_No has no Values, so it asks nothing and runs neither branch. In the second,
  // the Yes block before Values is passed over because there is no answer yet. After the answer
  // each Yes block runs, even the one behind No.
  auto driver = Make(Script_Package(Header() + R"(
Ask_Yes_No { Yes { Show_Text { Text = "no values"; }; }; No { Show_Text { Text = "no values"; }; }; };
Ask_Yes_No {
  Yes { Show_Text { Text = "yes before values"; }; };
  Values { Text = "Q2"; Yes_Text = "Sure"; };
  Yes { Show_Text { Text = "yes 1"; Title = "First title"; }; Show_Text { Text = "yes 2"; }; };
  No { Show_Text { Text = "no"; }; };
  Yes { Show_Text { Text = "yes 3"; }; };
};
)"));
  Run_Installer(*driver);
  // Yes 2 gives no title and keeps the one of the Show_Text before it in the same block. Yes 3
  // stands in a new block and gets the default again.
  std::vector<std::string> expected = {
      "Ask_Question Q2|A question|Sure|Cancel", "Show_Message yes 1|First title|Ok",
      "Show_Message yes 2|First title|Ok", "Show_Message yes 3|Information|Ok"};
  std::vector<std::string> seen;
  for (const std::string& request : gui.requests)
    if (request.starts_with("Ask_Question") || request.starts_with("Show_Message")) seen.push_back(request);
  EXPECT_EQ(seen, expected);
}

TEST_F(Driver, EachAskYesNoOfABlockAsksItsOwnQuestion) {
  // Used up in order, one for each question; the second block must not reuse the yes of the first.
  gui.yes_no_answers = {true, false};
  auto driver = Make(Script_Package(Header() + R"(
Ask_Yes_No { Values { Text = "first"; }; Yes { Show_Text { Text = "first yes"; }; }; };
Ask_Yes_No { Values { Text = "second"; }; Yes { Show_Text { Text = "second yes"; }; };
             No { Show_Text { Text = "second no"; }; }; };
)"));
  Run_Installer(*driver);
  EXPECT_TRUE(gui.Asked("Ask_Question second|"));
  EXPECT_TRUE(gui.Asked("Show_Message first yes|"));
  EXPECT_TRUE(gui.Asked("Show_Message second no|"));
  EXPECT_FALSE(gui.Asked("Show_Message second yes|"));
}

TEST_F(Driver, RestartIsOfferedWithTheTextsAndDeclinedWithTheWarning) {
  struct Case {
    bool yes;
    int restart_result;  // what the session answers the restart request
    // The warning appears whenever no restart follows: after a No, and after a Yes whose request
    // returns something other than 0.
    bool warned;
  } cases[] = {{true, 0, false}, {false, 0, true}, {true, 2, true}};
  for (const Case& c : cases) {
    gui.yes_no_answers = {c.yes};
    gui.requests.clear();
    boxes.boxes.clear();
    Package package = Script_Package(
        Header() + "Install_System_Dll { File = \"libquill.so\"; Boot_Question = \"Now?\"; };");
    package.Setup_File("\\libquill.so", "library");
    auto driver = Make(package);
    int restarts = 0;
    // Takes the place of the real restart, so the machine running the tests stays up, and counts
    // the requests.
    driver->restart_system = [&restarts, &c] {
      ++restarts;
      return c.restart_result;
    };
    Run_Installer(*driver);
    EXPECT_TRUE(gui.Asked("Ask_Question Now?|Installer|Yes|No"));
    EXPECT_EQ(restarts, c.yes ? 1 : 0);
    EXPECT_EQ(boxes.boxes, c.warned ? std::vector<std::string>{"Installer: You must reboot later"}
                                    : std::vector<std::string>{});
    Platform::Remove_Temporary_Folder();
  }
}

TEST_F(Driver, ShowPictureJoinsTheTemporaryFolderDirectly) {
  // The second block names no file and keeps x.bmp from the first. Script = 1 puts the temporary
  // folder in front, and Script = 0 leaves the name as it is.
  auto driver = Make(Script_Package(Header() + "Show_Picture { File = \"x.bmp\"; Script = 1; };\n"
                                               "Show_Picture { Script = 0; };"));
  Run_Installer(*driver);
  EXPECT_TRUE(gui.Asked("Set_Background " + Platform::Temporary_Folder() + "x.bmp"));
  EXPECT_TRUE(gui.Asked("Set_Background x.bmp"));
}

TEST_F(Driver, TrailingSeparatorDoublesTheSeparatorOnDiskAndInTheLog) {
  Package package = Script_Package(Header() +
                                   "Ask_Path { Default_Path = \"~\\\\Games\\\\Quill\\\\\"; };\n"
                                   "Install_Mfs { };");
  package.Payload("\\a.txt", Text_Bytes("a"));
  auto driver = Make(package);
  Run_Installer(*driver);
  // The file system takes repeated separators as one, so the plain path finds the file.
  EXPECT_EQ(Read_Text(Install_Folder() / "a.txt"), "a");
  // The path ends in a backslash and the payload name starts with one, and both are kept. Cutting
  // the file's line at the last backslash leaves one at the end, which makes it equal to the line
  // of the installation folder.
  EXPECT_EQ(
      Log(),
      "#PID:Game\r\nFILE:~\\Games\\Quill\\\\a.txt\r\nFILE:~\\Games\\Quill\\\r\nFILE:~\\Games\\Quill\\\r\n");
}

TEST_F(Driver, CopyKeepsTheEarlierDest) {
  fs::create_directories(home.root / "home" / "cd" / "data");
  std::ofstream(home.root / "home" / "cd" / "data" / "one.txt") << "one";
  std::ofstream(home.root / "home" / "cd" / "data" / "two.txt") << "two";
  fs::current_path(home.root / "home" / "cd");
  // The second Copy gives only a file name, so both data and \extra must carry over from the
  // first.
  auto driver =
      Make(Script_Package(Header() + "Ask_Path { Default_Path = \"~\\\\Games\\\\Quill\"; };\n"
                                     "Copy { Path = \"data\"; File = \"one.txt\"; Dest = \"\\\\extra\"; };\n"
                                     "Copy { File = \"two.txt\"; };"));
  Run_Installer(*driver);
  EXPECT_EQ(Read_Text(Install_Folder() / "extra" / "one.txt"), "one");
  EXPECT_EQ(Read_Text(Install_Folder() / "extra" / "two.txt"), "two");
  // Copied files are logged as #FILE, without the folder lines that Install_Mfs adds.
  EXPECT_EQ(
      Log(),
      "#PID:Game\r\n#FILE:~\\Games\\Quill\\extra\\two.txt\r\n#FILE:~\\Games\\Quill\\extra\\one.txt\r\n");
}

TEST_F(Driver, ExecutePassesSlashQWithAnArgumentVector) {
  fs::path recorder = home.root / "home" / "Games" / "Quill" / "run.sh";
  fs::create_directories(recorder.parent_path());
  // Brackets around each argument show where one ends and the next begins.
  std::ofstream(recorder)
      << "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"$(dirname \"$0\")/args\"\n";
  fs::permissions(recorder, fs::perms(0755));
  struct Case {
    // The quoted words arrive as one argument and ;ls as plain text, because no shell reads the
    // line. /Q is added at the end.
    std::string parameters, expected;
  } cases[] = {{"", "[/Q]\n"}, {"-x \"two words\" ;ls", "[-x]\n[two words]\n[;ls]\n[/Q]\n"}};
  for (const Case& c : cases) {
    // A file left by the pass before would end the wait below at once and be read in place of the
    // new one.
    fs::remove(recorder.parent_path() / "args");
    gui.requests.clear();
    // With Archive = 1 the program is taken from the installation folder. The parameters are
    // spelled again because quotes inside a script string need a backslash.
    auto driver = Make(Script_Package(Header() +
                                      "Ask_Path { Default_Path = \"~\\\\Games\\\\Quill\"; };\n"
                                      "Execute { Program = \"\\\\run.sh\"; Archive = 1; Parameters = \"" +
                                      std::string(c.parameters == "" ? "" : "-x \\\"two words\\\" ;ls") +
                                      "\"; };\n"
                                      "Show_Text { Text = \"after\"; };"));
    Run_Installer(*driver);
    EXPECT_EQ(driver->run_end, Run_End::Handed_Over);
    EXPECT_EQ(driver->exit_code, 0);
    // Starting the program ends the script, so the block behind Execute is not reached.
    EXPECT_FALSE(gui.Asked("Show_Message after"));
    for (int i = 0; i < 300 && !fs::exists(recorder.parent_path() / "args"); ++i) usleep(10000);
    usleep(20000);
    EXPECT_EQ(Read_Text(recorder.parent_path() / "args"), c.expected) << c.parameters;
    Platform::Remove_Temporary_Folder();
  }
}

TEST_F(Driver, ExecuteStartsARuntimeSetupFromTheTemporaryFolder) {
  fs::path marker = home.root / "home" / "ran";
  // Without Archive = 1 the program comes from the unpacked setup files, so no installation folder
  // has to be chosen first.
  Package package = Script_Package(Header() + "Execute { Program = \"runtime.sh\"; };");
  package.Setup_File("\\runtime.sh", "#!/bin/sh\necho \"$@\" > '" + marker.string() + "'\n", true);
  auto driver = Make(package);
  Run_Installer(*driver);
  EXPECT_EQ(driver->run_end, Run_End::Handed_Over);
  for (int i = 0; i < 300 && !fs::exists(marker); ++i) usleep(10000);
  usleep(20000);
  EXPECT_EQ(Read_Text(marker), "/Q\n");
}

TEST_F(Driver, ExecuteOfAMissingProgramShowsTheErrorNumber) {
  auto driver = Make(Script_Package(Header() + "Execute { Program = \"missing\"; };\nShow_Text { };"));
  Run_Installer(*driver);
  // 2 is the system's number for a file that does not exist. The failed start is reported in a box
  // and not thrown.
  EXPECT_EQ(boxes.boxes, std::vector<std::string>{"parsererror: error no 2"});
  EXPECT_TRUE(gui.Asked("Quit_Installer"));
  // The script ends here as well: the Show_Text behind the failed Execute is not carried out.
  EXPECT_FALSE(gui.Asked("Show_Message"));
}

}  // namespace
