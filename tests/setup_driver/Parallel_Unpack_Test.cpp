// Unpacking on several threads against unpacking on one: the same files, the same log, the same
// requests in the same order (every progress report included), and the same end for a damaged
// package.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "Setup/Error.h"
#include "Setup/Mfs_Unpacker.h"
#include "common/Error_Log.h"
#include "tests/setup_driver/Driver_Test_Support.h"

namespace fs = std::filesystem;

namespace {

// Records each progress report too, not only their sum.
class Reporting_Gui : public Recording_Gui {
 public:
  void Mfs_Status_Advance(long count) override { requests.push_back("Advance " + std::to_string(count)); }
};

const char* const install_script = R"(#PID 1 Quill
Yes No Title Already installed. Re-install?
Ask_Path { Default_Path = "~\\Games\\Quill"; };
Install_Mfs { };
)";

Bytes Game_Like_Bytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (auto& byte : bytes)
    byte = static_cast<std::uint8_t>(random() % 5 == 0 ? random() : 'a' + random() % 3);
  return bytes;
}

// Forty files in folders and in the installation folder itself, stored and compressed, empty
// ones, a program, one long file that a worker starts first, and sizes around the 2048-byte
// pulls and 64 KiB blocks.
Package Many_Files_Package() {
  Package package = Script_Package(install_script);
  const std::size_t sizes[] = {0, 1, 2047, 2048, 2049, 65535, 65536, 65537, 100000, 5000};
  for (int i = 0; i < 40; ++i) {
    std::string folder = i % 4 == 0 ? "" : "\\data" + std::to_string(i % 3) + (i % 2 ? "\\sub" : "");
    package.Payload(folder + "\\file" + std::to_string(i) + ".bin", Game_Like_Bytes(sizes[i % 10], i),
                    i % 3 != 0);
  }
  package.Payload("\\bin\\run.sh", Text_Bytes("#!/bin/sh\necho run\n"), true);
  package.Payload("\\long.bin", Game_Like_Bytes(3'000'000, 99), true);
  return package;
}

// Every file below `folder` with its bytes, and whether it may be run.
std::map<std::string, std::pair<Bytes, bool>> Tree_Of(const fs::path& folder) {
  std::map<std::string, std::pair<Bytes, bool>> tree;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    bool runnable = (fs::status(entry.path()).permissions() & fs::perms::owner_exec) != fs::perms::none;
    tree[fs::relative(entry.path(), folder).string()] = {Read_File(entry.path().string()), runnable};
  }
  return tree;
}

struct Run_Result {
  std::map<std::string, std::pair<Bytes, bool>> tree;
  std::string log;
  std::vector<std::string> requests;
  std::string error;  // what the run raised, if anything
};

// One installation of `package` with `threads` threads, in a home of its own.
Run_Result Install(const Package& package, int threads) {
  Test_Home home;
  fs::path previous = fs::current_path();
  fs::current_path(home.root / "home");
  Restart_Error_Log_Run();
  Box_Recorder boxes;
  Reporting_Gui gui;
  Set_Unpack_Threads(threads);
  Run_Result result;
  {
    std::string path = package.Write(home.root / "setup");
    Installer driver(&gui, path, Main_Command_Table(), false);
    driver.archive_path = path;
    try {
      Run_Installer(driver);
    } catch (const Error& error) {
      result.error = error.What() ? error.What() : "?";
    }
  }
  Set_Unpack_Threads(0);
  fs::path folder = home.root / "home" / "Games" / "Quill";
  result.log = Read_Text(folder / "Installed.hid");
  result.tree = Tree_Of(folder);
  result.requests = gui.requests;
  fs::current_path(previous);
  Platform::Remove_Temporary_Folder();
  return result;
}

TEST(Parallel_Unpacking, Gives_The_Files_The_Log_And_The_Requests_Of_One_Thread) {
  const Package package = Many_Files_Package();
  const Run_Result one = Install(package, 1);
  ASSERT_EQ(one.error, "");
  ASSERT_EQ(one.tree.size(), 43u);  // the payload and the log
  EXPECT_TRUE(one.tree.at("bin/run.sh").second);
  EXPECT_FALSE(one.tree.at("long.bin").second);
  for (int threads : {2, 4, 7}) {
    const Run_Result several = Install(package, threads);
    EXPECT_EQ(several.error, "") << threads;
    EXPECT_TRUE(several.tree == one.tree) << threads << " threads: the files differ";
    EXPECT_EQ(several.log, one.log) << threads;
    EXPECT_EQ(several.requests, one.requests) << threads;
  }
}

// A damaged file stops the run at its turn, with the same message and the same requests before
// it; files that other threads wrote meanwhile are all named by the log on disk.
TEST(Parallel_Unpacking, A_Damaged_File_Stops_The_Run_At_Its_Turn) {
  Package package = Many_Files_Package();
  package.entries[20].check_value = 12345;  // not the CRC-32 of its bytes
  const std::string damaged = package.entries[20].name;
  const Run_Result one = Install(package, 1);
  ASSERT_NE(one.error.find("The package is damaged: its file \"" + damaged + "\""), std::string::npos)
      << one.error;
  const Run_Result several = Install(package, 4);
  EXPECT_EQ(several.error, one.error);
  EXPECT_EQ(several.requests, one.requests);
  for (const auto& [name, file] : several.tree) {
    if (name == "Installed.hid") continue;
    std::string logged = "Quill\\" + name;
    std::replace(logged.begin(), logged.end(), '/', '\\');
    EXPECT_NE(several.log.find(logged + "\r\n"), std::string::npos) << name << " is not in the log";
  }
  std::string damaged_path = damaged.substr(1);
  std::replace(damaged_path.begin(), damaged_path.end(), '\\', '/');
  EXPECT_EQ(several.tree.count(damaged_path), 0u);
}

// Entries are selected by name: of two of one name (ignoring case) the first is installed for
// both, and a payload entry named like an earlier setup-time file is not installed at all.
TEST(Parallel_Unpacking, Entries_Are_Selected_By_Name_As_On_One_Thread) {
  Package package = Script_Package(install_script);
  package.Payload("\\a.txt", Text_Bytes("first"))
      .Payload("\\A.TXT", Text_Bytes("second"), true)
      .Setup_File("\\b.txt", "setup-time")
      .Payload("\\B.txt", Text_Bytes("payload b"));
  for (int i = 0; i < 12; ++i) package.Payload("\\c" + std::to_string(i), Game_Like_Bytes(5000, i), true);
  const Run_Result one = Install(package, 1);
  ASSERT_EQ(one.error, "");
  EXPECT_EQ(one.tree.at("a.txt").first, Text_Bytes("first"));
  EXPECT_EQ(one.tree.count("A.TXT") + one.tree.count("b.txt") + one.tree.count("B.txt"), 0u);
  const Run_Result several = Install(package, 4);
  EXPECT_TRUE(several.tree == one.tree);
  EXPECT_EQ(several.log, one.log);
  EXPECT_EQ(several.requests, one.requests);
}

}  // namespace
