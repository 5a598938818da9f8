// The file operations the uninstaller puts off until the next login (the "rename" section of
// "WININIT.INI"), and the login entry that has this program carry them out.
#pragma once

#include <ostream>

// Makes the session start this very program (as the system names it) with
// --run-pending-operations at the next login. False when the entry cannot be written.
bool Install_Pending_Operations_Hook();

// Carries out every pending operation, removes the login entry and prints how many were carried
// out. Returns the exit code, 0.
int Run_Pending_Operations_Now(std::ostream& out);
