// A 64-bit high-resolution time stamp. The difference of two stamps is in seconds.
#pragma once

#include <cstdint>

class Perf_Time {
 public:
  // The current time.
  Perf_Time();
  explicit Perf_Time(std::int64_t ticks) : ticks(ticks) {}

  // Ticks per second of the counter.
  static std::int64_t Frequency();

  double operator-(const Perf_Time& earlier) const {
    return static_cast<double>(ticks - earlier.ticks) / static_cast<double>(Frequency());
  }

  std::int64_t ticks;
};
