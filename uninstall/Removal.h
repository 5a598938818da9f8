// What the uninstaller removes: every file the log lists with a "FILE" key, each followed by its
// parent folder when that has become empty, newest line first as the log holds them.
#pragma once

#include <istream>
#include <string>
#include <vector>

// Values longer than this are no path the installer wrote; they are skipped rather than cut to a
// shorter name, which could name another file.
constexpr std::size_t longest_listed_path = 511;

// The folder part of `path`: characters are dropped from the end until the last one is a `\`,
// and that one too. A path without `\` gives the empty text.
std::string Cut_Back(std::string path);

// Folders that are never removed, even when empty: the home folder and the desktop's own folders.
// `extra` adds more (tests).
class Protected_Folders {
 public:
  static Protected_Folders Of_This_User();
  explicit Protected_Folders(std::vector<std::string> folders) : folders(std::move(folders)) {}
  bool Contains(const std::string& folder) const;

 private:
  std::vector<std::string> folders;
};

// Reads the log's pairs to its end or to a failed read; for each pair whose key is exactly "FILE":
// removes the listed file (a symbolic link as a link), cuts the path back to its folder and
// removes that folder when it is empty. Failures are skipped. Returns the number of things
// removed.
int Remove_Listed(std::istream& log, const Protected_Folders& keep);
