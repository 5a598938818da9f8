#include "platform/files/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/Native_Path.h"

extern char** environ;

namespace Platform {
namespace {

// A started program gets no blocked signals: setup blocks its stop signals in every thread to
// take them on a thread of its own, and a spawned program would inherit that.
struct Unblocked_Signals {
  posix_spawnattr_t attributes;
  Unblocked_Signals() {
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  }
  ~Unblocked_Signals() { posix_spawnattr_destroy(&attributes); }
};

}  // namespace

int Start_Process(std::string_view program, const std::vector<std::string>& arguments) {
  std::optional<std::string> native = Resolve_Existing_Path(program);
  if (!native || native->empty()) return ENOENT;
  std::vector<char*> argv;
  argv.push_back(native->data());
  std::vector<std::string> copies(arguments);
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  Unblocked_Signals unblocked;
  return posix_spawn(&child, native->c_str(), nullptr, &unblocked.attributes, argv.data(), environ);
}

int Restart_System() {
  // With --print-reply dbus-send waits for the answer, so a session without the session manager
  // (no such name on the bus, or no session bus at all) ends in a failure status.
  std::vector<std::string> words{"/usr/bin/dbus-send",
                                 "--session",
                                 "--print-reply",
                                 "--type=method_call",
                                 "--dest=org.gnome.SessionManager",
                                 "/org/gnome/SessionManager",
                                 "org.gnome.SessionManager.Reboot"};
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  Unblocked_Signals unblocked;
  int error = posix_spawn(&child, argv[0], &actions, &unblocked.attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return error;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return errno;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : ECONNREFUSED;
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

int Exit_Status_Of(int system_status) {
  return WIFEXITED(system_status) ? WEXITSTATUS(system_status) : -1;
}

}  // namespace Platform
