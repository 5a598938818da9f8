#include "uninstall/Removal.h"

#include <memory>

#include "platform/desktop/Removal.h"
#include "platform/record/Registry.h"
#include "uninstall/Log_Reader.h"

namespace {

constexpr const char* shell_folders_key = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

}  // namespace

std::string Cut_Back(std::string path) {
  while (!path.empty() && path.back() != '\\') path.pop_back();
  if (!path.empty()) path.pop_back();
  return path;
}

Protected_Folders Protected_Folders::Of_This_User() {
  std::vector<std::string> folders = {"~"};
  if (std::unique_ptr<Platform::Registry_Key> key = Platform::Registry_Key::Open(shell_folders_key)) {
    for (const char* name : {"Desktop", "Programs"})
      if (std::optional<std::string> folder = key->Read_String(name)) folders.push_back(*folder);
  }
  return Protected_Folders(std::move(folders));
}

bool Protected_Folders::Contains(const std::string& folder) const {
  for (const std::string& kept : folders)
    if (Platform::Same_Folder(kept, folder)) return true;
  return false;
}

int Remove_Listed(std::istream& log, const Protected_Folders& keep) {
  int removed = 0;
  while (log.good()) {
    Uninstall_Log::Log_Pair pair = Uninstall_Log::Read_Pair(log);
    if (log.fail()) break;
    if (pair.key != "FILE" || pair.value.empty() || pair.value.size() > longest_listed_path) continue;
    if (Platform::Remove_Listed_File(pair.value)) ++removed;
    std::string folder = Cut_Back(pair.value);
    if (!folder.empty() && !keep.Contains(folder) && Platform::Remove_Empty_Folder(folder)) ++removed;
  }
  return removed;
}
