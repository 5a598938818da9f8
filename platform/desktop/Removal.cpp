/*
 * Removes files and folders by exact path and tells whether two paths mean the same object. The
 * removals look at the place with lstat first, so a link is seen as a link, and refuse what is of
 * the wrong kind. The comparisons rely on device and inode numbers, which do not depend on how a
 * path is spelled.
 */
#include "platform/desktop/Removal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/files/Native_Path.h"

namespace Platform {
namespace {

// With a trailing slash, lstat would follow a link to its folder, so the slashes go before the
// checks. The size test keeps `/` itself.
std::string Native_Without_Trailing_Separators(std::string_view path) {
  std::string native = Native_Path(path).value_or(std::string());
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  return native;
}

}  // namespace

bool Remove_Listed_File(std::string_view path) {
  std::string native = Native_Path(path).value_or(std::string());
  struct stat info;
  if (native.empty() || native.back() == '/' || ::lstat(native.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
    return false;
  // A link to a folder (an installation folder the user linked elsewhere) is never taken for a
  // file: what is below it is removed through it, the link stays.
  struct stat target;
  if (S_ISLNK(info.st_mode) && ::stat(native.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) return false;
  return ::unlink(native.c_str()) == 0;
}

bool Remove_Empty_Folder(std::string_view path) {
  std::string native = Native_Without_Trailing_Separators(path);
  struct stat info;
  if (native.empty() || native == "/" || ::lstat(native.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return false;
  // rmdir itself refuses a folder that still has entries, so no listing is needed.
  return ::rmdir(native.c_str()) == 0;
}

bool Same_Folder(std::string_view first, std::string_view second) {
  std::string a = Native_Without_Trailing_Separators(first);
  std::string b = Native_Without_Trailing_Separators(second);
  struct stat info_a, info_b;
  if (a.empty() || b.empty() || ::stat(a.c_str(), &info_a) != 0 || ::stat(b.c_str(), &info_b) != 0)
    return false;
  // Testing one side for a folder is enough, since equal numbers mean one object.
  return S_ISDIR(info_a.st_mode) && info_a.st_dev == info_b.st_dev && info_a.st_ino == info_b.st_ino;
}

bool Same_File(std::string_view first, std::string_view second) {
  std::string a = Native_Path(first).value_or(std::string());
  std::string b = Native_Path(second).value_or(std::string());
  struct stat info_a, info_b;
  if (a.empty() || b.empty() || ::lstat(a.c_str(), &info_a) != 0 || ::lstat(b.c_str(), &info_b) != 0)
    return false;
  // Two hard links to one file count as the same file.
  return !S_ISDIR(info_a.st_mode) && info_a.st_dev == info_b.st_dev && info_a.st_ino == info_b.st_ino;
}

}  // namespace Platform
