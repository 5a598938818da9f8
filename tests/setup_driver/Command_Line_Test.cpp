/*
 * Feeds literal inputs to the free functions that the installer's commands use and compares the
 * results, with no fixture, package or GUI. The functions find options in a raw command line,
 * judge a drive against the space a script asks for, and cut or join backslash paths. The expected
 * values fix the edges of each rule, such as equal space, quoted program paths and a negative
 * need.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "Setup/Install.h"
#include "Setup/commands/Files.h"
#include "Setup/commands/Paths.h"

namespace {

TEST(Command_Line, Options) {
  struct Case {
    std::string line, name;
    bool present;
    // Empty both for an absent option and for one given without a colon, so presence needs its own
    // field. The quotes around a value are dropped.
    std::optional<std::string> value;
  } cases[] = {
      {"/opt/setup -noreinstall", "noreinstall", true, std::nullopt},
      {"/opt/setup /NoReinstall", "noreinstall", true, std::nullopt},
      {"/opt/setup --noreinstall", "NOREINSTALL", true, std::nullopt},
      {"/noreinstall", "noreinstall", false, std::nullopt},  // the program path is no option
      {"setup noreinstall", "noreinstall", false, std::nullopt},
      {"setup -lang:de -x", "lang", true, "de"},
      {"setup -dir:\"a b\" -x", "dir", true, "a b"},
      {"setup -noreinstallx", "noreinstall", false, std::nullopt},
      {"\"/a b/-noreinstall c/setup\" -x", "noreinstall", false, std::nullopt},
      {"\"/a b/setup\" -noreinstall", "noreinstall", true, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Has_Option(c.line, c.name), c.present) << c.line;
    EXPECT_EQ(Option_Value(c.line, c.name), c.value) << c.line;
  }
  // The first word ends at a space even inside quotes, whereas the option search above takes a
  // quoted program path as a whole.
  EXPECT_EQ(First_Command_Line_Word("\"C:\\My Setup\\setup.exe\" -x"), "C:\\My");
  EXPECT_EQ(First_Command_Line_Word("\"setup\" -x"), "setup");
}

TEST(Path_Check, JudgesTheDrive) {
  const std::array<std::string, 4> errors = {"E1", "E2", "E3", "E4"};
  using Platform::Drive_Status;
  struct Case {
    // A status and two factors whose product is the free space in bytes: 101 times 4096 is 413696,
    // just above a need of 409600.
    Platform::Drive_Check drive;
    long need;
    bool usable;
    // A bad status gives an error text and no line; too little space gives the line and no error
    // text. Megabytes are 1048576 bytes, rounded down, so 50000000 shows as 47 and a need of -1,
    // read as 4294967295, as 4095.
    std::string error, line;
  } cases[] = {
      {{Drive_Status::Network, 0, 0}, 0, false, "E1", ""},
      {{Drive_Status::No_Free_Space, 0, 0}, 0, false, "E2", ""},
      {{Drive_Status::Write_Protected, 0, 0}, 0, false, "E3", ""},
      {{Drive_Status::Ok, 0, 4096}, 0, false, "", "0M / 0M (free)"},         // 0 < 0 is false
      {{Drive_Status::Ok, 100, 4096}, 409600, false, "", "0M / 0M (free)"},  // equal is not enough
      {{Drive_Status::Ok, 101, 4096}, 409600, true, "", "0M / 0M (free)"},
      {{Drive_Status::Ok, 1024 * 1024, 4096}, 50000000, true, "", "4096M / 47M (free)"},
      {{Drive_Status::Ok, 1000000, 4096}, -1, false, "", "3906M / 4095M (free)"},  // Need taken unsigned
  };
  for (const Case& c : cases) {
    Path_Check check = Judge_Drive(c.drive, c.need, "free", errors);
    EXPECT_EQ(check.usable, c.usable) << c.need;
    EXPECT_EQ(check.error_text, c.error) << c.need;
    EXPECT_EQ(check.free_space_line, c.line) << c.need;
  }
}

TEST(Files, CutBackToFolder) {
  // The FILE: prefix survives, so the log line of a file turns into the line of its folder.
  EXPECT_EQ(Cut_Back_To_Folder("FILE:C:\\G\\a\\b.txt"), "FILE:C:\\G\\a");
  EXPECT_EQ(Cut_Back_To_Folder("FILE:C:\\G\\b.txt"), "FILE:C:\\G");
  EXPECT_EQ(Cut_Back_To_Folder("no separator"), "");
  // A backslash goes in between when neither side brings one.
  EXPECT_EQ(Join_Start_Folder("/media/cd", "data"), "/media/cd\\data");
  EXPECT_EQ(Join_Start_Folder("D:\\", "data"), "D:\\data");
  EXPECT_EQ(Join_Start_Folder("/media/cd", "\\data"), "/media/cd\\data");
  EXPECT_EQ(Join_Start_Folder("/media/cd", ""), "/media/cd");
}

}  // namespace
