// Feeds raw bytes to the uninstaller's log reading: the header read by position and the removal
// pass, with removals recorded instead of carried out. Checks that only whole values of "FILE"
// lines are asked for, each followed by its cut-back folder, and never anything longer than a
// listed path may be.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/Install_Contract.h"
#include "common/Text_Reader.h"
#include "common/Text_Source.h"
#include "uninstall/Log_Reader.h"
#include "uninstall/Removal.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);

  std::istringstream header_bytes(input);
  Text_Source header(header_bytes);
  for (int index = 0; index < 7; ++index) {
    Uninstall_Log::Log_Pair pair = Uninstall_Log::Read_Pair(header);
    Check(pair.value.size() < text_line_buffer_size);
  }

  std::vector<std::string> files;
  std::vector<std::string> folders;
  Removal_Operations recorder{[&](const std::string& path) {
                                files.push_back(path);
                                return false;
                              },
                              [&](const std::string& path) {
                                folders.push_back(path);
                                return false;
                              }};
  std::istringstream log(input);
  Remove_Listed(log, Kept_Paths({}, {"C:"}, std::string(), std::string()), recorder);

  size_t folder_index = 0;
  for (const std::string& file : files) {
    Check(!file.empty() && file.size() <= longest_listed_path);
    Check(file.find('\0') == std::string::npos && file.find('\n') == std::string::npos);
    Check(input.find(file) != std::string::npos);
    std::string folder = Cut_Back_To_Folder(file);
    if (folder.empty()) continue;
    Check(folder_index < folders.size() && folders[folder_index] == folder);
    ++folder_index;
  }
  Check(folder_index == folders.size());
  return 0;
}
