// The uninstaller's dialog (dialog 102) without its widgets: the four states, what each button
// does in each, and what the window shows. A front end owns an Uninstall_View and passes the
// user's presses to CUninstallDlg.
#pragma once

#include <memory>
#include <string>

namespace Platform {
class Registry_Key;
}

constexpr const char* uninstall_log_file = "Installed.hid";
constexpr const char* uninstall_record_key = "Velvetcrane\\Installer";
constexpr const char* uninstall_record_class = "Velvetcrane";
constexpr int message_control = 1000;
constexpr int first_button = 1001;   // "OK", the default button
constexpr int second_button = 1002;  // "CANCEL"

// The window of dialog 102 as the dialog logic drives it. Every call comes from the GUI thread.
class Uninstall_View {
 public:
  virtual ~Uninstall_View() = default;
  virtual void Set_Caption(const std::string& text) = 0;
  virtual void Set_Message(const std::string& text) = 0;  // static 1000
  virtual void Set_Button_Text(int button, const std::string& text) = 0;
  virtual void Show_Buttons(bool shown) = 0;
  // Ends the program once the current event is handled (the quit message).
  virtual void Quit() = 0;
};

// Dialog 102 as its template gives it, for front ends that draw it: texts, and the places of the
// controls in dialog units (MS Sans Serif 8; the window has a caption, a system menu and a modal
// frame; icon 128 is its big and small icon).
struct Uninstall_Dialog_Template {
  struct Place {
    int x, y, width, height;
  };
  static constexpr const char* caption = "Uninstall";
  static constexpr const char* message = " ";
  static constexpr const char* first = "OK";
  static constexpr const char* second = "CANCEL";
  static constexpr int icon = 128;
  static constexpr Place window = {0, 0, 391, 103};
  static constexpr Place message_place = {7, 22, 377, 47};
  static constexpr Place first_place = {7, 73, 122, 21};
  static constexpr Place second_place = {269, 73, 122, 21};
};

class CUninstallDlg {
 public:
  enum class State { Not_Found, Asking, Cancelled, Done };

  explicit CUninstallDlg(Uninstall_View& view);
  ~CUninstallDlg();
  CUninstallDlg(const CUninstallDlg&) = delete;
  CUninstallDlg& operator=(const CUninstallDlg&) = delete;

  // Opens the record, reads the log's header from the current folder and shows the question, or
  // "Program was not found.".
  void On_Init_Dialog();
  void On_First_Button();   // 1001, also Enter
  void On_Second_Button();  // 1002
  // Escape or the close box: ends at once in every state, removing nothing.
  void On_Close();

  State state = State::Not_Found;
  std::string product_id;
  std::string ok_text;
  std::string cancel_text;
  std::string done_text;
  std::string cancelled_text;
  std::string skipped_note;  // after the done text: log lines that named nothing setup makes
  bool ended = false;

 private:
  void Show_Not_Found();
  void Remove_Product();
  void End();
  std::string Record_Value_Name(const char* suffix) const;

  Uninstall_View& view;
  std::unique_ptr<Platform::Registry_Key> record;
};

// The application: shows the dialog through `view` and runs it to its end with the presses the
// front end gives. The program ignores its command line.
class CUninstallApp {
 public:
  explicit CUninstallApp(Uninstall_View& view) : dialog(view) {}
  // Starts the dialog; false, as the program ends when the dialog closes.
  bool Init_Instance();
  CUninstallDlg dialog;
};
