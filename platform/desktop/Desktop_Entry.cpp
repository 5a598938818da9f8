/*
 * Builds the text of a desktop entry from installer paths and strings, then puts it on disk in one
 * step. Paths are turned into native ones first; values then lose their control characters, become
 * UTF-8 and are escaped for the key file. The Exec line is quoted argument by argument before it
 * takes that same route. The writer fills a staging file beside the destination and renames it
 * over the old entry.
 */
#include "platform/desktop/Desktop_Entry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "platform/files/File_System.h"
#include "platform/files/Native_Path.h"

namespace Platform {
namespace {

// Windows-1252 code points of 0x80 to 0x9F (0 where the code page leaves a hole).
constexpr std::uint16_t windows_1252_high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Refuses overlong forms, surrogates, codes above 0x10FFFF, stray continuation bytes and sequences
// cut off by the end of the text. The bytes C3 A9 pass as one character, while a lone Windows-1252
// E9 announces three bytes and fails, which sends the text to the conversion.
bool Is_Valid_Utf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    // Leads C0 and C1 could only spell codes below 0x80 in two bytes, so they are refused here;
    // longer overlong forms show up once the code is put together.
    if (length == 0 || (length == 2 && lead < 0xC2) || i + length > text.size()) return false;
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (length == 4 && (code < 0x10000 || code > 0x10FFFF)))
      return false;
    i += length;
  }
  return true;
}

// Stops at three bytes, which is enough because Text_As_Utf8 passes nothing above 0xFFFD. The code
// 0x20AC becomes E2 82 AC.
void Append_Utf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool Needs_No_Escape(char character) {
  return character != '"' && character != '`' && character != '$' && character != '\\';
}

std::string Native_Or_Empty(std::string_view path) {
  return Native_Path(path).value_or(std::string());
}

// Control characters other than tab are not allowed in key file values at all.
std::string Without_Controls(std::string_view text) {
  // Tab, line feed and carriage return stay because Escape_Entry_Value has an escape for them.
  std::string out;
  for (char character : text)
    if (static_cast<unsigned char>(character) >= 0x20 || character == '\t' || character == '\n' ||
        character == '\r')
      out += character;
  return out;
}

}  // namespace

std::string Quote_Exec_Argument(std::string_view argument) {
  std::string quoted = "\"";
  for (char character : argument) {
    // A single `%` would start a field code in an Exec line. The argument `a$b%` comes out as
    // `"a\$b%%"`.
    if (character == '%') {
      quoted += "%%";
      continue;
    }
    if (!Needs_No_Escape(character)) quoted += '\\';
    quoted += character;
  }
  return quoted + "\"";
}

std::string Escape_Entry_Value(std::string_view value) {
  std::string escaped;
  for (char character : value) {
    switch (character) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\r':
        escaped += "\\r";
        break;
      case '\t':
        escaped += "\\t";
        break;
      default:
        escaped += character;
    }
  }
  return escaped;
}

std::string Text_As_Utf8(std::string_view text) {
  if (Is_Valid_Utf8(text)) return std::string(text);
  std::string out;
  for (char character : text) {
    unsigned char byte = static_cast<unsigned char>(character);
    std::uint32_t code = byte >= 0x80 && byte < 0xA0 ? windows_1252_high[byte - 0x80] : byte;
    // A zero from the table is a hole, so byte 0x81 becomes the replacement character 0xFFFD, as
    // does a NUL byte.
    Append_Utf8(out, code == 0 ? 0xFFFD : code);
  }
  return out;
}

std::string Desktop_Entry_Text(const Desktop_Entry& entry) {
  std::string name = Text_As_Utf8(Without_Controls(entry.name));
  // Name is a required key of a desktop entry, so an empty one gets a placeholder.
  if (name.empty()) name = "Program";
  std::string exec = Quote_Exec_Argument(Native_Or_Empty(entry.program));
  for (const std::string& argument : entry.arguments) exec += " " + Quote_Exec_Argument(argument);
  std::string text = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
  text += "Name=" + Escape_Entry_Value(name) + "\n";
  std::string comment = Text_As_Utf8(Without_Controls(entry.comment));
  if (!comment.empty() && comment != name) text += "Comment=" + Escape_Entry_Value(comment) + "\n";
  // Two layers of escaping meet here: the backslash in an argument `a\b` was doubled by the
  // quoting and is doubled again as a key-file value, so four of them are stored.
  text += "Exec=" + Escape_Entry_Value(Text_As_Utf8(Without_Controls(exec))) + "\n";
  std::string folder = Native_Or_Empty(entry.working_folder);
  if (!folder.empty()) text += "Path=" + Escape_Entry_Value(Text_As_Utf8(Without_Controls(folder))) + "\n";
  std::string icon = Native_Or_Empty(entry.icon);
  if (!icon.empty()) text += "Icon=" + Escape_Entry_Value(Text_As_Utf8(Without_Controls(icon))) + "\n";
  text += "Terminal=false\n";
  return text;
}

std::string Icon_Beside_Program(std::string_view program) {
  // The suffix is appended, not exchanged: `game.bin` is matched by `game.bin.png`.
  std::string icon = std::string(program) + ".png";
  return File_Exists(icon) ? icon : std::string();
}

bool Write_Desktop_Entry(std::string_view path, const Desktop_Entry& entry) {
  std::string native = Native_Or_Empty(path);
  if (native.empty()) return false;
  std::string text = Desktop_Entry_Text(entry);
  // Staging in the destination's own folder keeps the rename within one file system, where it
  // replaces the old file in one step.
  std::string staging = native + ".new-XXXXXX";
  int descriptor = ::mkstemp(staging.data());
  if (descriptor < 0) return false;
  bool written = ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // mkstemp creates the file with mode 0600, so the final mode is set explicitly. The call stands
  // before `&& written` so that it, and the close after it, run even when the write failed.
  written = ::fchmod(descriptor, 0755) == 0 && written;
  written = ::close(descriptor) == 0 && written;
  if (written && ::rename(staging.c_str(), native.c_str()) == 0) return true;
  ::unlink(staging.c_str());
  return false;
}

bool Make_Executable(std::string_view path) {
  std::string native = Native_Or_Empty(path);
  struct stat info;
  if (native.empty() || ::stat(native.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  mode_t mode = info.st_mode & 07777;
  // The owner gains execute regardless of the read bit, the other two only along with theirs: 0640
  // becomes 0750.
  mode |= S_IXUSR;
  if (mode & S_IRGRP) mode |= S_IXGRP;
  if (mode & S_IROTH) mode |= S_IXOTH;
  return ::chmod(native.c_str(), mode) == 0;
}

}  // namespace Platform
