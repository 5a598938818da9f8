// File operations put off until the next login: the "rename" section of "WININIT.INI" in the
// per-user data folder. Each entry is `target=source`: at the next login the source is moved onto
// the target; the target "NUL" deletes the source instead. Several entries may share a key.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

constexpr const char* pending_operations_file_name = "WININIT.INI";

struct Pending_Operation {
  std::string target;  // "NUL": delete the source
  std::string source;
};

// The file's path: $XDG_DATA_HOME/velvetcrane/WININIT.INI.
std::string Pending_Operations_File();

// Adds an entry at the end of the "rename" section (made when missing); other sections and lines
// stay as they are. An entry already there is not added twice. The file is replaced through a
// rename. False when it cannot be written.
bool Schedule_Move_At_Login(std::string_view source, std::string_view target);
bool Schedule_Delete_At_Login(std::string_view path);

// The entries of the "rename" section, in file order.
std::vector<Pending_Operation> Read_Pending_Operations();

// Carries out every entry (failures are skipped: a file already gone is not an error) and removes
// the section from the file. A deletion removes a symbolic link itself, never what it points to,
// and never a folder. Returns the number of entries carried out.
int Run_Pending_Operations();

// What the login hook's program does: carries out every entry and removes the hook. Returns how
// many entries were carried out and how many there were.
struct Pending_Run {
  int carried_out = 0;
  std::size_t scheduled = 0;
};
Pending_Run Run_Pending_Operations_And_Remove_Hook();

// The session's hook that carries the entries out at the next login: an autostart desktop entry
// ($XDG_CONFIG_HOME/autostart/velvetcrane-pending.desktop) that starts `program` with `arguments`.
// The program should call Run_Pending_Operations and then Remove_Login_Hook.
std::string Login_Hook_File();
bool Install_Login_Hook(std::string_view program, const std::vector<std::string>& arguments);
bool Remove_Login_Hook();

}  // namespace Platform
