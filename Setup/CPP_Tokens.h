// C++-like tokens of the script language: identifiers, quoted strings with C escapes, single
// punctuation characters.
#pragma once

#include <array>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

// The 74 reserved words of C++98 (63 keywords, 11 alternative operator spellings), sorted by byte.
extern const std::array<std::string_view, 74> CPP_Keywords;

bool Is_CPP_Keyword(std::string_view word);

// True when `text` is a letter or '_' followed by letters, digits and '_', and not reserved.
bool Is_Valid_CPP_Identifier(std::string_view text);

// A string that is either empty or a valid identifier. Constructing or assigning anything else
// raises Error "(TQ) ERROR: "NAME" is not a valid C++ identifier!".
class CPP_Identifier : public std::string {
 public:
  CPP_Identifier() = default;
  CPP_Identifier(const char* text);
  CPP_Identifier(const std::string& text);
  CPP_Identifier(const CPP_Identifier&) = default;
  CPP_Identifier& operator=(const CPP_Identifier&) = default;
  CPP_Identifier& operator=(const char* text);
  CPP_Identifier& operator=(const std::string& text);

 private:
  void Check() const;
};

// Skips white space and extracts one character. On a mismatch the character is put back; at the
// end of input the stream is left failed. True when the character was `expected`.
bool Match(std::istream& is, char expected);

// Reads one identifier token into `out`. A token that does not begin with a letter or '_' fails
// the stream and leaves `out` alone; a reserved word raises Error.
void Read_CPP_Identifier(std::istream& is, CPP_Identifier& out);

// Reads one double-quoted string with C escapes into `out`. A missing opening quote raises
// Parse_Error; end of input before the closing quote leaves the stream failed and `out` holding
// what was read.
void Read_CPP_String(std::istream& is, std::string& out);

// Writes `text` double-quoted with C escapes for control characters, quotes, '?' and '\'.
void Write_CPP_String(std::ostream& os, std::string_view text);
