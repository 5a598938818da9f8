// The system library commands: Install_System_Dll puts a library into the per-user system folder
// when the packaged copy is newer than the one there (or there is none); Install_System_Dll2 only
// when there is none. Neither overwrites the library: a staging copy "_" + name goes beside it,
// the swap is recorded for the next restart, and the installer offers a restart at the end of
// the script. Both take over the six restart texts on every run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Setup/Install.h"

class Parser_Install_System_Dll : public Command_Parser_Base {
 public:
  Parser_Install_System_Dll();
  int Run(std::istream& stream) override;

  std::string file;
  std::string boot_question = "Reboot now?";
  std::string title = "Installer";
  std::string boot_yes = "Yes";
  std::string boot_no = "No";
  std::string boot_warning = "You must reboot later";
  std::string boot_ok = "Ok";

 protected:
  // Reads the block and takes over the restart texts; false when `file` names no library.
  bool Read_Block(std::istream& stream);
  // Copies the source to the staging name and records the swap at the next restart.
  void Stage() const;
  std::string Target() const;
};

class Parser_Install_System_Dll_2 : public Parser_Install_System_Dll {
 public:
  int Run(std::istream& stream) override;
};

// The version of the library at `path`, or nothing when it has none or cannot be read.
std::optional<std::uint64_t> Read_File_Version(const std::string& path);
