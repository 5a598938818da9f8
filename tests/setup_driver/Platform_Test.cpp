/*
 * Checks the platform layer against the real file system: file calls on backslash paths, starting
 * programs, the typed value store and the writer that stays below a root. Tests that need a disk
 * build a Test_Home first, because its constructor points HOME, the XDG folders and TMPDIR into a
 * fresh folder, and the platform calls must come after that. Results are mostly read back with the
 * standard library or stat, so that a call is not judged by its own answer alone.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/files/File_System.h"
#include "platform/files/Process.h"
#include "platform/files/Tree_Writer.h"
#include "platform/record/Registry.h"
#include "tests/setup_driver/Test_Home.h"

namespace fs = std::filesystem;
using namespace Platform;

namespace {

// A file that cannot be opened gives an empty string, so a match with non-empty text also proves
// that the file exists.
std::string Read_All(const fs::path& path) {
  std::ifstream input(path, std::ios::binary);
  std::ostringstream text;
  text << input.rdbuf();
  return text.str();
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the caller's next step. An existing file is overwritten.
void Write_All(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Masks off the file type and leaves the nine permission bits, to be compared with octal values.
// The path must exist, because a failed stat does not fill info. Links are followed.
mode_t Mode_Of(const fs::path& path) {
  struct stat info;
  stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

}  // namespace

TEST(Files, BackslashPathsReachTheFileSystem) {
  Test_Home home;
  std::string base = home.root.string();
  EXPECT_TRUE(Make_Folder(base + "\\a"));
  // False here means that nothing was created, not that the folder is absent; the next line finds
  // it.
  EXPECT_FALSE(Make_Folder(base + "\\a"));
  EXPECT_TRUE(Folder_Exists(base + "\\a"));
  // Made through the standard library in mixed case, so the lookups below succeed only if they
  // ignore case.
  Write_All(home.root / "a" / "One.TXT", "one");
  EXPECT_TRUE(File_Exists(base + "\\A\\one.txt"));  // case-insensitive lookup of existing names
  // The source is spelled differently from One.TXT on disk, while the target does not exist yet
  // and takes its name as given.
  EXPECT_TRUE(Copy_File(base + "\\a\\one.txt", base + "\\a\\two.txt"));
  EXPECT_EQ(Read_All(home.root / "a" / "two.txt"), "one");
  EXPECT_TRUE(Delete_File(base + "\\a\\two.txt"));
  EXPECT_FALSE(Delete_File(base + "\\a\\two.txt"));
  EXPECT_FALSE(Delete_File(base + "\\a"));  // never a folder
}

TEST(Files, CopyReplacesAReadOnlyTargetOnlyAfterAttributesAreNormal) {
  Test_Home home;
  Write_All(home.root / "source", "new");
  Write_All(home.root / "target", "old");
  // Mode 0444 takes the owner's write bit away. The check below masks with 0200 because that bit
  // alone has to come back.
  chmod((home.root / "target").c_str(), 0444);
  EXPECT_TRUE(Make_Attributes_Normal((home.root / "target").string()));
  EXPECT_EQ(Mode_Of(home.root / "target") & 0200, 0200u);
  EXPECT_TRUE(Copy_File((home.root / "source").string(), (home.root / "target").string()));
  EXPECT_EQ(Read_All(home.root / "target"), "new");
  // A copy whose source is missing must fail before it harms the target, which still holds "new"
  // afterwards.
  EXPECT_FALSE(Copy_File((home.root / "missing").string(), (home.root / "target").string()));
  EXPECT_EQ(Read_All(home.root / "target"), "new");
  for (const auto& entry : fs::directory_iterator(home.root))  // no staging copies left behind
    EXPECT_EQ(entry.path().string().find(".copy-"), std::string::npos) << entry.path();
}

TEST(Files, ProgramsBecomeExecutable) {
  Test_Home home;
  struct Case {
    // In the first case the literal is split after \x7f because a hex escape takes in all hex
    // digits that follow, and E is one. The length 6 counts one byte, the three letters and two
    // more. The "text" case begins with # but not with #!, and "short" ends before a second byte
    // could be compared.
    std::string name, content;
    bool program;
  } cases[] = {{"elf",
                std::string("\x7f"
                            "ELF\x02\x01",
                            6),
                true},
               {"script", "#!/bin/sh\n", true},
               {"text", "#include\n", false},
               {"short", "#", false},
               {"empty", "", false}};
  for (const Case& c : cases) {
    Write_All(home.root / c.name, c.content);
    chmod((home.root / c.name).c_str(), 0640);
    EXPECT_EQ(Make_Program_Executable((home.root / c.name).string()), c.program) << c.name;
    // Execute permission is added just where read permission exists: 0640 becomes 0750, with 6 to
    // 7 for the owner, 4 to 5 for the group, and 0 kept for others.
    EXPECT_EQ(Mode_Of(home.root / c.name), c.program ? 0750u : 0640u) << c.name;
  }
}

TEST(Files, TemporaryFolderIsPrivateAndStable) {
  Test_Home home;
  std::string folder = Temporary_Folder();
  ASSERT_TRUE(folder.ends_with("\\"));
  EXPECT_EQ(folder, Temporary_Folder());
  // The standard library on this platform takes a backslash as part of a name, so the trailing one
  // is cut off before the path is used natively.
  std::string native = folder.substr(0, folder.size() - 1);
  EXPECT_TRUE(native.starts_with((home.root / "tmp").string()));
  EXPECT_EQ(Mode_Of(native), 0700u);
  // With a file inside, the removal has to delete the contents too, since a plain rmdir fails on a
  // folder that is not empty.
  Write_All(fs::path(native) / "x", "x");
  Remove_Temporary_Folder();
  EXPECT_FALSE(fs::exists(native));
}

TEST(Files, SystemFolderIsPerUser) {
  Test_Home home;
  EXPECT_EQ(System_Folder(), (home.root / "data" / "velvetcrane" / "system").string());
  // Nothing in the test makes this folder, so asking for its name must also create it.
  EXPECT_TRUE(fs::is_directory(System_Folder()));
}

TEST(Files, DriveCheck) {
  Test_Home home;
  fs::create_directories(home.root / "home" / "ro");
  // Neither "new" nor "deeper" exists. The check has to answer for a folder that is still to be
  // made, and the listing at the end shows that it does not make it.
  Drive_Check ok = Check_Drive((home.root / "home" / "new" / "deeper").string());
  EXPECT_EQ(ok.status, Drive_Status::Ok);
  EXPECT_GT(ok.bytes_per_cluster, 0);
  EXPECT_EQ(Check_Drive("C:\\Games\\Quillhaven").status, Drive_Status::Ok);  // C: is the home folder
  EXPECT_EQ(Check_Drive("\\\\server\\share\\x").status, Drive_Status::Network);
  EXPECT_EQ(Check_Drive(".").status, Drive_Status::No_Free_Space);
  EXPECT_EQ(Check_Drive("Q:\\x").status, Drive_Status::No_Free_Space);  // unmapped drive
  // Root may write in spite of the permission bits, so the write-protected case can be seen only
  // by another user.
  if (geteuid() != 0) {
    chmod((home.root / "home" / "ro").c_str(), 0555);
    EXPECT_EQ(Check_Drive((home.root / "home" / "ro" / "x").string()).status, Drive_Status::Write_Protected);
    chmod((home.root / "home" / "ro").c_str(), 0755);
  }
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(home.root / "home")) left.push_back(entry.path());
  EXPECT_EQ(left, std::vector<std::string>{(home.root / "home" / "ro").string()});  // no test file left
}

TEST(Process, StartGivesTheRealErrorNumber) {
  Test_Home home;
  // The result is an errno value, with 0 for success, so a failed start can be told apart by its
  // cause.
  EXPECT_EQ(Start_Process((home.root / "missing").string(), {}), ENOENT);
  Write_All(home.root / "not-executable", "x");
  EXPECT_EQ(Start_Process((home.root / "not-executable").string(), {}), EACCES);
  fs::path script = home.root / "record.sh";
  // The script writes each argument in brackets on a line of its own. A split "a b" or an expanded
  // $HOME would show in the output, so this proves that no shell reads the arguments on the way.
  Write_All(script, "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"$(dirname \"$0\")/out\"\n");
  chmod(script.c_str(), 0755);
  ASSERT_EQ(Start_Process(script.string(), {"a b", "$HOME;", "/Q"}), 0);
  // The start does not wait for the program to finish, so the test polls for its output, for at
  // most 200 times 10 ms, or about 2 seconds.
  for (int i = 0; i < 200 && !fs::exists(home.root / "out"); ++i) usleep(10000);
  // The shell creates the file when it opens the redirection, before the loop writes to it; the
  // pause gives the text time to arrive.
  usleep(20000);
  EXPECT_EQ(Read_All(home.root / "out"), "[a b]\n[$HOME;]\n[/Q]\n");
}

// A session bus that is not there stands for a desktop without a session manager; the real one is
// never asked, so the test cannot restart the machine it runs on.
TEST(Process, RestartWithoutASessionManagerFails) {
  Test_Home home;
  const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied because setenv may invalidate the pointer that getenv returned. The null case is kept
  // apart, so that an unset variable is unset again and not left empty.
  std::string saved = previous ? previous : "";
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (home.root / "no-bus").string()).c_str(), 1);
  int result = Restart_System();
  if (previous)
    setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
  else
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  EXPECT_NE(result, 0);
}

// Quotes group words and are dropped, also in the middle of a word: x"y z" gives xy z. An unclosed
// quote runs to the end of the text, and shell characters such as ; and ~ stay plain text.
TEST(Process, SplitParameters) {
  struct Case {
    std::string text;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"-a  -b", {"-a", "-b"}},
      {"\"a b\" c", {"a b", "c"}},
      {"x\"y z\"", {"xy z"}},
      {"\"open", {"open"}},
      {"; rm -rf ~", {";", "rm", "-rf", "~"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split_Parameters(c.text), c.words) << c.text;
}

TEST(Record, TypedValuesPersistInAPrivateFile) {
  Test_Home home;
  {
    // The key lives in a block of its own, so it is released before the values are read through a
    // newly opened one.
    auto key = Registry_Key::Create("Velvetcrane\\Installer", "Velvetcrane");
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->Write_Dword("GAME_INSTALLED", 1));
    // The largest 32-bit value would come back changed if it passed through a narrower or signed
    // type on the way.
    EXPECT_TRUE(key->Write_Dword("GAME_VERSION", 0xFFFFFFFFu));
    // The quote and the semicolons come back unchanged only if the text is stored as data and not
    // made part of a statement.
    EXPECT_TRUE(key->Write_String("GAME_IDIR", "C:\\Games\\'; DROP TABLE registry_values; --"));
  }
  EXPECT_EQ(Mode_Of(Registry_File_Path()), 0600u);
  // Opened in lower case although it was created in mixed case: key names ignore case, and so do
  // value names, as game_installed shows.
  auto key = Registry_Key::Open("velvetcrane\\installer");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->Class_Text(), "Velvetcrane");
  EXPECT_EQ(key->Read_Dword("game_installed"), 1u);
  EXPECT_EQ(key->Read_Dword("GAME_VERSION"), 0xFFFFFFFFu);
  EXPECT_EQ(key->Read_String("GAME_IDIR"), "C:\\Games\\'; DROP TABLE registry_values; --");
  EXPECT_EQ(key->Read_Dword("GAME_IDIR"), std::nullopt);  // wrong type reads as missing
  EXPECT_EQ(key->Value_Type("GAME_IDIR"), Registry_Type::String);
  // Writing under an existing name replaces the type as well as the value, so the number can no
  // longer be read.
  EXPECT_TRUE(key->Write_String("GAME_VERSION", "text now"));
  EXPECT_EQ(key->Read_Dword("GAME_VERSION"), std::nullopt);
  EXPECT_TRUE(key->Delete_Value("GAME_INSTALLED"));
  EXPECT_EQ(key->Read_Dword("GAME_INSTALLED"), std::nullopt);
  // Creating a nested key makes its parent openable too, but not a sibling that was never created.
  EXPECT_TRUE(Registry_Key::Open("Velvetcrane"));
  EXPECT_FALSE(Registry_Key::Open("Velvetcrane\\Other"));
}

TEST(Record, ShellFoldersComeFromTheDesktopFolders) {
  Test_Home home;
  auto key = Registry_Key::Open("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->Read_String("Desktop"), (home.root / "home" / "Desktop").string());
  EXPECT_EQ(key->Read_String("Programs"), (home.root / "data" / "applications").string());
  // The key stays open while the file appears. The second read must see the new folder, so the
  // value is looked up at each read and not kept from the opening.
  Write_All(home.root / "config" / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
  EXPECT_EQ(key->Read_String("Desktop"), (home.root / "home" / "Schreibtisch").string());
}

// Below the root nothing follows a link: a link at a file's name is replaced by the file, a link
// where a folder must be is refused; the root itself may be a link.
TEST(Tree_Writer, WritesBelowTheRootWithoutFollowingALink) {
  Test_Home home;
  // Lies beside the root and can be reached from it only through the two links made below, so a
  // change in here means that a link was followed.
  fs::path outside = home.root / "outside";
  fs::create_directories(outside);
  Write_All(outside / "victim", "mine");
  fs::create_directories(home.root / "real/sub");
  fs::create_directory_symlink(home.root / "real", home.root / "root");
  fs::create_symlink(outside / "victim", home.root / "real/sub/file");
  fs::create_directory_symlink(outside, home.root / "real/linked");
  Tree_Writer writer((home.root / "root").string());

  New_File file = writer.Create("\\sub\\file");
  ASSERT_TRUE(file.Is_Open()) << file.Error();
  File_Handle stream = file.Take_File();
  std::fputs("payload", stream.get());
  // Closing flushes the stream; this has to come before Commit, which puts the finished file in
  // place.
  stream.reset();
  // Until Commit the file is written beside the link (under the new-file name, or under none).
  EXPECT_TRUE(fs::is_symlink(home.root / "real/sub/file"));
  EXPECT_EQ(Read_All(outside / "victim"), "mine");
  ASSERT_TRUE(file.Commit()) << file.Error();
  EXPECT_FALSE(fs::is_symlink(home.root / "real/sub/file"));
  EXPECT_EQ(Read_All(home.root / "real/sub/file"), "payload");
  EXPECT_EQ(Read_All(outside / "victim"), "mine");
  EXPECT_FALSE(fs::exists(home.root / ("real/sub/file" + std::string(new_file_suffix))));

  New_File through = writer.Create("\\linked\\new");
  EXPECT_FALSE(through.Is_Open());
  EXPECT_EQ(through.Error(), "a link stands where the folder \"linked\" must be");
  EXPECT_FALSE(fs::exists(outside / "new"));

  // A folder that differs only in case is used; a file never committed leaves nothing.
  {
    // Goes out of scope without a Commit, which must discard the file.
    New_File abandoned = writer.Create("\\SUB\\other");
    ASSERT_TRUE(abandoned.Is_Open()) << abandoned.Error();
  }
  EXPECT_FALSE(fs::exists(home.root / "real/SUB"));
  // The one entry left is the committed "file": neither "other" nor a temporary name remains.
  EXPECT_EQ(std::distance(fs::directory_iterator(home.root / "real/sub"), fs::directory_iterator()), 1);
}

TEST(Tree_Writer, PathBelowNamesWhatLiesInsideAFolderOnly) {
  EXPECT_EQ(Path_Below("~\\Games\\Quill", "~\\Games\\Quill\\data\\a.txt"), "data\\a.txt");
  EXPECT_EQ(Path_Below("~\\Games\\Quill\\", "~\\Games\\Quill\\\\a.txt"), "a.txt");  // doubled separators
  // Comparing the leading text alone would accept Quillhaven as lying in Quill; the match has to
  // end at a separator.
  EXPECT_FALSE(Path_Below("~\\Games\\Quill", "~\\Games\\Quillhaven\\a.txt"));
  EXPECT_FALSE(Path_Below("~\\Games\\Quill", "~\\Games\\Quill"));
  // Begins with the folder's name but climbs out of it through "..", so it does not count as
  // inside.
  EXPECT_FALSE(Path_Below("~\\Games\\Quill", "~\\Games\\Quill\\..\\..\\victim.txt"));
  EXPECT_TRUE(Same_Path("~\\Games\\Quill\\", "~/Games//Quill"));
}

// setup blocks its stop signals in every thread; a program it starts must not inherit that.
TEST(Process, AStartedProgramHasNoBlockedSignals) {
  Test_Home home;
  fs::path script = home.root / "show_mask";
  fs::path result = home.root / "mask";
  // The result is written under another name and then renamed, so once it exists it is complete
  // and the polling below needs no further pause.
  Write_All(script, "#!/bin/sh\ngrep SigBlk /proc/self/status > \"" + result.string() + ".part\" && mv \"" +
                        result.string() + ".part\" \"" + result.string() + "\"\n");
  chmod(script.c_str(), 0755);
  sigset_t stops, previous;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTERM);
  // A signal mask is inherited through fork and exec. If it were passed on, SIGTERM, number 15,
  // would set bit 14 and the script would report 0000000000004000.
  pthread_sigmask(SIG_BLOCK, &stops, &previous);
  EXPECT_EQ(Start_Process(script.string(), {}), 0);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  for (int i = 0; i < 300 && !fs::exists(result); ++i) usleep(10000);
  EXPECT_EQ(Read_All(result), "SigBlk:\t0000000000000000\n");
}
