/*
 * Keeps a queue of moves and deletions in an INI file and plays it back at login. Scheduling reads
 * the whole file, inserts one line and writes everything back. Playback parses the entries,
 * carries them out in file order and then rewrites the file without its rename sections. A
 * separate autostart entry triggers the playback; scheduling does not install it. The queue lives
 * in the file alone, and each call reads it afresh.
 */
#include "platform/desktop/Pending_Operations.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/Plain_Text.h"
#include "platform/desktop/Desktop_Entry.h"
#include "platform/files/File_System.h"
#include "platform/files/Native_Path.h"

namespace Platform {
namespace {

constexpr std::string_view section_name = "rename";

// The section a header line opens, or nothing when the line is no header.
bool Is_Header(const std::string& line, std::string* name) {
  std::string trimmed = Trim(line);
  // The size test comes first because front and back of an empty string are undefined; it also
  // keeps `size() - 2` from wrapping. `[]` is a header with an empty name.
  if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']') return false;
  *name = Trim(std::string_view(trimmed).substr(1, trimmed.size() - 2));
  return true;
}

bool Is_Rename_Section(const std::string& name) {
  // Equal length is checked first, so the comparison covers the whole name: `RENAME` matches,
  // `renamed` does not.
  return name.size() == section_name.size() &&
         ::strncasecmp(name.c_str(), section_name.data(), name.size()) == 0;
}

std::vector<std::string> Read_Lines() {
  std::vector<std::string> lines;
  std::ifstream file(Pending_Operations_File(), std::ios::binary);
  std::string line;
  while (std::getline(file, line)) {
    // Carriage returns are dropped here and added again by Write_Lines, so a file with bare line
    // feeds is saved with CR LF. A file that cannot be opened gives no lines.
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool Write_Lines(const std::vector<std::string>& lines) {
  std::string path = Pending_Operations_File();
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  std::string staging = path + ".new-XXXXXX";
  int descriptor = ::mkstemp(staging.data());
  if (descriptor < 0) return false;
  // A short write counts as a failure: the staging file is removed and the old file stays as it
  // was.
  bool written = ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  written = ::close(descriptor) == 0 && written;
  if (written && ::rename(staging.c_str(), path.c_str()) == 0) return true;
  ::unlink(staging.c_str());
  return false;
}

bool Add_Entry(const std::string& entry) {
  // A line break inside the entry would split it into two lines of the file.
  if (entry.find_first_of("\r\n") != std::string::npos) return false;
  std::vector<std::string> lines = Read_Lines();
  size_t insert_at = lines.size();  // after the section's last entry
  bool in_section = false;
  bool found = false;
  // Finds the place behind the last non-blank line of the section. With `[rename]`, `a=b`, an
  // empty line and `[x]`, the position goes to 1, then 2, and stays there, so the new entry lands
  // above the empty line.
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string name;
    if (Is_Header(lines[i], &name)) {
      // New entries go to the first rename section, and that one alone is searched for a
      // duplicate.
      in_section = !found && Is_Rename_Section(name);
      if (in_section) {
        found = true;
        insert_at = i + 1;
      }
    } else if (in_section && !Trim(lines[i]).empty()) {
      // The comparison is exact, including letter case; a match counts as success without
      // rewriting the file.
      if (lines[i] == entry) return true;
      insert_at = i + 1;
    }
  }
  if (!found) {
    lines.push_back("[rename]");
    insert_at = lines.size();
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at), entry);
  return Write_Lines(lines);
}

std::string Native_Or_Empty(std::string_view path) {
  return Native_Path(path).value_or(std::string());
}

bool Delete_Not_Following(const std::string& path) {
  std::string native = Native_Or_Empty(path);
  struct stat info;
  // lstat looks at the link itself, so a link to a folder passes this test and is unlinked, while
  // a real folder is refused.
  if (native.empty() || ::lstat(native.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  return ::unlink(native.c_str()) == 0;
}

bool Move_Over(const std::string& source, const std::string& target) {
  std::string from = Native_Or_Empty(source);
  std::string to = Native_Or_Empty(target);
  // rename replaces an existing target file in one step, but fails when the two paths lie on
  // different file systems; the entry is then not counted.
  return !from.empty() && !to.empty() && ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::string Pending_Operations_File() {
  return User_Data_Folder() + "/" + pending_operations_file_name;
}

bool Schedule_Move_At_Login(std::string_view source, std::string_view target) {
  // Entries are split at their first `=`, so the target must not contain one. The source may:
  // target `a` with source `b=1` is stored as `a=b=1` and splits back correctly.
  if (target.find('=') != std::string_view::npos) return false;
  return Add_Entry(std::string(target) + "=" + std::string(source));
}

bool Schedule_Delete_At_Login(std::string_view path) {
  return Add_Entry("NUL=" + std::string(path));
}

std::vector<Pending_Operation> Read_Pending_Operations() {
  std::vector<Pending_Operation> operations;
  bool in_section = false;
  for (const std::string& line : Read_Lines()) {
    std::string name;
    if (Is_Header(line, &name)) {
      in_section = Is_Rename_Section(name);
      continue;
    }
    size_t equals = line.find('=');
    if (!in_section || equals == std::string::npos || Trim(line).starts_with(';')) continue;
    // The target is trimmed, but the source is taken exactly as written, blanks included.
    operations.push_back({Trim(std::string_view(line).substr(0, equals)), line.substr(equals + 1)});
  }
  return operations;
}

int Run_Pending_Operations() {
  std::vector<Pending_Operation> operations = Read_Pending_Operations();
  // Without entries the file is left untouched, even when it has an empty rename section.
  if (operations.empty()) return 0;
  int done = 0;
  for (const Pending_Operation& operation : operations) {
    bool deletion = ::strcasecmp(operation.target.c_str(), "NUL") == 0;
    if (deletion ? Delete_Not_Following(operation.source) : Move_Over(operation.source, operation.target))
      ++done;
  }
  // Reads the file again and drops every rename section whole, with its comments and the entries
  // that failed, so no entry is tried a second time.
  std::vector<std::string> kept;
  bool in_section = false;
  for (const std::string& line : Read_Lines()) {
    std::string name;
    if (Is_Header(line, &name)) in_section = Is_Rename_Section(name);
    if (!in_section) kept.push_back(line);
  }
  // With no line left over, the file itself goes instead of staying behind empty.
  if (kept.empty()) {
    ::unlink(Pending_Operations_File().c_str());
  } else {
    Write_Lines(kept);
  }
  return done;
}

std::string Login_Hook_File() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // A relative XDG_CONFIG_HOME is ignored. Otherwise `.config` below HOME is used, or below /tmp
  // when HOME is unset or empty.
  std::string base =
      config && *config == '/' ? config : std::string(home && *home ? home : "/tmp") + "/.config";
  return base + "/autostart/velvetcrane-pending.desktop";
}

bool Install_Login_Hook(std::string_view program, const std::vector<std::string>& arguments) {
  std::string file = Login_Hook_File();
  // Creates the last two levels, the configuration folder and `autostart`. The results are ignored
  // because the folders usually exist; a real failure shows when the entry is written.
  std::string folder = file.substr(0, file.rfind('/'));
  ::mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);
  ::mkdir(folder.c_str(), 0700);
  Desktop_Entry entry;
  entry.name = "Velvetcrane pending file operations";
  entry.program = std::string(program);
  entry.arguments = arguments;
  return Write_Desktop_Entry(file, entry);
}

bool Remove_Login_Hook() {
  return ::unlink(Login_Hook_File().c_str()) == 0;
}

Pending_Run Run_Pending_Operations_And_Remove_Hook() {
  Pending_Run run;
  // Counted before the run, which removes the entries from the file. The hook goes afterwards even
  // when some entries failed.
  run.scheduled = Read_Pending_Operations().size();
  run.carried_out = Run_Pending_Operations();
  Remove_Login_Hook();
  return run;
}

}  // namespace Platform
