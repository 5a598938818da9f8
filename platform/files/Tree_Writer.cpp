/*
 * Writes files below a root folder by walking open folder descriptors, so that a symbolic link
 * below the root is refused instead of followed. Create opens the parent folder and hands out a
 * New_File, which the caller fills and then commits; only Commit puts it at its final name, and a
 * file dropped earlier is discarded. Open_Folder, which the reading and appending methods go
 * through as well, makes missing folders on the way and remembers the last one. That cache is
 * changed without a lock, so one Tree_Writer must not be used by two threads at once.
 */
#include "platform/files/Tree_Writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/files/Native_Path.h"

namespace Platform {
namespace {

// Repeated, leading and trailing separators give no empty parts: `\a\\b/` yields "a" and "b". The
// parts "." and ".." are kept, so callers have to reject them.
std::vector<std::string> Components(std::string_view relative) {
  std::vector<std::string> parts;
  std::string part;
  for (char character : relative) {
    if (character == '\\' || character == '/') {
      if (!part.empty()) parts.push_back(std::move(part));
      // A moved-from string has no guaranteed content, so it is emptied before the next component
      // is collected.
      part.clear();
    } else {
      part += character;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

// The entry of the open folder whose name equals `name` ignoring case, if any.
std::optional<std::string> Find_Ignoring_Case(int folder, const std::string& name) {
  // closedir also closes the descriptor given to fdopendir; the duplicate keeps the caller's
  // `folder` open.
  int copy = ::dup(folder);
  DIR* directory = copy >= 0 ? ::fdopendir(copy) : nullptr;
  if (!directory) {
    if (copy >= 0) ::close(copy);
    return std::nullopt;
  }
  std::optional<std::string> found;
  while (dirent* entry = ::readdir(directory)) {
    if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(directory);
  return found;
}

std::string Reason(int error_number) {
  return std::strerror(error_number);
}

// Opens (making it when missing) the folder `name` inside `parent` without following a link.
int Open_Or_Make_Child(int parent, const std::string& name, std::string& error) {
  // Refusing ".." here keeps the walk from climbing out of the root.
  if (name == "." || name == "..") {
    error = "\"" + name + "\" is no folder name";
    return -1;
  }
  // The first pass looks for the folder and makes it when missing, the second opens what was made.
  // EEXIST from mkdirat is no error, since someone else may have made the folder in between.
  for (int attempt = 0; attempt < 2; ++attempt) {
    int child = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child >= 0) return child;
    int failure = errno;
    struct stat info;
    if (::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
      // Another thread or program may have made the folder since: open it again.
      if (S_ISDIR(info.st_mode) && failure == ENOENT && attempt == 0) continue;
      error = S_ISLNK(info.st_mode) ? "a link stands where the folder \"" + name + "\" must be"
                                    : "\"" + name + "\" is there but is no folder";
      // A real folder that still could not be opened, for instance for lack of permission, gets
      // the system's reason instead of the text above.
      if (!S_ISLNK(info.st_mode) && S_ISDIR(info.st_mode)) error = Reason(failure);
      return -1;
    }
    if (attempt == 0) {
      // When "Data" is asked for and "data" is there, the walk goes on in "data", so differing
      // spellings do not make two folders side by side.
      if (std::optional<std::string> other = Find_Ignoring_Case(parent, name))
        return Open_Or_Make_Child(parent, *other, error);
      if (::mkdirat(parent, name.c_str(), 0755) != 0 && errno != EEXIST) {
        error = "the folder \"" + name + "\" cannot be made: " + Reason(errno);
        return -1;
      }
    }
  }
  error = "the folder \"" + name + "\" cannot be opened";
  return -1;
}

// For /a/b/c this makes /a, /a/b and then /a/b/c; the search starts at 1 to skip the leading
// slash. Results are ignored because most parents usually exist, and the caller's second open
// reports a real failure.
void Make_Chain(const std::string& native) {
  for (std::size_t slash = native.find('/', 1); slash != std::string::npos;
       slash = native.find('/', slash + 1))
    ::mkdir(native.substr(0, slash).c_str(), 0755);
  ::mkdir(native.c_str(), 0755);
}

// `/a//b/` becomes `/a/b`, while a lone `/` stays, so that two spellings of a path can be compared
// as text.
std::string Collapse_Separators(const std::string& native) {
  std::string result;
  for (char character : native)
    if (character != '/' || result.empty() || result.back() != '/') result += character;
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  return result;
}

}  // namespace

// A name still set means the file was not committed, so its new-file entry is removed. An unnamed
// file needs no removal: the system frees it when its last descriptor closes.
New_File::~New_File() {
  if (descriptor >= 0) ::close(descriptor);
  if (folder >= 0) {
    if (!name.empty() && !unnamed) ::unlinkat(folder, (name + new_file_suffix).c_str(), 0);
    ::close(folder);
  }
}

New_File& New_File::operator=(New_File&& other) noexcept {
  if (this != &other) {
    this->~New_File();
    folder = std::exchange(other.folder, -1);
    descriptor = std::exchange(other.descriptor, -1);
    unnamed = other.unnamed;
    name = std::move(other.name);
    other.name.clear();
    error = std::move(other.error);
  }
  return *this;
}

// The stream gets a duplicate descriptor, so closing it leaves this object able to commit. Flush
// or close the stream before Commit, because bytes still in its buffer are not yet in the file
// when Commit looks at its start.
File_Handle New_File::Take_File() {
  int copy = descriptor >= 0 ? ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0) : -1;
  std::FILE* file = copy >= 0 ? ::fdopen(copy, "wb") : nullptr;
  if (!file && copy >= 0) ::close(copy);
  return File_Handle(file);
}

bool New_File::Commit() {
  if (descriptor < 0) return false;
  unsigned char magic[4] = {};
  // pread leaves the file position alone. A failed read counts as zero bytes.
  ssize_t got = ::pread(descriptor, magic, sizeof magic, 0);
  return Commit(Looks_Like_Program(magic, got > 0 ? static_cast<std::size_t>(got) : 0));
}

// Gives the unnamed file `descriptor` the name `target` in `folder`; false (errno set) when
// something has that name already.
bool Link_Unnamed(int descriptor, int folder, const std::string& target) {
  // With AT_SYMLINK_FOLLOW the /proc entry leads to the open file itself, which is what receives
  // the new name. linkat does not replace an existing name, hence the second route in Commit.
  std::string path = "/proc/self/fd/" + std::to_string(descriptor);
  return ::linkat(AT_FDCWD, path.c_str(), folder, target.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Execute permission is given before the file gets any name, so a program is not seen in place
// without it. Success clears `name`, which tells the destructor there is nothing to remove;
// failure keeps it.
bool New_File::Commit(bool program) {
  if (descriptor < 0) return false;
  // A program may be run wherever it may be read: the archive keeps no permissions.
  if (program) Make_Descriptor_Executable(descriptor);
  std::string temporary = name + new_file_suffix;
  if (unnamed) {
    // Nothing at the name yet (a first install): one link and the file is there, whole.
    if (Link_Unnamed(descriptor, folder, name)) {
      ::close(descriptor);
      descriptor = -1;
      name.clear();
      return true;
    }
    // Otherwise the file gets the new-file name and is renamed over what is there.
    ::unlinkat(folder, temporary.c_str(), 0);  // left by a run that was stopped
    if (!Link_Unnamed(descriptor, folder, temporary)) {
      error = Reason(errno);
      return false;
    }
    // From here the file has an entry in the folder, so the destructor must remove it if the
    // rename fails.
    unnamed = false;
  }
  ::close(descriptor);
  descriptor = -1;
  // Renaming within one folder replaces an old file in one step, and a link at that name is itself
  // replaced, not its target.
  if (::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
    // Saved first, because fstatat below may overwrite errno.
    int failure = errno;
    struct stat info;
    bool folder_there =
        ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
    error = folder_there ? "a folder stands where the file must be" : Reason(failure);
    return false;
  }
  name.clear();  // nothing left to remove
  return true;
}

// An unmapped drive leaves the root empty, which Open_Folder later reports as an error.
Tree_Writer::Tree_Writer(std::string_view root) : root_native(Native_Path(root).value_or(std::string())) {}

Tree_Writer::~Tree_Writer() {
  if (cached_folder >= 0) ::close(cached_folder);
}

// The caller owns the returned descriptor and must close it; the cache holds a duplicate of its
// own. The cache is matched by exact text, so `a/b` after `a\b` is walked again, while successive
// files given with the same folder text skip the walk.
int Tree_Writer::Open_Folder(std::string_view relative, std::string& error) {
  if (cached_folder >= 0 && relative == cached_relative) return ::fcntl(cached_folder, F_DUPFD_CLOEXEC, 0);
  if (root_native.empty()) {
    error = "the folder is on no drive";
    return -1;
  }
  // The root may be a link; it is followed, and made when missing.
  int folder = ::open(root_native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0 && errno == ENOENT) {
    Make_Chain(root_native);
    folder = ::open(root_native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  if (folder < 0) {
    error = "the folder " + root_native + " cannot be opened: " + Reason(errno);
    return -1;
  }
  // Each folder is opened relative to its parent's descriptor, and the parent is closed before the
  // result is checked, so a failure leaks nothing.
  for (const std::string& part : Components(relative)) {
    int child = Open_Or_Make_Child(folder, part, error);
    ::close(folder);
    if (child < 0) return -1;
    folder = child;
  }
  if (cached_folder >= 0) ::close(cached_folder);
  // If duplicating fails, this is -1 and the next call simply walks again.
  cached_folder = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
  cached_relative = relative;
  return folder;
}

// Open_Folder makes whatever is missing on its way, so opening and closing is enough; an empty
// `relative` makes just the root.
bool Tree_Writer::Make_Folders(std::string_view relative, std::string& error) {
  int folder = Open_Folder(relative, error);
  if (folder < 0) return false;
  ::close(folder);
  return true;
}

// Opens the folder of `relative` and sets `name` to its last component.
int Tree_Writer::Open_Parent(std::string_view relative, std::string& name, std::string& error) {
  std::vector<std::string> parts = Components(relative);
  if (parts.empty() || parts.back() == "." || parts.back() == "..") {
    error = "no file name";
    return -1;
  }
  // `data\maps\a.map` gives the name "a.map" and the folder `data\maps`; without a separator the
  // folder is empty, meaning the root.
  std::size_t last_separator = relative.find_last_of("\\/");
  name = parts.back();
  return Open_Folder(relative.substr(0, last_separator == std::string_view::npos ? 0 : last_separator),
                     error);
}

File_Handle Tree_Writer::Open_For_Append(std::string_view relative, std::string& error) {
  std::string name;
  int folder = Open_Parent(relative, name, error);
  if (folder < 0) return nullptr;
  // Without O_CREAT a missing file is an error, and O_NOFOLLOW refuses a link in its place.
  int descriptor = ::openat(folder, name.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) error = Reason(errno);
  ::close(folder);
  std::FILE* file = descriptor >= 0 ? ::fdopen(descriptor, "ab") : nullptr;
  if (!file && descriptor >= 0) ::close(descriptor);
  return File_Handle(file);
}

// Nothing is returned when the file cannot be opened; an empty file gives an empty string. Looking
// for a file also makes its missing parent folders, through Open_Parent.
std::optional<std::string> Tree_Writer::Read_File(std::string_view relative) {
  std::string name, error;
  int folder = Open_Parent(relative, name, error);
  if (folder < 0) return std::nullopt;
  int descriptor = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  ::close(folder);
  if (descriptor < 0) return std::nullopt;
  std::string contents;
  char buffer[1 << 16];
  for (;;) {
    ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    contents.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(descriptor);
  return contents;
}

// An empty result means success. The copy goes through Create and Commit, so an error on the way
// leaves an existing destination as it was.
std::string Tree_Writer::Copy_In(std::string_view source, std::string_view relative) {
  std::string from = Native_Existing_Path(source);
  int input = from.empty() ? -1 : ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (input < 0) return "the file " + std::string(source) + " cannot be read: " + Reason(errno);
  New_File file = Create(relative);
  std::string error = file.Is_Open() ? std::string() : file.Error();
  char buffer[1 << 16];
  while (error.empty()) {
    ssize_t got = ::read(input, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = Reason(errno);
    if (got <= 0) break;
    // write may take only part of the data: if 40000 of 65536 bytes go out, the next turn writes
    // the remaining 25536 from there.
    for (ssize_t done = 0; error.empty() && done < got;) {
      ssize_t put = ::write(file.descriptor, buffer + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno != EINTR) error = Reason(errno);
      if (put > 0) done += put;
    }
  }
  struct stat info;
  // Only the read, write and execute bits are carried over. This comes before Commit, which may
  // still add execute permission for a program.
  if (error.empty() && ::fstat(input, &info) == 0) ::fchmod(file.descriptor, info.st_mode & 0777);
  ::close(input);
  if (error.empty() && !file.Commit()) error = file.Error();
  return error;
}

// Failure is reported through the file's error text and a descriptor of -1, not by a separate
// result.
New_File Tree_Writer::Create(std::string_view relative) {
  New_File file;
  file.folder = Open_Parent(relative, file.name, file.error);
  if (file.folder < 0) {
    file.name.clear();
    return file;
  }
  // A file without a name in the folder until Commit links it in: nothing half-written is ever
  // seen under any name, and a run that is stopped leaves nothing behind. Where the file system
  // or /proc cannot do that, the file is made under the new-file name.
  static const bool can_link_unnamed = ::access("/proc/self/fd", X_OK) == 0;
  if (can_link_unnamed) {
    file.descriptor = ::openat(file.folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
    if (file.descriptor >= 0) {
      file.unnamed = true;
      return file;
    }
  }
  std::string temporary = file.name + new_file_suffix;
  // O_EXCL makes the call fail rather than open something already at that name; a leftover is
  // removed and the creation tried once more.
  const int flags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  file.descriptor = ::openat(file.folder, temporary.c_str(), flags, 0644);
  if (file.descriptor < 0 && errno == EEXIST) {
    ::unlinkat(file.folder, temporary.c_str(), 0);  // left by a run that was stopped
    file.descriptor = ::openat(file.folder, temporary.c_str(), flags, 0644);
  }
  if (file.descriptor < 0) {
    file.error = Reason(errno);
    // This object made no file, so the destructor must not remove an entry of that name belonging
    // to someone else.
    file.name.clear();
    return file;
  }
  // A folder where the file must be is found when the file is renamed into place (Commit).
  return file;
}

// The comparison is by text, so case counts and links are not resolved. Below `/opt/game`,
// `/opt/game/data/a` gives `data\a`, while `/opt/games/x` is refused because the character at
// index 9 is "s", not a separator. The folder itself is not below itself.
std::optional<std::string> Path_Below(std::string_view folder, std::string_view path) {
  std::optional<std::string> base = Native_Path(folder);
  std::optional<std::string> full = Native_Path(path);
  if (!base || !full) return std::nullopt;
  std::string a = Collapse_Separators(*base);
  std::string b = Collapse_Separators(*full);
  if (a.empty() || b.size() <= a.size() || b.compare(0, a.size(), a) != 0) return std::nullopt;
  if (a != "/" && b[a.size()] != '/') return std::nullopt;
  std::string rest = b.substr(a == "/" ? 1 : a.size() + 1);
  // `/opt/game/../x` starts with the folder's text but leads out of it.
  for (const std::string& part : Components(rest))
    if (part == "..") return std::nullopt;
  for (char& character : rest)
    if (character == '/') character = '\\';
  return rest;
}

// A path on an unmapped drive equals nothing, not even itself, and neither does an empty one.
bool Same_Path(std::string_view first, std::string_view second) {
  std::optional<std::string> a = Native_Path(first);
  std::optional<std::string> b = Native_Path(second);
  return a && b && !a->empty() && Collapse_Separators(*a) == Collapse_Separators(*b);
}

}  // namespace Platform
