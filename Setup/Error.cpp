/*
 * Turns printf-style arguments and Error objects into text and shows it in message boxes. Raising
 * composes into one static buffer that the thrown Error merely points to, so an Error has to be
 * reported before the next message is composed. Reporting formats the Error into a record string,
 * and the box functions all end in one helper that cuts the text and fills in the request.
 */
#include "Setup/Error.h"

#include <cstdarg>
#include <cstdio>
#include <sstream>

#include "platform/system/Message_Box.h"

namespace {

char error_message_buffer[error_message_buffer_size];

constexpr std::size_t box_text_limit = 1023;

void Show_Box(const char* caption, const std::string& text, Platform::Box_Icon icon) {
  Platform::Message_Box_Request request;
  request.caption = caption;
  request.text = text.substr(0, box_text_limit);
  request.icon = icon;
  request.buttons = Platform::Box_Buttons::Ok;
  request.topmost = true;
  Platform::Show_Message_Box(request);
}

std::string Format_Box_Text(const char* format, va_list arguments) {
  // One byte more than the limit leaves room for the terminating zero.
  char text[box_text_limit + 1];
  std::vsnprintf(text, sizeof text, format, arguments);
  return text;
}

// Streaming a null char pointer is undefined, so each borrowed text of an Error passes through
// here first.
const char* Or(const char* text, const char* fallback) {
  return text ? text : fallback;
}

}  // namespace

const char* Compose_Error_Message(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(error_message_buffer, sizeof error_message_buffer, format, arguments);
  va_end(arguments);
  return error_message_buffer;
}

const char* Error_Class_Name(const Error& error) {
  // The cast also matches classes derived from Parse_Error; every other kind of Error is reported
  // under the base name.
  if (dynamic_cast<const Parse_Error*>(&error)) return "Parse_Error";
  return "Error";
}

std::string Compose_Error_Record(const Error& error) {
  std::ostringstream record;
  record << "typeid:\tclass " << Error_Class_Name(error) << '\n'
         << "What:\t" << Or(error.What(), "<No message>") << '\n'
         << "Expr:\t" << Or(error.expression, "<No expression?}") << '\n'
         << "File:\t" << Or(error.file, "<No file>") << '\n'
         << "Line:\t" << error.line << '\n'
         << "Date:\t" << Or(error.date, "<No date>") << '\n';
  return record.str();
}

void Report_Error(const Error& error) {
  // The record is passed as plain text, not as a format, so a '%' in a message is shown as it is.
  Show_Error_Text(Compose_Error_Record(error).c_str());
}

void Show_Error_Text(const char* text) {
  Show_Box("Message", text, Platform::Box_Icon::None);
}

void Message_Box(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = Format_Box_Text(format, arguments);
  va_end(arguments);
  Show_Box("Message", text, Platform::Box_Icon::None);
}

void Message_Box_Captioned(const char* caption, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = Format_Box_Text(format, arguments);
  va_end(arguments);
  Show_Box(caption, text, Platform::Box_Icon::Information);
}
