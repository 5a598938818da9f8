// The installer engine's exceptions, the shared message buffer they point into, and the boxes that
// show them to the user.
#pragma once

#include <cstddef>
#include <string>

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

// The build passes the source root (with a final '/') so that errors name their source unit
// relative to it, e.g. "Setup/Config.cpp".
#ifndef TW_SOURCE_ROOT
#define TW_SOURCE_ROOT ""
#endif
constexpr const char* Source_Unit_Path(const char* path, const char* root = TW_SOURCE_ROOT) {
  const char* rest = path;
  for (; *root != '\0'; ++root, ++rest)
    if (*rest != *root) return path;
  return rest;
}
#define TW_SOURCE_UNIT Source_Unit_Path(__FILE__)

// Throws an Error (or Parse_Error) for the failed condition `expression_text` at this source line,
// with a message composed from the remaining printf-style arguments.
#define RAISE_ERROR(expression_text, ...) \
  throw Error(expression_text, TW_SOURCE_UNIT, Compose_Error_Message(__VA_ARGS__), __DATE__, __LINE__)
#define RAISE_PARSE_ERROR(expression_text, ...) \
  throw Parse_Error(expression_text, TW_SOURCE_UNIT, Compose_Error_Message(__VA_ARGS__), __DATE__, __LINE__)
// Throws an Error whose message is null (shown as "<No message>").
#define RAISE_ERROR_WITHOUT_MESSAGE(expression_text) \
  throw Error(expression_text, TW_SOURCE_UNIT, nullptr, __DATE__, __LINE__)
// Raises when `condition` is false, with the condition's source text as the expression.
#define ERROR_UNLESS(condition, ...)                        \
  do {                                                      \
    if (!(condition)) RAISE_ERROR(#condition, __VA_ARGS__); \
  } while (0)
#define PARSE_ERROR_UNLESS(condition, ...)                        \
  do {                                                            \
    if (!(condition)) RAISE_PARSE_ERROR(#condition, __VA_ARGS__); \
  } while (0)

// The six-line record of an error: typeid, What, Expr, File, Line, Date, each after a tab.
const char* Error_Class_Name(const Error& error);
std::string Compose_Error_Record(const Error& error);

// Shows the error record in a box captioned "Message" (OK, topmost), cut to 1023 characters.
void Report_Error(const Error& error);

// Shows `text` unchanged (no formatting) as Report_Error does.
void Show_Error_Text(const char* text);

// Formats into 1023 characters at most and shows a box captioned "Message", OK, topmost.
void Message_Box(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same with the given caption and the information icon.
void Message_Box_Captioned(const char* caption, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
