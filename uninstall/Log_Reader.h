// The uninstaller's own readers of the uninstall log: the word and the rest-of-line readers of the
// script files, reading the log as a text stream of its platform (a CR LF pair is one line feed).
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace Uninstall_Log {

// Lines (and comments) longer than this minus one fail the stream.
constexpr std::size_t line_buffer_size = 10240;

// One word of letters, digits and '_'; everything before it is skipped, '/' starts a comment to
// the end of the line, and the character that ends the word is consumed. So "#FILE:" gives "FILE".
std::string Read_Text_Token(std::istream& is);

// The rest of the current line without its line end; empty when the stream is not good.
std::string Read_Text_Line(std::istream& is);

// One "KEY:VALUE" line read as the uninstaller reads it: a word, then the rest of the line. When
// the stream has failed afterwards, the value is not whole (an over-long line) and must not be used.
struct Log_Pair {
  std::string key;
  std::string value;
};
Log_Pair Read_Pair(std::istream& is);

}  // namespace Uninstall_Log
