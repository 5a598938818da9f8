/*
 * Turns installer paths into native ones by rewriting text, and on request walks the result to
 * find entries whose names differ only in case. Both conversions share one mutex-guarded drive
 * table: Map_Drive writes it and each drive path reads it at the time of the call, so a mapping
 * affects only later conversions. An unmapped letter gives nullopt, which Resolve_Existing_Path
 * passes on unchanged.
 */
#include "platform/files/Native_Path.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <mutex>

namespace Platform {
namespace {

// An unset and an empty HOME both give "/", so `~` and the default `C:` do not turn into an empty
// path.
std::string Home_Folder() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : "/";
}

struct Drive_Table {
  std::mutex lock;
  std::array<std::optional<std::string>, 26> folders;
  bool c_mapped_explicitly = false;
};

Drive_Table& Drives() {
  static Drive_Table table;
  return table;
}

std::optional<std::string> Drive_Folder(char drive) {
  int index = std::toupper(static_cast<unsigned char>(drive)) - 'A';
  if (index < 0 || index >= 26) return std::nullopt;
  Drive_Table& table = Drives();
  std::lock_guard guard(table.lock);
  // Map_Drive sets the flag even when it unmaps, so after an empty mapping `C:` yields nothing
  // rather than the home folder again.
  if (index == 'C' - 'A' && !table.c_mapped_explicitly) return Home_Folder();
  return table.folders[index];
}

// Uses lstat, so a link whose target is gone still counts as existing.
bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The entry of `folder` whose name equals `name` ignoring case, if any.
std::optional<std::string> Find_Ignoring_Case(const std::string& folder, const std::string& name) {
  DIR* directory = opendir(folder.empty() ? "." : folder.c_str());
  if (!directory) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* entry = readdir(directory)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = entry->d_name;
      break;
    }
  }
  closedir(directory);
  return found;
}

}  // namespace

std::optional<std::string> Native_Path(std::string_view path) {
  std::string result;
  if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
    std::optional<std::string> folder = Drive_Folder(path[0]);
    if (!folder) return std::nullopt;
    result = *folder;
    path.remove_prefix(2);
    // With `D:` mapped to /data, `D:file` needs this separator to become /data/file; `D:\file`
    // brings its own.
    if (!path.empty() && path[0] != '\\' && path[0] != '/') result += '/';
  } else if (!path.empty() && path[0] == '~' && (path.size() == 1 || path[1] == '\\' || path[1] == '/')) {
    result = Home_Folder();
    path.remove_prefix(1);
  }
  for (char character : path) result += character == '\\' ? '/' : character;
  return result;
}

// With `D:` mapped to /games, which holds only "data", `D:\Data\a.txt` becomes /games/data/a.txt:
// "Data" takes the spelling found, "a.txt" matches nothing and stays as written.
std::optional<std::string> Resolve_Existing_Path(std::string_view path) {
  std::optional<std::string> native = Native_Path(path);
  if (!native || Exists(*native)) return native;
  std::string resolved = native->starts_with('/') ? "/" : "";
  std::string_view rest = *native;
  bool missing = false;
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string component(rest.substr(0, slash));
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (component.empty()) continue;
    std::string candidate = resolved + component;
    // Below a component that matched nothing there is no folder to search, so the rest is appended
    // without lookups.
    if (!missing && !Exists(candidate) && component != "." && component != "..") {
      if (std::optional<std::string> match = Find_Ignoring_Case(resolved, component))
        candidate = resolved + *match;
      else
        missing = true;
    }
    resolved = candidate;
    if (!rest.empty() || native->ends_with('/')) resolved += '/';
  }
  return resolved;
}

void Map_Drive(char drive, std::string folder) {
  int index = std::toupper(static_cast<unsigned char>(drive)) - 'A';
  if (index < 0 || index >= 26) return;
  Drive_Table& table = Drives();
  std::lock_guard guard(table.lock);
  if (index == 'C' - 'A') table.c_mapped_explicitly = true;
  if (folder.empty())
    table.folders[index].reset();
  else
    table.folders[index] = std::move(folder);
}

}  // namespace Platform
