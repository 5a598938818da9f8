/*
 * Measures elapsed time on the steady clock and reports the exception being handled on standard
 * error.
 */
#include "game/outside/Kernel.h"

#include <cstdio>
#include <exception>
#include <typeinfo>

namespace Velvetcrane::Kernel {

Time Time::Current() {
  Time stamp;
  stamp.since_origin_ = std::chrono::steady_clock::now().time_since_epoch();
  return stamp;
}

Time Time::From_Seconds(double seconds) {
  Time stamp;
  // The cast drops any fraction finer than the clock's tick.
  stamp.since_origin_ =
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  return stamp;
}

double Time::operator-(const Time& earlier) const {
  return std::chrono::duration<double>(since_origin_ - earlier.since_origin_).count();
}

void Log_Known_Exceptions() {
  std::exception_ptr current = std::current_exception();
  if (!current) {
    std::fputs("Unhandled exception report requested outside a handler\n", stderr);
    return;
  }
  // Rethrowing the captured exception lets the handlers below tell its type; both end it here, so
  // control returns to the caller's own catch block.
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Unhandled exception (%s): %s\n", typeid(error).name(), error.what());
  } catch (...) {
    std::fputs("Unhandled exception of an unknown type\n", stderr);
  }
}

}  // namespace Velvetcrane::Kernel
