/*
 * Checks which terminal emulator Platform::Open_In_Terminal picks and which words it passes on.
 * Shell scripts in a PATH folder stand in for the emulators; each writes its arguments to a record
 * file, which the tests wait for and compare. Scoped_Variable objects are declared after the
 * Throwaway_Home, so the variables are put back before the home goes.
 */
#include "platform/desktop/Session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "tests/uninstall/Throwaway_Home.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the test's lifetime (unset when `value` is null).
class Scoped_Variable {
 public:
  Scoped_Variable(const char* name, const char* value) : name(name) {
    // The old value is copied, since a later setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) previous = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~Scoped_Variable() {
    if (previous)
      setenv(name, previous->c_str(), 1);
    else
      unsetenv(name);
  }

 private:
  const char* name;
  std::optional<std::string> previous;
};

// A stand-in terminal emulator that writes the words it was given, one a line.
fs::path Make_Fake_Terminal(const fs::path& folder, const char* name, const fs::path& record) {
  fs::create_directories(folder);
  fs::path program = folder / name;
  // The words go to a ".part" file that is renamed when complete, so a waiting test never reads
  // half a record. mv needs its full path because PATH holds only the test's own folder.
  Write_File(program, "#!/bin/sh\nfor word in \"$@\"; do echo \"$word\"; done > '" + record.string() +
                          ".part'\n"
                          "/bin/mv '" +
                          record.string() + ".part' '" + record.string() + "'\n");
  fs::permissions(program, fs::perms(0755));
  return program;
}

std::string Wait_For_File(const fs::path& path) {
  // The emulator may still be starting when Open_In_Terminal returns, so this polls up to 200
  // times 10 ms, about two seconds.
  for (int tries = 0; tries < 200 && !fs::exists(path); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return fs::exists(path) ? Read_File(path) : std::string("<not started>");
}

TEST(Session, Opens_A_Program_In_The_Desktops_Terminal_Emulator) {
  Throwaway_Home home;
  fs::path record = home.root / "words";
  Make_Fake_Terminal(home.root / "bin", "x-terminal-emulator", record);
  Scoped_Variable path("PATH", (home.root / "bin").c_str());
  Scoped_Variable display("DISPLAY", ":9");
  ASSERT_TRUE(Platform::Open_In_Terminal("/opt/Quill/Uninstall", {"--text"}));
  EXPECT_EQ(Wait_For_File(record), "-e\n/opt/Quill/Uninstall\n--text\n");
}

TEST(Session, Takes_Xterm_When_The_System_Names_No_Terminal) {
  Throwaway_Home home;
  fs::path record = home.root / "words";
  Make_Fake_Terminal(home.root / "bin", "xterm", record);
  // The leading colon makes an empty first entry, which POSIX reads as the current folder; xterm
  // must still be found in the entry after it.
  Scoped_Variable path("PATH", (":" + (home.root / "bin").string()).c_str());
  Scoped_Variable display("DISPLAY", nullptr);
  // With DISPLAY unset, a Wayland display alone has to count as a graphical session.
  Scoped_Variable wayland("WAYLAND_DISPLAY", "wayland-0");
  ASSERT_TRUE(Platform::Open_In_Terminal("a b", {}));
  EXPECT_EQ(Wait_For_File(record), "-e\na b\n");
}

TEST(Session, Opens_Nothing_Outside_A_Graphical_Session_Or_Without_A_Terminal) {
  Throwaway_Home home;
  Make_Fake_Terminal(home.root / "bin", "x-terminal-emulator", home.root / "words");
  {
    Scoped_Variable path("PATH", (home.root / "bin").c_str());
    Scoped_Variable display("DISPLAY", nullptr);
    // An empty value counts as no display, just like an unset one.
    Scoped_Variable wayland("WAYLAND_DISPLAY", "");
    EXPECT_FALSE(Platform::Open_In_Terminal("/bin/true", {}));
  }
  // This folder is never created, so the search finds no emulator although a display is named.
  Scoped_Variable path("PATH", (home.root / "empty").c_str());
  Scoped_Variable display("DISPLAY", ":9");
  EXPECT_FALSE(Platform::Open_In_Terminal("/bin/true", {}));
  EXPECT_FALSE(fs::exists(home.root / "words"));
}

}  // namespace
