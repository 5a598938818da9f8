// The uninstaller's reading of its log, with the word and line readers of the script files, over
// the log read as text (common/Text_Source.h: a CR LF pair is one line feed).
#pragma once

#include <istream>
#include <string>

namespace Uninstall_Log {

// One "KEY:VALUE" line read as the uninstaller reads it: a word, then the rest of the line. So
// "#FILE:x" gives "FILE" and "x". When the stream has failed afterwards, the value is not whole (a
// line of text_line_buffer_size characters or more) and must not be used.
struct Log_Pair {
  std::string key;
  std::string value;
};
Log_Pair Read_Pair(std::istream& is);

}  // namespace Uninstall_Log
