/*
 * Runs the installer from start to end inside a test folder tree and checks what is left behind:
 * installed files, the removal log, the recorded values, the dialogs requested and the way the run
 * ended. A typical test builds a package around a script, queues the answers the recording gui
 * will give, makes an Installer on that package, runs it, and then reads the recorders and the
 * disk. The recorders last for a whole test, so tests that loop over cases reset what they compare
 * and remove the temporary folder between passes. The tests at the end call the command line,
 * drive and path functions directly, without the fixture.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "Setup/Error.h"
#include "Setup/commands/Files.h"
#include "Setup/commands/Paths.h"
#include "common/Error_Log.h"
#include "tests/setup_driver/Driver_Test_Support.h"

namespace fs = std::filesystem;

namespace {

// The same size and seed give the same bytes, so a test can call this again to get the expected
// contents instead of keeping them. About one byte in seven is arbitrary and the rest are a to d,
// which gives a packer repeats to find as well as bytes that do not fit a pattern.
Bytes Random_Bytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random() % 7 == 0 ? random() : 'a' + random() % 4);
  return bytes;
}

// This is a raw string, so the doubled backslashes reach the script as two characters and the
// script reader makes one of them: the folder becomes ~\Games\Quill. Scripts in ordinary literals
// need four backslashes for the same result. A header has to be put in front before the text is a
// complete script.
const char* const install_script_body = R"(
Ask_Yes_No {
  Values { Text = "Install the game?"; Title = "Game install"; };
  Yes {
    Ask_Path { Need = 50000000; Default_Path = "~\\Games\\Quill"; };
    Install_Mfs { Main = "Installing components"; Sub = "Copying:"; };
  };
  No {
    Show_Text { Text = "Cancelled."; };
  };
};
)";

// Each test works with home.root/home as its working folder, which is also where the tests expect
// ~ to lead. The Installer made here holds a pointer to gui, so it must not outlive the fixture.
class Driver : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::current_path(home.root / "home");
    Restart_Error_Log_Run();
  }
  // The working folder goes back first, so that the process no longer stands inside the test tree
  // when home is destroyed after this call.
  void TearDown() override {
    fs::current_path(previous);
    Platform::Remove_Temporary_Folder();
  }

  // The options go only into the command line. archive_path gets the bare path, because the line
  // with its options appended does not name a file.
  std::unique_ptr<Installer> Make(const Package& package, const std::string& options = "") {
    std::string path = package.Write(home.root / "setup");
    auto driver = std::make_unique<Installer>(&gui, path + options, Main_Command_Table(), false);
    driver->archive_path = path;
    return driver;
  }

  fs::path Install_Folder() const { return home.root / "home" / "Games" / "Quill"; }
  std::string Log() const { return Read_Text(Install_Folder() / "Installed.hid"); }

  // Declared ahead of home, so the starting folder is captured before any other member is built
  // and before SetUp changes it.
  fs::path previous = fs::current_path();
  Test_Home home;
  Box_Recorder boxes;
  Recording_Gui gui;
};

struct Payload_File {
  std::string name;
  Bytes data;
  bool compressed;
};

// Covers stored, compressed and empty payload files, nested folders, the log and the record in one
// run.
TEST_F(Driver, InstallsEveryPayloadFileAndRecordsIt) {
  std::vector<Payload_File> files = {
      {"\\readme.txt", Text_Bytes("Read me.\r\n"), false},
      {"\\data\\levels\\one.bin", Random_Bytes(100000, 1), true},
      {"\\data\\empty.dat", {}, false},
      {"\\data\\big.bin", Random_Bytes(300000, 2), true},
  };
  Package package = Script_Package(Header("Quill_Game", 3) + install_script_body);
  for (const Payload_File& file : files) package.Payload(file.name, file.data, file.compressed);
  auto driver = Make(package);
  Run_Installer(*driver);

  EXPECT_EQ(driver->run_end, Run_End::Finished);
  EXPECT_FALSE(gui.Asked("Select_Language"));
  EXPECT_FALSE(gui.Asked("Ask_Question Already"));
  EXPECT_TRUE(gui.Asked("Ask_Question Install the game?|Game install|Ok|Cancel"));
  EXPECT_TRUE(gui.Asked("Open_Mfs_Status Installing components|Copying:|installing|6"));
  for (const Payload_File& file : files) {
    std::string native = file.name;
    // Package names use backslashes and the disk here uses slashes. The name keeps its leading
    // separator, so it is appended as a string below: joining it with the path operator would
    // treat it as absolute and drop the install folder.
    std::replace(native.begin(), native.end(), '\\', '/');
    EXPECT_EQ(Read_File((Install_Folder().string() + native)), file.data) << file.name;
  }
  // Setup-time files stay in the temporary folder.
  EXPECT_FALSE(fs::exists(Install_Folder() / "default.lng"));

  std::string expected = "#PID:Quill_Game\r\n";
  // The log is written newest first, so the expected text walks the files backwards. Each file
  // gives three lines: itself, its own folder and the install folder. For one.bin these end in
  // \data\levels\one.bin, \data\levels and Quill; the folder data between them gets no line. For
  // readme.txt the last two lines are the same.
  for (auto file = files.rbegin(); file != files.rend(); ++file) {
    std::string line = "FILE:~\\Games\\Quill" + file->name;
    expected += line + "\r\n" + Cut_Back_To_Folder(line) + "\r\n" + "FILE:~\\Games\\Quill\r\n";
  }
  EXPECT_EQ(Log(), expected);
  auto record = Record();
  // The value names are the program id in upper case plus a suffix, so Quill_Game is looked up as
  // QUILL_GAME.
  EXPECT_EQ(record->Read_Dword("QUILL_GAME_INSTALLED"), 1u);
  EXPECT_EQ(record->Read_Dword("QUILL_GAME_VERSION"), 3u);
  EXPECT_EQ(record->Read_String("QUILL_GAME_IDIR"), "~\\Games\\Quill");
  // An empty queue shows that the lines were handed to the log file and would not be written a
  // second time.
  EXPECT_TRUE(driver->log_lines.empty());
}

// The expected count rests on the packed size of the script, so the entry is compressed here and
// added directly, where its size can be read.
TEST_F(Driver, InitialisationProgressStepsOncePer1025BytesFed) {
  Bytes script = Text_Bytes(Header() + std::string(5000, ' '));
  Package package;
  package.Setup_File("\\Installer.lng", "Default default.lng");
  package.entries.push_back({"\\default.lng", Compress(script), mfs_compressed_flag});
  size_t fed = package.entries.back().data.size() + 1;  // the decoder's last look-ahead asks once more
  auto driver = Make(package);
  Run_Installer(*driver);
  // Whole division: 2049 bytes fed would give 1 step and 2050 would give 2. Only default.lng
  // enters the sum, not the language list.
  EXPECT_EQ(gui.init_steps, static_cast<int>(fed / 1025));
  EXPECT_TRUE(gui.Asked("Open_Init_Status"));
  EXPECT_TRUE(gui.Asked("Close_Init_Status"));
}

// Each line of the list holds a shown name and a script file. The names are offered in one request
// with a comma after each, and only the script of the chosen language runs.
TEST_F(Driver, SecondLanguageIsOffered) {
  Package package;
  package.Setup_File("\\Installer.lng", "English en.lng\nDeutsch de.lng")
      .Setup_File("\\en.lng", Header() + "Show_Text { Text = \"english\"; };")
      .Setup_File("\\de.lng", Header() + "Show_Text { Text = \"deutsch\"; };");
  // The answer is an index counted from 0, so 1 picks Deutsch.
  gui.language_answer = 1;
  auto driver = Make(package);
  Run_Installer(*driver);
  EXPECT_TRUE(gui.Asked("Select_Language English,Deutsch,"));
  EXPECT_TRUE(gui.Asked("Show_Message deutsch|"));
  EXPECT_FALSE(gui.Asked("Show_Message english|"));
}

// The list names en.lng but the package does not hold it, which does no harm as long as the other
// language is chosen. The carriage returns must not stick to the words: the id has to be Game,
// with nothing after it.
TEST_F(Driver, FilesWithCarriageReturnsReadAsText) {
  Package package;
  package.Setup_File("\\Installer.lng", "English en.lng\r\nDeutsch de.lng\r\n")
      .Setup_File("\\de.lng", "#PID 1 Game\r\nYes No Title Installed?\r\nShow_Text { Text = \"deutsch\"; };\r\n");
  gui.language_answer = 1;
  auto driver = Make(package);
  Run_Installer(*driver);
  EXPECT_TRUE(gui.Asked("Select_Language English,Deutsch,,"));  // the final line break gives an empty entry
  EXPECT_EQ(driver->program_id, "Game");
  EXPECT_TRUE(gui.Asked("Show_Message deutsch|"));
}

TEST_F(Driver, CancelledLanguageChoiceEndsWithMinusOne) {
  Package package;
  package.Setup_File("\\Installer.lng", "English en.lng\nDeutsch de.lng").Setup_File("\\en.lng", Header());
  // The run ends with -1 although the answer is -12, so the answer itself is not passed on as the
  // exit code.
  gui.language_answer = -12;
  auto driver = Make(package);
  Run_Installer(*driver);
  EXPECT_EQ(driver->run_end, Run_End::Cancelled);
  EXPECT_EQ(driver->exit_code, -1);
}

// installed and version are what the record holds before the run; the script's own version is 1 in
// all cases. asks and runs_commands are the expected outcome.
struct Reinstall_Case {
  std::uint32_t installed, version;
  std::string options;
  bool asks;
  bool runs_commands;
};

// The question comes when the record says installed and its version is at least the script's: 2
// against 1 asks, 0 against 1 does not. With the option, the case that would ask ends silently
// instead, while an older installation is still upgraded. No answer is queued, and the recorder
// then answers yes.
TEST_F(Driver, ReinstallQuestionByRecordedVersion) {
  const Reinstall_Case cases[] = {
      {1, 2, "", true, true},             // same or newer installed: ask
      {1, 0, "", false, true},            // older installed: no question
      {0, 5, "", false, true},            // not installed
      {1, 2, " -NoReinstall", false, false},  // ends at once
      {1, 0, " -noreinstall", false, true},
  };
  for (const Reinstall_Case& c : cases) {
    // The gui is shared by all cases, so a question left over from the case before would count as
    // asked in this one.
    gui.requests.clear();
    auto record = Record();
    record->Write_Dword("GAME_INSTALLED", c.installed);
    record->Write_Dword("GAME_VERSION", c.version);
    auto driver = Make(Script_Package("#PID 1 Game\nYes No Title Already installed. Re-install?\n"
                                      "Show_Text { Text = \"ran\"; };"),
                       c.options);
    Run_Installer(*driver);
    std::string label = std::to_string(c.installed) + "/" + std::to_string(c.version) + c.options;
    EXPECT_EQ(gui.Asked("Ask_Question Already installed. Re-install?|Title|Yes|No"), c.asks) << label;
    EXPECT_EQ(gui.Asked("Show_Message ran"), c.runs_commands) << label;
    Platform::Remove_Temporary_Folder();
  }
}

// The recorded folder is taken over at the start, but the old log is replaced only by the first
// write that has lines. Until then a run that installs nothing leaves the earlier installation
// removable.
TEST_F(Driver, ReinstallReplacesTheOldLogAndTakesTheRecordedFolder) {
  fs::create_directories(Install_Folder());
  std::ofstream(Install_Folder() / "Installed.hid") << "#PID:Game\r\nFILE:old\r\n";
  auto record = Record();
  record->Write_Dword("GAME_INSTALLED", 1);
  record->Write_Dword("GAME_VERSION", 1);
  record->Write_String("GAME_IDIR", Install_Folder().string());
  // The question is answered yes and there is no Yes block, so the script ends without queuing a
  // log line.
  auto driver = Make(Script_Package(Header() + "Ask_Yes_No { Values { }; No { Show_Text { }; }; };"));
  Run_Installer(*driver);
  EXPECT_EQ(driver->install_folder, Install_Folder().string());
  EXPECT_EQ(driver->log_path, Install_Folder().string() + "\\Installed.hid");
  // Nothing was written in this run: the old installation keeps its log and can still be removed.
  EXPECT_EQ(Log(), "#PID:Game\r\nFILE:old\r\n");
  // The first write of the run drops the old contents, including FILE:old. The second is appended
  // to the first, and each batch starts with its own #PID line.
  driver->Queue_Log_Line("FILE:new\n");
  driver->Write_Log();
  driver->Queue_Log_Line("FILE:newer\n");
  driver->Write_Log();
  EXPECT_EQ(Log(), "#PID:Game\r\nFILE:new\r\n#PID:Game\r\nFILE:newer\r\n");
}

// third_word is the text of the yes button, except that PREVENT turns the question into a refusal.
// An empty expected_request means that neither message nor question comes before the commands.
struct Patch_Case {
  std::uint32_t installed, version;  // the record before the run
  std::string third_word;
  bool answer;
  std::string expected_request;  // the first request after unpacking
  bool runs_commands;
};

// The header #PATCH 3 2 Game brings version 3 and requires version 2. A recorded 1 is too old, 2
// is patched without a word, and 3 or 4 counts as already patched: the user is then asked, or
// refused when the third word is PREVENT.
TEST_F(Driver, PatchHeader) {
  const Patch_Case cases[] = {
      {0, 0, "Yes", true, "Show_Message Needs version 2.|Patch|OK", false},     // required version missing
      {1, 1, "Yes", true, "Show_Message Needs version 2.|Patch|OK", false},
      {1, 2, "Yes", true, "", true},                                             // required there, new one not
      {1, 3, "PREVENT", true, "Show_Message Already patched.|Patch|OK", false},  // new version there: refused
      {1, 3, "Again", true, "Ask_Question Already patched.|Patch|Again|No", true},
      {1, 4, "Again", false, "Ask_Question Already patched.|Patch|Again|No", false},
  };
  for (const Patch_Case& c : cases) {
    gui.requests.clear();
    gui.yes_no_answers = {c.answer};
    auto record = Record();
    record->Write_Dword("GAME_INSTALLED", c.installed);
    record->Write_Dword("GAME_VERSION", c.version);
    record->Write_String("GAME_IDIR", "~\\Games\\Quill");
    auto driver = Make(Script_Package("#PATCH 3 2 Game\nOK Patch " + c.third_word + " No\nNeeds version 2.\n"
                                      "Already patched.\nGet_Path_For_Patch { };\nShow_Text { Text = \"ran\"; };"));
    Run_Installer(*driver);
    std::string label = std::to_string(c.installed) + "/" + std::to_string(c.version) + " " + c.third_word;
    // Other requests, such as the progress windows, are left out so that the first entry is the
    // first thing the user had to read.
    std::vector<std::string> asked;
    for (const std::string& request : gui.requests)
      if (request.starts_with("Show_Message") || request.starts_with("Ask_Question")) asked.push_back(request);
    // Has to stop the test here, because front() below must not be called on an empty vector. The
    // silent case passes as well, since its own Show_Text is recorded.
    ASSERT_FALSE(asked.empty()) << label;
    if (!c.expected_request.empty()) {
      EXPECT_EQ(asked.front(), c.expected_request) << label;
    }
    EXPECT_EQ(gui.Asked("Show_Message ran"), c.runs_commands) << label;
    // The version comes from the header and is set even when the patch is refused.
    EXPECT_EQ(driver->version, 3) << label;
    if (c.runs_commands) {
      // Get_Path_For_Patch takes the folder from the record, in the form it was written there, and
      // the log path follows from it.
      EXPECT_EQ(driver->install_folder, "~\\Games\\Quill") << label;
      EXPECT_EQ(driver->log_path, "~\\Games\\Quill\\Installed.hid") << label;
    }
    Platform::Remove_Temporary_Folder();
  }
}

// The folder given to Ask_Path is what Confirm_Path offers for correction, and the second answer
// replaces it in the driver, the record and the log path. The text in the Ensure block is not in
// the form name = value; the command after it must still be found.
TEST_F(Driver, ConfirmPathOffersTheFolderAndEnsureReadsNothing) {
  auto driver = Make(Script_Package(Header() + "Ask_Path { Default_Path = \"~\\\\A\"; };\n"
                                               "Ensure { this is not a parameter block };\n"
                                               "Confirm_Path { Need = 1048576; };"));
  // Answers are used in order: the first for Ask_Path, the second for Confirm_Path.
  gui.paths = {"~\\A", "~\\B"};
  Run_Installer(*driver);
  EXPECT_TRUE(gui.Asked("Ask_Install_Path Change the path if you have moved your installation|Choose path|~\\A|ok|"
                        "free/required|1048576"));
  EXPECT_EQ(driver->install_folder, "~\\B");
  // The folder is recorded as soon as it is chosen. Nothing is installed here, so this does not
  // wait for the log to be written.
  EXPECT_EQ(Record()->Read_String("GAME_IDIR"), "~\\B");
  EXPECT_EQ(driver->log_path, "~\\B\\Installed.hid");
}

// The program is looked up in data below the folder the installer was started from, so the working
// folder is changed before the driver is made. Parameters from the script are dropped: the program
// gets /Q alone.
TEST_F(Driver, DirectXStartsFromTheDataFolderOfTheStartFolder) {
  fs::create_directories(home.root / "home" / "cd" / "data");
  fs::path program = home.root / "home" / "cd" / "data" / "dxsetup";
  std::ofstream(program) << "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/args\"\n";
  chmod(program.c_str(), 0755);
  fs::current_path(home.root / "home" / "cd");
  auto driver = Make(Script_Package(Header() + "DirectX { Program = \"dxsetup\"; Parameters = \"-ignored\"; };"));
  Run_Installer(*driver);
  EXPECT_EQ(driver->run_end, Run_End::Handed_Over);
  // The run ends without waiting for the started program, so the test polls for up to 3 seconds
  // (300 times 10 ms). The shell creates the file before echo fills it, hence the short extra
  // pause before reading.
  for (int i = 0; i < 300 && !fs::exists(program.parent_path() / "args"); ++i) usleep(10000);
  usleep(20000);
  EXPECT_EQ(Read_Text(program.parent_path() / "args"), "/Q\n");
}

// The checking interface stands between the driver and the recorder and applies the drive checks
// to a path that no panel has checked. A refused path shows the script's own error text in a box
// and ends the run with exit code 1.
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
    // Declared before the driver, which keeps a pointer to it, and so destroyed after it. Make
    // cannot be used here because it connects the driver to the recorder directly.
    Path_Checking_Interface checked(gui);
    boxes.boxes.clear();
    gui.paths = {c.path};
    Package package = Script_Package(Header() + "Ask_Path { Need = " + std::to_string(c.need) +
                                     "; Error_1 = \"E1\"; Error_2 = \"E2\"; Error_3 = \"E3\"; Error_4 = \"E4\"; };\n"
                                     "Install_Mfs { };");
    package.Payload("\\a.txt", Text_Bytes("a"));
    std::string path = package.Write(home.root / "setup");
    Installer driver(&checked, path, Main_Command_Table(), false);
    driver.archive_path = path;
    Run_Installer(driver);
    EXPECT_EQ(boxes.boxes, c.boxes) << c.path;
    EXPECT_EQ(fs::exists(Install_Folder() / "a.txt"), c.installs) << c.path;
    EXPECT_EQ(driver.exit_code, c.installs ? 0 : 1) << c.path;
    Platform::Remove_Temporary_Folder();
  }
}

// Showing a text queues no log line, and without a log the program is not recorded as installed.
TEST_F(Driver, AScriptThatQueuesNothingWritesNoRecord) {
  auto driver = Make(Script_Package(Header() + "Show_Text { Text = \"hello\"; };"));
  Run_Installer(*driver);
  auto record = Record();
  EXPECT_EQ(record->Read_Dword("GAME_INSTALLED"), std::nullopt);
  EXPECT_EQ(record->Read_Dword("GAME_VERSION"), std::nullopt);
}

// Keywords are matched with their exact case. A block under an unknown keyword is passed over as a
// whole, without a message, and the next command still runs.
TEST_F(Driver, UnknownAndLowerCaseKeywordsAreSkipped) {
  auto driver = Make(Script_Package(Header() +
                                    "Show_Info { Text = \"a\"; };\nshow_text { Text = \"b\"; };\n"
                                    "Show_Text { Text = \"c\"; };\n"));
  Run_Installer(*driver);
  EXPECT_FALSE(gui.Asked("Show_Message a"));
  EXPECT_FALSE(gui.Asked("Show_Message b"));
  EXPECT_TRUE(gui.Asked("Show_Message c|Information|Ok"));
  EXPECT_TRUE(boxes.boxes.empty());
}

// Without Values no question is asked and neither branch runs, and a branch placed before Values
// is ignored too. After the answer every matching block runs, so yes 3 appears although a No block
// stands between. A title set by one Show_Text holds for the next in the same block, but the
// following Yes block starts again with Information.
TEST_F(Driver, QuestionBlocks) {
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
  std::vector<std::string> expected = {"Ask_Question Q2|A question|Sure|Cancel", "Show_Message yes 1|First title|Ok",
                                       "Show_Message yes 2|First title|Ok", "Show_Message yes 3|Information|Ok"};
  std::vector<std::string> seen;
  for (const std::string& request : gui.requests)
    if (request.starts_with("Ask_Question") || request.starts_with("Show_Message")) seen.push_back(request);
  EXPECT_EQ(seen, expected);
}

// The answer to one question must not carry over into the next. The first is answered yes and the
// second no, so the second has to run its No block.
TEST_F(Driver, EachAskYesNoOfABlockAsksItsOwnQuestion) {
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

// The warning appears whenever no restart takes place: when the user declines, and also when the
// user agrees but the request returns something other than 0, as the 2 in the last case.
TEST_F(Driver, RestartIsOfferedWithTheTextsAndDeclinedWithTheWarning) {
  struct Case {
    bool yes;
    int restart_result;  // what the session answers the restart request
    bool warned;
  } cases[] = {{true, 0, false}, {false, 0, true}, {true, 2, true}};
  for (const Case& c : cases) {
    gui.yes_no_answers = {c.yes};
    gui.requests.clear();
    boxes.boxes.clear();
    Package package = Script_Package(Header() + "Install_System_Dll { File = \"libquill.so\"; Boot_Question = \"Now?\"; };");
    package.Setup_File("\\libquill.so", "library");
    auto driver = Make(package);
    int restarts = 0;
    // Replaces the real restart with a counter, so it must be set before the run. It refers to
    // local variables and is valid only while this pass lasts.
    driver->restart_system = [&restarts, &c] { ++restarts; return c.restart_result; };
    Run_Installer(*driver);
    EXPECT_TRUE(gui.Asked("Ask_Question Now?|Installer|Yes|No"));
    EXPECT_EQ(restarts, c.yes ? 1 : 0);
    EXPECT_EQ(boxes.boxes, c.warned ? std::vector<std::string>{"Installer: You must reboot later"} : std::vector<std::string>{});
    Platform::Remove_Temporary_Folder();
  }
}

// With Script = 1 the temporary folder is put in front of the name as it is, with no separator
// added. The second block gives no File and still shows x.bmp: the name stays from the first block
// while Script changes.
TEST_F(Driver, ShowPictureJoinsTheTemporaryFolderDirectly) {
  auto driver = Make(Script_Package(Header() + "Show_Picture { File = \"x.bmp\"; Script = 1; };\n"
                                               "Show_Picture { Script = 0; };"));
  Run_Installer(*driver);
  EXPECT_TRUE(gui.Asked("Set_Background " + Platform::Temporary_Folder() + "x.bmp"));
  EXPECT_TRUE(gui.Asked("Set_Background x.bmp"));
}

// The chosen folder keeps its last backslash and the payload name brings its own, so the joined
// path has two. The file system treats the pair as one, which is why the file is found in the
// usual place. In the log, cutting at the last backslash leaves the folder with one at the end.
TEST_F(Driver, TrailingSeparatorDoublesTheSeparatorOnDiskAndInTheLog) {
  Package package = Script_Package(Header() + "Ask_Path { Default_Path = \"~\\\\Games\\\\Quill\\\\\"; };\n"
                                              "Install_Mfs { };");
  package.Payload("\\a.txt", Text_Bytes("a"));
  auto driver = Make(package);
  Run_Installer(*driver);
  EXPECT_EQ(Read_Text(Install_Folder() / "a.txt"), "a");
  EXPECT_EQ(Log(), "#PID:Game\r\nFILE:~\\Games\\Quill\\\\a.txt\r\nFILE:~\\Games\\Quill\\\r\nFILE:~\\Games\\Quill\\\r\n");
}

// The second Copy gives neither Path nor Dest and uses data and \extra from the first, so the
// order of such blocks in a script matters. Copied files are logged as #FILE: lines, newest first
// and without folder lines.
TEST_F(Driver, CopyKeepsTheEarlierDest) {
  fs::create_directories(home.root / "home" / "cd" / "data");
  std::ofstream(home.root / "home" / "cd" / "data" / "one.txt") << "one";
  std::ofstream(home.root / "home" / "cd" / "data" / "two.txt") << "two";
  fs::current_path(home.root / "home" / "cd");
  auto driver = Make(Script_Package(Header() + "Ask_Path { Default_Path = \"~\\\\Games\\\\Quill\"; };\n"
                                               "Copy { Path = \"data\"; File = \"one.txt\"; Dest = \"\\\\extra\"; };\n"
                                               "Copy { File = \"two.txt\"; };"));
  Run_Installer(*driver);
  EXPECT_EQ(Read_Text(Install_Folder() / "extra" / "one.txt"), "one");
  EXPECT_EQ(Read_Text(Install_Folder() / "extra" / "two.txt"), "two");
  EXPECT_EQ(Log(), "#PID:Game\r\n#FILE:~\\Games\\Quill\\extra\\two.txt\r\n#FILE:~\\Games\\Quill\\extra\\one.txt\r\n");
}

// The parameters are split into words without a shell: quoted words stay together, ;ls arrives as
// plain text, and /Q is added at the end. With Archive = 1 the program is taken from the install
// folder. Starting it hands the run over, so the commands after it do not run.
TEST_F(Driver, ExecutePassesSlashQWithAnArgumentVector) {
  fs::path recorder = home.root / "home" / "Games" / "Quill" / "run.sh";
  fs::create_directories(recorder.parent_path());
  // Brackets around each argument show where one ends and the next begins, which a plain echo
  // would hide.
  std::ofstream(recorder) << "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"$(dirname \"$0\")/args\"\n";
  chmod(recorder.c_str(), 0755);
  struct Case {
    std::string parameters, expected;
  } cases[] = {{"", "[/Q]\n"}, {"-x \"two words\" ;ls", "[-x]\n[two words]\n[;ls]\n[/Q]\n"}};
  for (const Case& c : cases) {
    // Without this the wait below would stop at once on the output of the case before.
    fs::remove(recorder.parent_path() / "args");
    gui.requests.clear();
    // The script holds its own escaped copy of the parameters, since the quotes have to survive
    // the script reader. c.parameters only selects between that copy and nothing, so a change to
    // the second case has to be made in both places.
    auto driver = Make(Script_Package(Header() + "Ask_Path { Default_Path = \"~\\\\Games\\\\Quill\"; };\n"
                                                 "Execute { Program = \"\\\\run.sh\"; Archive = 1; Parameters = \"" +
                                      std::string(c.parameters == "" ? "" : "-x \\\"two words\\\" ;ls") + "\"; };\n"
                                      "Show_Text { Text = \"after\"; };"));
    Run_Installer(*driver);
    EXPECT_EQ(driver->run_end, Run_End::Handed_Over);
    EXPECT_EQ(driver->exit_code, 0);
    EXPECT_FALSE(gui.Asked("Show_Message after"));
    for (int i = 0; i < 300 && !fs::exists(recorder.parent_path() / "args"); ++i) usleep(10000);
    usleep(20000);
    EXPECT_EQ(Read_Text(recorder.parent_path() / "args"), c.expected) << c.parameters;
    Platform::Remove_Temporary_Folder();
  }
}

// Without Archive the program is looked up among the unpacked setup files. The marker lies outside
// the temporary folder and is named by its full path, so it does not depend on where the program
// runs.
TEST_F(Driver, ExecuteStartsARuntimeSetupFromTheTemporaryFolder) {
  fs::path marker = home.root / "home" / "ran";
  Package package = Script_Package(Header() + "Execute { Program = \"runtime.sh\"; };");
  package.Setup_File("\\runtime.sh", "#!/bin/sh\necho \"$@\" > '" + marker.string() + "'\n", true);
  auto driver = Make(package);
  Run_Installer(*driver);
  EXPECT_EQ(driver->run_end, Run_End::Handed_Over);
  for (int i = 0; i < 300 && !fs::exists(marker); ++i) usleep(10000);
  usleep(20000);
  EXPECT_EQ(Read_Text(marker), "/Q\n");
}

// A program that cannot be started ends the script: the box gives the system's error number, the
// installer quits, and the Show_Text behind it is not reached.
TEST_F(Driver, ExecuteOfAMissingProgramShowsTheErrorNumber) {
  auto driver = Make(Script_Package(Header() + "Execute { Program = \"missing\"; };\nShow_Text { };"));
  Run_Installer(*driver);
  EXPECT_EQ(boxes.boxes, std::vector<std::string>{"parsererror: error no 2"});
  EXPECT_TRUE(gui.Asked("Quit_Installer"));
  EXPECT_FALSE(gui.Asked("Show_Message"));
}

// Neither way of cancelling may leave a trace. The install folder is not created and its path is
// not recorded, because both wait for a confirmed path.
TEST_F(Driver, CancellingLeavesNothingInstalled) {
  for (const char* cancel : {"question", "path"}) {
    Package package = Script_Package(Header() + install_script_body);
    package.Payload("\\a.txt", Text_Bytes("a"));
    if (std::string(cancel) == "question") gui.yes_no_answers = {false};
    else gui.paths = {"<cancel>"};
    auto driver = Make(package);
    Run_Installer(*driver);
    EXPECT_FALSE(fs::exists(home.root / "home" / "Games")) << cancel;
    EXPECT_EQ(Record()->Read_Dword("GAME_INSTALLED"), std::nullopt) << cancel;
    EXPECT_EQ(Record()->Read_String("GAME_IDIR"), std::nullopt) << cancel;
    Platform::Remove_Temporary_Folder();
  }
}

TEST_F(Driver, QuittingInTheMiddleOfTheUnpackingLeavesNoPartOfAFile) {
  for (bool compressed : {false, true}) {
    Package package = Script_Package(Header() + install_script_body);
    package.Payload("\\first.bin", Random_Bytes(5000, 1), compressed);
    package.Payload("\\second.bin", Random_Bytes(400000, 2), compressed);
    gui.requests.clear();
    // The count of bytes reported so far is kept in the shared gui, so it starts from 0 again for
    // each pass. Otherwise the second pass would be cancelled at a different point.
    gui.advanced = 0;
    gui.cancel_after = 100000;  // well into the second file
    auto driver = Make(package);
    Run_Installer(*driver);
    EXPECT_EQ(driver->run_end, Run_End::Cancelled) << compressed;
    EXPECT_EQ(driver->exit_code, -1) << compressed;
    EXPECT_FALSE(gui.Asked("Show_Message")) << compressed;  // no word of a finished installation
    // Every file under its own name is whole; nothing else is left but the log.
    EXPECT_EQ(Read_File(Install_Folder() / "first.bin"), Random_Bytes(5000, 1)) << compressed;
    // The second file may be missing or complete, but not cut short. The loop below also rules out
    // a partial file under some other name.
    if (fs::exists(Install_Folder() / "second.bin")) {
      EXPECT_EQ(Read_File(Install_Folder() / "second.bin"), Random_Bytes(400000, 2)) << compressed;
    }
    for (const auto& entry : fs::directory_iterator(Install_Folder())) {
      std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "first.bin" || name == "second.bin" || name == "Installed.hid") << name << " " << compressed;
    }
    Platform::Remove_Temporary_Folder();
    // A first.bin left by the uncompressed pass would satisfy the check in the compressed pass
    // even if nothing had been written.
    fs::remove_all(Install_Folder());
  }
}

// A header that starts with an unknown word makes the whole script a silent no-op: its commands do
// not run, yet the run counts as finished and not as failed.
TEST_F(Driver, UnknownHeaderWordEndsWithoutAMessage) {
  auto driver = Make(Script_Package("#SETUP 1 Game\nShow_Text { };"));
  Run_Installer(*driver);
  EXPECT_EQ(driver->run_end, Run_End::Finished);
  EXPECT_FALSE(gui.Asked("Show_Message"));
  EXPECT_TRUE(boxes.boxes.empty());
}

// A listed script that the package does not hold is reported in a box and through exit code 1, not
// by an exception. The box text ends after the blank and names no file.
TEST_F(Driver, MissingLanguageFileShowsTheBox) {
  for (const char* list : {"Default missing.lng", "Default x"}) {
    Package package;
    package.Setup_File("\\Installer.lng", list);
    boxes.boxes.clear();
    auto driver = Make(package);
    Run_Installer(*driver);
    EXPECT_EQ(boxes.boxes, std::vector<std::string>{"VI: Unable to find language "}) << list;
    EXPECT_EQ(driver->exit_code, 1);
    Platform::Remove_Temporary_Folder();
  }
}

// Without the list no language can be offered at all, so this case raises an error, unlike a
// missing script file. The run is marked as failed before the error reaches the caller.
TEST_F(Driver, MissingLanguageListRaises) {
  Package package;
  package.Setup_File("\\default.lng", Header());
  auto driver = Make(package);
  try {
    Run_Installer(*driver);
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.What(), "Could not read languages.");
  }
  EXPECT_EQ(driver->run_end, Run_End::Failed);
}

// Empty contents mean that no file is written, so the archive cannot be opened; 100 letters x give
// a file that opens but is not an archive. Only the start of each message is compared, which
// leaves the rest of the text free.
TEST_F(Driver, MissingOrInvalidArchiveRaisesTheArchiveError) {
  struct Case {
    Bytes contents;
    std::string message_start;
  } cases[] = {{{}, "MFS ERROR : MFS Error: cannot open MFS file:  "},
               {Text_Bytes(std::string(100, 'x')), "MFS ERROR : MFS3 error: not a valid MFS3 file:  "}};
  for (const Case& c : cases) {
    auto driver = std::make_unique<Installer>(&gui, "setup", Main_Command_Table(), false);
    driver->archive_path = (home.root / "no-archive").string();
    if (!c.contents.empty()) Write_File(driver->archive_path, c.contents);
    try {
      Run_Installer(*driver);
      FAIL() << "no error";
    } catch (const Error& error) {
      EXPECT_TRUE(std::string(error.What()).starts_with(c.message_start)) << error.What();
    }
  }
}

// The names try to leave the folder by going up, by going down one level and up two, by a drive
// letter and by a server name. fine.txt comes first in the package and is still not written, so
// all names have to be checked before the first file is created.
TEST_F(Driver, PayloadOutsideTheFolderIsRefusedBeforeAnythingIsWritten) {
  for (const char* name : {"\\..\\escape.txt", "\\a\\..\\..\\escape.txt", "\\C:\\escape.txt", "\\\\server\\x"}) {
    Package package = Script_Package(Header() + "Ask_Path { Default_Path = \"~\\\\Games\\\\Quill\"; };\nInstall_Mfs { };");
    package.Payload("\\fine.txt", Text_Bytes("fine")).Payload(name, Text_Bytes("bad"));
    auto driver = Make(package);
    EXPECT_THROW(Run_Installer(*driver), Error) << name;
    EXPECT_FALSE(fs::exists(Install_Folder() / "fine.txt")) << name;
    EXPECT_FALSE(fs::exists(home.root / "home" / "Games" / "escape.txt")) << name;
    EXPECT_EQ(Record()->Read_Dword("GAME_INSTALLED"), std::nullopt);
    Platform::Remove_Temporary_Folder();
  }
}

// A setup file with such a name is passed over and the script still runs, whereas a payload file
// with such a name stops the installation.
TEST_F(Driver, SetupFileOutsideTheTemporaryFolderIsSkipped) {
  Package package = Script_Package(Header() + "Show_Text { Text = \"ran\"; };");
  package.Setup_File("\\..\\outside.txt", "x");
  auto driver = Make(package);
  Run_Installer(*driver);
  EXPECT_TRUE(gui.Asked("Show_Message ran"));
  EXPECT_FALSE(fs::exists(home.root / "tmp" / "outside.txt"));
}

// Each of these commands joins a name to the install folder. With no folder chosen, \name would
// turn into a file in the root of the disk, which is where the test looks.
TEST_F(Driver, NothingIsWrittenBeforeAFolderIsChosen) {
  // The process id keeps the name from matching a file that something else has put in the root
  // folder.
  std::string name = "tw-driver-test-" + std::to_string(getpid()) + ".txt";
  for (const std::string& block : std::vector<std::string>{"Install_Mfs { };", "Copy { File = \"" + name + "\"; };",
                            "Execute { Program = \"\\\\" + name + "\"; Archive = 1; };"}) {
    // Gives Copy a source that exists, so that the error can only come from the folder not being
    // chosen.
    std::ofstream(home.root / "home" / name) << "x";
    Package package = Script_Package(Header() + block);
    package.Payload("\\" + name, Text_Bytes("x"));
    auto driver = Make(package);
    try {
      Run_Installer(*driver);
      // Records the failure and goes on, so the clean-up below and the remaining blocks still run.
      ADD_FAILURE() << "no error for " << block;
    } catch (const Error& error) {
      EXPECT_STREQ(error.What(), "No installation folder has been chosen; nothing was installed.");
    }
    EXPECT_FALSE(fs::exists("/" + name)) << block;
    Platform::Remove_Temporary_Folder();
  }
}

// A file that cannot be written does not stop the others, but the run ends as failed, naming it.
TEST_F(Driver, TargetThatCannotBeCreatedFailsTheRunAfterTheOtherFiles) {
  fs::create_directories(Install_Folder() / "blocked.txt");  // a folder where the file should go
  Package package = Script_Package(Header() + "Ask_Path { Default_Path = \"~\\\\Games\\\\Quill\"; };\nInstall_Mfs { };");
  package.Payload("\\blocked.txt", Text_Bytes("x")).Payload("\\next.txt", Text_Bytes("next"));
  auto driver = Make(package);
  try {
    Run_Installer(*driver);
    ADD_FAILURE() << "the run did not fail";
  } catch (const Error& error) {
    EXPECT_STREQ(error.What(), "1 of 2 files could not be installed: \"\\blocked.txt\" (a folder stands where the file "
                               "must be). The installation was stopped.");
  }
  // The exit code is set although the run ends with an exception, so a caller can use either one.
  EXPECT_EQ(driver->exit_code, 1);
  EXPECT_EQ(Read_Text(Install_Folder() / "next.txt"), "next");
  // The log goes to the working folder of the moment: the start folder while Install_Mfs runs.
  std::string log = Read_Text(home.root / "home" / "VCGEHLOG.TXT");
  EXPECT_NE(log.find("blocked.txt"), std::string::npos) << log;
  // The file that failed has its line in the removal log too.
  EXPECT_NE(Log().find("FILE:~\\Games\\Quill\\blocked.txt"), std::string::npos);
}

// Calls the log functions without a run, so the id, the version and the log path that a script
// would supply are set by hand. Lines come out in reverse within a batch, while later batches
// follow earlier ones.
TEST_F(Driver, WriteLogBatchesNewestFirstWithSlashesAsBackslashes) {
  Installer driver(&gui, "setup", Main_Command_Table(), false);
  driver.program_id = "Game";
  driver.version = 7;
  fs::create_directories(Install_Folder());
  driver.Set_Log_Path((Install_Folder() / "Installed.hid").string());
  // With nothing queued, the call must not create a file that holds a #PID line alone.
  driver.Write_Log();
  EXPECT_FALSE(fs::exists(Install_Folder() / "Installed.hid"));
  driver.Queue_Log_Line("FILE:a/b\n");
  driver.Queue_Log_Line("#TITLE:x/y\n");
  driver.Write_Log();
  driver.Queue_Log_Line("FILE:c\n");
  driver.Write_Log();
  EXPECT_EQ(Log(), "#PID:Game\r\n#TITLE:x\\y\r\nFILE:a\\b\r\n#PID:Game\r\nFILE:c\r\n");
  EXPECT_EQ(Record()->Read_Dword("GAME_VERSION"), 7u);
}

// A log that cannot be written keeps its lines, fails the run and leaves the record unwritten:
// the record never says installed without a log that Uninstall can use.
TEST_F(Driver, UnwritableLogKeepsTheLinesAndRecordsNothing) {
  Installer driver(&gui, "setup", Main_Command_Table(), false);
  driver.program_id = "Game";
  std::ofstream(home.root / "blocked") << "a file where the log's folder must be";
  // The parent of the log is a regular file, so the log cannot be created below it, whatever
  // rights the test runs with.
  driver.Set_Log_Path((home.root / "blocked" / "Installed.hid").string());
  driver.Queue_Log_Line("FILE:x\n");
  EXPECT_THROW(driver.Write_Log(), Error);
  // One line was queued and two are left, because the #PID line that heads the batch is kept as
  // well.
  EXPECT_EQ(driver.log_lines.size(), 2u);
  EXPECT_FALSE(Record()->Read_Dword("GAME_INSTALLED"));
}

// The percent sign in the id is kept as text and not read as a format: quill%s gives QUILL%S. The
// name is cut at 511 characters, so 600 letters plus the 5 of the suffix lose their end, suffix
// included.
TEST_F(Driver, RecordValueNamesAreUpperCasedAndBounded) {
  Installer driver(&gui, "setup", Main_Command_Table(), false);
  driver.program_id = "quill%s";
  EXPECT_EQ(driver.Record_Value_Name("_IDIR"), "QUILL%S_IDIR");
  driver.program_id = std::string(600, 'a');
  EXPECT_EQ(driver.Record_Value_Name("_IDIR").size(), 511u);
}

// An option starts with a minus, two minuses or a slash, its name is compared without regard to
// case, and the whole name must match. The first word is the program and is skipped, even if its
// quoted path contains something that looks like an option. A value follows a colon, and quotes
// let it contain blanks.
TEST(Command_Line, Options) {
  struct Case {
    std::string line, name;
    bool present;
    std::optional<std::string> value;
  } cases[] = {
      {"/opt/setup -noreinstall", "noreinstall", true, std::nullopt},
      {"/opt/setup /NoReinstall", "noreinstall", true, std::nullopt},
      {"/opt/setup --noreinstall", "NOREINSTALL", true, std::nullopt},
      {"/noreinstall", "noreinstall", false, std::nullopt},  // the program path is no option
      {"setup noreinstall", "noreinstall", false, std::nullopt},
      {"setup -lang:de -x", "lang", true, "de"},
      {"setup -dir:\"a b\" -x", "dir", true, "a b"},
      {"setup -noreinstallx", "noreinstall", false, std::nullopt},
      {"\"/a b/-noreinstall c/setup\" -x", "noreinstall", false, std::nullopt},
      {"\"/a b/setup\" -noreinstall", "noreinstall", true, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Has_Option(c.line, c.name), c.present) << c.line;
    EXPECT_EQ(Option_Value(c.line, c.name), c.value) << c.line;
  }
  // This function drops the quotes but still stops at the first blank, so a quoted path with a
  // blank in it is cut. The option functions above do respect the quotes.
  EXPECT_EQ(First_Command_Line_Word("\"C:\\My Setup\\setup.exe\" -x"), "C:\\My");
  EXPECT_EQ(First_Command_Line_Word("\"setup\" -x"), "setup");
}

// Free space is the product of the two numbers behind the status, and it must exceed the need: 100
// times 4096 is exactly 409600 and fails, 101 passes. 1048576 times 4096 is 2 to the 32nd, which a
// 32-bit product would turn into 0. Sizes are cut to whole megabytes, so 50000000 shows as 47M. A
// need of -1 becomes 4294967295, shown as 4095M.
TEST(Path_Check, JudgesTheDrive) {
  const std::array<std::string, 4> errors = {"E1", "E2", "E3", "E4"};
  using Platform::Drive_Status;
  struct Case {
    Platform::Drive_Check drive;
    long need;
    bool usable;
    std::string error, line;
  } cases[] = {
      {{Drive_Status::Network, 0, 0}, 0, false, "E1", ""},
      {{Drive_Status::No_Free_Space, 0, 0}, 0, false, "E2", ""},
      {{Drive_Status::Write_Protected, 0, 0}, 0, false, "E3", ""},
      {{Drive_Status::Ok, 0, 4096}, 0, false, "", "0M / 0M (free)"},                   // 0 < 0 is false
      {{Drive_Status::Ok, 100, 4096}, 409600, false, "", "0M / 0M (free)"},            // equal is not enough
      {{Drive_Status::Ok, 101, 4096}, 409600, true, "", "0M / 0M (free)"},
      {{Drive_Status::Ok, 1024 * 1024, 4096}, 50000000, true, "", "4096M / 47M (free)"},
      {{Drive_Status::Ok, 1000000, 4096}, -1, false, "", "3906M / 4095M (free)"},  // Need taken unsigned
  };
  for (const Case& c : cases) {
    Path_Check check = Judge_Drive(c.drive, c.need, "free", errors);
    EXPECT_EQ(check.usable, c.usable) << c.need;
    // Too little space leaves the error text empty; the user learns of it from the free space
    // line. The other refusals are the reverse, with an error text and no line.
    EXPECT_EQ(check.error_text, c.error) << c.need;
    EXPECT_EQ(check.free_space_line, c.line) << c.need;
  }
}

// Cutting removes the last backslash and what follows it, and gives an empty text when there is
// none. Joining adds a backslash only if neither side brings one, and an empty second part leaves
// the folder as it is.
TEST(Files, CutBackToFolder) {
  EXPECT_EQ(Cut_Back_To_Folder("FILE:C:\\G\\a\\b.txt"), "FILE:C:\\G\\a");
  EXPECT_EQ(Cut_Back_To_Folder("FILE:C:\\G\\b.txt"), "FILE:C:\\G");
  EXPECT_EQ(Cut_Back_To_Folder("no separator"), "");
  EXPECT_EQ(Join_Start_Folder("/media/cd", "data"), "/media/cd\\data");
  EXPECT_EQ(Join_Start_Folder("D:\\", "data"), "D:\\data");
  EXPECT_EQ(Join_Start_Folder("/media/cd", "\\data"), "/media/cd\\data");
  EXPECT_EQ(Join_Start_Folder("/media/cd", ""), "/media/cd");
}

}  // namespace
