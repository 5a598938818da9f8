/*
 * Takes time stamps as raw steady-clock ticks and derives the ticks per second from the clock's
 * period.
 */
#include "Setup/Perf_Time.h"

#include <chrono>

namespace {
using Counter = std::chrono::steady_clock;
static_assert(Counter::is_steady);
}  // namespace

Perf_Time::Perf_Time() : ticks(Counter::now().time_since_epoch().count()) {}

std::int64_t Perf_Time::Frequency() {
  return static_cast<std::int64_t>(Counter::period::den / Counter::period::num);
}
