/*
 * Covers how the uninstaller's words choose an action, and the run that carries out file
 * operations put off until a login. The second test queues operations, installs the login hook,
 * runs the queue and then checks the files, the printed count and that queue and hook are gone.
 * The Throwaway_Home comes first, because "~" in a queued path must lead into it.
 */
#include "uninstall/Pending_Run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/Pending_Operations.h"
#include "platform/files/File_System.h"
#include "tests/uninstall/Throwaway_Home.h"
#include "uninstall/Options.h"

namespace {

namespace fs = std::filesystem;
using Action = Uninstall_Options::Action;

// The order of the words does not matter. From strongest to weakest the cases give help, pending
// operations, unattended, text and automatic, so "--unattended --run-pending-operations --text"
// runs the pending operations.
TEST(Uninstall_Options, The_Strongest_Option_Given_Decides_And_Other_Words_Are_Ignored) {
  struct Case {
    std::vector<std::string> words;
    Action action;
  };
  const std::vector<Case> cases = {
      {{}, Action::Automatic},
      {{"-uninstall"}, Action::Automatic},
      {{"-uninstall", "--unattended"}, Action::Unattended},
      {{"--text"}, Action::Text},
      {{"--text", "--unattended"}, Action::Unattended},
      {{"--run-pending-operations"}, Action::Run_Pending_Operations},
      {{"--unattended", "--run-pending-operations", "--text"}, Action::Run_Pending_Operations},
      {{"--run-pending-operations", "-h"}, Action::Help},
      {{"--help"}, Action::Help},
      {{"--run-pending"}, Action::Automatic},  // no abbreviations
      {{"--RUN-PENDING-OPERATIONS"}, Action::Automatic},
  };
  for (const Case& each : cases) {
    std::string shown;
    // Joins the words into a label, so a failing case can be told from the others.
    for (const std::string& word : each.words) shown += word + " ";
    EXPECT_EQ(Read_Uninstall_Options(each.words).action, each.action) << shown;
  }
  EXPECT_NE(std::string(uninstall_usage).find("--run-pending-operations"), std::string::npos);
}

TEST(Uninstall_Pending_Run, Carries_Out_Every_Entry_Removes_The_Hook_And_Says_How_Many) {
  Throwaway_Home home;
  Write_File(home.Home() / "setup", "s");
  Write_File(home.Home() / "_lib.so", "new");
  ASSERT_TRUE(Platform::Schedule_Delete_At_Login("~\\setup"));
  // This file does not exist, so its entry counts among the three but not among those carried out:
  // hence "2 of 3" below. It neither changes the exit code nor stays in the queue.
  ASSERT_TRUE(Platform::Schedule_Delete_At_Login("~\\never-there"));
  ASSERT_TRUE(Platform::Schedule_Move_At_Login("~\\_lib.so", "~\\lib.so"));
  ASSERT_TRUE(Install_Pending_Operations_Hook());
  std::string hook = Read_File(Platform::Login_Hook_File());
  // The line feeds at both ends make this match the whole Exec line: the quoted program path, the
  // quoted option and nothing else.
  EXPECT_NE(hook.find("\nExec=\"" + Platform::Running_Program_Path() + "\" \"--run-pending-operations\"\n"),
            std::string::npos)
      << hook;

  std::ostringstream out;
  EXPECT_EQ(Run_Pending_Operations_Now(out), 0);
  EXPECT_EQ(out.str(), "Carried out 2 of 3 pending file operations.\n");
  EXPECT_FALSE(fs::exists(home.Home() / "setup"));
  EXPECT_EQ(Read_File(home.Home() / "lib.so"), "new");
  EXPECT_FALSE(fs::exists(Platform::Pending_Operations_File()));
  EXPECT_FALSE(fs::exists(Platform::Login_Hook_File()));

  // Nothing pending and no hook: nothing to do, still no failure.
  std::ostringstream again;
  EXPECT_EQ(Run_Pending_Operations_Now(again), 0);
  EXPECT_EQ(again.str(), "Carried out 0 of 0 pending file operations.\n");
}

}  // namespace
