/*
 * Holds the help text and turns the command line words into one action; words that match no option
 * leave the default, Automatic.
 */
#include "uninstall/Options.h"

#include <algorithm>

const char* const uninstall_usage =
    "usage: Uninstall [--unattended | --text | --run-pending-operations | --help]\n"
    "  Removes the product whose uninstall log (Installed.hid) is in the current folder.\n"
    "  --unattended                answer yes: remove everything the log lists, without asking\n"
    "  --text                      ask in this terminal (the default on a terminal)\n"
    "  --run-pending-operations    carry out the file operations put off until the next login\n"
    "                              and remove the login entry that would run them\n"
    "  --help                      show this text\n";

Uninstall_Options Read_Uninstall_Options(const std::vector<std::string>& words) {
  // True when at least one word equals one of the names exactly, so "-uninstall" matches nothing
  // here.
  auto given = [&words](std::initializer_list<const char*> names) {
    return std::any_of(words.begin(), words.end(), [names](const std::string& word) {
      return std::find(names.begin(), names.end(), word) != names.end();
    });
  };
  Uninstall_Options options;
  // The order of these tests sets the precedence, not the order of the words: "--text
  // --unattended" gives Unattended, because that test comes first.
  if (given({"--help", "-h"})) {
    options.action = Uninstall_Options::Action::Help;
  } else if (given({run_pending_operations_option})) {
    options.action = Uninstall_Options::Action::Run_Pending_Operations;
  } else if (given({"--unattended"})) {
    options.action = Uninstall_Options::Action::Unattended;
  } else if (given({"--text"})) {
    options.action = Uninstall_Options::Action::Text;
  }
  return options;
}
