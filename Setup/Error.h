// The installer engine's exceptions and the shared message buffer they point into.
#pragma once

#include <cstddef>

// A failure of the installer engine. All texts are borrowed (string literals or the shared
// message buffer) and may be null; copying copies the five fields.
class Error {
 public:
  Error(const char* expression, const char* file, const char* message, const char* date, int line)
      : expression(expression), file(file), message(message), date(date), line(line) {}
  virtual ~Error() = default;
  virtual const char* What() const { return message; }

  const char* expression;
  const char* file;
  const char* message;
  const char* date;
  int line;
};

// An error in the syntax of a script.
class Parse_Error : public Error {
 public:
  using Error::Error;
};

constexpr std::size_t error_message_buffer_size = 1023;

// Composes a printf-style message into the process-wide message buffer (text beyond its size is
// dropped) and returns the buffer. The text is valid until the next composition.
const char* Compose_Error_Message(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Throws an Error (or Parse_Error) for the failed condition `expression_text` at this source line,
// with a message composed from the remaining printf-style arguments.
#define RAISE_ERROR(expression_text, ...) \
  throw Error(expression_text, __FILE__, Compose_Error_Message(__VA_ARGS__), __DATE__, __LINE__)
#define RAISE_PARSE_ERROR(expression_text, ...) \
  throw Parse_Error(expression_text, __FILE__, Compose_Error_Message(__VA_ARGS__), __DATE__, __LINE__)
// Raises when `condition` is false, with the condition's source text as the expression.
#define ERROR_UNLESS(condition, ...) \
  do {                               \
    if (!(condition)) RAISE_ERROR(#condition, __VA_ARGS__); \
  } while (0)
#define PARSE_ERROR_UNLESS(condition, ...) \
  do {                                     \
    if (!(condition)) RAISE_PARSE_ERROR(#condition, __VA_ARGS__); \
  } while (0)
