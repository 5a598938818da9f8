#include "Setup/Error.h"

#include <cstdarg>
#include <cstdio>

namespace {
char error_message_buffer[error_message_buffer_size];
}

const char* Compose_Error_Message(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(error_message_buffer, sizeof error_message_buffer, format, arguments);
  va_end(arguments);
  return error_message_buffer;
}
