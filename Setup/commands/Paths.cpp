/*
 * Settles the installation folder and, together with it, the path of the uninstall log. Two
 * commands ask the front end for the folder, and the patch command loads it instead. The drive
 * check turns a drive's status and cluster figures into a verdict and a line of text. The
 * wrapper's Ask_Install_Path applies that check to a path typed or given beforehand, and ends the
 * run when the drive is not usable.
 */
#include "Setup/commands/Paths.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "platform/system/Message_Box.h"

namespace {

// Keys count from 1 and the array from 0, so Error_1 fills errors[0]. The items receive addresses
// inside the array, which must therefore belong to the parser and not be a temporary.
void Declare_Errors(DLIL_List<Item_Ref_Base>& items, std::array<std::string, 4>& errors) {
  new String_Item("Error_1", items, &errors[0]);
  new String_Item("Error_2", items, &errors[1]);
  new String_Item("Error_3", items, &errors[2]);
  new String_Item("Error_4", items, &errors[3]);
}

void Take_Install_Folder(const std::string& path) {
  installer->Set_Install_Folder(path);
  // Built from the stored folder, not from `path`, so the log follows whatever Set_Install_Folder
  // kept; the order of the two calls matters.
  installer->Set_Log_Path(installer->install_folder + "\\" + uninstall_log_name);
}

}  // namespace

Parser_Ask_Path::Parser_Ask_Path() {
  new String_Item("Text", items, &text);
  new String_Item("Title", items, &title);
  new String_Item("Default_Path", items, &default_path);
  new String_Item("Ok_Text", items, &ok_text);
  new String_Item("Disk_Free_Text", items, &disk_free_text);
  Declare_Errors(items, errors);
  new Long_Item("Need", items, &need);
}

int Parser_Ask_Path::Run(std::istream& stream) {
  Read_Config_Items(stream, items);
  Take_Install_Folder(installer->gui->Ask_Install_Path(text, title, default_path, ok_text, disk_free_text,
                                                       errors[0], errors[1], errors[2], errors[3], need));
  return 0;
}

Parser_Confirm_Path::Parser_Confirm_Path() {
  new String_Item("Text", items, &text);
  new String_Item("Title", items, &title);
  new Int_Item("Need", items, &need);
  Declare_Errors(items, errors);
}

int Parser_Confirm_Path::Run(std::istream& stream) {
  Read_Config_Items(stream, items);
  // The button and free space texts are fixed here, as this command has no script keys for them.
  Take_Install_Folder(installer->gui->Ask_Install_Path(text, title, installer->install_folder, "ok",
                                                       "free/required", errors[0], errors[1], errors[2],
                                                       errors[3], need));
  return 0;
}

int Parser_Get_Path_For_Patch::Run(std::istream&) {
  // Must come first, because the log path is built from the folder it loads.
  installer->Load_Install_Folder();
  installer->Set_Log_Path(installer->install_folder + "\\" + uninstall_log_name);
  return 0;
}

Parser_Ensure_Path::Parser_Ensure_Path() {
  new String_Item("Path", items, &path);
}

int Parser_Ensure_Path::Run(std::istream&) {
  return 0;
}

Path_Check Judge_Drive(const Platform::Drive_Check& drive, long need, const std::string& disk_free_text,
                       const std::array<std::string, 4>& errors) {
  // Starts as not usable, so the three error cases below return a refusal without setting it. The
  // fourth text is not used here: too little space gives `usable` false with an empty
  // `error_text`, and the caller picks the message.
  Path_Check check;
  switch (drive.status) {
    case Platform::Drive_Status::Network:
      check.error_text = errors[0];
      return check;
    case Platform::Drive_Status::No_Free_Space:
      check.error_text = errors[1];
      return check;
    case Platform::Drive_Status::Write_Protected:
      check.error_text = errors[2];
      return check;
    case Platform::Drive_Status::Ok:
      break;
  }
  // A negative need turns into a very large one: -1 becomes 4294967295.
  std::uint32_t needed = static_cast<std::uint32_t>(need);
  // Dividing as double keeps the fraction. With 4096 bytes per cluster, a need of 8192 gives 2 and
  // takes at least 3 free clusters, while 5000 gives about 1.22 and is met by 2.
  check.usable = static_cast<double>(needed) / drive.bytes_per_cluster < drive.free_clusters;
  // For example, 1048576 free clusters of 4096 bytes give 1024 * 4 = 4096 megabytes.
  double free_megabytes = (drive.free_clusters / 1024) * (drive.bytes_per_cluster / 1024);
  // Capped first, because converting a double beyond the range of int is undefined behaviour.
  int shown_free = free_megabytes >= INT_MAX ? INT_MAX : static_cast<int>(free_megabytes);
  char line[1024];
  // The shift rounds down to whole megabytes, so a need of 1.5 MB shows as 1M. A long
  // `disk_free_text` is cut to fit the buffer.
  std::snprintf(line, sizeof line, "%dM / %dM (%s)", shown_free, static_cast<int>(needed >> 20),
                disk_free_text.c_str());
  check.free_space_line = line;
  return check;
}

Path_Check Check_Install_Path(const std::string& path, long need, const std::string& disk_free_text,
                              const std::array<std::string, 4>& errors) {
  return Judge_Drive(Platform::Check_Drive(path), need, disk_free_text, errors);
}

std::string Typed_Path(const std::string& typed) {
  // An empty path, a leading slash or backslash, a lone "~" or one followed by a separator, and a
  // drive letter with a colon count as absolute. "~games" does not, and is joined to the start
  // folder like any relative name.
  bool absolute =
      typed.empty() || typed[0] == '/' || typed[0] == '\\' ||
      (typed[0] == '~' && (typed.size() == 1 || typed[1] == '/' || typed[1] == '\\')) ||
      (typed.size() >= 2 && std::isalpha(static_cast<unsigned char>(typed[0])) && typed[1] == ':');
  if (absolute || !installer || installer->start_folder.empty()) return typed;
  return installer->start_folder + (installer->start_folder.ends_with('/') ? "" : "/") + typed;
}

void Show_Path_Error(const std::string& text) {
  Platform::Show_Message_Box(
      {"Velvetcrane Installer", text, Platform::Box_Icon::Information, Platform::Box_Buttons::Ok, true});
}

std::string Path_Checking_Interface::Ask_Install_Path(
    const std::string& text, const std::string& title, const std::string& default_path,
    const std::string& ok_text, const std::string& disk_free_text, const std::string& error_1,
    const std::string& error_2, const std::string& error_3, const std::string& error_4, long needed_bytes) {
  // A preset answer replaces the panel, so the inner front end is not asked; both kinds of path go
  // through Typed_Path before the check.
  std::string path =
      Typed_Path(answer ? *answer
                        : inner.Ask_Install_Path(text, title, default_path, ok_text, disk_free_text, error_1,
                                                 error_2, error_3, error_4, needed_bytes));
  Path_Check check =
      Check_Install_Path(path, needed_bytes, disk_free_text, {error_1, error_2, error_3, error_4});
  if (!check.error_text.empty()) Show_Path_Error(check.error_text);
  if (!check.usable) {
    // Error_4 is shown only when the check gave no text of its own, so a refusal brings up one
    // box, not two.
    if (check.error_text.empty()) Show_Path_Error(error_4);
    installer->End_Program(Run_End::Failed);
  }
  return path;
}
