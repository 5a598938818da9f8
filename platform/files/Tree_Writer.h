// Writing files below a folder without ever following a link below it. The folder itself (the
// installation folder the user chose) may be a link; below it every folder must be a real folder
// (missing ones are made, a link where a folder must be is refused), and a file is written under a
// new name beside its target and renamed over it, so a link at the target's name is replaced,
// never written through.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/files/File_System.h"

namespace Platform {

// The name a file is written under until it is renamed into place: the target's name followed by
// this. A run that is stopped may leave one; whoever lists the target lists it too.
constexpr const char* new_file_suffix = ".setup-new";

// One file being written: Take_File hands out the stream (owned by the caller from then on), and
// Commit, once the caller has closed that stream, gives the file its execute permission when it
// is a program and puts it into place. A file never committed is removed. Where the system can,
// the file has no name until Commit links it in (renaming it over what is there, if anything).
class New_File {
 public:
  New_File() = default;
  ~New_File();
  New_File(New_File&& other) noexcept { *this = std::move(other); }
  New_File& operator=(New_File&& other) noexcept;

  bool Is_Open() const { return descriptor >= 0; }
  // Why it could not be made (empty when it is open).
  const std::string& Error() const { return error; }
  File_Handle Take_File();
  // False (with Error set) when the file could not be renamed into place.
  bool Commit();
  // The same, for a caller that knows whether it wrote a program (no read of the file back).
  bool Commit(bool program);

 private:
  friend class Tree_Writer;
  int folder = -1;       // the target's folder, owned
  int descriptor = -1;   // kept open to mark the program and to check the result
  bool unnamed = false;  // made with no name in the folder; Commit links it in
  std::string name;      // the target's name in its folder
  std::string error;
};

// Writes below `root` (a path in the installer's form). Keeps the last folder it opened, so
// writing many files into one folder costs no walk per file.
class Tree_Writer {
 public:
  explicit Tree_Writer(std::string_view root);
  ~Tree_Writer();
  Tree_Writer(const Tree_Writer&) = delete;
  Tree_Writer& operator=(const Tree_Writer&) = delete;

  // Makes the folders of `relative` (`\` or `/` separated, below the root; its last component is
  // the file) and opens its new file. An existing folder whose name differs only in case is used.
  New_File Create(std::string_view relative);
  // Makes the folders of `relative` (all of it a folder path); false with `error` set when one is
  // a link or cannot be made.
  bool Make_Folders(std::string_view relative, std::string& error);
  // Opens the existing file `relative` for appending; null with `error` set when it is missing,
  // a link or cannot be opened.
  File_Handle Open_For_Append(std::string_view relative, std::string& error);
  // Reads the file `relative` whole; nothing when it is missing, a link or unreadable.
  std::optional<std::string> Read_File(std::string_view relative);
  // Copies the file `source` (any path) to `relative` through a new file, keeping the source's
  // permission bits. The reason when it failed, else empty.
  std::string Copy_In(std::string_view source, std::string_view relative);

 private:
  int Open_Folder(std::string_view relative, std::string& error);
  int Open_Parent(std::string_view relative, std::string& name, std::string& error);

  std::string root_native;
  std::string cached_relative;
  int cached_folder = -1;
};

// Whether `path` is below `folder` (both in the installer's form): the relative rest, with `\`
// separators, or nothing when it is not below it.
std::optional<std::string> Path_Below(std::string_view folder, std::string_view path);
// Whether both paths are the same once mapped (doubled and trailing separators aside).
bool Same_Path(std::string_view first, std::string_view second);

}  // namespace Platform
