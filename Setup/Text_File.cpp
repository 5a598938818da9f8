/*
 * Cuts script text into pieces by reading a stream strictly forward. A Segment takes its name,
 * skips to the opening character, gathers the body and consumes the terminator, so blocks can be
 * read one after another from one stream. The header readers rely on the same forward movement:
 * the order of their reads decides which field each piece of text lands in.
 */
#include "Setup/Text_File.h"

#include "Setup/Error.h"

namespace {

// Extracts characters until `open` (true) or `end` (false) has been extracted, or the stream
// stops being good (false).
bool Skip_To_Open(std::istream& s, char open, char end) {
  while (s.good()) {
    // The stream returns characters as 0 to 255, so the delimiters are compared as unsigned char;
    // a plain char may be negative and would then not match.
    int c = s.get();
    if (!s) break;
    if (c == static_cast<unsigned char>(open)) return true;
    if (c == static_cast<unsigned char>(end)) return false;
  }
  return false;
}

// The outer opening character is already consumed, hence the depth of 1. Inner pairs stay in the
// text and the outer closing character is dropped: a{b}c} gives a{b}c.
std::string Read_Body(std::istream& s, char open, char close) {
  std::string text;
  int depth = 1;
  while (s.good()) {
    int c = s.get();
    ERROR_UNLESS(!s.eof(), "End of file while searching for segment end!");
    if (c == static_cast<unsigned char>(open)) {
      ++depth;
    } else if (c == static_cast<unsigned char>(close) && --depth == 0) {
      break;
    }
    text += static_cast<char>(c);
  }
  return text;
}

void Skip_Past_End(std::istream& s, char end) {
  while (s.good()) {
    int c = s.get();
    if (!s || c == static_cast<unsigned char>(end)) return;
  }
}

}  // namespace

Segment::Segment(std::istream& s, char open, char close, char end) : std::string(Read_Text_Token(s)) {
  // When the terminator came first it is already consumed, and skipping past another one would
  // swallow the next block.
  if (!Skip_To_Open(s, open, end)) return;
  body << Read_Body(s, open, close);
  Skip_Past_End(s, end);
}

std::vector<Language_Entry> Read_Language_List(std::istream& language_file) {
  ERROR_UNLESS(!language_file.fail() && !language_file.eof(), "Could not read languages.");
  std::vector<Language_Entry> entries;
  while (!language_file.fail()) {
    Language_Entry entry;
    entry.name = Read_Text_Token(language_file);
    entry.file = Read_Text_Line(language_file);
    entries.push_back(std::move(entry));
    // Tested after the entry is stored, so a last line that ends with the file is kept.
    if (language_file.eof()) break;
  }
  return entries;
}

// Stops at the first character that is not a digit, so 12abc gives 12. Values out of range are
// clamped: 3000000000 gives 2147483647 and -3000000000 gives -2147483648.
int Word_Number(const std::string& word) {
  long long value = 0;
  std::size_t i = 0;
  bool negative = false;
  if (i < word.size() && (word[i] == '-' || word[i] == '+')) negative = word[i++] == '-';
  for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
    value = value * 10 + (word[i] - '0');
    if (value > 0x7fffffffLL) value = 0x80000000LL;  // saturate rather than overflow
  }
  if (negative) value = -value;
  if (value > 0x7fffffffLL) value = 0x7fffffffLL;
  return static_cast<int>(value);
}

namespace {

Install_Header Read_Install_Header(std::istream& is) {
  Install_Header header;
  header.version_word = Read_Text_Token(is);
  header.version = Word_Number(header.version_word);
  header.program_id = Read_Text_Line(is);
  header.yes_text = Read_Text_Token(is);
  header.no_text = Read_Text_Token(is);
  header.title = Read_Text_Token(is);
  header.question = Read_Text_Line(is);
  return header;
}

Patch_Header Read_Patch_Header(std::istream& is) {
  Patch_Header header;
  header.new_version_word = Read_Text_Token(is);
  header.required_version_word = Read_Text_Token(is);
  header.new_version = Word_Number(header.new_version_word);
  header.required_version = Word_Number(header.required_version_word);
  header.program_id = Read_Text_Line(is);
  header.ok_text = Read_Text_Token(is);
  header.title = Read_Text_Token(is);
  header.yes_text = Read_Text_Token(is);
  header.no_text = Read_Text_Token(is);
  header.message = Read_Text_Line(is);
  header.question = Read_Text_Line(is);
  return header;
}

}  // namespace

Language_Header Read_Language_Header(std::istream& is) {
  Language_Header header;
  header.first_word = Read_Text_Token(is);
  if (header.first_word == "PID") {
    header.form = Header_Form::Install;
    header.install = Read_Install_Header(is);
  } else if (header.first_word == "PATCH") {
    header.form = Header_Form::Patch;
    header.patch = Read_Patch_Header(is);
  }
  // With any other first word the form stays Other and nothing after that word has been read.
  return header;
}
