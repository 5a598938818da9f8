/*
 * Answers the installer's requests without a user. The constructor of Unattended_Answers checks
 * the entire answers file first, so a bad line stops the run before any request is answered. Each
 * request method then takes its next stored value through Next, or falls back to its default,
 * converts it with the same parser that Value_Fits checked it with, and logs the result through
 * Write_Line. The progress methods do nothing, and Quit_Installer only sets a flag.
 */
#include "Setup/Unattended_Interface.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "Setup/Error.h"
#include "common/Plain_Text.h"
#include "platform/system/Message_Box.h"

namespace {

// A name added here also needs its own test in Value_Fits, where a name without one is checked
// like a path.
const char* const answered_requests[] = {"Ask_Question", "Ask_Install_Path", "Select_Language",
                                         "Ask_Options"};

bool Is_Answered_Request(const std::string& name) {
  for (const char* request : answered_requests)
    if (name == request) return true;
  return false;
}

// Parses a yes/no answer; false when the text is neither.
bool Parse_Yes_No(const std::string& value, bool& answer) {
  std::string word = Lower_Ascii(value);
  // The comma expression sets the answer and returns true in one step. Text that matches neither
  // list leaves the answer untouched, so the caller's default survives.
  if (word == "yes" || word == "y" || word == "1" || word == "true") return answer = true, true;
  if (word == "no" || word == "n" || word == "0" || word == "false") return answer = false, true;
  return false;
}

// Accepts a value only when the number is all there is: "2" and "2 " pass, "2x" and "" do not.
bool Parse_Integer(const std::string& value, long& number) {
  std::istringstream in(value);
  in >> number;
  // Tests for the end and not for success, because reading a number that ends the text has already
  // reached the end.
  return in && (in >> std::ws).eof();
}

// Reads ticks separated by white space, so "1 0 1" gives true, false, true. With null ticks it
// only checks the words. An empty value is valid and gives no ticks.
bool Parse_Option_Ticks(const std::string& value, std::vector<bool>* ticks) {
  std::istringstream in(value);
  std::string word;
  while (in >> word) {
    if (word != "0" && word != "1") return false;
    if (ticks) ticks->push_back(word == "1");
  }
  return true;
}

bool Value_Fits(const std::string& request, const std::string& value) {
  bool answer = false;
  long number = 0;
  if (request == "Ask_Question") return Parse_Yes_No(value, answer);
  if (request == "Select_Language") return Parse_Integer(value, number);
  if (request == "Ask_Options") return Parse_Option_Ticks(value, nullptr);
  return !value.empty();  // Ask_Install_Path
}

// The text in double quotes on one line: line breaks, tabs, quotes and backslashes escaped.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    switch (c) {
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      default:
        quoted += c;
    }
  }
  return quoted + '"';
}

}  // namespace

Unattended_Answers::Unattended_Answers(std::istream& file) {
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    std::string text = Trim(line);
    if (text.empty() || text[0] == '#') continue;
    // Splits at the first '=', so a value may itself contain one, as a path can.
    std::size_t equals = text.find('=');
    if (equals == std::string::npos)
      RAISE_ERROR("equals != std::string::npos", "Answers file, line %d: expected 'Request_Name = value'",
                  number);
    std::string request = Trim(text.substr(0, equals));
    std::string value = Trim(text.substr(equals + 1));
    if (!Is_Answered_Request(request))
      RAISE_ERROR("Is_Answered_Request(request)", "Answers file, line %d: unknown request '%s'", number,
                  request.c_str());
    if (!Value_Fits(request, value))
      RAISE_ERROR("Value_Fits(request, value)", "Answers file, line %d: '%s' is no answer to %s", number,
                  value.c_str(), request.c_str());
    values[request].push_back(value);
  }
}

Unattended_Answers Unattended_Answers::Load(const std::string& path) {
  // The constructor reads the stream to its end, so the file can close when this method returns.
  std::ifstream answers_file(path);
  ERROR_UNLESS(answers_file.is_open(), "Could not read the answers file '%s'", path.c_str());
  return Unattended_Answers(answers_file);
}

// The pointer leads into the stored values. They are filled in the constructor only, so it stays
// valid while this object is neither changed as a whole nor destroyed.
const std::string* Unattended_Answers::Next(const std::string& request) {
  auto found = values.find(request);
  if (found == values.end()) return nullptr;
  // The first call for a request creates its counter at 0.
  std::size_t& index = used[request];
  if (index >= found->second.size()) return nullptr;
  return &found->second[index++];
}

// The stream is held by reference and has to outlive this object.
Unattended_Interface::Unattended_Interface(Unattended_Answers answers, std::ostream& out)
    : answers(std::move(answers)), out(out) {}

void Unattended_Interface::Write_Line(const char* request, const std::string& text,
                                      const std::string& answer) {
  out << request << ' ' << Quoted(text) << " = " << answer << '\n';
  // Flushed per line, so the record is already out if the process ends right after, as it does on
  // a cancelled language choice.
  out.flush();
}

// Ticks are matched to the shown boxes only. With "0 1" and three boxes of which the first is
// hidden, the second box gets 0 and the third gets 1. Boxes beyond the last tick keep what their
// state gives.
void Unattended_Interface::Ask_Options(const std::string& text, const std::string&, const std::string&,
                                       Option_Table& options) {
  std::vector<bool> ticks;
  if (const std::string* value = answers.Next("Ask_Options")) Parse_Option_Ticks(*value, &ticks);
  std::size_t next_tick = 0;
  std::string shown;
  for (int index = 0; index < option_count; ++index) {
    Option_Entry& option = options[index];
    Option_Box box = Option_Box_For(index + 1, option.state);
    // Set before the hidden boxes are skipped, so they too get a defined choice.
    option.chosen = box.ticked;
    if (!box.shown) continue;
    if (next_tick < ticks.size()) {
      // A disabled box uses up its tick although it ignores it; otherwise the ticks after it would
      // shift to the wrong boxes.
      bool tick = ticks[next_tick++];
      if (box.enabled) option.chosen = tick;
    }
    shown += shown.empty() ? "" : " ";
    shown += option.chosen ? '1' : '0';
  }
  Write_Line("Ask_Options", text, shown);
}

void Unattended_Interface::Show_Message(const std::string& text, const std::string&, const std::string&) {
  Write_Line("Show_Message", text, "ok");
}

bool Unattended_Interface::Ask_Question(const std::string& text, const std::string&, const std::string&,
                                        const std::string&) {
  bool answer = true;
  if (const std::string* value = answers.Next("Ask_Question")) Parse_Yes_No(*value, answer);
  Write_Line("Ask_Question", text, answer ? "yes" : "no");
  return answer;
}

std::string Unattended_Interface::Ask_Install_Path(const std::string& text, const std::string&,
                                                   const std::string& default_path, const std::string&,
                                                   const std::string&, const std::string&, const std::string&,
                                                   const std::string&, const std::string&, long) {
  const std::string* value = answers.Next("Ask_Install_Path");
  std::string path = value ? *value : default_path;
  Write_Line("Ask_Install_Path", text, path);
  return path;
}

int Unattended_Interface::Select_Language(const std::vector<Language_Entry>& languages) {
  long index = 0;
  if (const std::string* value = answers.Next("Select_Language")) Parse_Integer(*value, index);
  // Negative values are handled before the cast to an unsigned type below, which would turn them
  // into huge indexes.
  if (index < 0) {
    Write_Line("Select_Language", "", "cancel");
    Quit_Installer();
    // Quit_Installer returns after setting its flag, so the process has to be ended here.
    Platform::Exit_Process(-1);
  }
  // With an empty list even the default 0 fails this check, which keeps the access below in range.
  ERROR_UNLESS(static_cast<std::size_t>(index) < languages.size(),
               "Select_Language = %ld: the list has %zu languages (counted from 0)", index, languages.size());
  Write_Line("Select_Language", languages[static_cast<std::size_t>(index)].name, std::to_string(index));
  return static_cast<int>(index);
}

// No progress is displayed in an unattended run, so this and the other status methods have empty
// bodies.
void Unattended_Interface::Open_Install_Status(const std::string&, const std::string&, int,
                                               const std::string&) {}
void Unattended_Interface::Close_Install_Status() {}
void Unattended_Interface::Open_Mfs_Status(const std::string&, const std::string&, const std::string&, int) {}
void Unattended_Interface::Close_Mfs_Status() {}
void Unattended_Interface::Mfs_Status_Begin_File(const std::string&, long) {}
void Unattended_Interface::Mfs_Status_Advance(long) {}
void Unattended_Interface::Set_Background(const std::string&) {}
void Unattended_Interface::Open_Init_Status() {}
void Unattended_Interface::Close_Init_Status() {}
void Unattended_Interface::Step_Init_Status() {}
void Unattended_Interface::Quit_Installer() {
  quit_requested = true;
}
