// The outcome of work outside the installer engine (whose errors are the exceptions of
// Setup/Error.h): a value, or a failure whose message says what is wrong and where.
#pragma once

#include <string>
#include <variant>

struct Failure {
  std::string message;
};

template <typename T>
using Result = std::variant<T, Failure>;
