// What the user's session offers a program started from it.
#pragma once

#include <string>
#include <vector>

namespace Platform {

// Whether standard input and output are both a terminal (someone can be asked there).
bool Standard_Streams_Are_Terminal();
bool Standard_Input_Is_Terminal();
bool Standard_Output_Is_Terminal();

// Starts `program` with `arguments` in a new terminal window of the desktop: the terminal emulator
// the system names ("x-terminal-emulator" on Debian), else xterm, found on PATH and given
// `-e program arguments...`. Only in a graphical session (DISPLAY or WAYLAND_DISPLAY set). True
// when the terminal was started.
bool Open_In_Terminal(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace Platform
