// Starting another program, with an argument vector and never through a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Starts `program` (a path, relative to the working folder unless absolute; `\` separators
// allowed) with `arguments` as its argv[1...]. Returns 0 when the process was created, otherwise
// the system's error number (ENOENT, 2, when the program file does not exist).
int Start_Process(std::string_view program, const std::vector<std::string>& arguments);

// Asks the desktop's session manager to restart the machine (it asks the user to confirm) and
// waits for its answer. Returns 0 when the session manager took the request, otherwise the
// system's error number (ECONNREFUSED when no session manager answered); nothing happens then.
int Restart_System();

// Splits a parameter text into words at blanks; a word in double quotes may hold blanks (the
// quotes are removed). No other character is special.
std::vector<std::string> Split_Parameters(std::string_view text);

}  // namespace Platform
