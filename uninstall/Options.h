// The uninstaller's command line. The menu entry passes "-uninstall"; words the program does not
// know are ignored, so that entry keeps working.
#pragma once

#include <string>
#include <vector>

constexpr const char* run_pending_operations_option = "--run-pending-operations";

extern const char* const uninstall_usage;

struct Uninstall_Options {
  enum class Action {
    Automatic,               // the text front end on a terminal, otherwise nothing is removed
    Unattended,              // answers yes: removes everything the log lists
    Text,                    // asks in the terminal
    Run_Pending_Operations,  // carries out the file operations put off until the next login
    Help,
  };
  Action action = Action::Automatic;
};

// --help wins over --run-pending-operations, which wins over --unattended, which wins over --text.
Uninstall_Options Read_Uninstall_Options(const std::vector<std::string>& words);
