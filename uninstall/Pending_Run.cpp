/*
 * Registers this program to run at the next login and, when started that way, carries out the
 * waiting file operations.
 */
#include "uninstall/Pending_Run.h"

#include <string>

#include "platform/desktop/Pending_Operations.h"
#include "platform/files/File_System.h"
#include "uninstall/Options.h"

bool Install_Pending_Operations_Hook() {
  std::string program = Platform::Running_Program_Path();
  // Without a path there is nothing the login entry could start.
  if (program.empty()) return false;
  return Platform::Install_Login_Hook(program, {run_pending_operations_option});
}

int Run_Pending_Operations_Now(std::ostream& out) {
  Platform::Pending_Run run = Platform::Run_Pending_Operations_And_Remove_Hook();
  out << "Carried out " << run.carried_out << " of " << run.scheduled << " pending file operations.\n";
  return 0;
}
