// `setup`: the script-driven installer. Front ends:
//   setup --unattended [--answers FILE]   answers every request from FILE or with its default
//   setup --text                          prompts and progress bars in a terminal
//   setup --run-pending-operations        carries out the file operations put off until login
// Without either, the text front end serves a terminal and the unattended one everything else.
// Further words are the installer's own options (for example -noreinstall).
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Setup/Error.h"
#include "Setup/Install.h"
#include "Setup/Mfs_Unpacker.h"
#include "Setup/Package_Contents.h"
#include "Setup/Text_Interface.h"
#include "Setup/Unattended_Interface.h"
#include "Setup/commands/Paths.h"
#include "platform/desktop/Pending_Operations.h"
#include "platform/files/File_System.h"
#include "platform/files/Run_Control.h"
#include "platform/system/Message_Box.h"

namespace {

struct Front_End_Choice {
  enum class Kind { Automatic, Unattended, Text } kind = Kind::Automatic;
  std::string answers_file;
  bool bad_usage = false;
  bool help = false;
  bool run_pending_operations = false;
  bool check = false;
  bool list = false;
  int threads = 0;  // 0: the default
};

constexpr const char* usage =
    "usage: setup [--unattended [--answers FILE] | --text] [--threads N] [-noreinstall]\n"
    "       setup --check | --list | --run-pending-operations\n"
    "  --unattended     answer every question from FILE or with its default (no prompts)\n"
    "  --answers FILE   lines 'Ask_Question = yes|no', 'Ask_Install_Path = PATH', 'Select_Language = N',\n"
    "                   'Ask_Options = 1 0 ...'; implies --unattended\n"
    "  --text           prompts and progress bars in this terminal\n"
    "  -noreinstall     end at once when this version or a newer one is installed already\n"
    "  --check          check every file of the package (sizes, CRC-32, expansion) without installing\n"
    "  --list           list the files of the package\n"
    "  --threads N      unpack on N threads at once (default: the machine's cores, at most 4)\n"
    "  --run-pending-operations\n"
    "                   carry out the file operations put off until the next login (the \"rename\"\n"
    "                   section of WININIT.INI), remove the login entry that would run them, and end\n";

// A thread count from 1 to 64, or 0 when `text` is none.
int Thread_Count(const std::string& text) {
  int count = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return error == std::errc() && end == text.data() + text.size() && count >= 1 && count <= 64 ? count : 0;
}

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
    } else if (word == "--check") {
      choice.check = true;
    } else if (word == "--list") {
      choice.list = true;
    } else if (word.starts_with("--answers=")) {
      choice.answers_file = word.substr(10);
    } else if (word == "--threads" || word.starts_with("--threads=")) {
      std::string count = word == "--threads" ? (index + 1 < argc ? argv[++index] : "") : word.substr(10);
      choice.threads = Thread_Count(count);
      if (choice.threads == 0) choice.bad_usage = true;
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
    if (word == "--unattended" || word == "--text" || word.starts_with("--answers=") || word.starts_with("--threads="))
      continue;
    if (word == "--answers" || word == "--threads") {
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
  Platform::Handle_Stop_Signals([](int signal_number) {
    if (installer) installer->Stop_For_Signal(signal_number);
    Platform::Remove_Temporary_Folder();
    Platform::End_Process_Now(128 + signal_number);
  });
  Platform::Exit_Hook previous = Platform::Set_Exit_Hook([](int code) {
    if (installer && installer->On_Run_Thread()) throw Process_Exit_Request{code};
  });
  int exit_code = 1;
  bool handed_over = false;
  {
    Installer driver(&gui, command_line);
    driver.Wait_Until_Ended();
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
  if (choice.check) return Check_Package(Platform::Running_Program_Path(), std::cout, std::cerr);
  if (choice.list) return List_Package(Platform::Running_Program_Path(), std::cout, std::cerr);
  Set_Unpack_Threads(choice.threads);
  std::string command_line = Installer_Command_Line(argc, argv);
  // The dialog front end is not part of this program yet, so a display changes nothing here.
  if (choice.kind == Front_End_Choice::Kind::Automatic)
    choice.kind = isatty(STDIN_FILENO) ? Front_End_Choice::Kind::Text : Front_End_Choice::Kind::Unattended;
  if (choice.kind == Front_End_Choice::Kind::Unattended) return Run_Unattended(choice.answers_file, command_line);
  Text_Interface text(std::cin, std::cout, isatty(STDOUT_FILENO));
  return Run_Installer(text, command_line);
}
