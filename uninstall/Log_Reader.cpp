#include "uninstall/Log_Reader.h"

namespace Uninstall_Log {
namespace {

bool Is_Word_Character(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// One character as a text-mode stream gives it: CR LF arrives as one line feed.
int Get_Text_Character(std::istream& is) {
  int c = is.get();
  if (c == '\r' && is.peek() == '\n') c = is.get();
  return c;
}

// Reads up to and including the next line feed, keeping at most line_buffer_size - 1
// characters; a longer line fails the stream (what is kept so far is returned).
std::string Read_Line_Into_Buffer(std::istream& is) {
  std::string line;
  while (is.good()) {
    if (is.peek() == std::char_traits<char>::eof()) {
      // Like getline: the end of the input before any character fails the read.
      if (line.empty()) is.setstate(std::ios::failbit);
      break;
    }
    int c = Get_Text_Character(is);
    if (c == '\n') break;
    if (line.size() >= line_buffer_size - 1) {
      is.setstate(std::ios::failbit);
      break;
    }
    line += static_cast<char>(c);
  }
  return line;
}

}  // namespace

std::string Read_Text_Token(std::istream& is) {
  std::string word;
  bool collecting = false;
  while (is.good()) {
    int c = Get_Text_Character(is);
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

Log_Pair Read_Pair(std::istream& is) {
  Log_Pair pair;
  pair.key = Read_Text_Token(is);
  pair.value = Read_Text_Line(is);
  return pair;
}

}  // namespace Uninstall_Log
