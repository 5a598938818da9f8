/*
 * Checks when and where log text reaches the file. An entry collects text while it lives; a
 * default entry is in the file once it has ended, and one built with false stays in memory until a
 * flush or until enough has gathered. The log state is shared by the whole process, so the fixture
 * restarts the run around each test. The file name is relative, which makes the current folder
 * part of the behaviour under test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Test_Support.h"
#include "common/Error_Log.h"

namespace {

class Error_Log_Test : public ::testing::Test {
 protected:
  void SetUp() override { Restart_Error_Log_Run(); }
  void TearDown() override { Restart_Error_Log_Run(); }
  Test_Folder folder;
};

TEST_F(Error_Log_Test, First_Entry_Replaces_Old_Log_Later_Ones_Append) {
  std::ofstream("VCGEHLOG.TXT") << "old text of an earlier run\n";
  Error_Log_Entry() << "first\n";
  EXPECT_EQ(File_Text("VCGEHLOG.TXT"), "Error handling log opened.\nfirst\n");
  Error_Log_Entry() << "second\n";
  EXPECT_EQ(File_Text("VCGEHLOG.TXT"), "Error handling log opened.\nfirst\nsecond\n");
}

TEST_F(Error_Log_Test, A_Run_Without_Entries_Leaves_The_Log_Untouched) {
  std::ofstream("VCGEHLOG.TXT") << "kept\n";
  Flush_Error_Log();
  EXPECT_EQ(File_Text("VCGEHLOG.TXT"), "kept\n");
}

TEST_F(Error_Log_Test, Quiet_Entries_Wait_For_A_Flush_Or_A_Full_Buffer) {
  Error_Log_Entry(false) << "quiet\n";
  EXPECT_FALSE(std::filesystem::exists("VCGEHLOG.TXT"));
  Flush_Error_Log();
  EXPECT_EQ(File_Text("VCGEHLOG.TXT"), "Error handling log opened.\nquiet\n");
  Error_Log_Entry(false) << std::string(error_log_flush_threshold + 1, 'q');
  // The 33 characters already there are the opening line with 27 and "quiet\n" with 6. One
  // character above the threshold is enough to write the buffer without a call to Flush_Error_Log.
  EXPECT_EQ(File_Text("VCGEHLOG.TXT").size(), 33u + error_log_flush_threshold + 1);
}

TEST_F(Error_Log_Test, Text_Beyond_The_Buffer_Is_Dropped) {
  {
    // The inner block ends the entry before the flush. Four characters are free after the first
    // piece, so "bcde" fits and "fgh" is lost: a piece is cut, not refused as a whole. The opening
    // line takes no room from the buffer.
    Error_Log_Entry entry(false);
    entry << std::string(error_log_buffer_size - 4, 'a');
    entry << "bcdefgh";
  }
  Flush_Error_Log();
  std::string expected =
      "Error handling log opened.\n" + std::string(error_log_buffer_size - 4, 'a') + "bcde";
  EXPECT_EQ(File_Text("VCGEHLOG.TXT"), expected);
  Error_Log_Entry() << "after\n";  // the buffer is usable again after the flush
  EXPECT_EQ(File_Text("VCGEHLOG.TXT"), expected + "after\n");
}

TEST_F(Error_Log_Test, Log_Follows_The_Working_Folder_At_Write_Time) {
  std::filesystem::create_directory("elsewhere");
  Error_Log_Entry() << "here\n";
  std::filesystem::current_path("elsewhere");
  // The run is already open, so the file in the new folder starts without the opening line.
  Error_Log_Entry() << "there\n";
  std::filesystem::current_path(folder.root);
  EXPECT_EQ(File_Text("VCGEHLOG.TXT"), "Error handling log opened.\nhere\n");
  EXPECT_EQ(File_Text("elsewhere/VCGEHLOG.TXT"), "there\n");
}

TEST_F(Error_Log_Test, Entries_Of_Several_Threads_Never_Interleave) {
  constexpr int threads = 4, entries = 50;
  std::vector<std::thread> writers;
  for (int t = 0; t < threads; ++t)
    writers.emplace_back([t] {
      for (int i = 0; i < entries; ++i) {
        Error_Log_Entry entry;
        entry << "thread " << t << ' ';
        // Gives other threads a chance to run in the middle of a line. The line stays whole only
        // if the entry shuts them out from its construction to its destruction.
        std::this_thread::yield();
        entry << "entry " << i << '\n';
      }
    });
  for (auto& writer : writers) writer.join();
  std::istringstream log(File_Text("VCGEHLOG.TXT"));
  std::string line;
  std::getline(log, line);
  EXPECT_EQ(line, "Error handling log opened.");
  int count = 0;
  while (std::getline(log, line)) {
    ++count;
    EXPECT_TRUE(line.rfind("thread ", 0) == 0 && line.find(" entry ") != std::string::npos) << line;
  }
  EXPECT_EQ(count, threads * entries);
}

}  // namespace
