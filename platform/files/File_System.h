// File and folder operations of the installer and uninstaller, in their terms. Every path goes
// through Native_Path (so `\` separators, `~` and drive letters work); an unmapped drive makes
// the operation fail like an absent drive.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Platform {

bool File_Exists(std::string_view path);    // a file (not a folder) is there
bool Folder_Exists(std::string_view path);  // a folder is there
// What is at `path`, links followed. Only a regular file is safe to read whole: a FIFO or a device
// (a link to /dev/zero) could block or never end.
enum class File_Kind { Missing, Regular, Folder, Other };
File_Kind Kind_Of_File(std::string_view path);
inline bool Regular_File_Exists(std::string_view path) {
  return Kind_Of_File(path) == File_Kind::Regular;
}
// Empty for a regular file, else "the file is missing", "a folder, not a file" or "not a regular file".
std::string File_Kind_Problem(std::string_view path);

// Creates one folder (mode 0755 before the umask). False when it exists already or fails.
bool Make_Folder(std::string_view path);

// Gives the owner write permission, so the file can be replaced ("normal" attributes).
bool Make_Attributes_Normal(std::string_view path);

// A file that is a program here (an ELF image or a "#!" script) gets the execute permission
// wherever it may be read: the archive keeps no permissions, and the system runs programs only
// with it. True when the file was such a program and is now executable.
bool Make_Program_Executable(std::string_view path);

// The size of a regular file (following links); nothing for anything else or a missing file.
std::optional<std::uint64_t> Regular_File_Size(std::string_view path);

// Removes a file (not a folder). False when it was not there or could not be removed.
bool Delete_File(std::string_view path);

// Copies `source` over `destination` (replacing it), keeping the source's permission bits.
// The copy is written beside the destination and renamed into place, so a failed copy leaves the
// old destination as it was.
bool Copy_File(std::string_view source, std::string_view destination);

// Replaces the file at `path` with `bytes` (creating it when missing): they are written whole to
// a new file beside it, flushed to the disk and renamed over it, so a crash, a kill or a full disk
// leaves the old file or the new one, never a part of one. A file that was there keeps its
// permission bits; a new one gets 0666 less the umask. False, with the old file untouched, on failure.
// A save that succeeds removes the new files that earlier, killed saves of the same file left.
bool Replace_File(std::string_view path, std::span<const uint8_t> bytes);

// Opens a file with stdio semantics (`mode` as for fopen). Reading resolves the path's
// components case-insensitively when the exact name is missing.
struct File_Closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File_Handle = std::unique_ptr<std::FILE, File_Closer>;
File_Handle Open_File(std::string_view path, const char* mode);

// Reads up to `size` bytes at `position` of an open file without using or moving its stream
// position, so several threads may read one file at once. Fewer bytes only at the end of the
// file or on a read error.
std::size_t Read_At(std::FILE* file, void* buffer, std::size_t size, std::uint64_t position);

// Writes all `size` bytes to an open file straight to the system, past the stream's own buffer
// (nothing may have been written through the stream). False on a write error.
bool Write_Through(std::FILE* file, const void* bytes, std::size_t size);

// Sets the modification (and access) time of an open file, in seconds since 1970.
bool Set_Modification_Time(std::FILE* file, std::int64_t seconds);

// Whether a file starting with `first_bytes` is a program here (an ELF image or a "#!" script).
bool Looks_Like_Program(const unsigned char* first_bytes, std::size_t size);

// Gives an open file the execute permission wherever it may be read (see Make_Program_Executable).
bool Make_Open_File_Executable(std::FILE* file);
bool Make_Descriptor_Executable(int descriptor);

// The native name of an existing file or folder (case-insensitive lookup), for stream opening.
std::string Native_Existing_Path(std::string_view path);

// The working folder (native form, no trailing separator), and changing it.
std::string Current_Folder();
bool Set_Current_Folder(std::string_view path);

// The path of the running program, as the system gives it (/proc/self/exe).
std::string Running_Program_Path();

// The run's private temporary folder: made on first use under $TMPDIR (mode 0700, unpredictable
// name), the same folder for the rest of the run. Ends with `\`.
std::string Temporary_Folder();
// Removes the temporary folder and everything in it (at the end of a run).
void Remove_Temporary_Folder();

// The per-user system library folder ($XDG_DATA_HOME/velvetcrane/system), created when missing.
std::string System_Folder();

// The per-user data and configuration folders of this system ($XDG_DATA_HOME/velvetcrane,
// $XDG_CONFIG_HOME/velvetcrane), created with mode 0700 when missing.
std::string User_Data_Folder();
// $XDG_STATE_HOME/velvetcrane (default ~/.local/state/velvetcrane), created when missing.
std::string User_State_Folder();
// Whether files can be made in the folder `path` (native or installer form).
bool Folder_Is_Writable(std::string_view path);
std::string User_Config_Folder();

// Removes a folder and everything below it; true when nothing is left.
bool Remove_Tree(std::string_view path);

// The drive check of the path panel, in the terms it asks for: whether the path is on a network
// drive, whether the free space of its drive can be read, and whether a file can be made there.
enum class Drive_Status { Ok, Network, No_Free_Space, Write_Protected };
struct Drive_Check {
  Drive_Status status = Drive_Status::No_Free_Space;
  double free_clusters = 0;
  double bytes_per_cluster = 0;
};
// The path's "drive" is the nearest folder that exists on the way to it. A relative path has
// no drive (free space unreadable); `\\server\share` paths and network file systems are network
// drives; the test file is made with a unique name and removed again.
Drive_Check Check_Drive(std::string_view path);

}  // namespace Platform
