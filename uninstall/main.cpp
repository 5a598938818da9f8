// `Uninstall`: removes the product whose uninstall log is in the current folder. The options are
// in uninstall/Options.cpp (Uninstall --help). Other words (the menu entry passes "-uninstall") are
// ignored. Without a front end option the dialog opens when there is a display (the menu entry),
// the text front end serves a terminal, and without both nothing is removed.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/desktop/Session.h"
#include "platform/fltk/Display.h"
#include "platform/fltk/Uninstall_Window.h"
#include "uninstall/Front_Ends.h"
#include "uninstall/Options.h"
#include "uninstall/Pending_Run.h"

int main(int argc, char** argv) {
  Uninstall_Options options = Read_Uninstall_Options(std::vector<std::string>(argv + 1, argv + argc));
  switch (options.action) {
    case Uninstall_Options::Action::Help:
      std::fputs(uninstall_usage, stdout);
      return 0;
    case Uninstall_Options::Action::Run_Pending_Operations:
      return Run_Pending_Operations_Now(std::cout);
    case Uninstall_Options::Action::Unattended:
      return Run_Unattended_Uninstall(std::cout);
    case Uninstall_Options::Action::Text:
      return Run_Text_Uninstall(std::cin, std::cout);
    case Uninstall_Options::Action::Automatic:
      break;
  }
  if (Platform::Display_Available()) return Run_Uninstall_Dialog();
  if (Platform::Standard_Streams_Are_Terminal()) return Run_Text_Uninstall(std::cin, std::cout);
  std::fprintf(
      stderr,
      "Uninstall: there is no display to show the dialog on and no terminal to ask in; nothing was removed.\n"
      "Run it with --text in a terminal, or with --unattended to remove without asking.\n");
  return 2;
}
