/*
 * Deletes what the log lists, after checking each path against the places Kept_Paths knows.
 * Remove_Listed takes one pair at a time and hands back the folders it tried;
 * Remove_Emptied_Folders goes over that list again, so it has to run second. Both act on the disk
 * only through Removal_Operations and count only the removals that reported success.
 */
#include "uninstall/Removal.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "common/Install_Contract.h"
#include "common/Text_Source.h"
#include "platform/desktop/Desktop_Entry.h"
#include "platform/desktop/Removal.h"
#include "platform/files/File_System.h"
#include "platform/files/Tree_Writer.h"
#include "platform/record/Registry.h"
#include "uninstall/Log_Reader.h"

Kept_Paths Kept_Paths::Of_This_Run(std::vector<std::string> install_folders) {
  std::vector<std::string> folders = {"~"};
  std::string desktop, programs;
  // Without this key or its values the paths stay empty, and May_Name then accepts nothing on the
  // desktop or in the menu.
  if (std::unique_ptr<Platform::Registry_Key> key = Platform::Registry_Key::Open(shell_folders_key)) {
    desktop = key->Read_String("Desktop").value_or(std::string());
    programs = key->Read_String("Programs").value_or(std::string());
  }
  for (const std::string& folder : {desktop, programs})
    if (!folder.empty()) folders.push_back(folder);
  return Kept_Paths(std::move(folders), std::move(install_folders), std::move(desktop), std::move(programs));
}

bool Kept_Paths::Keeps_Folder(const std::string& folder) const {
  for (const std::string& kept : folders)
    if (Platform::Same_Folder(kept, folder)) return true;
  return false;
}

namespace {

// The cast matters where char is signed: a byte such as E4 would be negative there and count as a
// control character.
bool Is_Control_Free(const std::string& path) {
  for (char character : path)
    if (static_cast<unsigned char>(character) < 0x20 || character == 0x7F) return false;
  return true;
}

// One more than the number of backslashes: "Games\Chess" gives 2, a plain name 1.
std::size_t Components(const std::string& relative) {
  std::size_t count = 1;
  for (char character : relative) count += character == '\\';
  return count;
}

// The size test comes first because the unsigned subtraction would wrap for a text shorter than
// the ending.
bool Ends_With(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool Kept_Paths::May_Name(const std::string& path) const {
  if (!Is_Control_Free(path)) return false;
  for (const std::string& folder : install_folders)
    if (Platform::Path_Below(folder, path) || Platform::Same_Path(folder, path)) return true;
  // A link on the desktop, a menu group of the product and the entries in it.
  if (!desktop.empty())
    if (std::optional<std::string> rest = Platform::Path_Below(desktop, path))
      if (Components(*rest) == 1 && Ends_With(*rest, Platform::link_suffix)) return true;
  // One component may be a group or an entry with whatever name; with two, the last must be a
  // link. Three or more are refused.
  if (!programs.empty())
    if (std::optional<std::string> rest = Platform::Path_Below(programs, path))
      if (Components(*rest) == 1 || (Components(*rest) == 2 && Ends_With(*rest, Platform::link_suffix)))
        return true;
  return false;
}

bool Kept_Paths::May_Remove_Folder(const std::string& folder) const {
  // This test has to come first: the home folder can lie above an installation folder and would
  // otherwise pass the last test.
  if (Keeps_Folder(folder)) return false;
  if (May_Name(folder)) return true;
  for (const std::string& install_folder : install_folders)
    if (Platform::Path_Below(folder, install_folder)) return true;
  return false;
}

Removal_Operations Removal_Operations::Of_Platform() {
  return {[](const std::string& path) { return Platform::Remove_Listed_File(path); },
          [](const std::string& path) { return Platform::Remove_Empty_Folder(path); }};
}

Removal_Result Remove_Listed(std::istream& log_bytes, const Kept_Paths& keep,
                             const Removal_Operations& operations) {
  Text_Source log(log_bytes);
  Removal_Result result;
  while (log.good()) {
    Uninstall_Log::Log_Pair pair = Uninstall_Log::Read_Pair(log);
    // Checked before the pair is used, since a failed read may have cut the value short; the rest
    // of the log is then left unread.
    if (log.fail()) break;
    // Header lines and empty values are passed over here without counting as skipped.
    if (pair.key != "FILE" || pair.value.empty()) continue;
    // Longer values are no path the installer wrote: cut, they could name another file. A zero
    // byte would end the name early at the system call.
    bool named = pair.value.size() <= longest_listed_path && pair.value.find('\0') == std::string::npos &&
                 keep.May_Name(pair.value);
    if (!named) {
      if (result.skipped++ == 0) result.first_skipped = pair.value;
      continue;
    }
    if (operations.remove_file(pair.value)) ++result.removed;
    std::string folder = Cut_Back_To_Folder(pair.value);
    // For a link on the desktop the folder is the desktop itself, which is kept, so it is neither
    // tried nor recorded.
    if (folder.empty() || !keep.May_Remove_Folder(folder)) continue;
    // Recorded even if the removal below fails, because later lines may still empty the folder.
    result.folders.push_back(folder);
    if (operations.remove_folder(folder)) ++result.removed;
  }
  return result;
}

int Remove_Emptied_Folders(const std::vector<std::string>& folders, const Kept_Paths& keep,
                           const Removal_Operations& operations) {
  // With the folders between each one and the installation folder, which no line may name.
  std::vector<std::string> left;
  for (const std::string& folder : folders) {
    left.push_back(folder);
    // Climbs until May_Name refuses, which inside an installation folder happens just above it:
    // from "X\a\b" with "X" installed, this adds "X\a" and "X".
    for (std::string above = Cut_Back_To_Folder(folder); !above.empty() && keep.May_Name(above);
         above = Cut_Back_To_Folder(above))
      left.push_back(above);
  }
  std::sort(left.begin(), left.end());
  // Drops only equal neighbours, hence the sort before it.
  left.erase(std::unique(left.begin(), left.end()), left.end());
  // More components means deeper, so a child is tried before its parent, which can then go in the
  // same pass.
  std::stable_sort(left.begin(), left.end(),
                   [](const std::string& a, const std::string& b) { return Components(a) > Components(b); });
  int removed = 0;
  // Repeats until a whole pass removes nothing. Each further pass needs at least one folder erased
  // from the list, so the loop ends.
  for (bool progress = true; progress;) {
    progress = false;
    for (auto folder = left.begin(); folder != left.end();) {
      if (!keep.Keeps_Folder(*folder) && operations.remove_folder(*folder)) {
        ++removed;
        progress = true;
        folder = left.erase(folder);
      } else {
        ++folder;
      }
    }
  }
  return removed;
}
