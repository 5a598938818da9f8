// Scripts run through the program's command table by a driver that is not started, in a
// throw-away home whose temporary folder is the working folder (where the setup-time files lie).
// The unattended front end answers; the options requests are recorded as well.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "Setup/Install.h"
#include "Setup/Unattended_Interface.h"
#include "Setup/commands/Command_Table.h"
#include "tests/uninstall/Throwaway_Home.h"

class Options_Recording_Gui : public Unattended_Interface {
 public:
  using Unattended_Interface::Unattended_Interface;

  struct Options_Request {
    std::string text, title, ready_text;
    Option_Table table;  // as the request received it
  };
  std::vector<Options_Request> options_requests;

  void Ask_Options(const std::string& text, const std::string& title, const std::string& ready_text,
                   Option_Table& options) override {
    options_requests.push_back({text, title, ready_text, options});
    Unattended_Interface::Ask_Options(text, title, ready_text, options);
  }
};

class Script_Run {
 public:
  explicit Script_Run(const std::string& answers = "") : answers_text(answers) {
    std::filesystem::create_directories(temp);
    std::filesystem::current_path(temp);
  }

  void Run(const std::string& script) {
    std::istringstream stream(script);
    Parser_Main(Main_Command_Table()).Run(stream);
  }

  Throwaway_Home home;
  std::filesystem::path temp = home.root / "tmp/setup-run";
  std::istringstream answers_text;
  std::ostringstream output;
  Options_Recording_Gui gui{Unattended_Answers(answers_text), output};
  Installer driver{&gui, "setup", Main_Command_Table(), false};
};
