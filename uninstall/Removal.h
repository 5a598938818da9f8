// What the uninstaller removes: every file the log lists with a "FILE" key, each followed by its
// parent folder when that has become empty, newest line first as the log holds them.
#pragma once

#include <functional>
#include <istream>
#include <string>
#include <vector>

// Values longer than this (or holding a zero byte) are no path the installer wrote; they are skipped rather
// than cut to a shorter name, which could name another file.
constexpr std::size_t longest_listed_path = 511;

// What the uninstaller may take away and what stays whatever the log says. A log that setup wrote
// names only paths inside the installation folder, the links it put into the desktop folder and
// the menu entries and groups it put into the menu folder; any other line is skipped. The home
// folder, the desktop folder and the menu folder themselves stay, even when empty.
class Kept_Paths {
 public:
  // The installation folders are the record's `_IDIR` and the folder the log is in.
  static Kept_Paths Of_This_Run(std::vector<std::string> install_folders);
  Kept_Paths(std::vector<std::string> folders, std::vector<std::string> install_folders, std::string desktop,
             std::string programs)
      : folders(std::move(folders)),
        install_folders(std::move(install_folders)),
        desktop(std::move(desktop)),
        programs(std::move(programs)) {}
  bool Keeps_Folder(const std::string& folder) const;
  // Whether a log written by setup can name `path`.
  bool May_Name(const std::string& path) const;
  // Whether `folder` may go when it is empty: one a log can name, or a folder above an
  // installation folder (setup made the whole chain).
  bool May_Remove_Folder(const std::string& folder) const;

 private:
  std::vector<std::string> folders;
  std::vector<std::string> install_folders;
  std::string desktop;
  std::string programs;
};

// The two removals, replaceable so that the reading can be checked without touching files.
struct Removal_Operations {
  std::function<bool(const std::string& path)> remove_file;    // a file or link, by exact name
  std::function<bool(const std::string& path)> remove_folder;  // only when empty
  static Removal_Operations Of_Platform();
};

struct Removal_Result {
  int removed = 0;
  int skipped = 0;                   // lines that name nothing setup makes
  std::string first_skipped;         // the first of them
  std::vector<std::string> folders;  // every folder a removal was tried on, for a last sweep
};

// Reads the log's pairs, its bytes read as text (a CR LF pair is one line feed), to its end or to a
// failed read; for each pair whose key is exactly "FILE" and whose value the log may name: removes
// the listed file (a symbolic link as a link, a link to a folder never) unless it is kept, cuts the
// path back to its folder and removes that folder when it is empty. Failures are skipped.
Removal_Result Remove_Listed(std::istream& log_bytes, const Kept_Paths& keep,
                             const Removal_Operations& operations = Removal_Operations::Of_Platform());

// Removes, deepest first and until nothing more goes, every folder of `folders` (and those between
// it and the installation folder) that has become empty: the log's order need not empty them
// bottom-up. Returns the number removed.
int Remove_Emptied_Folders(const std::vector<std::string>& folders, const Kept_Paths& keep,
                           const Removal_Operations& operations = Removal_Operations::Of_Platform());
