// Segmented script text: named brace-delimited blocks, the language list and the header of a
// language file.
#pragma once

#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "common/Text_Reader.h"

// One named block cut out of a stream; the string value is its name, `body` the text between
// its outer braces.
class Segment : public std::string {
 public:
  // Reads one block `Name open ... close ... end`. End of input inside the body raises Error
  // "End of file while searching for segment end!".
  Segment(std::istream& is, char open = '{', char close = '}', char end = ';');
  virtual ~Segment() = default;

  std::stringstream body;
};

constexpr const char* language_list_file_name = "Installer.lng";

struct Language_Entry {
  std::string name;
  std::string file;
};

// Reads the language list from `language_file` ("Installer.lng"), one entry per line: a name
// word and the rest of the line as the file. A stream that failed to open raises Error
// "Could not read languages.".
std::vector<Language_Entry> Read_Language_List(std::istream& language_file);

// The header lines of a language file in their two forms, as read; the driver acts on them.
struct Install_Header {
  std::string version_word;  // line 1
  int version = 0;           // decimal value of version_word, 0 when it has none
  std::string program_id;
  std::string yes_text;  // line 2
  std::string no_text;
  std::string title;
  std::string question;
};

struct Patch_Header {
  std::string new_version_word;  // line 1
  std::string required_version_word;
  int new_version = 0;
  int required_version = 0;
  std::string program_id;
  std::string ok_text;  // line 2
  std::string title;
  std::string yes_text;  // or "PREVENT"
  std::string no_text;
  std::string message;   // line 3: the required version is not installed
  std::string question;  // line 4: the new version is already installed

  bool Prevents() const { return yes_text == "PREVENT"; }
};

enum class Header_Form { Install, Patch, Other };

struct Language_Header {
  std::string first_word;
  Header_Form form = Header_Form::Other;
  Install_Header install;  // filled for Header_Form::Install
  Patch_Header patch;      // filled for Header_Form::Patch
};

// Reads the header from the start of a language file; the stream is left at the first block.
Language_Header Read_Language_Header(std::istream& is);

// The decimal value at the start of a word (an optional sign and digits), 0 when there is none.
int Word_Number(const std::string& word);
