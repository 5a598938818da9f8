/*
 * Runs the two system library commands against a throw-away system folder and checks what they
 * leave behind. A library that should be installed is not written over the old one: a copy with a
 * leading underscore is staged beside it, a pending operation records the swap, and a login hook
 * starts the setup program to carry it out. The driver's reboot_needed flag follows that decision,
 * while its six restart texts are taken over whether or not anything is staged. Small ELF files
 * with version notes stand for the packaged and the installed library.
 */
#include "Setup/commands/System_Dll.h"

#include <gtest/gtest.h>

#include "Setup/Error.h"
#include "platform/desktop/Pending_Operations.h"
#include "platform/files/File_System.h"
#include "tests/setup_commands/Command_Test_Support.h"
#include "tests/setup_commands/Elf_Test_Support.h"

namespace {

namespace fs = std::filesystem;

// Means that the file is absent. An empty version is something else: the file exists but carries
// no version note.
constexpr const char* no_file = "<none>";

// Built from the iterators so that the zero bytes of an ELF file are kept; a conversion from a C
// string would stop at the first one.
std::string As_Text(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// A library file: a small ELF file with the version note `version`, without one for "", or a
// file that is no ELF file for "text".
std::string Library(const std::string& version) {
  return version == "text" ? "not a library" : As_Text(Library_With_Version(version));
}

struct Staging_Case {
  const char* what;
  const char* keyword;
  const char* source;  // version of the packaged library, or no_file
  const char* target;  // version of the installed one, or no_file
  bool staged;
};

const Staging_Case staging_cases[] = {
    {"older package", "Install_System_Dll", "6.0.8.100", "6.1.0.5", false},
    {"equal versions", "Install_System_Dll", "6.1.0.5", "6.1.0.5", false},
    {"newer package", "Install_System_Dll", "6.1.0.5", "6.0.8.100", true},
    {"newer in the low half", "Install_System_Dll", "6.1.0.6", "6.1.0.5", true},
    {"installed one has no version", "Install_System_Dll", "7.0", "", false},
    {"package has no version", "Install_System_Dll", "", "1.0", false},
    {"package is no ELF file", "Install_System_Dll", "text", "1.0", false},
    {"package missing, installed one there", "Install_System_Dll", no_file, "1.0", false},
    {"nothing installed", "Install_System_Dll", "", no_file, true},
    {"nothing installed, package missing too", "Install_System_Dll", no_file, no_file, true},
    {"second form over an older library", "Install_System_Dll2", "9.0", "1.0", false},
    {"second form, nothing installed", "Install_System_Dll2", "1.0", no_file, true},
};

class System_Library : public ::testing::Test {
 protected:
  std::string System_Path(const std::string& name) const { return Platform::System_Folder() + "/" + name; }
  Script_Run run;
};

TEST(System_Library_Cases, StagesBesideTheLibraryAndRecordsTheSwapOnlyWhenItShould) {
  for (const Staging_Case& c : staging_cases) {
    // A new home for each row, so that pending operations, hooks and libraries of an earlier row
    // cannot affect the next.
    Script_Run run;
    // Set before the script runs, because the login hook is expected to start this very path.
    run.driver.archive_path = "/opt/setup";
    std::string system = Platform::System_Folder();
    // Comparing with a std::string compares the characters; two plain char pointers would be
    // compared by address.
    if (c.source != std::string(no_file)) Write_File(run.temp / "libquill.so", Library(c.source));
    if (c.target != std::string(no_file)) Write_File(system + "/libquill.so", Library(c.target));
    std::string installed_before = Read_File(system + "/libquill.so");
    run.Run(std::string(c.keyword) + " { File = \"libquill.so\"; };");

    EXPECT_EQ(run.driver.reboot_needed, c.staged) << c.what;
    EXPECT_EQ(Read_File(system + "/libquill.so"), installed_before)
        << c.what << ": the library itself is never written";
    std::vector<Platform::Pending_Operation> pending = Platform::Read_Pending_Operations();
    bool source_there = c.source != std::string(no_file);
    // The swap is recorded even when the package is missing and nothing is installed, so the
    // staged copy needs a condition of its own.
    EXPECT_EQ(fs::exists(system + "/_libquill.so"), c.staged && source_there) << c.what;
    if (c.staged && source_there) {
      EXPECT_EQ(Read_File(system + "/_libquill.so"), Library(c.source)) << c.what;
    }
    if (c.staged) {
      ASSERT_EQ(pending.size(), 1u) << c.what;
      // The record joins the folder and the file name with a backslash, although the checks on the
      // files themselves use a slash.
      EXPECT_EQ(pending[0].target, system + "\\libquill.so") << c.what;
      EXPECT_EQ(pending[0].source, system + "\\_libquill.so") << c.what;
      std::string hook = Read_File(Platform::Login_Hook_File());
      EXPECT_NE(hook.find("Exec=\"/opt/setup\" \"--run-pending-operations\""), std::string::npos) << hook;
    } else {
      EXPECT_TRUE(pending.empty()) << c.what;
      EXPECT_FALSE(fs::exists(Platform::Login_Hook_File())) << c.what;
    }
  }
}

TEST_F(System_Library, AStaleStagingCopyIsReplaced) {
  Write_File(System_Path("_libquill.so"), "stale");
  // Read-only, so simply opening the old copy for writing may fail. The new copy has to be
  // writable again, which the permission check below confirms.
  fs::permissions(System_Path("_libquill.so"), fs::perms::owner_read);
  Write_File(run.temp / "libquill.so", Library("2.0"));
  run.Run("Install_System_Dll2 { File = \"libquill.so\"; };");
  EXPECT_EQ(Read_File(System_Path("_libquill.so")), Library("2.0"));
  EXPECT_TRUE((fs::status(System_Path("_libquill.so")).permissions() & fs::perms::owner_write) !=
              fs::perms::none);
}

TEST(System_Library_Cases, NamesThatAreNoLibraryInstallNothingButTheTextsAreTaken) {
  // A valid libquill.so lies in the working folder each time, so it is the name that stops the
  // installation and not a missing package.
  for (const char* name : {"", " libquill.so", "ab", "..\\\\libquill.so", "lib/quill.so"}) {
    Script_Run run;
    Write_File(run.temp / "libquill.so", Library("1.0"));
    run.Run("Install_System_Dll { File = \"" + std::string(name) + "\"; Boot_Question = \"Restart?\"; };");
    EXPECT_FALSE(run.driver.reboot_needed) << name;
    EXPECT_EQ(run.driver.reboot_texts[0], "Restart?") << name;
    EXPECT_TRUE(Platform::Read_Pending_Operations().empty()) << name;
    EXPECT_FALSE(fs::exists(Platform::System_Folder() + "/_libquill.so")) << name;
  }
}

// Every run takes over the six texts, so the last command decides them; a parameter a later run
// leaves out keeps the earlier run's value (one command object serves the block), while the other
// command is an object of its own with its own values.
TEST_F(System_Library, TheLastCommandSetsTheRestartTexts) {
  Write_File(run.temp / "libquill.so", Library("1.0"));
  run.Run(R"(Install_System_Dll { File = "libquill.so"; Boot_Question = "one?"; Title = "First"; };
             Install_System_Dll { File = ""; Boot_Question = "two?"; Boot_No = "Later"; };
             Install_System_Dll { Boot_Question = "three?"; Boot_Warning = "Restart soon"; };)");
  // Traced through the three commands: the question comes from the third, the title from the
  // first, No from the second, the warning from the third, and Yes and Ok are defaults. The third
  // command gives no File and so keeps the empty one of the second, which installs nothing.
  const std::string expected[6] = {"three?", "First", "Yes", "Later", "Restart soon", "Ok"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(run.driver.reboot_texts[i], expected[i]) << i;
  EXPECT_TRUE(run.driver.reboot_needed) << "set by the first, never cleared";

  // Only File is given, so all six texts go back to the defaults, including those the first form
  // had changed.
  run.Run("Install_System_Dll2 { File = \"libquill.so\"; };");
  const std::string defaults[6] = {"Reboot now?", "Installer", "Yes", "No", "You must reboot later", "Ok"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(run.driver.reboot_texts[i], defaults[i]) << i;
}

TEST_F(System_Library, ARecordThatCannotBeWrittenIsReported) {
  Write_File(run.temp / "libquill.so", Library("1.0"));
  // A folder in this place makes the write fail whatever permissions the test runs with.
  fs::create_directories(Platform::Pending_Operations_File());  // a folder where the file belongs
  try {
    run.Run("Install_System_Dll { File = \"libquill.so\"; };");
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_NE(std::string(error.What()).find("WININIT.INI"), std::string::npos) << error.What();
  }
  // The flag must not be set before the record is written, or a restart would be asked for with no
  // swap to perform.
  EXPECT_FALSE(run.driver.reboot_needed);
}

}  // namespace
