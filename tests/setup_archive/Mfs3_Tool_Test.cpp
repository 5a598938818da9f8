/*
 * Drives the mfs3 tool through Mfs3_Main inside the test process and checks its exit status, its
 * messages and the files it leaves. The fixture lays out a small game and setup folder; the tests
 * then create archives from them, or build archives by hand, and read them back with the tool or
 * directly with Mfs_File. Statuses follow one pattern throughout: 0 for success, 1 when the work
 * itself fails, 2 for a command line that cannot be used. Paths are relative, so every test
 * depends on the current directory the fixture prepares.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "Setup/mfs3.h"
#include "tests/setup_archive/Archive_Test_Support.h"
#include "tools/mfs3/Commands.h"
#include "tools/mfs3/Crc32.h"
#include "tools/mfs3/Lzw_Encoder.h"

namespace fs = std::filesystem;

namespace {

struct Run_Result {
  int status;
  std::string out;
  std::string err;
};

// The arguments begin with the command, without a program name. Both streams are captured per
// call, so messages of an earlier run never show up in a later result.
Run_Result Run_Mfs3(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  int status = Mfs3_Main(arguments, out, err);
  return {status, out.str(), err.str()};
}

Bytes Noise(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
  return bytes;
}

class Mfs3_Tool_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories("game/GameGfx/Blocks");
    fs::create_directories("game/GameSfx");
    fs::create_directories("setup");
    Write_File("setup/Installer.lng", Text_Bytes("#LANG English default.lng\n"));
    Write_File("setup/default.lng", Text_Bytes("Default default.lng"));
    Bytes sprite;
    // 12800 bytes in rows of 20 zeros and slowly rising values, from 16 + 20 / 8 = 18 up to 16 +
    // 262 / 8 = 48. The long repeats make this the payload file that compression shrinks, against
    // the noise of Blast.wav and the empty file.
    for (int row = 0; row < 200; ++row)
      for (int x = 0; x < 64; ++x)
        sprite.push_back(x < 20 ? 0 : static_cast<std::uint8_t>(16 + (x + row) / 8));
    Write_File("game/GameGfx/Blocks/Red.s8", sprite);
    Write_File("game/GameSfx/Blast.wav", Noise(30000, 1));
    Write_File("game/Empty.dat", {});
  }
  // The two files after --setup become sub-files 0 and 1, without the payload flag; the game
  // folder supplies 2 to 4. Other tests rely on these indexes.
  std::vector<std::string> Standard_Create(const std::string& archive) {
    return {"create",    archive, "--setup", "setup/Installer.lng", "setup/default.lng",
            "--payload", "game",  "--quiet"};
  }
  // As a member it is constructed before SetUp writes its files and destroyed after the test has
  // finished.
  Scratch_Folder scratch;
};

TEST_F(Mfs3_Tool_Test, Create_Stores_Names_Flags_Times_And_Check_Values) {
  ASSERT_EQ(Run_Mfs3(Standard_Create("a.mfs")).status, 0);
  Mfs_File archive("a.mfs");
  // An assertion that stops the test, since the loop below indexes five headers.
  ASSERT_EQ(archive.Count(), 5);
  // GameSfx, with a file of its own, before GameGfx, which has only a sub-folder; the file for
  // the installation folder itself last.
  const char* names[] = {"\\Installer.lng", "\\default.lng", "\\GameSfx\\Blast.wav",
                         "\\GameGfx\\Blocks\\Red.s8", "\\Empty.dat"};
  // Installer.lng is 26 bytes and would need 25 nine-bit codes, 29 bytes, so it stays stored;
  // default.lng shrinks from 19 bytes to 18 and is compressed.
  const std::uint32_t flags[] = {0, mfs_compressed_flag, mfs_payload_flag,
                                 mfs_payload_flag | mfs_compressed_flag, mfs_payload_flag};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(archive.Name(i), names[i]);
    EXPECT_EQ(archive.Header(i).Flags(), flags[i]) << names[i];
    EXPECT_GT(archive.Header(i).Modification_Time(), 1600000000u);
    archive.Select(names[i]);
    Bytes stored(archive.Header(i).Stored_Size());
    if (!stored.empty()) archive.Read(stored.data(), static_cast<int>(stored.size()));
    // The check value covers the bytes as stored, after compression, and only for payload. Setup
    // files carry 0.
    std::uint32_t expected_check = (flags[i] & mfs_payload_flag) ? Crc32(stored.data(), stored.size()) : 0;
    EXPECT_EQ(archive.Header(i).Check_Value(), expected_check) << names[i];
    if (i == 1) {
      EXPECT_EQ(stored, (Bytes{0x22, 0x19, 0x4C, 0xC6, 0x13, 0xA9, 0xB0, 0xE8, 0x20, 0x32, 0x40, 0x60, 0x70,
                               0x51, 0x71, 0xB0, 0xDC, 0x67}));
    }
  }
  EXPECT_EQ(archive.Header(2).Stored_Size(), 30000u);  // noise is stored: compressing it does not pay
  Bytes whole = Read_File("a.mfs");
  EXPECT_EQ(std::string(whole.end() - 4, whole.end()), "MFS3");
  EXPECT_FALSE(fs::exists("a.mfs.partial"));
}

TEST_F(Mfs3_Tool_Test, Extract_Gives_Back_Every_File_Byte_For_Byte) {
  ASSERT_EQ(Run_Mfs3(Standard_Create("a.mfs")).status, 0);
  Run_Result listed = Run_Mfs3({"list", "a.mfs"});
  EXPECT_EQ(listed.status, 0);
  EXPECT_NE(listed.out.find("CP "), std::string::npos);
  EXPECT_NE(listed.out.find("\\GameGfx\\Blocks\\Red.s8"), std::string::npos);
  Run_Result checked = Run_Mfs3({"check", "a.mfs"});
  EXPECT_EQ(checked.status, 0) << checked.out;
  EXPECT_NE(checked.out.find(": ok"), std::string::npos);

  ASSERT_EQ(Run_Mfs3({"extract", "a.mfs", "out", "--quiet"}).status, 0);
  // The leading backslash of a stored name is dropped and the others become folders below the
  // target.
  for (const char* file : {"GameGfx/Blocks/Red.s8", "GameSfx/Blast.wav", "Empty.dat"})
    EXPECT_EQ(Read_File("out/" + std::string(file)), Read_File("game/" + std::string(file))) << file;
  EXPECT_EQ(Read_File("out/default.lng"), Read_File("setup/default.lng"));
  EXPECT_EQ(
      fs::last_write_time("out/Empty.dat") - fs::last_write_time("game/Empty.dat") < std::chrono::seconds(1),
      true);
}

// Output is not drained before Finish, so it holds the whole stream at the end. Empty data gives
// an empty stream.
Bytes Compress_Bytes(const Bytes& data) {
  Lzw_Encoder encoder;
  encoder.Add(data.data(), data.size());
  encoder.Finish();
  return encoder.Output();
}

// Every file of a folder with its bytes and its modification time.
std::map<std::string, std::pair<Bytes, fs::file_time_type>> Tree_Of(const fs::path& folder) {
  // Keys are paths relative to the folder, so trees extracted to different places are equal when
  // names, bytes and times agree.
  std::map<std::string, std::pair<Bytes, fs::file_time_type>> tree;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      tree[fs::relative(entry.path(), folder).string()] = {Read_File(entry.path().string()),
                                                           entry.last_write_time()};
  return tree;
}

// Thirty files, one name twice (the later one is skipped) and one file that fails its CRC-32
// (reported, not left behind): the same files and the same messages in the same order on one
// thread and on several.
TEST_F(Mfs3_Tool_Test, Extract_On_Several_Threads_Gives_What_One_Thread_Gives) {
  std::vector<Test_Entry> entries;
  for (int i = 0; i < 30; ++i) {
    // Sizes run from 0 to 87000 bytes, so files on different threads can finish in another order
    // than the archive lists them.
    Bytes data = Noise(static_cast<std::size_t>(i) * 3000, static_cast<unsigned>(i));
    bool compressed = i % 2 == 0;
    entries.push_back({"\\d" + std::to_string(i % 4) + "\\f" + std::to_string(i),
                       compressed ? Compress_Bytes(data) : data,
                       mfs_payload_flag | (compressed ? mfs_compressed_flag : 0u)});
  }
  // Equals entry 5, \d1\f5, when case is ignored. It is sub-file 30, the number the message names.
  entries.push_back({"\\D1\\F5", Text_Bytes("a later one of the same name"), mfs_payload_flag});
  // Replaces the check value of \d0\f12 (12 % 4 is 0), a compressed entry, so its stored bytes no
  // longer match.
  entries[12].check_value = 1;
  Write_File("many.mfs", Build_Archive(entries).bytes);
  Run_Result one = Run_Mfs3({"extract", "--threads", "1", "many.mfs", "one", "-q"});
  EXPECT_EQ(one.status, 1);
  EXPECT_NE(one.err.find("'\\d0\\f12' does not match its CRC-32"), std::string::npos) << one.err;
  EXPECT_NE(one.err.find("skipping sub-file 30"), std::string::npos) << one.err;
  EXPECT_FALSE(fs::exists("one/d0/f12"));
  for (const char* threads : {"2", "4", "9"}) {
    Run_Result several =
        Run_Mfs3({"extract", "--threads", threads, "many.mfs", std::string("out") + threads, "-q"});
    EXPECT_EQ(several.status, one.status) << threads;
    // The texts can be equal only because the messages leave out the output folder, which differs
    // between the runs.
    EXPECT_EQ(several.err, one.err) << threads;
    EXPECT_TRUE(Tree_Of(std::string("out") + threads) == Tree_Of("one"))
        << threads << " threads: the files differ";
  }
  EXPECT_EQ(Run_Mfs3({"extract", "--threads", "0", "many.mfs", "none"}).status, 2);
}

TEST_F(Mfs3_Tool_Test, Compress_Modes) {
  // The option is given here with its value as the next argument and below with an equals sign;
  // both forms must work.
  ASSERT_EQ(Run_Mfs3({"create", "never.mfs", "--compress", "never", "game", "-q"}).status, 0);
  ASSERT_EQ(Run_Mfs3({"create", "always.mfs", "--compress=always", "game", "-q"}).status, 0);
  Mfs_File never("never.mfs"), always("always.mfs");
  for (int i = 0; i < never.Count(); ++i) EXPECT_EQ(never.Header(i).Flags(), mfs_payload_flag);
  EXPECT_EQ(always.Header(0).Flags(), mfs_payload_flag | mfs_compressed_flag);  // the noise, made larger
  EXPECT_GT(always.Header(0).Stored_Size(), 30000u);
  // An empty file has nothing to compress, so even "always" leaves the compressed flag off.
  EXPECT_EQ(always.Header(2).Flags(), mfs_payload_flag);  // empty stays stored
  ASSERT_EQ(Run_Mfs3({"extract", "always.mfs", "out", "-q"}).status, 0);
  EXPECT_EQ(Read_File("out/GameSfx/Blast.wav"), Read_File("game/GameSfx/Blast.wav"));
}

TEST_F(Mfs3_Tool_Test, Files_Keep_The_Command_Line_Order_And_From_Keeps_Their_Paths) {
  auto names = [](const std::string& path) {
    Mfs_File archive(path);
    std::vector<std::string> all;
    for (int i = 0; i < archive.Count(); ++i) all.emplace_back(archive.Name(i));
    return all;
  };
  ASSERT_EQ(Run_Mfs3({"create", "plain.mfs", "-q", "game/GameSfx/Blast.wav", "game/Empty.dat"}).status, 0);
  EXPECT_EQ(names("plain.mfs"), (std::vector<std::string>{"\\Blast.wav", "\\Empty.dat"}));
  // Without --from a file is stored under its bare name. With it, paths are looked up in that
  // folder and kept, folders are walked, and a later --from takes over for the arguments after it.
  ASSERT_EQ(Run_Mfs3({"create", "from.mfs", "-q", "--from", "game", "GameSfx/Blast.wav", "Empty.dat",
                      "GameGfx", "--from=setup", "default.lng"})
                .status,
            0);
  EXPECT_EQ(names("from.mfs"), (std::vector<std::string>{"\\GameSfx\\Blast.wav", "\\Empty.dat",
                                                         "\\GameGfx\\Blocks\\Red.s8", "\\default.lng"}));
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* message;
  };
  // A missing folder or an absolute path is a misuse of the command line, status 2; a path that
  // climbs out with ".." is turned down as a name, status 1.
  const Case cases[] = {
      {{"create", "x.mfs", "--from"}, 2, "--from needs a folder"},
      {{"create", "x.mfs", "--from", "game", "/etc/hostname"}, 2, "must be a path inside game"},
      {{"create", "x.mfs", "--from", "game", "../setup/default.lng"}, 1, "not a name inside the archive"},
  };
  for (const Case& test : cases) {
    Run_Result result = Run_Mfs3(test.arguments);
    EXPECT_EQ(result.status, test.status) << result.err;
    EXPECT_NE(result.err.find(test.message), std::string::npos) << result.err;
  }
  EXPECT_FALSE(fs::exists("x.mfs"));
}

TEST_F(Mfs3_Tool_Test, Append_Makes_A_Self_Extracting_File) {
  // The literal is split because E and F are hex digits and would otherwise be read as part of the
  // \x7f escape.
  Write_File("setup-program", Text_Bytes("\x7f"
                                         "ELF not really a program but bytes before the archive"));
  // Gives the program its execute permission, which append has to carry over to the joined file.
  fs::permissions("setup-program", fs::perms::owner_all);
  ASSERT_EQ(Run_Mfs3(Standard_Create("a.mfs")).status, 0);
  ASSERT_EQ(Run_Mfs3({"append", "setup-program", "a.mfs", "setup.bin"}).status, 0);
  Bytes program = Read_File("setup-program"), archive = Read_File("a.mfs"), joined = Read_File("setup.bin");
  program.insert(program.end(), archive.begin(), archive.end());
  EXPECT_EQ(joined, program);
  EXPECT_NE(fs::status("setup.bin").permissions() & fs::perms::owner_exec, fs::perms::none);
  // The archive is found from its trailer at the end of the file, and data offsets count from the
  // header table, so bytes in front of it do no harm.
  EXPECT_EQ(Run_Mfs3({"check", "setup.bin"}).status, 0);
  ASSERT_EQ(Run_Mfs3({"extract", "setup.bin", "out", "-q"}).status, 0);
  EXPECT_EQ(Read_File("out/GameGfx/Blocks/Red.s8"), Read_File("game/GameGfx/Blocks/Red.s8"));
  EXPECT_EQ(Run_Mfs3({"append", "setup-program", "setup-program", "x"}).status, 1);  // not an archive
}

TEST_F(Mfs3_Tool_Test, Check_Reports_Each_Kind_Of_Damage) {
  ASSERT_EQ(Run_Mfs3(Standard_Create("a.mfs")).status, 0);
  const Bytes good = Read_File("a.mfs");
  // The file ends with a 32-byte trailer, and the five headers lie directly before it.
  const std::size_t table = good.size() - 32 - 5 * mfs_header_size;
  auto header = [&](int i) { return table + static_cast<std::size_t>(i) * mfs_header_size; };
  // Finds a sub-file's data from the signed 32-bit offset at byte 1300 of its header. It counts
  // from the table and is negative for data lying before it, hence the signed 64-bit sum.
  auto data = [&](const Bytes& bytes, int i) {
    return static_cast<std::size_t>(static_cast<std::int64_t>(table) +
                                    static_cast<std::int32_t>(Mfs_Get_32(bytes.data() + header(i) + 1300)));
  };
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    const char* reported;
  };
  // Sub-file 2 is payload, so a flipped bit shows in its CRC-32. The six bytes of the unsafe name
  // include the terminating zero, which cuts off the old name. A count of 1000 asks for a table
  // far larger than the file.
  const Case cases[] = {
      {"stored data changed", [&](Bytes& b) { b[data(b, 2) + 10] ^= 1; }, "CRC-32"},
      {"header magic", [&](Bytes& b) { b[header(2)] = 'X'; }, "magic is not Sub3"},
      {"data outside", [&](Bytes& b) { Put_32(b, header(3) + 1304, 0x7FFFFFFF); }, "outside"},
      {"unsafe name",
       [&](Bytes& b) { std::copy_n("\\..\\x", 6, b.begin() + static_cast<long>(header(2) + 4)); }, "safe"},
      {"corrupt stream",
       [&](Bytes& b) {
         // default.lng has check value 0, so only expanding it can reveal this. The stream now
         // begins with the codes 68, 103 and 511, and 511 is above next_code, which is 257 at that
         // point.
         b[data(b, 1) + 2] = 0xFF;
         b[data(b, 1) + 3] = 0xFF;
       },
       "corrupt"},
      {"trailer magic", [&](Bytes& b) { b.back() = 0; }, "not MFS3"},
      {"count", [&](Bytes& b) { Put_32(b, b.size() - 16, 1000); }, "do not lie inside"},
  };
  for (const Case& test : cases) {
    Bytes damaged = good;
    test.damage(damaged);
    Write_File("damaged.mfs", damaged);
    Run_Result result = Run_Mfs3({"check", "damaged.mfs"});
    EXPECT_EQ(result.status, 1) << test.what;
    // Findings about an archive that could be opened go to the normal output, not to the error
    // stream.
    EXPECT_NE(result.out.find(test.reported), std::string::npos) << test.what << ": " << result.out;
  }
  // The installer's reader meets the same bad magic with its box and exit; the tool reports it.
  Bytes damaged = good;
  damaged[header(2)] = 'X';
  Write_File("damaged.mfs", damaged);
  Run_Result listed = Run_Mfs3({"list", "damaged.mfs"});
  EXPECT_EQ(listed.status, 1);
  EXPECT_NE(listed.err.find("Read error while reading CDrom"), std::string::npos);
}

TEST_F(Mfs3_Tool_Test, Extract_Refuses_Names_That_Leave_The_Folder) {
  // The first two names would both land in target, one level above the extraction folder; the
  // others start with a server and a drive.
  for (const char* name :
       {"\\..\\escaped.txt", "\\a\\..\\..\\escaped.txt", "\\\\server\\escaped.txt", "\\C:\\escaped.txt"}) {
    Write_File("bad.mfs",
               Build_Archive({{"\\fine.txt", Text_Bytes("fine"), 4}, {name, Text_Bytes("evil"), 4}}).bytes);
    Run_Result result = Run_Mfs3({"extract", "bad.mfs", "target/inner", "-q"});
    EXPECT_EQ(result.status, 1) << name;
    EXPECT_NE(result.err.find("outside"), std::string::npos) << result.err;
    // The harmless entry comes first in the archive, so its absence shows that names are checked
    // before any file is written.
    EXPECT_FALSE(fs::exists("target/inner/fine.txt")) << name;
    EXPECT_FALSE(fs::exists("target/escaped.txt"));
    EXPECT_FALSE(fs::exists("escaped.txt"));
  }
}

TEST_F(Mfs3_Tool_Test, Clear_Errors_And_Nothing_Left_Behind) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* message;
  };
  // The one create of this folder that gets past its arguments expects "cannot open", so a file
  // and a folder differing only in case must not be what it reports.
  Write_File("game/gamegfx", Text_Bytes("a file whose name differs from the folder only in case"));
  Write_File("game/GAMEGFX2", Text_Bytes("fine"));
  // Needs a file system that tells case apart; otherwise both names mean one folder and x and X
  // one file.
  fs::create_directories("clash/A");
  fs::create_directories("clash/a");
  Write_File("clash/A/x", Text_Bytes("1"));
  Write_File("clash/a/X", Text_Bytes("2"));
  const Case cases[] = {
      {{}, 2, "no command"},
      {{"frobnicate"}, 2, "unknown command"},
      {{"create", "x.mfs"}, 2, "needs"},
      {{"create", "x.mfs", "--compress", "sometimes", "game"}, 2, "auto, always or never"},
      {{"create", "x.mfs", "--bogus", "game"}, 2, "unknown option"},
      {{"create", "x.mfs", "missing-folder"}, 1, "does not exist"},
      {{"create", "x.mfs", "clash"}, 1, "ignoring case"},
      {{"create", "no-such-folder/x.mfs", "game"}, 1, "cannot open"},
      {{"list", "missing.mfs"}, 1, "MFS ERROR : MFS Error: cannot open MFS file:  missing.mfs [FATAL]"},
      {{"extract", "setup/default.lng", "out"}, 1, "not a valid MFS3 file"},
      {{"check", "missing.mfs"}, 1, "cannot open"},
  };
  for (const Case& test : cases) {
    Run_Result result = Run_Mfs3(test.arguments);
    EXPECT_EQ(result.status, test.status) << result.err;
    EXPECT_NE(result.err.find(test.message), std::string::npos) << result.err;
  }
  EXPECT_FALSE(fs::exists("x.mfs"));
  EXPECT_FALSE(fs::exists("x.mfs.partial"));
  // A file that is no archive must be turned down before the target folder is made.
  EXPECT_FALSE(fs::exists("out"));
  EXPECT_NE(Run_Mfs3({"--help"}).out.find("mfs3 create ARCHIVE"), std::string::npos);
}

TEST(Crc32, Matches_The_Standard_Check_Value) {
  EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(Crc32("", 0), 0u);
  const char text[] = "The quick brown fox jumps over the lazy dog";
  // Continues the CRC-32 of the first 10 characters over the other 33; 11 is those 10 plus the
  // terminating zero counted by sizeof. The result must equal that of the whole text in one call.
  EXPECT_EQ(Crc32(text + 10, sizeof text - 11, Crc32(text, 10)), 0x414FA339u);
}

}  // namespace
