#include "platform/files/Process.h"

#include <spawn.h>
#include <sys/types.h>

#include <cerrno>

#include "platform/files/Native_Path.h"

extern char** environ;

namespace Platform {

int Start_Process(std::string_view program, const std::vector<std::string>& arguments) {
  std::optional<std::string> native = Resolve_Existing_Path(program);
  if (!native || native->empty()) return ENOENT;
  std::vector<char*> argv;
  argv.push_back(native->data());
  std::vector<std::string> copies(arguments);
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  return posix_spawn(&child, native->c_str(), nullptr, nullptr, argv.data(), environ);
}

int Restart_System() {
  return Start_Process("/usr/bin/dbus-send", {"--session", "--type=method_call", "--dest=org.gnome.SessionManager",
                                              "/org/gnome/SessionManager", "org.gnome.SessionManager.Reboot"});
}

std::vector<std::string> Split_Parameters(std::string_view text) {
  std::vector<std::string> words;
  size_t position = 0;
  while (position < text.size()) {
    if (text[position] == ' ') {
      ++position;
      continue;
    }
    std::string word;
    while (position < text.size() && text[position] != ' ') {
      if (text[position] == '"') {
        size_t closing = text.find('"', position + 1);
        if (closing == std::string_view::npos) closing = text.size();
        word.append(text.substr(position + 1, closing - position - 1));
        position = closing + 1;
      } else {
        word += text[position++];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace Platform
