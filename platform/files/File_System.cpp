/*
 * Carries out file work for callers that pass installer paths: a path is translated into a native
 * one, an empty string stands for a failed translation, and system calls run on the result.
 * Lookups and reads of files use Native_Existing_Path, while new names go through Native. Copies
 * and saves fill a staging file and rename it into place. The temporary folder is state shared by
 * the whole process: made on first request, guarded by a mutex and marked as in use by a file lock
 * that other runs can test.
 */
#include "platform/files/File_System.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <random>
#include <string_view>
#include <vector>

#include "platform/files/Native_Path.h"

namespace Platform {
namespace {

std::string Native(std::string_view path) {
  return Native_Path(path).value_or(std::string());
}

bool Stat(const std::string& native, struct stat& info) {
  return !native.empty() && ::stat(native.c_str(), &info) == 0;
}

std::string Environment_Folder(const char* variable, const char* fallback_below_home) {
  const char* value = std::getenv(variable);
  // A relative value is ignored, so the result does not depend on the working folder.
  if (value && *value == '/') return value;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/" + fallback_below_home;
}

// Creates every missing folder of a native path with `mode`.
void Make_Native_Chain(const std::string& native, mode_t mode) {
  // The search starts at 1 to skip the root slash: `/a/b` makes `/a`, then, with no slash left,
  // `/a/b`. Errors are ignored, as a folder that exists is one of them; a missing folder shows
  // when the caller uses it.
  for (size_t slash = native.find('/', 1);; slash = native.find('/', slash + 1)) {
    std::string prefix = native.substr(0, slash);
    if (!prefix.empty()) ::mkdir(prefix.c_str(), mode);
    if (slash == std::string::npos) break;
  }
}

std::string Own_Folder(const std::string& base) {
  std::string folder = base + "/velvetcrane";
  // Mode 0700 applies to folders made now; existing ones keep theirs.
  Make_Native_Chain(folder, 0700);
  return folder;
}

bool Copy_Descriptor(int from, int to) {
  char buffer[1 << 16];
  for (;;) {
    ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take fewer bytes than offered: if 40000 of 65536 go out, the next pass sends the
    // remaining 25536.
    for (ssize_t done = 0; done < got;) {
      ssize_t put = ::write(to, buffer + done, static_cast<size_t>(got - done));
      if (put < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      done += put;
    }
  }
}

// The nearest existing folder on the way to `native` (itself when it is a folder).
std::string Nearest_Existing_Folder(std::string native) {
  // Cuts one name off per pass: for `/a/b/c` with only `/a` present it tries `/a/b/c`, `/a/b` and
  // `/a`. The root is returned without a test, and a relative path with nothing left to cut gives
  // an empty string.
  while (!native.empty()) {
    struct stat info;
    if (::stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return native;
    size_t slash = native.find_last_of('/');
    if (slash == std::string::npos) return std::string();
    native = slash == 0 ? "/" : native.substr(0, slash);
    if (native == "/") return native;
  }
  return native;
}

bool Is_Network_File_System(const std::string& folder) {
  struct statfs info;
  // A failed query counts as not networked, also for an empty folder name; Check_Drive deals with
  // that right afterwards.
  if (::statfs(folder.c_str(), &info) != 0) return false;
  // The cast lets constants with the top bit set match where f_type is a signed 32-bit type.
  switch (static_cast<unsigned long>(info.f_type)) {
    case 0x6969:      // NFS
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x517B:      // SMB
    case 0x564C:      // NCP
    case 0x65735546:  // FUSE (sshfs and the like)
    case 0x73757245:  // Coda
    case 0x5346414F:  // AFS
      return true;
    default:
      return false;
  }
}

bool Can_Create_Test_File(const std::string& folder) {
  // Creating a file answers for permissions and read-only mounts at once. The root already ends in
  // a slash and gets no second one.
  std::string name = folder + (folder.ends_with('/') ? "" : "/") + "test.t.XXXXXX";
  int descriptor = ::mkstemp(name.data());
  if (descriptor < 0) return false;
  ::close(descriptor);
  ::unlink(name.c_str());
  return true;
}

constexpr const char* temporary_prefix = "velvetcrane-setup-";
constexpr const char* temporary_lock_name = ".run-lock";

// A run holds a lock on a file in its temporary folder while it lives (and so does a program it
// hands over to, which inherits the descriptor and may still need the folder's files).
void Lock_Temporary_Folder(const std::string& folder) {
  // The descriptor stays open and has no O_CLOEXEC, because closing its last copy would release
  // the lock.
  int descriptor = ::open((folder + "/" + temporary_lock_name).c_str(), O_RDWR | O_CREAT, 0600);
  if (descriptor >= 0) ::flock(descriptor, LOCK_EX);
}

// Removes the temporary folders of this user's runs that were killed: no process holds their
// lock any more. A folder without its lock file is taken as stale once it is ten minutes old.
void Remove_Stale_Temporary_Folders(const std::string& base) {
  DIR* directory = ::opendir(base.c_str());
  if (!directory) return;
  // Names are collected first and removed after the listing is closed, so the folder does not
  // change under readdir.
  std::vector<std::string> stale;
  while (dirent* entry = ::readdir(directory)) {
    if (std::strncmp(entry->d_name, temporary_prefix, std::strlen(temporary_prefix)) != 0) continue;
    std::string folder = base + "/" + entry->d_name;
    struct stat info;
    // lstat keeps a link with a fitting name from being taken for a folder, and folders of other
    // users are skipped.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) continue;
    int descriptor = ::open((folder + "/" + temporary_lock_name).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) {
      // A run that has just made its folder has no lock file yet; the 600 seconds of grace cover
      // that moment. Other open errors leave the folder alone.
      if (errno == ENOENT && info.st_mtime + 600 < ::time(nullptr)) stale.push_back(folder);
      continue;
    }
    // LOCK_NB makes the attempt return at once: getting the lock shows that nobody holds it,
    // failing means that the run is alive.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) stale.push_back(folder);
    ::close(descriptor);
  }
  ::closedir(directory);
  for (const std::string& folder : stale) Remove_Tree(folder);
}

// An empty `native` means that no folder exists at present, either not yet made or already
// removed. It is read and changed under `lock`.
struct Temporary_Folder_State {
  std::mutex lock;
  std::string native;
};

Temporary_Folder_State& Temporary_State() {
  static Temporary_Folder_State state;
  return state;
}

}  // namespace

bool File_Exists(std::string_view path) {
  struct stat info;
  // Devices and sockets count as files here too. stat follows links, so a dangling link does not
  // exist.
  return Stat(Native_Existing_Path(path), info) && !S_ISDIR(info.st_mode);
}

File_Kind Kind_Of_File(std::string_view path) {
  struct stat info;
  if (!Stat(Native_Existing_Path(path), info)) return File_Kind::Missing;
  if (S_ISREG(info.st_mode)) return File_Kind::Regular;
  return S_ISDIR(info.st_mode) ? File_Kind::Folder : File_Kind::Other;
}

std::string File_Kind_Problem(std::string_view path) {
  switch (Kind_Of_File(path)) {
    case File_Kind::Regular:
      return {};
    case File_Kind::Missing:
      return "the file is missing";
    case File_Kind::Folder:
      return "a folder, not a file";
    default:
      return "not a regular file";
  }
}

bool Folder_Exists(std::string_view path) {
  struct stat info;
  return Stat(Native_Existing_Path(path), info) && S_ISDIR(info.st_mode);
}

bool Make_Folder(std::string_view path) {
  std::string native = Native(path);
  // The umask narrows 0755. The parent must exist, and a folder already there gives false.
  return !native.empty() && ::mkdir(native.c_str(), 0755) == 0;
}

bool Make_Attributes_Normal(std::string_view path) {
  std::string native = Native_Existing_Path(path);
  struct stat info;
  if (!Stat(native, info)) return false;
  // Adds the owner's write bit and keeps the rest, so 0444 becomes 0644.
  return ::chmod(native.c_str(), (info.st_mode & 07777) | S_IWUSR) == 0;
}

bool Looks_Like_Program(const unsigned char* first_bytes, std::size_t size) {
  // The magic is split into two literals because the `E` after `\x7f` would be read as another hex
  // digit. The size tests come first, so short input is not read past its end.
  return (size >= 4 && std::memcmp(first_bytes,
                                   "\x7f"
                                   "ELF",
                                   4) == 0) ||
         (size >= 2 && first_bytes[0] == '#' && first_bytes[1] == '!');
}

bool Make_Program_Executable(std::string_view path) {
  std::string native = Native_Existing_Path(path);
  int descriptor = native.empty() ? -1 : ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  unsigned char magic[4] = {};
  ssize_t got = ::read(descriptor, magic, sizeof magic);
  struct stat info;
  // Failed or short reads simply do not match. Links were followed by open, and fstat describes
  // the very file whose bytes were tested.
  bool program = Looks_Like_Program(magic, got > 0 ? static_cast<std::size_t>(got) : 0) &&
                 ::fstat(descriptor, &info) == 0;
  ::close(descriptor);
  if (!program) return false;
  // Shifting the read bits right by two turns each into the execute bit of the same class: 0640
  // gives 0440, then 0110, and the file ends as 0750.
  mode_t readable = info.st_mode & 0444;
  return ::chmod(native.c_str(), (info.st_mode & 07777) | (readable >> 2)) == 0;
}

// Applies the same bit rule without looking at the content.
bool Make_Descriptor_Executable(int descriptor) {
  struct stat info;
  if (::fstat(descriptor, &info) != 0) return false;
  return ::fchmod(descriptor, (info.st_mode & 07777) | ((info.st_mode & 0444) >> 2)) == 0;
}

bool Make_Open_File_Executable(std::FILE* file) {
  return Make_Descriptor_Executable(::fileno(file));
}

// pread leaves the file position alone and bypasses the FILE's buffer, so bytes written through
// stdio but not flushed are not seen. A result below `size` means end of file or an error.
std::size_t Read_At(std::FILE* file, void* buffer, std::size_t size, std::uint64_t position) {
  int descriptor = ::fileno(file);
  std::size_t done = 0;
  while (done < size) {
    ssize_t got = ::pread(descriptor, static_cast<char*>(buffer) + done, size - done,
                          static_cast<off_t>(position + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

// Goes past the FILE's buffer: anything still held there is not flushed first and would reach the
// file after these bytes.
bool Write_Through(std::FILE* file, const void* bytes, std::size_t size) {
  int descriptor = ::fileno(file);
  const char* at = static_cast<const char*>(bytes);
  while (size > 0) {
    ssize_t put = ::write(descriptor, at, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    at += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

bool Set_Modification_Time(std::FILE* file, std::int64_t seconds) {
  struct timespec times[2];
  // Sets the access time as well. Buffered output flushed later would change the modification time
  // again, so this belongs after the last flush.
  times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(seconds);
  times[0].tv_nsec = times[1].tv_nsec = 0;
  return ::futimens(::fileno(file), times) == 0;
}

std::optional<std::uint64_t> Regular_File_Size(std::string_view path) {
  struct stat info;
  // Nothing is returned for folders and devices, which keeps them apart from an empty regular file
  // with size 0.
  if (!Stat(Native_Existing_Path(path), info) || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

bool Delete_File(std::string_view path) {
  std::string native = Native_Existing_Path(path);
  struct stat info;
  // lstat describes a link itself, and unlink then removes that link, not its target.
  if (native.empty() || ::lstat(native.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  return ::unlink(native.c_str()) == 0;
}

bool Copy_File(std::string_view source, std::string_view destination) {
  std::string from = Native_Existing_Path(source);
  std::string to = Native(destination);
  if (from.empty() || to.empty()) return false;
  int input = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (input < 0) return false;
  struct stat info;
  if (::fstat(input, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(input);
    return false;
  }
  // The copy grows under a name beside the destination, so an existing destination stays whole
  // until the rename.
  std::string staging = to + ".copy-XXXXXX";
  int output = ::mkstemp(staging.data());
  bool copied = output >= 0 && Copy_Descriptor(input, output);
  if (output >= 0) {
    // mkstemp gives 0600, so the source's permission bits are put on; the mask 0777 leaves out
    // set-user-ID, set-group-ID and sticky.
    copied = ::fchmod(output, info.st_mode & 0777) == 0 && copied;
    // A delayed write error can surface at close, so its result counts before the rename.
    copied = ::close(output) == 0 && copied;
  }
  ::close(input);
  if (copied && ::rename(staging.c_str(), to.c_str()) == 0) return true;
  if (output >= 0) ::unlink(staging.c_str());
  return false;
}

namespace {

bool Write_All(int file, std::span<const uint8_t> bytes) {
  for (size_t done = 0; done < bytes.size();) {
    ssize_t put = ::write(file, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    // A write that takes nothing is a failure; otherwise the loop could run forever.
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

// A new file beside `target` with a name nobody else uses; -1 when none can be made.
int Create_Staging_File(const std::string& target, std::string& staging) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    staging = target + ".new-";
    // `sizeof letters` counts the terminating zero, so 36 characters are drawn from.
    for (int i = 0; i < 8; ++i) staging += letters[random() % (sizeof letters - 1)];
    // O_EXCL fails when the name is taken, even by a link, and just that error leads to another
    // attempt. Mode 0666 is cut down by the umask, so a new file gets ordinary permissions.
    int file = ::open(staging.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file >= 0 || errno != EEXIST) return file;
  }
  return -1;
}

std::string Folder_Of_Native(const std::string& native) {
  size_t slash = native.rfind('/');
  // `save.dat` gives `.`, `/save.dat` gives `/`, and `/a/save.dat` gives `/a`.
  return slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash);
}

// Staging files of `target` that a killed save left behind, older than a minute so that a save of
// another process still under way keeps its own.
void Remove_Stale_Staging_Files(const std::string& target) {
  const std::string folder = Folder_Of_Native(target);
  // Without a slash, rfind returns npos and adding 1 wraps to 0, which takes the whole name.
  const std::string prefix = target.substr(target.rfind('/') + 1) + ".new-";
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return;
  const time_t now = ::time(nullptr);
  while (const dirent* entry = ::readdir(listing)) {
    std::string_view name = entry->d_name;
    // The name must be the prefix plus exactly the eight characters that Create_Staging_File adds,
    // so longer names with the same beginning are spared.
    if (name.size() != prefix.size() + 8 || name.substr(0, prefix.size()) != prefix) continue;
    std::string path = folder + "/" + std::string(name);
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && now - info.st_mtime > 60)
      ::unlink(path.c_str());
  }
  ::closedir(listing);
}

// Syncing the folder makes the rename itself last through a crash. Errors are ignored because the
// new content is already in place.
void Sync_Folder_Of(const std::string& native) {
  const std::string folder = Folder_Of_Native(native);
  int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  ::fsync(handle);
  ::close(handle);
}

}  // namespace

bool Replace_File(std::string_view path, std::span<const uint8_t> bytes) {
  // A file already there is replaced at the path it resolves to; the name is taken as given when
  // none is found.
  std::string target = Native_Existing_Path(path);
  if (target.empty()) target = Native(path);
  if (target.empty()) return false;
  std::string staging;
  int file = Create_Staging_File(target, staging);
  if (file < 0) return false;
  bool written = Write_All(file, bytes);
  struct stat old;
  // The new file takes over the old one's mode, since the rename would otherwise bring in that of
  // the staging file. If this fails, the save is given up.
  if (written && ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    written = ::fchmod(file, old.st_mode & 07777) == 0;
  // The data must reach the disk before the rename; otherwise a crash could leave the final name
  // on an incomplete file.
  written = written && ::fsync(file) == 0;
  written = ::close(file) == 0 && written;
  if (written && ::rename(staging.c_str(), target.c_str()) == 0) {
    Sync_Folder_Of(target);
    Remove_Stale_Staging_Files(target);
    return true;
  }
  ::unlink(staging.c_str());
  return false;
}

File_Handle Open_File(std::string_view path, const char* mode) {
  // Modes beginning with `r`, including `r+`, need an existing file; the others may create one and
  // take the name as given.
  std::string native = mode[0] == 'r' ? Native_Existing_Path(path) : Native(path);
  if (native.empty()) return nullptr;
  return File_Handle(std::fopen(native.c_str(), mode));
}

std::string Native_Existing_Path(std::string_view path) {
  return Resolve_Existing_Path(path).value_or(std::string());
}

std::string Current_Folder() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) ? buffer : std::string();
}

bool Set_Current_Folder(std::string_view path) {
  std::string native = Native_Existing_Path(path);
  return !native.empty() && ::chdir(native.c_str()) == 0;
}

std::string Running_Program_Path() {
  char buffer[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length.
  ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

std::string Temporary_Folder() {
  Temporary_Folder_State& state = Temporary_State();
  std::lock_guard guard(state.lock);
  // Stale folders are swept once, before this run's own is made. If mkdtemp fails, `native` stays
  // empty and the next call tries again.
  if (state.native.empty()) {
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base && *base == '/' ? base : "/tmp");
    Make_Native_Chain(folder, 0700);
    Remove_Stale_Temporary_Folders(folder);
    std::string pattern = folder + "/" + temporary_prefix + "XXXXXX";
    if (::mkdtemp(pattern.data())) {
      state.native = pattern;
      Lock_Temporary_Folder(pattern);
    }
  }
  // The result ends in the installer's separator, so a file name can be appended directly.
  return state.native.empty() ? std::string() : state.native + "\\";
}

void Remove_Temporary_Folder() {
  Temporary_Folder_State& state = Temporary_State();
  std::lock_guard guard(state.lock);
  if (!state.native.empty()) Remove_Tree(state.native);
  // Clearing the name lets a later Temporary_Folder call make a new folder.
  state.native.clear();
}

std::string User_Data_Folder() {
  return Own_Folder(Environment_Folder("XDG_DATA_HOME", ".local/share"));
}

std::string User_State_Folder() {
  return Own_Folder(Environment_Folder("XDG_STATE_HOME", ".local/state"));
}

bool Folder_Is_Writable(std::string_view path) {
  std::string native = Native_Existing_Path(path);
  struct stat info;
  // Creating entries in a folder takes both write and search permission.
  return Stat(native, info) && S_ISDIR(info.st_mode) && ::access(native.c_str(), W_OK | X_OK) == 0;
}

std::string User_Config_Folder() {
  return Own_Folder(Environment_Folder("XDG_CONFIG_HOME", ".config"));
}

std::string System_Folder() {
  std::string folder = User_Data_Folder() + "/system";
  ::mkdir(folder.c_str(), 0700);
  return folder;
}

bool Remove_Tree(std::string_view path) {
  std::string native = Native(path);
  if (native.empty()) return false;
  // FTW_DEPTH visits the contents before their folder, so each folder is empty by its turn, and
  // FTW_PHYS reports links without following them. Returning 0 keeps the walk going after a failed
  // removal.
  auto remove_entry = [](const char* entry, const struct stat*, int, struct FTW*) {
    ::remove(entry);  // what cannot go stays; the check below reports it
    return 0;
  };
  ::nftw(native.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
  struct stat info;
  // Success is judged by what is left, so a path that was already absent also gives true.
  return ::lstat(native.c_str(), &info) != 0;
}

Drive_Check Check_Drive(std::string_view path) {
  Drive_Check result;
  // Two leading separators mark a network share, recognised before translation into a native path.
  if (path.starts_with("\\\\") || path.starts_with("//")) {
    result.status = Drive_Status::Network;
    return result;
  }
  std::string native = Native(path);
  if (!native.starts_with('/')) return result;  // no drive: relative, or an unmapped drive letter
  std::string folder = Nearest_Existing_Folder(native);
  // Asked before the write test, so no test file is created on a network drive.
  if (Is_Network_File_System(folder)) {
    result.status = Drive_Status::Network;
    return result;
  }
  struct statvfs space;
  // Leaves the default status when no folder is found or the file system gives no usable figures.
  if (folder.empty() || ::statvfs(folder.c_str(), &space) != 0 || space.f_frsize == 0) return result;
  if (!Can_Create_Test_File(folder)) {
    result.status = Drive_Status::Write_Protected;
    return result;
  }
  result.status = Drive_Status::Ok;
  // f_bavail counts what an ordinary user may still fill, in units of f_frsize. As doubles,
  // 2000000 clusters of 4096 bytes multiply to 8192000000 without 32-bit overflow.
  result.free_clusters = static_cast<double>(space.f_bavail);
  result.bytes_per_cluster = static_cast<double>(space.f_frsize);
  return result;
}

}  // namespace Platform
