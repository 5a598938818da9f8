/*
 * Runs the shortcut and uninstaller commands on script text and follows their three results:
 * desktop entries on disk, lines queued in the installer's log_lines, and the log file with its
 * registry record. Queued lines reach the file when Write_Log runs, which the uninstaller command
 * brings about itself. Everything happens in a throw-away home, so the user's real desktop and
 * menu are not touched.
 */
#include "Setup/commands/Links.h"

#include <gtest/gtest.h>

#include <sstream>

#include "Setup/Unattended_Interface.h"
#include "platform/record/Registry.h"
#include "tests/uninstall/Throwaway_Home.h"

namespace {

namespace fs = std::filesystem;

class Link_Commands : public ::testing::Test {
 protected:
  Link_Commands() {
    fs::create_directories(temp);
    // The uninstaller command copies this file from the working folder to the install folder, so
    // it has to exist before that command runs.
    Write_File(temp / "Uninstall", "the uninstaller");
    fs::current_path(temp);
    driver.program_id = "Quill";
    driver.version = 4;
    driver.install_folder = Backslashed(folder);
    driver.Set_Log_Path(driver.install_folder + "\\Installed.hid");
  }
  // Takes a temporary, so that a test can construct a command and run it once in a single
  // expression. The command is handed just the stream, not the driver.
  void Run(Command_Parser_Base&& command, const std::string& block) {
    std::istringstream stream(block);
    command.Run(stream);
  }
  std::string Log() { return Read_File(folder / "Installed.hid"); }

  // Members are initialised in this order: the paths below are built from home, and driver takes
  // the address of gui, so home must come before the paths and gui before driver.
  Throwaway_Home home;
  fs::path folder = home.Home() / "Games/Quill";
  fs::path temp = home.root / "tmp/setup-run";
  std::ostringstream unattended_output;
  Unattended_Interface gui{Unattended_Answers(), unattended_output};
  Installer driver{&gui, "setup", {}, false};
  // Queued lines keep the folders as the system gives them; Write_Log turns every "/" into "\".
  std::string group = home.Applications().string() + "\\Quill";
  std::string desktop = home.Desktop().string();
};

// The program is written without the execute permission, and the command adds it. The script
// itself contains bin\\quill, where the doubled backslash stands for one. Parameters are split at
// the blank, so "-w 2" becomes two quoted arguments.
TEST_F(Link_Commands, Create_Shortcut_Puts_An_Entry_On_The_Desktop_And_Queues_It) {
  Write_File(folder / "bin/quill", "#!/bin/sh\n");
  Run(Parser_Create_Shortcut(),
      "Progname = \"bin\\\\quill\"; Description = \"Quill\"; Parameters = \"-w 2\";");
  fs::path entry = home.Desktop() / "Quill.desktop";
  EXPECT_EQ(Read_File(entry), "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Quill\nExec=\"" +
                                  (folder / "bin/quill").string() +
                                  "\" \"-w\" \"2\"\nPath=" + folder.string() +
                                  "/\nTerminal=false\n");  // an empty Workfolder: the folder and a separator
  EXPECT_TRUE((fs::status(folder / "bin/quill").permissions() & fs::perms::owner_exec) != fs::perms::none);
  EXPECT_EQ(driver.log_lines, std::deque<std::string>{"#FILE:" + desktop + "\\Quill.desktop\n"});
}

// New lines go to the front of the queue. Each command queues the group folder and then the entry,
// so the entry ends up above its folder. The group is not checked for duplicates, and the programs
// named here need not exist.
TEST_F(Link_Commands, Two_Menu_Items_Queue_The_Group_Twice_Newest_First) {
  Run(Parser_Create_Menu_Shortcut(), "Progname = \"quill\"; Workfolder = \"bin\"; Description = \"Quill\";");
  Run(Parser_Create_Menu_Shortcut(), "Progname = \"readme.txt\"; Description = \"Read me\";");
  EXPECT_EQ(driver.log_lines,
            (std::deque<std::string>{"#FILE:" + group + "\\Read me.desktop\n", "#FILE:" + group + "\n",
                                     "#FILE:" + group + "\\Quill.desktop\n", "#FILE:" + group + "\n"}));
  // A relative Workfolder is taken from the install folder, and no separator is added at its end.
  EXPECT_NE(
      Read_File(home.Applications() / "Quill/Quill.desktop").find("\nPath=" + folder.string() + "/bin\n"),
      std::string::npos);
  EXPECT_TRUE(fs::exists(home.Applications() / "Quill/Read me.desktop"));
}

// The line queued first ends up last, below what the command puts in front of it, and the header
// stands above them all. Slashes are turned in the whole line, not just in paths, which is why the
// title reads "Quill\haven". Texts that the block leaves out, such as those for OK and Cancel, get
// their defaults.
TEST_F(Link_Commands, Create_Uninstaller_Writes_The_Header_In_Its_Order_With_Backslashes_And_CR_LF) {
  driver.Queue_Log_Line("FILE:" + driver.install_folder + "\n");  // an earlier Install_Mfs line
  Run(Parser_Set_Uninstaller(), "Title = \"Remove Quill/haven\"; Text = \"Sure?\";");
  std::string inside = Backslashed(folder);
  EXPECT_EQ(Log(),
            "#PID:Quill\r\n#TITLE:Remove Quill\\haven\r\n#OK:Ok\r\n#CANCEL:Cancel\r\n#ASKTEXT:Sure?\r\n"
            "#DONETEXT:You have succesfully removed the program.\r\n#CANCELEDTEXT:Program was not removed\r\n"
            "#FILE:" +
                Backslashed(group) + "\\Uninstall.desktop\r\n#FILE:" + Backslashed(group) +
                "\r\n#FILE:" + inside + "\\Uninstall\r\nFILE:" + inside + "\r\n");
  EXPECT_TRUE(driver.log_lines.empty());
  EXPECT_EQ(Read_File(folder / "Uninstall"), "the uninstaller");
  EXPECT_TRUE((fs::status(folder / "Uninstall").permissions() & fs::perms::owner_exec) != fs::perms::none);
  EXPECT_EQ(Read_File(home.Applications() / "Quill/Uninstall.desktop"),
            "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Uninstall\nExec=\"" +
                (folder / "Uninstall").string() + "\" \"-uninstall\"\nPath=" + folder.string() +
                "/\nTerminal=false\n");
  auto record = Platform::Registry_Key::Open("Velvetcrane\\Installer");
  ASSERT_TRUE(record);
  // The value names begin with the program id in capitals, and the version is the 4 set by the
  // fixture.
  EXPECT_EQ(record->Read_Dword("QUILL_INSTALLED"), 1u);
  EXPECT_EQ(record->Read_Dword("QUILL_VERSION"), 4u);
}

// An empty block is enough to write a header from defaults. Lines queued later are appended under
// a new "#PID:" line, without the titles and texts of the first block.
TEST_F(Link_Commands, Lines_Queued_After_The_Uninstaller_Form_A_Second_Block) {
  Run(Parser_Set_Uninstaller(), "");
  size_t header_size = Log().size();
  driver.Write_Log();  // nothing queued: nothing written, not even "#PID:"
  EXPECT_EQ(Log().size(), header_size);
  driver.Queue_Log_Line("FILE:" + driver.install_folder + "\\a.txt\n");
  driver.Write_Log();
  EXPECT_EQ(Log().substr(header_size), "#PID:Quill\r\nFILE:" + Backslashed(folder) + "\\a.txt\r\n");
}

TEST(Link_Services, Write_Log_With_Nothing_Queued_Makes_No_File) {
  Throwaway_Home home;
  std::ostringstream output;
  Unattended_Interface gui{Unattended_Answers(), output};
  Installer driver{&gui, "setup", {}, false};
  driver.program_id = "Quill";
  // A path is set, so the missing file below comes from the empty queue and not from a log without
  // a place.
  driver.Set_Log_Path(Backslashed(home.Home() / "Installed.hid"));
  driver.Write_Log();
  EXPECT_FALSE(fs::exists(home.Home() / "Installed.hid"));
  EXPECT_FALSE(Platform::Registry_Key::Open("Velvetcrane\\Installer")->Read_Dword("QUILL_INSTALLED"));
}

TEST(Link_Services, The_Shell_Folders_Come_From_The_Desktop_Folders_Of_The_User) {
  Throwaway_Home home;
  std::ostringstream output;
  Unattended_Interface gui{Unattended_Answers(), output};
  Installer driver{&gui, "setup", {}, false};
  driver.program_id = "Quill";
  // The desktop folder keeps the system's slashes, while the group is joined to the programs
  // folder with a backslash and the program id.
  EXPECT_EQ(driver.Desktop_Folder(), home.Desktop().string());
  EXPECT_EQ(driver.Programs_Group_Folder(), home.Applications().string() + "\\Quill");
  EXPECT_EQ(Link_Path("C:\\x", "Play"), "C:\\x\\Play.desktop");
}

}  // namespace
