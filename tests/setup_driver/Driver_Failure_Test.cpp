/*
 * Drives the installer through cancelled, broken and refused installations and checks what is left
 * in the folder, the log and the record. A run can end badly in two ways: Run_Installer throws an
 * Error, or it returns normally with the outcome in run_end and exit_code. Tests of whole runs
 * build a package and let Make write it, while those of the log and the value names call an
 * Installer's methods directly. Loops that install several packages clear the temporary folder
 * after each pass, so that no unpacked file carries over.
 */
#include <gtest/gtest.h>

#include "Setup/Error.h"
#include "tests/setup_driver/Driver_Fixture.h"

namespace fs = std::filesystem;

namespace {

TEST_F(Driver, CancellingLeavesNothingInstalled) {
  // The script body can be left at two points: its question, where No runs only a Show_Text, and
  // the path panel that Yes leads to.
  for (const char* cancel : {"question", "path"}) {
    Package package = Script_Package(Header() + install_script_body);
    package.Payload("\\a.txt", Text_Bytes("a"));
    if (std::string(cancel) == "question")
      gui.yes_no_answers = {false};
    else
      gui.paths = {"<cancel>"};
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
    // The same gui serves both passes. Requests and progress left from the uncompressed pass would
    // otherwise count towards the compressed one.
    gui.requests.clear();
    gui.advanced = 0;
    gui.cancel_after = 100000;  // well into the second file
    auto driver = Make(package);
    Run_Installer(*driver);
    EXPECT_EQ(driver->run_end, Run_End::Cancelled) << compressed;
    EXPECT_EQ(driver->exit_code, -1) << compressed;
    EXPECT_FALSE(gui.Asked("Show_Message")) << compressed;  // no word of a finished installation
    // Every file under its own name is whole; nothing else is left but the log.
    EXPECT_EQ(Read_File(Install_Folder() / "first.bin"), Random_Bytes(5000, 1)) << compressed;
    // Whether the second file arrives is left open, but if it is there under its own name it must
    // be complete.
    if (fs::exists(Install_Folder() / "second.bin")) {
      EXPECT_EQ(Read_File(Install_Folder() / "second.bin"), Random_Bytes(400000, 2)) << compressed;
    }
    // Walking the folder also catches a partial file left under some other name.
    for (const auto& entry : fs::directory_iterator(Install_Folder())) {
      std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "first.bin" || name == "second.bin" || name == "Installed.hid")
          << name << " " << compressed;
    }
    Platform::Remove_Temporary_Folder();
    // Files left from the first pass would satisfy the checks of the second.
    fs::remove_all(Install_Folder());
  }
}

TEST_F(Driver, UnknownHeaderWordEndsWithoutAMessage) {
  // #SETUP stands where other scripts have #PID or #PATCH. The run counts as finished, yet the
  // Show_Text behind the header is not carried out.
  auto driver = Make(Script_Package("#SETUP 1 Game\nShow_Text { };"));
  Run_Installer(*driver);
  EXPECT_EQ(driver->run_end, Run_End::Finished);
  EXPECT_FALSE(gui.Asked("Show_Message"));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Driver, MissingLanguageFileShowsTheBox) {
  // Each list has a single entry whose file is not in the package. The run shows a box and returns
  // with exit code 1 instead of throwing.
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

// Without Installer.lng there is no list to read at all, and this throws, unlike a list that names
// an absent file.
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

TEST_F(Driver, MissingOrInvalidArchiveRaisesTheArchiveError) {
  // The case without a file has to come first, because the second one leaves its file at the same
  // path.
  struct Case {
    Bytes contents;
    std::string message_start;
  } cases[] = {{{}, "MFS ERROR : MFS Error: cannot open MFS file:  "},
               {Text_Bytes(std::string(100, 'x')), "MFS ERROR : MFS3 error: not a valid MFS3 file:  "}};
  for (const Case& c : cases) {
    // Built by hand because Make would write a valid package to the archive path.
    auto driver = std::make_unique<Installer>(&gui, "setup", Main_Command_Table(), false);
    driver->archive_path = (home.root / "no-archive").string();
    // Empty contents mean that no file is created, which gives the error about opening; 100
    // letters x can be opened but are no MFS3 file.
    if (!c.contents.empty()) Write_File(driver->archive_path, c.contents);
    try {
      Run_Installer(*driver);
      FAIL() << "no error";
    } catch (const Error& error) {
      EXPECT_TRUE(std::string(error.What()).starts_with(c.message_start)) << error.What();
    }
  }
}

TEST_F(Driver, PayloadOutsideTheFolderIsRefusedBeforeAnythingIsWritten) {
  // The names leave the folder in four ways: straight up, down one and up two, by a drive letter
  // and by a server share.
  for (const char* name :
       {"\\..\\escape.txt", "\\a\\..\\..\\escape.txt", "\\C:\\escape.txt", "\\\\server\\x"}) {
    Package package =
        Script_Package(Header() + "Ask_Path { Default_Path = \"~\\\\Games\\\\Quill\"; };\nInstall_Mfs { };");
    package.Payload("\\fine.txt", Text_Bytes("fine")).Payload(name, Text_Bytes("bad"));
    auto driver = Make(package);
    EXPECT_THROW(Run_Installer(*driver), Error) << name;
    // fine.txt stands before the bad name in the package, so its absence shows that the names are
    // checked before the first file is written.
    EXPECT_FALSE(fs::exists(Install_Folder() / "fine.txt")) << name;
    // One step above the installation folder, where both names with two dots would land.
    EXPECT_FALSE(fs::exists(home.root / "home" / "Games" / "escape.txt")) << name;
    EXPECT_EQ(Record()->Read_Dword("GAME_INSTALLED"), std::nullopt);
    Platform::Remove_Temporary_Folder();
  }
}

// A bad name among the setup files costs only that file: the script still runs, whereas a bad
// payload name stops the run with an Error.
TEST_F(Driver, SetupFileOutsideTheTemporaryFolderIsSkipped) {
  Package package = Script_Package(Header() + "Show_Text { Text = \"ran\"; };");
  package.Setup_File("\\..\\outside.txt", "x");
  auto driver = Make(package);
  Run_Installer(*driver);
  EXPECT_TRUE(gui.Asked("Show_Message ran"));
  EXPECT_FALSE(fs::exists(home.root / "tmp" / "outside.txt"));
}

TEST_F(Driver, NothingIsWrittenBeforeAFolderIsChosen) {
  // The process id keeps the name unique, since the check below looks in the real root folder of
  // the machine.
  std::string name = "tw-driver-test-" + std::to_string(getpid()) + ".txt";
  for (const std::string& block :
       std::vector<std::string>{"Install_Mfs { };", "Copy { File = \"" + name + "\"; };",
                                "Execute { Program = \"\\\\" + name + "\"; Archive = 1; };"}) {
    // Lies in the working folder, so that Copy has a source to find and the error can only come
    // from the unchosen folder.
    std::ofstream(home.root / "home" / name) << "x";
    Package package = Script_Package(Header() + block);
    package.Payload("\\" + name, Text_Bytes("x"));
    auto driver = Make(package);
    try {
      Run_Installer(*driver);
      ADD_FAILURE() << "no error for " << block;
    } catch (const Error& error) {
      EXPECT_STREQ(error.What(), "No installation folder has been chosen; nothing was installed.");
    }
    // With an empty installation folder, a backslash and the name would turn into a path directly
    // under the root.
    EXPECT_FALSE(fs::exists("/" + name)) << block;
    Platform::Remove_Temporary_Folder();
  }
}

// A file that cannot be written does not stop the others, but the run ends as failed, naming it.
TEST_F(Driver, TargetThatCannotBeCreatedFailsTheRunAfterTheOtherFiles) {
  fs::create_directories(Install_Folder() / "blocked.txt");  // a folder where the file should go
  Package package =
      Script_Package(Header() + "Ask_Path { Default_Path = \"~\\\\Games\\\\Quill\"; };\nInstall_Mfs { };");
  package.Payload("\\blocked.txt", Text_Bytes("x")).Payload("\\next.txt", Text_Bytes("next"));
  auto driver = Make(package);
  try {
    Run_Installer(*driver);
    ADD_FAILURE() << "the run did not fail";
  } catch (const Error& error) {
    EXPECT_STREQ(error.What(),
                 "1 of 2 files could not be installed: \"\\blocked.txt\" (a folder stands where the file "
                 "must be). The installation was stopped.");
  }
  EXPECT_EQ(driver->exit_code, 1);
  EXPECT_EQ(Read_Text(Install_Folder() / "next.txt"), "next");
  // The log goes to the working folder of the moment: the start folder while Install_Mfs runs.
  std::string log = Read_Text(home.root / "home" / "VCGEHLOG.TXT");
  EXPECT_NE(log.find("blocked.txt"), std::string::npos) << log;
  // The installation log is written in spite of the failure and names the failed file too.
  EXPECT_NE(Log().find("FILE:~\\Games\\Quill\\blocked.txt"), std::string::npos);
}

TEST_F(Driver, WriteLogBatchesNewestFirstWithSlashesAsBackslashes) {
  Installer driver(&gui, "setup", Main_Command_Table(), false);
  driver.program_id = "Game";
  driver.version = 7;
  fs::create_directories(Install_Folder());
  driver.Set_Log_Path((Install_Folder() / "Installed.hid").string());
  // With nothing queued, Write_Log does not even create the file.
  driver.Write_Log();
  EXPECT_FALSE(fs::exists(Install_Folder() / "Installed.hid"));
  driver.Queue_Log_Line("FILE:a/b\n");
  driver.Queue_Log_Line("#TITLE:x/y\n");
  driver.Write_Log();
  driver.Queue_Log_Line("FILE:c\n");
  driver.Write_Log();
  // Each call adds one batch, led by its own #PID line. Within a batch the newest line comes
  // first, so #TITLE precedes the FILE line queued before it, and line feeds become CR LF.
  EXPECT_EQ(Log(), "#PID:Game\r\n#TITLE:x\\y\r\nFILE:a\\b\r\n#PID:Game\r\nFILE:c\r\n");
  EXPECT_EQ(Record()->Read_Dword("GAME_VERSION"), 7u);
}

// A log that cannot be written keeps its lines, fails the run and leaves the record unwritten:
// the record never says installed without a log that Uninstall can use.
TEST_F(Driver, UnwritableLogKeepsTheLinesAndRecordsNothing) {
  Installer driver(&gui, "setup", Main_Command_Table(), false);
  driver.program_id = "Game";
  // A plain file in the place of a folder makes the log impossible to create whatever rights the
  // user has, root included.
  std::ofstream(home.root / "blocked") << "a file where the log's folder must be";
  driver.Set_Log_Path((home.root / "blocked" / "Installed.hid").string());
  driver.Queue_Log_Line("FILE:x\n");
  EXPECT_THROW(driver.Write_Log(), Error);
  // Only one line was queued; the second is the #PID line that belongs to a batch.
  EXPECT_EQ(driver.log_lines.size(), 2u);
  // Tests that the value is absent, not that it is zero.
  EXPECT_FALSE(Record()->Read_Dword("GAME_INSTALLED"));
}

TEST_F(Driver, RecordValueNamesAreUpperCasedAndBounded) {
  Installer driver(&gui, "setup", Main_Command_Table(), false);
  // The %s must come through as plain text, changed only by the upper-casing.
  driver.program_id = "quill%s";
  EXPECT_EQ(driver.Record_Value_Name("_IDIR"), "QUILL%S_IDIR");
  driver.program_id = std::string(600, 'a');
  // 600 letters and the five characters of _IDIR make 605, which are cut to 511.
  EXPECT_EQ(driver.Record_Value_Name("_IDIR").size(), 511u);
}

}  // namespace
