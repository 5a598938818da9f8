// The dialog front end of `Uninstall`: dialog 102 of the uninstaller in a window, driving
// CUninstallDlg. No FLTK type shows here.
#pragma once

// Opens the display, runs the dialog from the current folder to its end and returns the exit
// code (0 removed, 1 nothing found, 3 not removed).
int Run_Uninstall_Dialog();
