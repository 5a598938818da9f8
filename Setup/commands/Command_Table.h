// The table of the install script's commands: each keyword with the factory of its command, in
// the order the main dispatcher registers them. A keyword without its command does not build.
#pragma once

#include "Setup/Install.h"

// The 18 commands of the main dispatcher.
Command_Table Main_Command_Table();
