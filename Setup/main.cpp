// `setup`: the script-driven installer. Front ends:
//   setup --unattended [--answers FILE]   answers every request from FILE or with its default
//   setup --text                          prompts and progress bars in a terminal
//   setup --run-pending-operations        carries out the file operations put off until login
// Without either, the dialogs open when there is a display, the text front end serves a terminal,
// and without both nothing is installed.
// Further words are the installer's own options (for example -noreinstall).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Setup/Error.h"
#include "Setup/Install.h"
#include "Setup/Text_Interface.h"
#include "Setup/Unattended_Interface.h"
#include "Setup/commands/Paths.h"
#include "platform/desktop/Pending_Operations.h"
#include "platform/files/File_System.h"
#include "platform/fltk/Display.h"
#include "platform/fltk/Setup_Dialog.h"
#include "platform/system/Message_Box.h"

namespace {

struct Front_End_Choice {
  enum class Kind { Automatic, Unattended, Text } kind = Kind::Automatic;
  std::string answers_file;
  bool bad_usage = false;
  bool help = false;
  bool run_pending_operations = false;
};

constexpr const char* usage =
    "usage: setup [--unattended [--answers FILE] | --text] [-noreinstall]\n"
    "       setup --run-pending-operations\n"
    "  --unattended     answer every question from FILE or with its default (no prompts)\n"
    "  --answers FILE   lines 'Ask_Question = yes|no', 'Ask_Install_Path = PATH', 'Select_Language = N',\n"
    "                   'Ask_Options = 1 0 ...'; implies --unattended\n"
    "  --text           prompts and progress bars in this terminal\n"
    "  -noreinstall     end at once when this version or a newer one is installed already\n"
    "  --run-pending-operations\n"
    "                   carry out the file operations put off until the next login (the \"rename\"\n"
    "                   section of WININIT.INI), remove the login entry that would run them, and end\n";

Front_End_Choice Read_Front_End_Options(int argc, char** argv) {
  Front_End_Choice choice;
  for (int index = 1; index < argc; ++index) {
    std::string word = argv[index];
    if (word == "--unattended") {
      choice.kind = Front_End_Choice::Kind::Unattended;
    } else if (word == "--text") {
      choice.kind = Front_End_Choice::Kind::Text;
    } else if (word == "--answers") {
      if (index + 1 >= argc) choice.bad_usage = true;
      else choice.answers_file = argv[++index];
    } else if (word == "--help" || word == "-h") {
      choice.help = true;
    } else if (word == "--run-pending-operations") {
      choice.run_pending_operations = true;
    } else if (word.starts_with("--answers=")) {
      choice.answers_file = word.substr(10);
    }
  }
  if (!choice.answers_file.empty() && choice.kind == Front_End_Choice::Kind::Automatic)
    choice.kind = Front_End_Choice::Kind::Unattended;
  return choice;
}

// The command line as the installer reads it: the words joined by blanks, a word holding a blank
// in double quotes. The front end's own options are left out.
std::string Installer_Command_Line(int argc, char** argv) {
  std::string line;
  for (int index = 0; index < argc; ++index) {
    std::string word = argv[index];
    if (word == "--unattended" || word == "--text" || word.starts_with("--answers=")) continue;
    if (word == "--answers") {
      ++index;
      continue;
    }
    if (!line.empty()) line += ' ';
    line += word.find(' ') == std::string::npos ? word : "\"" + word + "\"";
  }
  return line;
}

// Runs the installer thread to its end and returns the program's exit code.
int Run_Installer(Installer_Interface_Base& gui, const std::string& command_line) {
  Platform::Exit_Hook previous = Platform::Set_Exit_Hook([](int code) {
    if (installer && installer->On_Run_Thread()) throw Process_Exit_Request{code};
  });
  int exit_code = 1;
  bool handed_over = false;
  {
    Installer driver(&gui, command_line);
    while (driver.run_end == Run_End::Running) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    while (driver.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    exit_code = driver.exit_code;
    handed_over = driver.run_end == Run_End::Handed_Over;
  }
  Platform::Set_Exit_Hook(std::move(previous));
  // A program handed over to may still need its files from the temporary folder.
  if (!handed_over) Platform::Remove_Temporary_Folder();
  return exit_code;
}

int Run_Unattended(const std::string& answers_file, const std::string& command_line) {
  Unattended_Answers answers;
  if (!answers_file.empty()) {
    std::ifstream file(Platform::Native_Existing_Path(answers_file));
    if (!file) {
      std::fprintf(stderr, "setup: cannot read the answers file %s\n", answers_file.c_str());
      return 2;
    }
    try {
      answers = Unattended_Answers(file);
    } catch (const Error& error) {
      std::fprintf(stderr, "setup: %s\n", error.What() ? error.What() : "bad answers file");
      return 2;
    }
  }
  Unattended_Interface unattended(std::move(answers), std::cout);
  Path_Checking_Interface checked(unattended);
  return Run_Installer(checked, command_line);
}

// The dialogs: the main dialog owns the installer thread and ends when the run has ended.
int Run_Dialogs(const std::string& command_line) {
  Platform::Exit_Hook previous = Platform::Set_Exit_Hook([](int code) {
    if (installer && installer->On_Run_Thread()) throw Process_Exit_Request{code};
  });
  bool handed_over = false;
  CSetupApp app([&command_line](Installer_Interface_Base& gui) { return std::make_unique<Installer>(&gui, command_line); },
                [&handed_over](const Thread& thread) {
                  const auto& driver = static_cast<const Installer&>(thread);
                  handed_over = driver.run_end == Run_End::Handed_Over;
                  return driver.exit_code;
                });
  app.Init_Instance();
  Platform::Set_Exit_Hook(std::move(previous));
  if (!handed_over) Platform::Remove_Temporary_Folder();
  return app.exit_code;
}

// What the login entry runs: every pending operation now, then the entry goes.
int Run_Pending_Operations_Now() {
  Platform::Pending_Run run = Platform::Run_Pending_Operations_And_Remove_Hook();
  std::printf("Carried out %d of %zu pending file operations.\n", run.carried_out, run.scheduled);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Front_End_Choice choice = Read_Front_End_Options(argc, argv);
  if (choice.help || choice.bad_usage) {
    std::fputs(usage, choice.help ? stdout : stderr);
    return choice.help ? 0 : 2;
  }
  if (choice.run_pending_operations) return Run_Pending_Operations_Now();
  std::string command_line = Installer_Command_Line(argc, argv);
  if (choice.kind == Front_End_Choice::Kind::Automatic) {
    if (Platform::Display_Available()) return Run_Dialogs(command_line);
    if (!isatty(STDIN_FILENO)) {
      std::fputs("setup: there is no display to show the installer on and no terminal to ask in; nothing was "
                 "installed.\nRun it with --text in a terminal, or with --unattended to install with the default "
                 "answers.\n", stderr);
      return 2;
    }
    choice.kind = Front_End_Choice::Kind::Text;
  }
  if (choice.kind == Front_End_Choice::Kind::Unattended) return Run_Unattended(choice.answers_file, command_line);
  Text_Interface text(std::cin, std::cout, isatty(STDOUT_FILENO));
  return Run_Installer(text, command_line);
}
