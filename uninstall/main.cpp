// `Uninstall`: removes the product whose uninstall log is in the current folder. Front ends:
//   Uninstall --unattended   answers yes: removes everything the log lists
//   Uninstall --text         asks in the terminal
// Other words (the menu entry passes "-uninstall") are ignored. Without a front end option the
// text front end serves a terminal; without a terminal nothing is removed.
#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/desktop/Session.h"
#include "uninstall/Front_Ends.h"

int main(int argc, char** argv) {
  bool unattended = false;
  bool text = false;
  for (int index = 1; index < argc; ++index) {
    if (std::strcmp(argv[index], "--unattended") == 0) unattended = true;
    if (std::strcmp(argv[index], "--text") == 0) text = true;
  }
  if (unattended) return Run_Unattended_Uninstall(std::cout);
  if (text || Platform::Standard_Streams_Are_Terminal()) return Run_Text_Uninstall(std::cin, std::cout);
  std::fprintf(stderr, "Uninstall: no terminal to ask in; run it with --text or --unattended\n");
  return 2;
}
