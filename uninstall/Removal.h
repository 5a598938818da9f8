// What the uninstaller removes: every file the log lists with a "FILE" key, each followed by its
// parent folder when that has become empty, newest line first as the log holds them.
#pragma once

#include <functional>
#include <istream>
#include <string>
#include <vector>

// Values longer than this (or holding a zero byte) are no path the installer wrote; they are skipped rather than cut to a
// shorter name, which could name another file.
constexpr std::size_t longest_listed_path = 511;

// The folder part of `path`: characters are dropped from the end until the last one is a `\`,
// and that one too. A path without `\` gives the empty text.
std::string Cut_Back(std::string path);

// What stays whatever the log says: the running program's own file (it cannot be removed while it
// runs), and the home folder and the desktop's own folders, even when empty.
class Kept_Paths {
 public:
  static Kept_Paths Of_This_Run();
  Kept_Paths(std::vector<std::string> folders, std::string running_program)
      : folders(std::move(folders)), running_program(std::move(running_program)) {}
  bool Keeps_Folder(const std::string& folder) const;
  bool Keeps_File(const std::string& file) const;

 private:
  std::vector<std::string> folders;
  std::string running_program;
};

// The two removals, replaceable so that the reading can be checked without touching files.
struct Removal_Operations {
  std::function<bool(const std::string& path)> remove_file;    // a file or link, by exact name
  std::function<bool(const std::string& path)> remove_folder;  // only when empty
  static Removal_Operations Of_Platform();
};

// Reads the log's pairs to its end or to a failed read; for each pair whose key is exactly "FILE":
// removes the listed file (a symbolic link as a link) unless it is kept, cuts the path back to its folder and
// removes that folder when it is empty. Failures are skipped. Returns the number of things
// removed.
int Remove_Listed(std::istream& log, const Kept_Paths& keep,
                  const Removal_Operations& operations = Removal_Operations::Of_Platform());
