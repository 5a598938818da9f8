/*
 * Checks the list of file operations that wait for the next login: scheduling adds lines to the
 * rename section of an INI file, and running carries them out and removes the section. A line
 * reads target=source, and the target NUL means that the source is deleted. The last test covers
 * the autostart entry that starts a program to run the list.
 */
#include "platform/desktop/Pending_Operations.h"

#include <gtest/gtest.h>

#include "tests/uninstall/Throwaway_Home.h"

namespace {

namespace fs = std::filesystem;

// The existing "[Rename]" is found whatever its case, and new lines go after its last entry, in
// front of the blank line that separates the next section. Scheduling the same deletion again
// succeeds without adding a line.
TEST(Pending_Operations, Entries_Go_To_The_End_Of_The_Rename_Section_And_Other_Sections_Stay) {
  Throwaway_Home home;
  fs::path file = Platform::Pending_Operations_File();
  EXPECT_EQ(file, home.root / "data/velvetcrane/WININIT.INI");
  Write_File(file,
             "; kept comment\r\n[other]\r\nkey=value\r\n[Rename]\r\nC:\\a=C:\\b\r\n\r\n[last]\r\nx=y\r\n");
  ASSERT_TRUE(Platform::Schedule_Delete_At_Login("C:\\Games\\Quill\\setup"));
  ASSERT_TRUE(Platform::Schedule_Delete_At_Login("C:\\Games\\Quill\\setup"));  // not twice
  // The arguments are source and then target, but the line is written the other way round.
  ASSERT_TRUE(Platform::Schedule_Move_At_Login("C:\\sys\\_lib.so", "C:\\sys\\lib.so"));
  EXPECT_EQ(
      Read_File(file),
      "; kept comment\r\n[other]\r\nkey=value\r\n[Rename]\r\nC:\\a=C:\\b\r\nNUL=C:\\Games\\Quill\\setup\r\n"
      "C:\\sys\\lib.so=C:\\sys\\_lib.so\r\n\r\n[last]\r\nx=y\r\n");
  std::vector<Platform::Pending_Operation> pending = Platform::Read_Pending_Operations();
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_EQ(pending[1].target, "NUL");
  EXPECT_EQ(pending[1].source, "C:\\Games\\Quill\\setup");
}

TEST(Pending_Operations, A_Missing_File_Gets_The_Section_And_Line_Breaks_Are_Refused) {
  Throwaway_Home home;
  ASSERT_TRUE(Platform::Schedule_Delete_At_Login("~\\old"));
  EXPECT_EQ(Read_File(Platform::Pending_Operations_File()), "[rename]\r\nNUL=~\\old\r\n");
  // With the line break, this one name would be read back as two entries.
  EXPECT_FALSE(Platform::Schedule_Delete_At_Login("~\\a\r\nNUL=~\\b"));
  // The first "=" divides target from source, so a target that contains one could not be read back
  // whole.
  EXPECT_FALSE(Platform::Schedule_Move_At_Login("~\\a", "~\\t=x"));
  EXPECT_EQ(Platform::Read_Pending_Operations().size(), 1u);
}

TEST(Pending_Operations, Running_Them_Deletes_Links_Not_Their_Targets_Moves_And_Clears_The_Section) {
  Throwaway_Home home;
  Write_File(home.Home() / "setup", "s");
  Write_File(home.Home() / "precious", "keep");
  fs::create_symlink(home.Home() / "precious", home.Home() / "link");
  fs::create_directories(home.Home() / "folder");
  Write_File(home.Home() / "_lib.so", "new");
  Write_File(home.Home() / "lib.so", "old");
  Write_File(Platform::Pending_Operations_File(), "[other]\r\nk=v\r\n");
  for (const char* name : {"~\\setup", "~\\link", "~\\folder", "~\\never-there"})
    Platform::Schedule_Delete_At_Login(name);
  Platform::Schedule_Move_At_Login("~\\_lib.so", "~\\lib.so");
  // Counted are the deleted file, the deleted link and the move, which replaces the old lib.so.
  // The folder is left in place and the absent name is passed over, so neither counts.
  EXPECT_EQ(Platform::Run_Pending_Operations(), 3);
  EXPECT_FALSE(fs::exists(home.Home() / "setup"));
  // exists() would follow the link to its target, so the link itself is asked for.
  EXPECT_FALSE(fs::is_symlink(home.Home() / "link"));
  EXPECT_EQ(Read_File(home.Home() / "precious"), "keep");
  EXPECT_TRUE(fs::is_directory(home.Home() / "folder"));
  EXPECT_EQ(Read_File(home.Home() / "lib.so"), "new");
  EXPECT_EQ(Read_File(Platform::Pending_Operations_File()), "[other]\r\nk=v\r\n");
  // With no other section in the file, clearing this one leaves nothing to keep, and the file
  // itself is removed.
  Write_File(Platform::Pending_Operations_File(), "[rename]\r\nNUL=~\\x\r\n");
  Platform::Run_Pending_Operations();
  EXPECT_FALSE(fs::exists(Platform::Pending_Operations_File()));
}

// The "~" is replaced by the home folder in Exec, since a desktop entry is not run through a shell
// that would expand it.
TEST(Pending_Operations, The_Login_Hook_Is_A_Valid_Autostart_Entry_That_Can_Be_Taken_Away) {
  Throwaway_Home home;
  ASSERT_TRUE(Platform::Install_Login_Hook("~\\bin\\setup", {"--run-pending"}));
  fs::path hook = home.root / "config/autostart/velvetcrane-pending.desktop";
  EXPECT_EQ(Platform::Login_Hook_File(), hook.string());
  EXPECT_EQ(Read_File(hook),
            "[Desktop Entry]\nType=Application\nVersion=1.0\nName=Velvetcrane pending file operations\n"
            "Exec=\"" +
                home.Home().string() + "/bin/setup\" \"--run-pending\"\nTerminal=false\n");
  EXPECT_EQ(std::system(("desktop-file-validate '" + hook.string() + "'").c_str()), 0);
  EXPECT_TRUE(Platform::Remove_Login_Hook());
  EXPECT_FALSE(fs::exists(hook));
}

}  // namespace
