/*
 * Each command's Run reads its script block, stops if the name is refused, compares the packaged
 * library with the installed one where its rule asks for it, and calls Stage. Stage makes the copy
 * beside the target and sets the installer's restart flag, so the installed library itself is left
 * alone during the run. Run returns 0 on every path, so a skipped library does not show in its
 * result.
 */
#include "Setup/commands/System_Dll.h"

#include <fstream>

#include "Setup/Version_Note.h"
#include "common/Error_Log.h"
#include "platform/files/File_System.h"

namespace {

// A library is a plain file name: a separator would put the staging copy into another folder
// than the library's, and the swap would go astray.
bool Names_A_Library(const std::string& file) {
  // Names of up to two characters, the empty one and ".." among them, are refused without a log
  // entry.
  if (file.size() <= 2 || file.front() == ' ') return false;
  if (file.find_first_of("\\/") == std::string::npos) return true;
  Error_Log_Entry() << "(TQ) QUIET ERROR: Skipping system library \"" << file
                    << "\": not a plain file name\n";
  return false;
}

// Whether the packaged library is newer than the one installed; false when either has no
// version or cannot be read.
bool Source_Is_Newer(const std::string& source, const std::string& target) {
  std::optional<std::uint64_t> source_version = Read_File_Version(source);
  std::optional<std::uint64_t> target_version = Read_File_Version(target);
  // Equal versions count as not newer, so the installed library stays.
  return source_version && target_version && *source_version > *target_version;
}

}  // namespace

std::optional<std::uint64_t> Read_File_Version(const std::string& path) {
  std::ifstream file(Platform::Native_Existing_Path(path), std::ios::binary);
  if (!file) return std::nullopt;
  return Read_Version_Note([&file](std::uint64_t offset, std::size_t size, std::uint8_t* out) {
    // A read that ran past the end leaves the stream failed, and the next seek would fail too
    // without this.
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(size));
    return file.gcount() == static_cast<std::streamsize>(size);
  });
}

Parser_Install_System_Dll::Parser_Install_System_Dll() {
  new String_Item("File", items, &file);
  new String_Item("Boot_Question", items, &boot_question);
  new String_Item("Title", items, &title);
  new String_Item("Boot_Yes", items, &boot_yes);
  new String_Item("Boot_No", items, &boot_no);
  new String_Item("Boot_Warning", items, &boot_warning);
  new String_Item("Boot_Ok", items, &boot_ok);
}

bool Parser_Install_System_Dll::Read_Block(std::istream& stream) {
  Read_Config_Items(stream, items);
  // The order matters: the installer receives the texts by position, and gets them even when the
  // name is refused below.
  const std::string texts[6] = {boot_question, title, boot_yes, boot_no, boot_warning, boot_ok};
  std::copy(std::begin(texts), std::end(texts), installer->reboot_texts);
  return Names_A_Library(file);
}

std::string Parser_Install_System_Dll::Target() const {
  return Platform::System_Folder() + "\\" + file;
}

void Parser_Install_System_Dll::Stage() const {
  std::string staging = Platform::System_Folder() + "\\_" + file;
  // A staging copy left by an earlier run may be read-only, so its attributes are reset before it
  // is deleted.
  if (Platform::File_Exists(staging)) {
    Platform::Make_Attributes_Normal(staging);
    Platform::Delete_File(staging);
  }
  Platform::Copy_File(file, staging);
  Platform::Make_Attributes_Normal(staging);
  installer->Schedule_Swap_At_Restart(staging, Target());
  installer->reboot_needed = true;
}

int Parser_Install_System_Dll::Run(std::istream& stream) {
  if (!Read_Block(stream)) return 0;
  std::string target = Target();
  // A missing target is staged without a look at the versions.
  if (Platform::File_Exists(target) && !Source_Is_Newer(file, target)) return 0;
  Stage();
  return 0;
}

int Parser_Install_System_Dll_2::Run(std::istream& stream) {
  if (!Read_Block(stream)) return 0;
  if (!Platform::File_Exists(Target())) Stage();
  return 0;
}
