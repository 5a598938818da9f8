// The kernel library's time stamps and exception report.
#pragma once

#include <chrono>

namespace Velvetcrane::Kernel {

// A moment on the monotonic clock; a small value type, copied freely.
class Time {
 public:
  Time() = default;
  static Time Current();
  // A stamp `seconds` after the clock's origin; lets tests build exact moments.
  static Time From_Seconds(double seconds);
  // Seconds from `earlier` to this stamp (negative when `earlier` is later).
  double operator-(const Time& earlier) const;

 private:
  std::chrono::steady_clock::duration since_origin_{};
};

// Writes a report of the exception being handled to standard error. Call only inside a catch block.
void Log_Known_Exceptions();

}  // namespace Velvetcrane::Kernel
