#include "platform/files/Run_Control.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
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
  std::string safe;
  for (char character : name) safe += (character == '/' || character == '\\' || static_cast<unsigned char>(character) < 0x20) ? '_' : character;
  std::string path = User_Data_Folder() + "/" + safe + ".lock";
  int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor < 0) return true;  // no lock to be had: nothing to keep a second run from
  if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return true;  // held until the process ends
  ::close(descriptor);
  return false;
}

}  // namespace Platform
