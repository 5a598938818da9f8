// How a run of `setup` is kept to itself and stopped: the stop signals, ending at once, and the
// lock that lets one run of a product go on at a time.
#pragma once

#include <functional>
#include <string_view>

namespace Platform {

// Blocks SIGINT, SIGTERM and SIGHUP in the calling thread (call it before starting any other
// thread, which then inherits that) and calls `on_signal` with the signal's number on a thread of
// its own when one arrives. Once per process.
void Handle_Stop_Signals(std::function<void(int signal_number)> on_signal);

// Ends the process at once with `code`: no destructors, no buffers flushed but the standard
// streams'.
[[noreturn]] void End_Process_Now(int code);

// Takes the lock of `name` for this user and install record store ($XDG_CONFIG_HOME) for the
// rest of the process; the system frees it when the process ends, however it ends. False when
// another process holds it.
bool Take_Run_Lock(std::string_view name);

}  // namespace Platform
