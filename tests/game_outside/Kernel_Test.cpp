/*
 * Checks that time differences come out as signed seconds and that the logger names the exception
 * in flight on stderr.
 */
#include "game/outside/Kernel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Velvetcrane::Kernel::Time;

TEST(Kernel_Time, Difference_Is_In_Seconds_And_Signed) {
  EXPECT_NEAR(Time::From_Seconds(2.5) - Time::From_Seconds(1.0), 1.5, 1e-9);
  EXPECT_NEAR(Time::From_Seconds(1.0) - Time::From_Seconds(1.25), -0.25, 1e-9);
  // The two readings may be equal on a coarse clock, so the difference is checked for not being
  // negative.
  Time first = Time::Current();
  Time second = Time::Current();
  EXPECT_GE(second - first, 0.0);
}

TEST(Kernel_Log, Reports_The_Exception_Being_Handled) {
  testing::internal::CaptureStderr();
  try {
    throw std::runtime_error("disk on fire");
  } catch (...) {
    // The logger takes no argument, so it has to run inside the handler, while the exception is
    // still current.
    Velvetcrane::Kernel::Log_Known_Exceptions();
  }
  try {
    // An int does not derive from std::exception and has no message to report.
    throw 42;
  } catch (...) {
    Velvetcrane::Kernel::Log_Known_Exceptions();
  }
  std::string report = testing::internal::GetCapturedStderr();
  EXPECT_THAT(report, testing::HasSubstr("disk on fire"));
  EXPECT_THAT(report, testing::HasSubstr("unknown type"));
}

}  // namespace
