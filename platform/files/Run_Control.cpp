#include "platform/files/Run_Control.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/files/File_System.h"

namespace Platform {

void Handle_Stop_Signals(std::function<void(int signal_number)> on_signal) {
  sigset_t stops;
  sigemptyset(&stops);
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, signal_number);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  std::thread([stops, on_signal = std::move(on_signal)] {
    int signal_number = 0;
    while (sigwait(&stops, &signal_number) != 0) {
    }
    on_signal(signal_number);
  }).detach();
}

void End_Process_Now(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  ::_exit(code);
}

bool Take_Run_Lock(std::string_view name) {
  // A lock already held by this process (a second run in one process, as tests make) is kept.
  static std::mutex held_lock;
  static std::set<std::string> held;
  std::lock_guard guard(held_lock);
  if (held.count(std::string(name))) return true;
  // An abstract socket name of this user and install record store: the system frees it when the
  // process ends, however it ends, and it leaves no file behind.
  std::string address = "velvetcrane-" + std::to_string(::getuid()) + "-" +
                        std::to_string(std::hash<std::string>{}(User_Config_Folder())) + "-" +
                        std::string(name);
  sockaddr_un socket_address{};
  socket_address.sun_family = AF_UNIX;
  std::size_t length = std::min(address.size(), sizeof socket_address.sun_path - 1);
  std::memcpy(socket_address.sun_path + 1, address.data(), length);
  int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (descriptor < 0) return true;  // no lock to be had: nothing to keep a second run from
  socklen_t size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
  if (::bind(descriptor, reinterpret_cast<sockaddr*>(&socket_address), size) == 0) {
    held.emplace(name);
    return true;  // held until the process ends
  }
  int failure = errno;
  ::close(descriptor);
  return failure != EADDRINUSE;
}

}  // namespace Platform
