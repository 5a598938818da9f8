/*
 * Runs the uninstall dialog as a small state machine. On_Init_Dialog reads the log's header and
 * ends in Asking or Not_Found; from Asking, the first button removes the product and leads to
 * Done, the second leads to Cancelled. In the other states either button ends the dialog. The
 * product id read at the start forms the names of the record values, so it must be set before
 * these are used.
 */
#include "uninstall/Uninstall_Dialog.h"

#include <fstream>

#include "common/Install_Contract.h"
#include "common/Text_Source.h"
#include "platform/desktop/Desktop_Entry.h"
#include "platform/desktop/Pending_Operations.h"
#include "platform/desktop/Removal.h"
#include "platform/files/File_System.h"
#include "platform/record/Registry.h"
#include "platform/system/Message_Box.h"
#include "uninstall/Log_Reader.h"
#include "uninstall/Pending_Run.h"
#include "uninstall/Removal.h"

namespace {

// "ei tullut mitään avauksesta!" in Windows-1252: each "ä" is the byte E4.
constexpr const char* no_log_text = "ei tullut mit\xE4\xE4n avauksesta!";
constexpr const char* program_name = "Uninstall";

std::string Setup_Program_Name() {
  return std::string("setup") + Platform::executable_suffix;
}

// The log in the current folder, its name matched without regard to case when the exact one is
// missing, like every file this system opens.
std::string Log_File() {
  return Platform::Native_Existing_Path(uninstall_log_name);
}

}  // namespace

CUninstallDlg::CUninstallDlg(Uninstall_View& view) : view(view) {}

// Defined here, where Registry_Key is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
CUninstallDlg::~CUninstallDlg() = default;

std::string CUninstallDlg::Record_Value_Name(const char* suffix) const {
  // The leading :: is needed because the member of the same name hides the free function.
  return ::Record_Value_Name(product_id, suffix);
}

void CUninstallDlg::On_Init_Dialog() {
  record = Platform::Registry_Key::Create(install_record_key, install_record_class);
  Text_Source log(Log_File());
  if (!log.Is_Open())
    Platform::Show_Message_Box(
        {program_name, no_log_text, Platform::Box_Icon::None, Platform::Box_Buttons::Ok});
  // The header is read by position and its keys are ignored: product id, caption, first button,
  // second button, question, done text, cancelled text. The order of the reads must therefore
  // match the order of the lines.
  product_id = Uninstall_Log::Read_Pair(log).value;
  // A missing value counts as 0, the same as not installed.
  if (!record || record->Read_Dword(Record_Value_Name("_INSTALLED")).value_or(0) == 0)
    return Show_Not_Found();
  view.Set_Caption(Uninstall_Log::Read_Pair(log).value);
  ok_text = Uninstall_Log::Read_Pair(log).value;
  view.Set_Button_Text(first_button, ok_text);
  cancel_text = Uninstall_Log::Read_Pair(log).value;
  view.Set_Button_Text(second_button, cancel_text);
  view.Set_Message(Uninstall_Log::Read_Pair(log).value);
  done_text = Uninstall_Log::Read_Pair(log).value;
  cancelled_text = Uninstall_Log::Read_Pair(log).value;
  state = State::Asking;
}

// Both buttons read "OK" because either one just ends the dialog in this state.
void CUninstallDlg::Show_Not_Found() {
  view.Set_Caption("ERROR?");
  view.Set_Message("Program was not found.");
  view.Set_Button_Text(first_button, "OK");
  view.Set_Button_Text(second_button, "OK");
  state = State::Not_Found;
}

void CUninstallDlg::On_First_Button() {
  if (ended) return;
  if (state != State::Asking) return End();
  view.Set_Message("");
  // Hidden while the removal runs and shown again once the result is in the window.
  view.Show_Buttons(false);
  Remove_Product();
  view.Set_Button_Text(second_button, ok_text);
  // The note is empty unless log lines were skipped.
  view.Set_Message(done_text + skipped_note);
  view.Show_Buttons(true);
  state = State::Done;
}

void CUninstallDlg::On_Second_Button() {
  if (ended) return;
  if (state != State::Asking) return End();
  state = State::Cancelled;
  // The first button already carries this text, so both now read the same and both end the dialog.
  view.Set_Button_Text(second_button, ok_text);
  view.Set_Message(cancelled_text);
}

void CUninstallDlg::On_Close() {
  if (ended) return;
  ended = true;
  view.Quit();
}

// Releases the record before quitting; the ended flag makes later presses return early, so Quit is
// not called twice.
void CUninstallDlg::End() {
  record.reset();
  ended = true;
  view.Quit();
}

void CUninstallDlg::Remove_Product() {
  // The current folder counts as an installation folder even when the record holds no "_IDIR".
  std::vector<std::string> install_folders = {Platform::Current_Folder()};
  if (record)
    if (std::optional<std::string> folder = record->Read_String(Record_Value_Name("_IDIR")))
      install_folders.push_back(*folder);
  Kept_Paths keep = Kept_Paths::Of_This_Run(install_folders);
  Removal_Result result;
  {
    // Opened anew, so reading starts at the header again; Remove_Listed passes over those lines as
    // their key is not "FILE". The block closes the stream before the log itself is deleted.
    std::ifstream log(Log_File(), std::ios::binary);
    result = Remove_Listed(log, keep);  // this program's own file too: here a running program's file can go
  }
  Platform::Remove_Listed_File(Log_File());
  // Added for the sweep because the installation folders may only now be empty, with the log gone.
  result.folders.insert(result.folders.end(), install_folders.begin(), install_folders.end());
  Remove_Emptied_Folders(result.folders, keep);
  // A setup left beside the uninstaller goes at the next login; where there is none, nothing waits.
  std::string setup = Platform::Current_Folder() + "\\" + Setup_Program_Name();
  // The login entry is installed only if the deletion could be scheduled.
  if (Platform::File_Exists(setup) && Platform::Schedule_Delete_At_Login(setup))
    Install_Pending_Operations_Hook();
  if (record) {
    // With this value gone, the next start shows that the program was not found.
    record->Delete_Value(Record_Value_Name("_INSTALLED"));
    record->Delete_Value(Record_Value_Name("_IDIR"));
  }
  if (result.skipped > 0)
    skipped_note = " (" + std::to_string(result.skipped) +
                   " lines of the log were skipped: they name nothing the "
                   "installation made, the first: " +
                   result.first_skipped + ")";
}

bool CUninstallApp::Init_Instance() {
  // The outcome is left in the dialog's state; the return value does not tell whether a product
  // was found.
  dialog.On_Init_Dialog();
  return false;
}
