// The uninstaller's terminal front ends: unattended (answers yes: removes, then ends) and text
// (shows the window's texts and asks for a button). The dialog front end drives the same
// CUninstallDlg through its own Uninstall_View.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "uninstall/Uninstall_Dialog.h"

// A view that keeps what the window shows, for front ends that print it and for tests.
class Window_Text_View : public Uninstall_View {
 public:
  void Set_Caption(const std::string& text) override { caption = text; }
  void Set_Message(const std::string& text) override { message = text; }
  void Set_Button_Text(int button, const std::string& text) override;
  void Show_Buttons(bool shown) override { buttons_shown = shown; }
  void Quit() override { quit_requested = true; }

  // The window as lines of text (converted to UTF-8 for the terminal).
  std::string Describe() const;

  std::string caption = Uninstall_Dialog_Template::caption;
  std::string message = Uninstall_Dialog_Template::message;
  std::string first_button_text = Uninstall_Dialog_Template::first;
  std::string second_button_text = Uninstall_Dialog_Template::second;
  bool buttons_shown = true;
  bool quit_requested = false;
};

// The program's exit code after the dialog ended: 0 removed, 1 nothing found, 3 cancelled.
int Uninstall_Exit_Code(const CUninstallDlg& dialog);

// Both print message boxes to `out` while they run.
// Runs the dialog from the current folder, pressing the first button in every state.
int Run_Unattended_Uninstall(std::ostream& out);

// Runs the dialog from the current folder with the terminal: "1" or an empty line presses the
// first button, "2" the second, "q", Escape or the end of the input closes the window.
int Run_Text_Uninstall(std::istream& in, std::ostream& out);
