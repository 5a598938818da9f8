// `Uninstall`: removes the product whose uninstall log is in the current folder. The options are
// in uninstall/Options.cpp (Uninstall --help). Other words (the menu entry passes "-uninstall") are
// ignored. Without a front end option the text front end serves a terminal; started without one
// (from its menu entry), it opens itself in a terminal window of the desktop; where there is none,
// nothing is removed.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/desktop/Session.h"
#include "platform/files/File_System.h"
#include "uninstall/Front_Ends.h"
#include "uninstall/Options.h"
#include "uninstall/Pending_Run.h"

int main(int argc, char** argv) {
  Uninstall_Options options = Read_Uninstall_Options(std::vector<std::string>(argv + 1, argv + argc));
  switch (options.action) {
    case Uninstall_Options::Action::Help: std::fputs(uninstall_usage, stdout); return 0;
    case Uninstall_Options::Action::Run_Pending_Operations: return Run_Pending_Operations_Now(std::cout);
    case Uninstall_Options::Action::Unattended: return Run_Unattended_Uninstall(std::cout);
    case Uninstall_Options::Action::Text: return Run_Text_Uninstall(std::cin, std::cout);
    case Uninstall_Options::Action::Automatic: break;
  }
  if (Platform::Standard_Streams_Are_Terminal()) return Run_Text_Uninstall(std::cin, std::cout);
  std::string self = Platform::Running_Program_Path();
  if (!self.empty() && Platform::Open_In_Terminal(self, {"--text"})) return 0;
  std::fprintf(stderr, "Uninstall: no terminal to ask in; run it with --text or --unattended\n");
  return 2;
}
