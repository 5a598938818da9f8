// Feeds raw bytes to the script dispatcher as a language file's command blocks, with the
// question and message commands registered (nested answer blocks included) and every other
// keyword a command that does nothing, so no input can touch files or start programs.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "Setup/Error.h"
#include "Setup/Install.h"
#include "Setup/Unattended_Interface.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Use_Private_Folders();
  std::ostringstream requests;
  Unattended_Interface gui{Unattended_Answers(), requests};
  Installer driver{&gui, "setup", false};
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  try {
    Parser_Main().Run(script);
  } catch (const Error&) {
    // Malformed scripts end in the engine's own errors; anything else escapes and is a finding.
  }
  return 0;
}
