#include "uninstall/Removal.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/Install_Contract.h"
#include "tests/uninstall/Throwaway_Home.h"

namespace {

namespace fs = std::filesystem;

class Uninstall_Removal : public ::testing::Test {
 protected:
  // Removes what `log` lists with the folders of this user kept.
  int Remove(const std::string& log) {
    std::istringstream stream(log);
    return Remove_Listed(stream, Kept_Paths::Of_This_Run({folder.string()})).removed;
  }
  std::string Line(const char* key, const fs::path& path) {
    return std::string(key) + ":" + Backslashed(path) + "\r\n";
  }

  Throwaway_Home home;
  fs::path folder = home.Home() / "Games/Quill";
};

TEST(Uninstall_Cut_Back, Drops_The_Last_Name_And_Its_Backslash) {
  EXPECT_EQ(Cut_Back_To_Folder("C:\\Games\\Quill\\a.txt"), "C:\\Games\\Quill");
  EXPECT_EQ(Cut_Back_To_Folder("C:\\Games\\Quill\\"),
            "C:\\Games\\Quill");  // only the trailing backslash goes
  EXPECT_EQ(Cut_Back_To_Folder("a.txt"), "");
  EXPECT_EQ(Cut_Back_To_Folder("/unix/style/path"), "");
}

TEST_F(Uninstall_Removal, Removes_Listed_Files_And_Emptied_Folders_Bottom_Up_And_Nothing_Else) {
  Write_File(folder / "data/deep/a.txt", "a");
  Write_File(folder / "bin/game", "g");
  Write_File(folder / "bin/mine.cfg", "the user's own file");
  Write_File(home.Home() / "Games/notes.txt", "beside the installation");
  // As Install_Mfs queues them, newest first: file, its folder, the installation folder.
  std::string log = "#PID:Quill\r\n" + Line("FILE", folder / "bin/game") + Line("FILE", folder / "bin") +
                    Line("FILE", folder) + Line("FILE", folder / "data/deep/a.txt") +
                    Line("FILE", folder / "data/deep") + Line("FILE", folder);
  Remove(log);
  EXPECT_EQ(Tree(home.Home()), (std::set<std::string>{"Desktop", "Games", "Games/notes.txt", "Games/Quill",
                                                      "Games/Quill/bin", "Games/Quill/bin/mine.cfg"}));
}

TEST_F(Uninstall_Removal, An_Emptied_Installation_Folder_Goes_With_Its_Emptied_Parent) {
  Write_File(folder / "a.txt", "a");
  Remove(Line("FILE", folder / "a.txt") + Line("FILE", folder) + Line("FILE", folder));
  EXPECT_EQ(Tree(home.Home()), (std::set<std::string>{"Desktop"}));  // the home folder itself stays
}

TEST_F(Uninstall_Removal, A_Value_Ending_In_A_Backslash_Removes_The_Named_Folder_When_Empty) {
  fs::create_directories(folder / "empty");
  Remove("FILE:" + Backslashed(folder / "empty") + "\\\r\n");
  EXPECT_FALSE(fs::exists(folder / "empty"));
  EXPECT_TRUE(fs::exists(folder));
}

TEST_F(Uninstall_Removal, A_Listed_Symbolic_Link_Goes_As_A_Link_And_What_It_Points_To_Stays) {
  Write_File(home.root / "outside/precious.txt", "keep");
  fs::create_directories(folder / "sub");
  fs::create_symlink(home.root / "outside/precious.txt", folder / "file_link");
  fs::create_symlink(home.root / "outside", folder / "folder_link");
  fs::create_symlink(home.root / "outside", folder / "sub/link_as_parent");
  Remove(Line("FILE", folder / "file_link") + Line("FILE", folder / "folder_link") +
         // The cut-back of this value names a link to a folder: it is no folder to remove.
         Line("FILE", folder / "sub/link_as_parent/missing"));
  EXPECT_FALSE(fs::is_symlink(folder / "file_link"));
  // A link to a folder is never taken for a file (an installation folder may be one).
  EXPECT_TRUE(fs::is_symlink(folder / "folder_link"));
  EXPECT_TRUE(fs::is_symlink(folder / "sub/link_as_parent"));
  EXPECT_EQ(Read_File(home.root / "outside/precious.txt"), "keep");
}

TEST_F(Uninstall_Removal, Damaged_Logs_Remove_Only_Named_Files_And_Emptied_Folders) {
  Write_File(folder / "named.txt", "n");
  Write_File(folder / "full/kept.txt", "k");
  fs::create_directories(folder / "empty_named");
  // A value longer than 511 characters whose first 511 name an existing file: cutting it down
  // would remove that file.
  std::string a(200, 'a'), b(200, 'b');
  size_t rest = 511 - (Backslashed(folder).size() + 1 + a.size() + 1 + b.size() + 1);
  Write_File(folder / a / b / std::string(rest, 'c'), "a prefix");
  std::string long_name = Backslashed(folder / a / b) + "\\" + std::string(rest + 100, 'c');
  std::string log = std::string("\x7f\x00\x01garbage without line end \xff\xfe", 30) + "\n" +
                    "#TITLE\r\nthe word's line end is consumed, so this line is its value\r\n" +
                    Line("FILE", folder / "full") +         // names a folder that holds a file
                    Line("FILE", folder / "empty_named") +  // names an empty folder: only its parent is tried
                    "FILE:" + long_name + "\r\n" +          // longer than a listed path may be
                    std::string("FILE:") + Backslashed(folder / "named.txt") + std::string("\0tail", 5) +
                    "\r\n" + "KEY:" + Backslashed(folder / "named.txt") + "\r\n" +  // not a FILE key
                    "file:" + Backslashed(folder / "named.txt") + "\r\n";           // keys compare with case
  Remove(log);
  EXPECT_TRUE(fs::exists(folder / "named.txt"));
  EXPECT_TRUE(fs::exists(folder / "full/kept.txt"));
  EXPECT_TRUE(fs::exists(folder / "empty_named"));
  EXPECT_TRUE(fs::exists(folder / a / b / std::string(rest, 'c')));
  EXPECT_EQ(Tree(folder).size(), 7u);
  Remove(log + Line("FILE", folder / "named.txt"));
  EXPECT_FALSE(fs::exists(folder / "named.txt"));
}

TEST_F(Uninstall_Removal, Stops_At_A_Line_Longer_Than_The_Reader_Takes) {
  Write_File(folder / "before.txt", "b");
  Write_File(folder / "after.txt", "a");
  Remove(Line("FILE", folder / "before.txt") + "FILE:" + std::string(20000, 'z') + "\r\n" +
         Line("FILE", folder / "after.txt"));
  EXPECT_FALSE(fs::exists(folder / "before.txt"));
  EXPECT_TRUE(fs::exists(folder / "after.txt"));
}

TEST_F(Uninstall_Removal, Never_Removes_The_Home_Or_The_Desktop_Folders_But_Its_Own_File) {
  Write_File(home.Desktop() / "Quill.desktop", "[Desktop Entry]\n");
  Write_File(home.Applications() / "Quill/Quill.desktop", "[Desktop Entry]\n");
  Remove(Line("#FILE", home.Desktop() / "Quill.desktop") +
         Line("#FILE", home.Applications() / "Quill/Quill.desktop") +
         Line("#FILE", home.Applications() / "Quill") + Line("FILE", home.Home() / "x"));
  EXPECT_TRUE(fs::is_directory(home.Desktop()));
  EXPECT_TRUE(fs::is_directory(home.Applications()));
  EXPECT_FALSE(fs::exists(home.Applications() / "Quill"));

  // The running program's own file can go here; it is listed, so it goes.
  Write_File(folder / "Uninstall", "running");
  EXPECT_EQ(Remove(Line("#FILE", folder / "Uninstall")), 2);  // the file and its emptied folder
  EXPECT_FALSE(fs::exists(folder / "Uninstall"));
}

// A log can plant lines (a package whose names held line feeds, or a log edited by hand): only
// what setup can have made is removed, the rest is skipped and counted.
TEST_F(Uninstall_Removal, Removes_Only_What_A_Log_Of_Setup_Can_Name) {
  Write_File(home.Home() / "victim.txt", "the user's file");
  Write_File(home.Home() / "Games/victim.txt", "beside the installation");
  Write_File(home.Desktop() / "notes.txt", "on the desktop");
  Write_File(home.Desktop() / "Other/Quill.desktop", "[Desktop Entry]\n");
  Write_File(home.Applications() / "Quill/sub/x.desktop", "[Desktop Entry]\n");
  Write_File(folder / "inside.txt", "installed");
  std::string log = Line("FILE", home.Home() / "victim.txt") +
                    Line("FILE", home.Home() / "Games/victim.txt") + Line("FILE", folder / "../victim.txt") +
                    Line("#FILE", home.Desktop() / "notes.txt") +
                    Line("#FILE", home.Desktop() / "Other/Quill.desktop") +
                    Line("#FILE", home.Applications() / "Quill/sub/x.desktop") +
                    Line("FILE", folder / "inside.txt") + "FILE:" + Backslashed(folder) + "\\a\x01b\r\n";
  std::istringstream stream(log);
  Removal_Result result = Remove_Listed(stream, Kept_Paths::Of_This_Run({folder.string()}));
  EXPECT_EQ(result.skipped, 7);
  EXPECT_EQ(result.first_skipped, Backslashed(home.Home() / "victim.txt"));
  for (const fs::path& kept :
       {home.Home() / "victim.txt", home.Home() / "Games/victim.txt", home.Desktop() / "notes.txt",
        home.Desktop() / "Other/Quill.desktop", home.Applications() / "Quill/sub/x.desktop"})
    EXPECT_TRUE(fs::exists(kept)) << kept;
  EXPECT_FALSE(fs::exists(folder / "inside.txt"));
}

// The log's order need not empty the folders bottom-up; the last sweep takes every emptied one.
TEST_F(Uninstall_Removal, The_Last_Sweep_Removes_Every_Emptied_Folder_Deepest_First) {
  Write_File(folder / "a/b/c.txt", "c");
  Write_File(folder / "a/d.txt", "d");
  std::istringstream stream(Line("FILE", folder / "a/d.txt") + Line("FILE", folder / "a") +
                            Line("FILE", folder / "a/b/c.txt") + Line("FILE", folder));
  Kept_Paths keep = Kept_Paths::Of_This_Run({folder.string()});
  Removal_Result result = Remove_Listed(stream, keep);
  EXPECT_TRUE(fs::exists(folder / "a"));
  Remove_Emptied_Folders(result.folders, keep);
  EXPECT_EQ(Tree(home.Home()), (std::set<std::string>{"Desktop"}));
}

// An installation folder that is a link to a folder elsewhere: its files go through it, the link
// is never taken for a file.
TEST_F(Uninstall_Removal, A_Linked_Installation_Folder_Is_Emptied_Through_The_Link) {
  fs::path real = home.root / "disk/Quill";
  Write_File(real / "a.txt", "a");
  fs::create_directories(folder.parent_path());
  fs::create_directory_symlink(real, folder);
  Remove(Line("FILE", folder / "a.txt") + Line("FILE", folder) + Line("FILE", folder));
  EXPECT_FALSE(fs::exists(real / "a.txt"));
  EXPECT_TRUE(fs::is_symlink(folder));
}

}  // namespace
