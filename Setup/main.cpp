// `setup`: the script-driven installer. Front ends:
//   setup --unattended [--answers FILE] [--quiet]   answers every request from FILE or its default
//   setup --text                                    prompts and progress bars in a terminal
// and the commands that install nothing: --check, --list, --run-pending-operations, --help.
// Without a front end option, the dialogs open when there is a display, the text front end
// serves a terminal, and without both nothing is installed. --target DIR answers the path
// question; -noreinstall is the installer's own option; anything else is refused with the usage.

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Setup/Error.h"
#include "Setup/Install.h"
#include "Setup/Mfs_Unpacker.h"
#include "Setup/Package_Contents.h"
#include "Setup/Text_Interface.h"
#include "Setup/Unattended_Interface.h"
#include "Setup/commands/Command_Table.h"
#include "Setup/commands/Paths.h"
#include "common/Error_Log.h"
#include "common/Plain_Text.h"
#include "platform/desktop/Pending_Operations.h"
#include "platform/desktop/Session.h"
#include "platform/files/File_System.h"
#include "platform/files/Run_Control.h"
#include "platform/fltk/Display.h"
#include "platform/fltk/Setup_Dialog.h"
#include "platform/system/Message_Box.h"

namespace {

struct Front_End_Choice {
  enum class Kind { Automatic, Unattended, Text } kind = Kind::Automatic;
  std::string answers_file;
  std::optional<std::string> target;
  bool quiet = false;
  std::string bad_usage;  // what was wrong with the command line
  bool help = false;
  bool run_pending_operations = false;
  bool check = false;
  bool list = false;
  std::vector<std::string> installer_words;  // the installer's own options, passed on
  int threads = 0;                           // unpacking threads; 0: the default
};

constexpr const char* usage =
    "usage: setup [--unattended [--answers FILE] [--quiet] | --text] [--target DIR] [--threads N]\n"
    "             [-noreinstall]\n"
    "       setup --check | --list | --run-pending-operations\n"
    "  --unattended     answer every question from FILE or with its default (no prompts)\n"
    "  --answers FILE   lines 'Ask_Question = yes|no', 'Ask_Install_Path = PATH', 'Select_Language = N',\n"
    "                   'Ask_Options = 1 0 ...'; implies --unattended\n"
    "  --quiet          print nothing but errors (with --unattended)\n"
    "  --text           prompts and progress bars in this terminal\n"
    "  --target DIR     install into DIR: answers the question for the installation folder\n"
    "  --threads N      unpack on N threads at once (default: the machine's cores, at most 4)\n"
    "  -noreinstall     end at once when this version or a newer one is installed already\n"
    "  --check          check every file of the package (sizes, CRC-32, expansion) without installing\n"
    "  --list           list the files of the package\n"
    "  --run-pending-operations\n"
    "                   carry out the file operations put off until the next login (the \"rename\"\n"
    "                   section of WININIT.INI), remove the login entry that would run them, and end\n";

// The installer's own options (`-noreinstall`, `/NoReinstall`, `--noreinstall`): any number of
// leading `-` or `/`, the name ignoring case, an optional `:value`.
bool Is_Installer_Option(const std::string& word) {
  std::size_t start = word.find_first_not_of("-/");
  if (start == 0 || start == std::string::npos) return false;
  return Lower_Ascii(word.substr(start, word.find(':', start) - start)) == "noreinstall";
}

// A thread count from 1 to 64, or 0 when `text` is none.
int Thread_Count(const std::string& text) {
  int count = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  return error == std::errc() && end == text.data() + text.size() && count >= 1 && count <= 64 ? count : 0;
}

Front_End_Choice Read_Front_End_Options(int argc, char** argv) {
  Front_End_Choice choice;
  auto value_of = [&](int& index, const std::string& word) -> std::optional<std::string> {
    if (index + 1 < argc) return std::string(argv[++index]);
    choice.bad_usage = word + " needs a value";
    return std::nullopt;
  };
  for (int index = 1; index < argc; ++index) {
    std::string word = argv[index];
    if (word == "--unattended") {
      choice.kind = Front_End_Choice::Kind::Unattended;
    } else if (word == "--text") {
      choice.kind = Front_End_Choice::Kind::Text;
    } else if (word == "--answers") {
      choice.answers_file = value_of(index, word).value_or(std::string());
    } else if (word.starts_with("--answers=")) {
      choice.answers_file = word.substr(10);
    } else if (word == "--target") {
      choice.target = value_of(index, word);
    } else if (word.starts_with("--target=")) {
      choice.target = word.substr(9);
    } else if (word == "--threads" || word.starts_with("--threads=")) {
      std::optional<std::string> count = word == "--threads" ? value_of(index, word) : word.substr(10);
      choice.threads = count ? Thread_Count(*count) : 1;
      if (choice.threads == 0) choice.bad_usage = "--threads takes a number from 1 to 64";
    } else if (word == "--quiet" || word == "-q") {
      choice.quiet = true;
    } else if (word == "--help" || word == "-h") {
      choice.help = true;
    } else if (word == "--run-pending-operations") {
      choice.run_pending_operations = true;
    } else if (word == "--check") {
      choice.check = true;
    } else if (word == "--list") {
      choice.list = true;
    } else if (Is_Installer_Option(word)) {
      choice.installer_words.push_back(word);
    } else if (choice.bad_usage.empty()) {
      choice.bad_usage =
          (word.starts_with('-') || word.starts_with('/') ? "unknown option " : "unexpected word ") +
          ("'" + word + "'");
    }
  }
  if (choice.target && choice.target->empty()) choice.bad_usage = "--target needs a folder";
  if (!choice.answers_file.empty() && choice.kind == Front_End_Choice::Kind::Automatic)
    choice.kind = Front_End_Choice::Kind::Unattended;
  return choice;
}

// The command line as the installer reads it: the program path and the installer's own options,
// joined by blanks, a word holding a blank in double quotes.
std::string Installer_Command_Line(const char* program, const std::vector<std::string>& installer_words) {
  std::string line;
  std::vector<std::string> words = {program};
  words.insert(words.end(), installer_words.begin(), installer_words.end());
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    line += word.find(' ') == std::string::npos ? word : "\"" + word + "\"";
  }
  return line;
}

// Before a run: a stop signal ends it cleanly, and an exit asked for on the installer thread
// unwinds that thread. Returns the exit hook to put back afterwards.
Platform::Exit_Hook Begin_Run() {
  Platform::Handle_Stop_Signals([](int signal_number) {
    if (installer) installer->Stop_For_Signal(signal_number);
    Platform::Remove_Temporary_Folder();
    Platform::End_Process_Now(128 + signal_number);
  });
  return Platform::Set_Exit_Hook([](int code) {
    if (installer && installer->On_Run_Thread()) throw Process_Exit_Request{code};
  });
}

// After a run: the exit hook put back, the temporary folder removed (a program handed over to may
// still need its files there), and the error log named when the run wrote one.
void End_Run(Platform::Exit_Hook previous, bool handed_over) {
  Platform::Set_Exit_Hook(std::move(previous));
  if (!handed_over) Platform::Remove_Temporary_Folder();
  Flush_Error_Log();
  if (std::optional<std::string> log = Error_Log_Written())
    std::fprintf(stderr, "setup: problems of this run were written to %s\n", log->c_str());
}

// Runs the installer thread to its end and returns the program's exit code.
int Run_Installer(Installer_Interface_Base& gui, const std::string& command_line) {
  Platform::Exit_Hook previous = Begin_Run();
  int exit_code = 1;
  bool handed_over = false;
  {
    Installer driver(&gui, command_line, Main_Command_Table());
    driver.Wait_Until_Ended();
    exit_code = driver.exit_code;
    handed_over = driver.run_end == Run_End::Handed_Over;
  }
  End_Run(std::move(previous), handed_over);
  return exit_code;
}

// The error log goes where the person can find it: the folder setup was started from when it can
// be written there, else the per-user state folder. (The working folder during the run is the
// temporary folder, which goes at the end.)
void Place_Error_Log_For_The_Person() {
  std::string folder = Platform::Current_Folder();
  if (folder.empty() || !Platform::Folder_Is_Writable(folder)) folder = Platform::User_State_Folder();
  Place_Error_Log(folder + "/" + error_log_file_name);
}

// An answers file is a short text: a file that is no regular file (a FIFO, a device) or far
// larger than any answers file is refused before it is read.
constexpr std::uint64_t largest_answers_file = 64 * 1024;

int Run_Unattended(const Front_End_Choice& choice, const std::string& command_line) {
  Unattended_Answers answers;
  if (!choice.answers_file.empty()) {
    std::optional<std::uint64_t> size = Platform::Regular_File_Size(choice.answers_file);
    if (!size || *size > largest_answers_file) {
      std::fprintf(stderr, "setup: the answers file %s is %s\n", choice.answers_file.c_str(),
                   size ? "far larger than any answers file" : "no regular file that can be read");
      return 2;
    }
    std::ifstream file(Platform::Native_Existing_Path(choice.answers_file));
    if (!file) {
      std::fprintf(stderr, "setup: cannot read the answers file %s\n", choice.answers_file.c_str());
      return 2;
    }
    try {
      answers = Unattended_Answers(file);
    } catch (const Error& error) {
      std::fprintf(stderr, "setup: %s\n", error.What() ? error.What() : "bad answers file");
      return 2;
    }
  }
  std::ostream nowhere(nullptr);
  Unattended_Interface unattended(std::move(answers), choice.quiet ? nowhere : std::cout);
  Path_Checking_Interface checked(unattended, choice.target);
  return Run_Installer(checked, command_line);
}

// The dialogs: the main dialog owns the installer thread and ends when the run has ended.
int Run_Dialogs(const Front_End_Choice& choice, const std::string& command_line) {
  Platform::Exit_Hook previous = Begin_Run();
  bool handed_over = false;
  std::unique_ptr<Path_Checking_Interface> answered;  // --target answers the path panel
  CSetupApp app(
      [&](Installer_Interface_Base& gui) {
        Installer_Interface_Base* served = &gui;
        if (choice.target)
          served = (answered = std::make_unique<Path_Checking_Interface>(gui, choice.target)).get();
        return std::make_unique<Installer>(served, command_line, Main_Command_Table());
      },
      [&handed_over](const Thread& thread) {
        const auto& driver = static_cast<const Installer&>(thread);
        handed_over = driver.run_end == Run_End::Handed_Over;
        return driver.exit_code;
      });
  app.Init_Instance();
  End_Run(std::move(previous), handed_over);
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
  if (!choice.bad_usage.empty()) {
    std::fprintf(stderr, "setup: %s\n%s", choice.bad_usage.c_str(), usage);
    return 2;
  }
  if (choice.help) {
    std::fputs(usage, stdout);
    return 0;
  }
  if (choice.run_pending_operations) return Run_Pending_Operations_Now();
  if (choice.check) return Check_Package(Platform::Running_Program_Path(), std::cout, std::cerr);
  if (choice.list) return List_Package(Platform::Running_Program_Path(), std::cout, std::cerr);
  Set_Unpack_Threads(choice.threads);
  std::string command_line = Installer_Command_Line(argv[0], choice.installer_words);
  Place_Error_Log_For_The_Person();
  if (choice.kind == Front_End_Choice::Kind::Automatic) {
    if (Platform::Display_Available()) return Run_Dialogs(choice, command_line);
    if (!Platform::Standard_Input_Is_Terminal()) {
      std::fputs(
          "setup: there is no display to show the installer on and no terminal to ask in; nothing was "
          "installed.\nRun it with --text in a terminal, or with --unattended to install with the default "
          "answers.\n",
          stderr);
      return 2;
    }
    choice.kind = Front_End_Choice::Kind::Text;
  }
  if (choice.kind == Front_End_Choice::Kind::Unattended) return Run_Unattended(choice, command_line);
  Text_Interface text(std::cin, std::cout, Platform::Standard_Output_Is_Terminal());
  if (!choice.target) return Run_Installer(text, command_line);
  Path_Checking_Interface answered(text, choice.target);
  return Run_Installer(answered, command_line);
}
