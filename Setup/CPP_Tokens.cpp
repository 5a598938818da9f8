/*
 * Reads and writes the script's tokens directly on a stream, one character at a time, with a
 * single put-back character as the only lookahead. The readers report trouble in two ways: a
 * failed stream, which the caller has to test, or an exception for text that breaks a rule.
 * Identifiers pass through a string class that checks itself against the sorted keyword table,
 * while strings pass through the escape helpers. The writer uses only escapes that the string
 * reader turns back into the same byte.
 */
#include "Setup/CPP_Tokens.h"

#include <algorithm>

#include "Setup/Error.h"

// Is_CPP_Keyword searches by halving, so a word inserted out of byte order can make lookups miss.
// '_' sorts before the lower-case letters, which is why "const_cast" stands ahead of "continue".
const std::array<std::string_view, 74> CPP_Keywords = {
    "and",       "and_eq",  "asm",          "auto",     "bitand",   "bitor",
    "bool",      "break",   "case",         "catch",    "char",     "class",
    "compl",     "const",   "const_cast",   "continue", "default",  "delete",
    "do",        "double",  "dynamic_cast", "else",     "enum",     "explicit",
    "export",    "extern",  "false",        "float",    "for",      "friend",
    "goto",      "if",      "inline",       "int",      "long",     "mutable",
    "namespace", "new",     "not",          "not_eq",   "operator", "or",
    "or_eq",     "private", "protected",    "public",   "register", "reinterpret_cast",
    "return",    "short",   "signed",       "sizeof",   "static",   "static_cast",
    "struct",    "switch",  "template",     "this",     "throw",    "true",
    "try",       "typedef", "typeid",       "typename", "union",    "unsigned",
    "using",     "virtual", "void",         "volatile", "wchar_t",  "while",
    "xor",       "xor_eq",
};

namespace {

// The explicit ranges do not depend on the locale, and they accept any int: bytes from 128 up and
// the end-of-input value are simply not letters.
bool Is_Letter(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool Is_Digit(int c) {
  return c >= '0' && c <= '9';
}
bool Is_Octal_Digit(int c) {
  return c >= '0' && c <= '7';
}
bool Starts_Identifier(int c) {
  return Is_Letter(c) || c == '_';
}
bool Continues_Identifier(int c) {
  return Starts_Identifier(c) || Is_Digit(c);
}

int Hex_Digit_Value(int c) {
  if (Is_Digit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The character a simple escape `\c` stands for; `c` itself for the ones that are not special.
char Simple_Escape(char c) {
  switch (c) {
    case 'a':
      return 7;
    case 'b':
      return 8;
    case 'f':
      return 12;
    case 'n':
      return 10;
    case 'r':
      return 13;
    case 't':
      return 9;
    case 'v':
      return 11;
    default:
      return c;  // '"', '\'', '?', '\\' and every unknown escape
  }
}

// Reads up to `max_digits` digits of the given base after an escape; the first other character
// is put back. Returns the low 8 bits of the value.
char Read_Escape_Number(std::istream& is, int base, int max_digits) {
  int value = 0;
  for (int count = 0; count < max_digits; ++count) {
    int c = is.get();
    if (!is) break;
    int digit = base == 8 ? (Is_Octal_Digit(c) ? c - '0' : -1) : Hex_Digit_Value(c);
    if (digit < 0) {
      is.unget();
      break;
    }
    value = value * base + digit;
  }
  // "\x41" gives 4 * 16 + 1 = 65 and "\101" gives (1 * 8 + 0) * 8 + 1 = 65. "\777" reaches 511, of
  // which 255 is kept. With no digit at all the result is 0.
  return static_cast<char>(value & 0xff);
}

}  // namespace

bool Is_CPP_Keyword(std::string_view word) {
  return std::binary_search(CPP_Keywords.begin(), CPP_Keywords.end(), word);
}

bool Is_Valid_CPP_Identifier(std::string_view text) {
  if (text.empty() || !Starts_Identifier(static_cast<unsigned char>(text.front()))) return false;
  for (char c : text)
    if (!Continues_Identifier(static_cast<unsigned char>(c))) return false;
  return !Is_CPP_Keyword(text);
}

CPP_Identifier::CPP_Identifier(const char* text) : std::string(text) {
  Check();
}
CPP_Identifier::CPP_Identifier(const std::string& text) : std::string(text) {
  Check();
}

CPP_Identifier& CPP_Identifier::operator=(const char* text) {
  return *this = std::string(text);
}

CPP_Identifier& CPP_Identifier::operator=(const std::string& text) {
  // The check runs on a temporary, so a rejected text raises Error while this identifier still
  // holds its old value.
  CPP_Identifier checked(text);
  std::string::operator=(std::move(checked));
  return *this;
}

void CPP_Identifier::Check() const {
  ERROR_UNLESS(empty() || Is_Valid_CPP_Identifier(*this), "(TQ) ERROR: \"%s\" is not a valid C++ identifier!",
               c_str());
}

bool Match(std::istream& is, char expected) {
  is >> std::ws;
  int c = is.get();
  if (!is) return false;
  // get() returns bytes as 0 to 255, while a plain char may be negative, hence the cast before
  // comparing.
  if (c != static_cast<unsigned char>(expected)) {
    is.unget();
    return false;
  }
  return true;
}

void Read_CPP_Identifier(std::istream& is, CPP_Identifier& out) {
  is >> std::ws;
  int c = is.get();
  if (!is) return;
  if (!Starts_Identifier(c)) {
    is.unget();
    is.setstate(std::ios::failbit);
    return;
  }
  std::string text(1, static_cast<char>(c));
  for (c = is.get(); is && Continues_Identifier(c); c = is.get()) text += static_cast<char>(c);
  // An identifier that runs into the end of input has no character to put back. It is still stored
  // below, but the stream stays failed.
  if (is) is.unget();
  out = text;
}

void Read_CPP_String(std::istream& is, std::string& out) {
  // The expression text is shown to the user as written: keep it unformatted.
  // clang-format off
  PARSE_ERROR_UNLESS(Match(is,'\"'), "String must begin (and end) with a '\"'!");
  // clang-format on
  std::string text;
  // An escaped quote does not end the loop: the body reads the character after a backslash itself,
  // and the loop step then replaces `c` before the next test.
  for (int c = is.get(); is && c != '"'; c = is.get()) {
    if (c != '\\') {
      text += static_cast<char>(c);
      continue;
    }
    c = is.get();
    if (!is) break;
    if (Is_Octal_Digit(c)) {
      // The digit goes back so that it counts as one of the three; for "\x" the 'x' is already
      // consumed and only the digits remain.
      is.unget();
      text += Read_Escape_Number(is, 8, 3);
    } else if (c == 'x') {
      text += Read_Escape_Number(is, 16, 2);
    } else {
      text += Simple_Escape(static_cast<char>(c));
    }
  }
  out = text;
}

// No numeric escapes are written, so a digit that follows a control character can never be read as
// part of its escape. Other bytes, such as 0 or those above 127, go out raw.
void Write_CPP_String(std::ostream& os, std::string_view text) {
  os << '"';
  for (char c : text) {
    if (!os) return;
    switch (c) {
      case 7:
        os << "\\a";
        break;
      case 8:
        os << "\\b";
        break;
      case 9:
        os << "\\t";
        break;
      case 10:
        os << "\\n";
        break;
      case 11:
        os << "\\v";
        break;
      case 12:
        os << "\\f";
        break;
      case 13:
        os << "\\r";
        break;
      case '"':
        os << "\\\"";
        break;
      case '\'':
        os << "\\'";
        break;
      case '?':
        os << "\\?";
        break;
      case '\\':
        os << "\\\\";
        break;
      default:
        os << c;
    }
  }
  os << '"';
}
