// Feeds raw bytes to the script dispatcher as a language file's command blocks, with the commands
// of the program's table that only talk to the user or fill the option table (nested answer blocks
// included) and every other keyword a command that does nothing, so no input can touch files or
// start programs.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Setup/Error.h"
#include "Setup/Install.h"
#include "Setup/Unattended_Interface.h"
#include "Setup/commands/Command_Table.h"

namespace {

// The install record and the error log go to a private folder, never the user's.
void Use_Private_Folders() {
  static bool done = false;
  if (done) return;
  done = true;
  char folder[] = "/tmp/fuzz-install-script-XXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  setenv("HOME", folder, 1);
  setenv("XDG_CONFIG_HOME", (std::string(folder) + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (std::string(folder) + "/data").c_str(), 1);
}

std::unique_ptr<Command_Parser_Base> Make_Nothing() {
  return std::make_unique<Command_Parser_Base>();
}

// The program's table with the commands that write files or start programs doing nothing.
Command_Table Harmless_Commands() {
  static const std::vector<Command_Entry> table = [] {
    constexpr std::string_view talking[] = {"Ask_Yes_No", "Show_Text", "Show_Picture", "Options", "Language"};
    std::vector<Command_Entry> entries(Main_Command_Table().begin(), Main_Command_Table().end());
    for (Command_Entry& entry : entries)
      if (std::find(std::begin(talking), std::end(talking), entry.keyword) == std::end(talking))
        entry.make = Make_Nothing;
    return entries;
  }();
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Use_Private_Folders();
  std::ostringstream requests;
  Unattended_Interface gui{Unattended_Answers(), requests};
  Installer driver{&gui, "setup", Harmless_Commands(), false};
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  try {
    Parser_Main(driver.command_table).Run(script);
  } catch (const Error&) {
    // Malformed scripts end in the engine's own errors; anything else escapes and is a finding.
  }
  return 0;
}
