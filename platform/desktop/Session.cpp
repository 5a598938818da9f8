/*
 * Tells whether the standard streams are terminals and opens a program in a new terminal window.
 * The launcher first asks the environment for a display, then looks up the emulator names on PATH
 * in order of preference and stops at the first that starts. Calls share nothing but the process
 * environment.
 */
#include "platform/desktop/Session.h"

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string_view>

extern char** environ;

namespace Platform {
namespace {

bool In_Graphical_Session() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// The first executable file called `name` in the folders of PATH.
std::optional<std::string> Find_On_Path(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (!folders.empty()) {
    size_t colon = folders.find(':');
    std::string_view folder = folders.substr(0, colon);
    // Without a further colon the rest is the last folder, and the emptied view ends the loop.
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    if (folder.empty()) continue;  // an empty entry would mean the working folder: never searched
    std::string candidate = std::string(folder) + "/" + std::string(name);
    struct stat info;
    // The X_OK test alone would also accept a folder that may be entered, hence the check for a
    // regular file.
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return std::nullopt;
}

}  // namespace

bool Standard_Streams_Are_Terminal() {
  return Standard_Input_Is_Terminal() && Standard_Output_Is_Terminal();
}

bool Standard_Input_Is_Terminal() {
  return ::isatty(STDIN_FILENO) == 1;
}

bool Standard_Output_Is_Terminal() {
  return ::isatty(STDOUT_FILENO) == 1;
}

bool Open_In_Terminal(const std::string& program, const std::vector<std::string>& arguments) {
  if (!In_Graphical_Session()) return false;
  for (const char* terminal : {"x-terminal-emulator", "xterm"}) {
    std::optional<std::string> found = Find_On_Path(terminal);
    if (!found) continue;
    std::vector<std::string> words{*found, "-e", program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of `words`, so that list must be complete before they are
    // taken and must outlive the spawn call.
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child;
    // Success means that the terminal process was started, not that the program in it ran well. A
    // failed start moves on to the next name.
    if (posix_spawn(&child, found->c_str(), nullptr, nullptr, argv.data(), environ) == 0) return true;
  }
  return false;
}

}  // namespace Platform
