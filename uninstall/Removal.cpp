#include "uninstall/Removal.h"

#include <memory>

#include "platform/desktop/Removal.h"
#include "platform/files/File_System.h"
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

Kept_Paths Kept_Paths::Of_This_Run() {
  std::vector<std::string> folders = {"~"};
  if (std::unique_ptr<Platform::Registry_Key> key = Platform::Registry_Key::Open(shell_folders_key)) {
    for (const char* name : {"Desktop", "Programs"})
      if (std::optional<std::string> folder = key->Read_String(name)) folders.push_back(*folder);
  }
  return Kept_Paths(std::move(folders), Platform::Running_Program_Path());
}

bool Kept_Paths::Keeps_Folder(const std::string& folder) const {
  for (const std::string& kept : folders)
    if (Platform::Same_Folder(kept, folder)) return true;
  return false;
}

bool Kept_Paths::Keeps_File(const std::string& file) const {
  return !running_program.empty() && Platform::Same_File(running_program, file);
}

Removal_Operations Removal_Operations::Of_Platform() {
  return {[](const std::string& path) { return Platform::Remove_Listed_File(path); },
          [](const std::string& path) { return Platform::Remove_Empty_Folder(path); }};
}

int Remove_Listed(std::istream& log, const Kept_Paths& keep, const Removal_Operations& operations) {
  int removed = 0;
  while (log.good()) {
    Uninstall_Log::Log_Pair pair = Uninstall_Log::Read_Pair(log);
    if (log.fail()) break;
    if (pair.key != "FILE" || pair.value.empty() || pair.value.size() > longest_listed_path) continue;
    // A zero byte would end the name early at the system call: it would name another file.
    if (pair.value.find('\0') != std::string::npos) continue;
    if (!keep.Keeps_File(pair.value) && operations.remove_file(pair.value)) ++removed;
    std::string folder = Cut_Back(pair.value);
    if (!folder.empty() && !keep.Keeps_Folder(folder) && operations.remove_folder(folder)) ++removed;
  }
  return removed;
}
