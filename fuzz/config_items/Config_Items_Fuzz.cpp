// Feeds raw bytes as a command block to Read_Config_Items with items of every type. Error and
// Parse_Error are the expected outcomes of bad blocks; anything else is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "Setup/Config.h"
#include "Setup/Error.h"
#include "common/Error_Log.h"

namespace {

// Unknown names write the error log into the working folder: the block is read in a folder of
// our own, so the log (and, on a finding, the crash file) land there, not where the fuzzer was
// started. Corpus paths on the command line stay relative to the starting folder.
struct Private_Working_Folder {
  Private_Working_Folder()
      : started_in(std::filesystem::current_path()),
        folder(std::filesystem::temp_directory_path() /
               ("tw-fuzz-config-items-" + std::to_string(std::random_device()()))) {
    std::filesystem::create_directories(folder);
    std::fprintf(stderr, "fuzz_config_items: reads blocks in %s\n", folder.c_str());
  }
  ~Private_Working_Folder() {
    std::error_code ignored;
    std::filesystem::current_path(started_in, ignored);
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path started_in;
  std::filesystem::path folder;
};

Private_Working_Folder& Working_Folder() {
  static Private_Working_Folder folder;
  return folder;
}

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
  std::filesystem::current_path(Working_Folder().folder);
  try {
    Read_Config_Items(block, items);
  } catch (const Error&) {
  }
  std::filesystem::current_path(Working_Folder().started_in);
  // Keep the quiet-error log in memory: drop what the run buffered.
  Restart_Error_Log_Run();
  return 0;
}
