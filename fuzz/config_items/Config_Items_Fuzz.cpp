// Feeds raw bytes as a command block to Read_Config_Items with items of every type. Error and
// Parse_Error are the expected outcomes of bad blocks; anything else is a finding.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "Setup/Config.h"
#include "Setup/Error.h"
#include "common/Error_Log.h"

namespace {

// Unknown names write the error log into the working folder: keep it in a folder of our own.
struct Private_Working_Folder {
  Private_Working_Folder() {
    auto folder = std::filesystem::temp_directory_path() / ("tw-fuzz-config-items-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
  }
} private_working_folder;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text;
  std::string path;
  long need = 0;
  int count = 0;
  bool flag = false;
  DLIL_List<Item_Ref_Base> items;
  new String_Item("Text", items, &text);
  new String_Item("Default_Path", items, &path);
  new Long_Item("Need", items, &need);
  new Int_Item("Count", items, &count);
  new Bool_Item("Flag", items, &flag);
  std::istringstream block(std::string(reinterpret_cast<const char*>(data), size));
  try {
    Read_Config_Items(block, items);
  } catch (const Error&) {
  }
  // Keep the quiet-error log in memory: drop what the run buffered.
  Restart_Error_Log_Run();
  return 0;
}
