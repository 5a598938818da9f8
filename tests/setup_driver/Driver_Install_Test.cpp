/*
 * Runs whole installations and judges them by the files on disk, the log, the record and the
 * requests that reached the recording gui. A #PID header describes a full installation and a
 * #PATCH header a change to a recorded one. Tests of a second installation write the record first,
 * because the run compares its own version with the recorded one before it carries out the
 * script's commands. Several tests reuse one gui for many runs and clear its requests in between.
 */
#include <gtest/gtest.h>

#include "Setup/commands/Files.h"
#include "tests/setup_driver/Driver_Fixture.h"

namespace fs = std::filesystem;

namespace {

struct Payload_File {
  std::string name;
  Bytes data;
  bool compressed;
};

// The payload mixes plain and compressed files, nested folders and an empty file, since each could
// go wrong on its own.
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
    std::replace(native.begin(), native.end(), '\\', '/');
    // Joined as text on purpose: the name starts with a slash, and the path operator / would drop
    // the folder in front of an absolute path.
    EXPECT_EQ(Read_File((Install_Folder().string() + native)), file.data) << file.name;
  }
  // Setup-time files stay in the temporary folder.
  EXPECT_FALSE(fs::exists(Install_Folder() / "default.lng"));

  std::string expected = "#PID:Quill_Game\r\n";
  // The log is newest first, so the files appear in reverse. Each brings three lines: itself, its
  // folder and the installation folder. For one.bin these end in \data\levels\one.bin,
  // \data\levels and \Quill; for readme.txt the last two are equal.
  for (auto file = files.rbegin(); file != files.rend(); ++file) {
    std::string line = "FILE:~\\Games\\Quill" + file->name;
    expected += line + "\r\n" + Cut_Back_To_Folder(line) + "\r\n" + "FILE:~\\Games\\Quill\r\n";
  }
  EXPECT_EQ(Log(), expected);
  auto record = Record();
  EXPECT_EQ(record->Read_Dword("QUILL_GAME_INSTALLED"), 1u);
  EXPECT_EQ(record->Read_Dword("QUILL_GAME_VERSION"), 3u);
  EXPECT_EQ(record->Read_String("QUILL_GAME_IDIR"), "~\\Games\\Quill");
  // Lines that have reached the log leave the queue.
  EXPECT_TRUE(driver->log_lines.empty());
}

TEST_F(Driver, InitialisationProgressStepsOncePer1025BytesFed) {
  Bytes script = Text_Bytes(Header() + std::string(5000, ' '));
  Package package;
  package.Setup_File("\\Installer.lng", "Default default.lng");
  package.entries.push_back({"\\default.lng", Compress(script), mfs_compressed_flag});
  size_t fed = package.entries.back().data.size() + 1;  // the decoder's last look-ahead asks once more
  auto driver = Make(package);
  Run_Installer(*driver);
  // Compressed bytes count, not the 5000 spaces they expand to, and a remainder below 1025 gives
  // no step. The uncompressed Installer.lng adds nothing.
  EXPECT_EQ(gui.init_steps, static_cast<int>(fed / 1025));
  EXPECT_TRUE(gui.Asked("Open_Init_Status"));
  EXPECT_TRUE(gui.Asked("Close_Init_Status"));
}

TEST_F(Driver, SecondLanguageIsOffered) {
  Package package;
  package.Setup_File("\\Installer.lng", "English en.lng\nDeutsch de.lng")
      .Setup_File("\\en.lng", Header() + "Show_Text { Text = \"english\"; };")
      .Setup_File("\\de.lng", Header() + "Show_Text { Text = \"deutsch\"; };");
  // Counts from zero, so this picks Deutsch.
  gui.language_answer = 1;
  auto driver = Make(package);
  Run_Installer(*driver);
  // A comma follows each entry, the last one included.
  EXPECT_TRUE(gui.Asked("Select_Language English,Deutsch,"));
  EXPECT_TRUE(gui.Asked("Show_Message deutsch|"));
  EXPECT_FALSE(gui.Asked("Show_Message english|"));
}

TEST_F(Driver, FilesWithCarriageReturnsReadAsText) {
  Package package;
  package.Setup_File("\\Installer.lng", "English en.lng\r\nDeutsch de.lng\r\n")
      .Setup_File("\\de.lng",
                  "#PID 1 Game\r\nYes No Title Installed?\r\nShow_Text { Text = \"deutsch\"; };\r\n");
  gui.language_answer = 1;
  auto driver = Make(package);
  Run_Installer(*driver);
  EXPECT_TRUE(gui.Asked("Select_Language English,Deutsch,,"));  // the final line break gives an empty entry
  // A carriage return left at the end of the header line would become part of the id.
  EXPECT_EQ(driver->program_id, "Game");
  EXPECT_TRUE(gui.Asked("Show_Message deutsch|"));
}

TEST_F(Driver, CancelledLanguageChoiceEndsWithMinusOne) {
  Package package;
  package.Setup_File("\\Installer.lng", "English en.lng\nDeutsch de.lng").Setup_File("\\en.lng", Header());
  // The run takes this answer as a cancelled choice and reports its own exit code, -1, instead of
  // passing the number on.
  gui.language_answer = -12;
  auto driver = Make(package);
  Run_Installer(*driver);
  EXPECT_EQ(driver->run_end, Run_End::Cancelled);
  EXPECT_EQ(driver->exit_code, -1);
}

struct Reinstall_Case {
  // The record as it stands before the run.
  std::uint32_t installed, version;
  std::string options;
  bool asks;
  bool runs_commands;
};

// The script is version 1, so a recorded 2 counts as newer and 0 as older. -NoReinstall matters
// only where the question would be asked: it replaces the question by an immediate end.
TEST_F(Driver, ReinstallQuestionByRecordedVersion) {
  const Reinstall_Case cases[] = {
      {1, 2, "", true, true},                 // same or newer installed: ask
      {1, 0, "", false, true},                // older installed: no question
      {0, 5, "", false, true},                // not installed
      {1, 2, " -NoReinstall", false, false},  // ends at once
      {1, 0, " -noreinstall", false, true},
  };
  for (const Reinstall_Case& c : cases) {
    gui.requests.clear();
    auto record = Record();
    record->Write_Dword("GAME_INSTALLED", c.installed);
    record->Write_Dword("GAME_VERSION", c.version);
    // The second line holds the two button words, the title and, as the rest of the line, the
    // question.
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

TEST_F(Driver, ReinstallReplacesTheOldLogAndTakesTheRecordedFolder) {
  fs::create_directories(Install_Folder());
  std::ofstream(Install_Folder() / "Installed.hid") << "#PID:Game\r\nFILE:old\r\n";
  auto record = Record();
  record->Write_Dword("GAME_INSTALLED", 1);
  record->Write_Dword("GAME_VERSION", 1);
  record->Write_String("GAME_IDIR", Install_Folder().string());
  // Neither answer queues a log line: there is no Yes block, and No only shows a text.
  auto driver = Make(Script_Package(Header() + "Ask_Yes_No { Values { }; No { Show_Text { }; }; };"));
  Run_Installer(*driver);
  EXPECT_EQ(driver->install_folder, Install_Folder().string());
  EXPECT_EQ(driver->log_path, Install_Folder().string() + "\\Installed.hid");
  // Nothing was written in this run: the old installation keeps its log and can still be removed.
  EXPECT_EQ(Log(), "#PID:Game\r\nFILE:old\r\n");
  // The first write of this driver replaces the old file and the second adds to it, so FILE:old
  // disappears while FILE:new stays.
  driver->Queue_Log_Line("FILE:new\n");
  driver->Write_Log();
  driver->Queue_Log_Line("FILE:newer\n");
  driver->Write_Log();
  EXPECT_EQ(Log(), "#PID:Game\r\nFILE:new\r\n#PID:Game\r\nFILE:newer\r\n");
}

struct Patch_Case {
  std::uint32_t installed, version;  // the record before the run
  std::string third_word;
  bool answer;
  // Empty where the first request is not checked.
  std::string expected_request;  // the first request after unpacking
  bool runs_commands;
};

// The header asks for version 2 and brings version 3. A recorded 1 is too old, 2 is patched
// without a question, and 3 or 4 count as already patched, where the third word decides: PREVENT
// refuses, while another word becomes the yes button of a question.
TEST_F(Driver, PatchHeader) {
  const Patch_Case cases[] = {
      {0, 0, "Yes", true, "Show_Message Needs version 2.|Patch|OK", false},  // required version missing
      {1, 1, "Yes", true, "Show_Message Needs version 2.|Patch|OK", false},
      {1, 2, "Yes", true, "", true},  // required there, new one not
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
    // Behind the header come the OK button, the title, the third word and the no button, then one
    // line for each of the two messages.
    auto driver =
        Make(Script_Package("#PATCH 3 2 Game\nOK Patch " + c.third_word +
                            " No\nNeeds version 2.\n"
                            "Already patched.\nGet_Path_For_Patch { };\nShow_Text { Text = \"ran\"; };"));
    Run_Installer(*driver);
    std::string label = std::to_string(c.installed) + "/" + std::to_string(c.version) + " " + c.third_word;
    std::vector<std::string> asked;
    // Leaves out progress and status requests, so that the first entry is the first thing the user
    // was told or asked.
    for (const std::string& request : gui.requests)
      if (request.starts_with("Show_Message") || request.starts_with("Ask_Question"))
        asked.push_back(request);
    // Has to stop the test here, because front() of an empty vector is undefined.
    ASSERT_FALSE(asked.empty()) << label;
    if (!c.expected_request.empty()) {
      EXPECT_EQ(asked.front(), c.expected_request) << label;
    }
    EXPECT_EQ(gui.Asked("Show_Message ran"), c.runs_commands) << label;
    // The patch's own version is set even when the run is refused.
    EXPECT_EQ(driver->version, 3) << label;
    if (c.runs_commands) {
      // The script names no folder; it comes from GAME_IDIR in the record.
      EXPECT_EQ(driver->install_folder, "~\\Games\\Quill") << label;
      EXPECT_EQ(driver->log_path, "~\\Games\\Quill\\Installed.hid") << label;
    }
    Platform::Remove_Temporary_Folder();
  }
}

}  // namespace
