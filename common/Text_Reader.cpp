#include "common/Text_Reader.h"

#include <vector>

namespace {

bool Is_Word_Character(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Reads up to and including the next line feed into a buffer of text_line_buffer_size; a longer
// line fails the stream.
std::string Read_Line_Into_Buffer(std::istream& is) {
  std::vector<char> buffer(text_line_buffer_size);
  is.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  // A good stream means the line feed was extracted (counted, not stored).
  std::streamsize stored = is.gcount() - (is.good() ? 1 : 0);
  return std::string(buffer.data(), static_cast<std::size_t>(stored > 0 ? stored : 0));
}

}  // namespace

std::string Read_Text_Token(std::istream& is) {
  std::string word;
  bool collecting = false;
  while (is.good()) {
    int c = is.get();
    if (!is) break;
    if (!collecting && Is_Word_Character(c)) collecting = true;
    if (c == '/') {
      Read_Line_Into_Buffer(is);
      collecting = false;
    }
    if (collecting) {
      if (!Is_Word_Character(c)) break;
      word += static_cast<char>(c);
    }
  }
  return word;
}

std::string Read_Text_Line(std::istream& is) {
  if (!is.good()) return std::string();
  return Read_Line_Into_Buffer(is);
}
