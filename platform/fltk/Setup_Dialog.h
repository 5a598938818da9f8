// The dialog front end of `setup`: the application object and the main dialog 102, which answers
// every request of the installer thread with its panels. No FLTK type shows here.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "Setup/Installer_Interface.h"

class Thread;

// Starts the installer thread for `gui` (its requests go to the dialog); the dialog owns it and
// stops it when it closes.
using Installer_Start = std::function<std::unique_ptr<Thread>(Installer_Interface_Base& gui)>;
// The program's exit code once the installer thread has ended.
using Installer_Result = std::function<int(const Thread& installer)>;

class CSetupDlg;

class CSetupApp {
 public:
  CSetupApp(Installer_Start start, Installer_Result result);
  ~CSetupApp();
  // Opens the display, runs the main dialog modally to its end and stops the installer; false,
  // as no message loop follows. The exit code is then in `exit_code`.
  bool Init_Instance();
  int exit_code = 1;

 private:
  Installer_Start start;
  Installer_Result result;
};

// The ways the dialog can end, for the exit code: -1 when the user quit, else the installer's.
constexpr int quit_by_user_exit_code = -1;

// Raised into a request of an installer thread other than the Installer after the user quit (the
// Installer's own run ends as cancelled instead).
struct Setup_Dialog_Closed {};

// For tests: posts the request message for `dialog_id` to the open main dialog, as a waiting
// request does (without waiting).
void Post_Dialog_Request(int dialog_id);
