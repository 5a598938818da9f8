// setup_dialog_demo SCENARIO [ARGUMENT]: the installer's main dialog with a scripted installer
// thread in place of the Installer, for the tests that look at and drive the panels. Each answer
// is printed as a line of the unattended front end's answers file ("Ask_Question = yes"), and
// "ended" when the script is through. Scenarios:
//   idle                 the main dialog alone, until it is closed
//   background FILE      Set_Background(FILE), then idle
//   show_text, yes_no, language, path [FOLDER], unknown (a request for dialog 999)
//   options STATE        twenty records, every one in STATE
//   mfs                  archive progress stopped half-way through the second of four files
//   init                 initialisation progress at half
//   long_unpack          archive progress that never ends (for quitting in the middle)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Setup/Installer_Interface.h"
#include "Setup/Thread.h"
#include "platform/fltk/Setup_Dialog.h"

namespace {

class Script_Thread : public Thread {
 public:
  Script_Thread(std::function<void()> body, std::function<void()> quit)
      : Thread("Script"), body(std::move(body)), quit(std::move(quit)) {
    Start(0);
  }
  ~Script_Thread() override { Stop(10); }

 protected:
  void Run() override {
    try {
      body();
      std::printf("ended\n");
      std::fflush(stdout);
      quit();
    } catch (const Setup_Dialog_Closed&) {
      std::printf("closed\n");
    }
    std::fflush(stdout);
  }

 private:
  std::function<void()> body;
  std::function<void()> quit;  // the installer's last request
};

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Keeps the window open until the user closes it (a request then raises Setup_Dialog_Closed).
[[noreturn]] void Idle(Installer_Interface_Base& gui) {
  for (;;) {
    gui.Step_Init_Status();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void Run_Scenario(Installer_Interface_Base& gui, const std::string& scenario, const std::string& argument) {
  if (scenario == "background") {
    gui.Set_Background(argument);
  } else if (scenario == "show_text") {
    gui.Show_Message(
        "Tumbleweave has been installed.\r\n\r\nStart it with the Tumbleweave icon on your desktop "
        "or from the applications menu.",
        "Tumbleweave Setup", "Finish");
    Say("Show_Message = closed");
    return;
  } else if (scenario == "yes_no") {
    bool yes = gui.Ask_Question(
        "Welcome to Tumbleweave, the falling-block puzzle game for one or two players.\r\n\r\n"
        "Do you want to install Tumbleweave now?",
        "Tumbleweave Setup", "Install", "Cancel");
    Say(std::string("Ask_Question = ") + (yes ? "yes" : "no"));
    return;
  } else if (scenario == "language") {
    std::vector<Language_Entry> languages = {
        {"English", "english.lng"}, {"Deutsch", "deutsch.lng"}, {"Suomi", "suomi.lng"}};
    Say("Select_Language = " + std::to_string(gui.Select_Language(languages)));
    return;
  } else if (scenario == "path") {
    std::string path = gui.Ask_Install_Path(
        "Choose the folder to install Tumbleweave into.", "Tumbleweave Setup",
        argument.empty() ? "." : argument, "Next", "free / needed", "Sorry can't install over network",
        "Unable to get free space, probably CDRom", "Disk is writeprotected, probably CDRom",
        "Can not install on that drive, please select another one.", 50000000);
    Say("Ask_Install_Path = " + path);
    return;
  } else if (scenario == "unknown") {
    Post_Dialog_Request(999);
  } else if (scenario == "options") {
    Option_Table options;
    int state = std::atoi(argument.c_str());
    for (int index = 0; index < option_count; ++index) {
      options[static_cast<size_t>(index)].name = "item " + std::to_string(index + 1);
      options[static_cast<size_t>(index)].state = state;
    }
    gui.Ask_Options("Something to choose for is there?", "Choose Options", "Ready", options);
    std::string line = "Ask_Options =";
    for (const Option_Entry& option : options) line += option.chosen ? " 1" : " 0";
    Say(line);
    return;
  } else if (scenario == "mfs" || scenario == "long_unpack") {
    gui.Open_Mfs_Status("Installing Tumbleweave, please wait...", "Copying:", "Tumbleweave Setup", 4);
    gui.Mfs_Status_Begin_File("~\\Games\\Tumbleweave\\tumbleweave", 4096);
    gui.Mfs_Status_Advance(4096);
    gui.Mfs_Status_Begin_File("~\\Games\\Tumbleweave\\GAMEGFX\\Blocks\\red.s8", 100000);
    gui.Mfs_Status_Advance(50000);
    for (long done = 0; scenario == "long_unpack"; done += 2048) {
      gui.Mfs_Status_Advance(2048);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  } else if (scenario == "init") {
    gui.Open_Init_Status();
    for (int step = 0; step < 900; ++step) gui.Step_Init_Status();
  }
  Idle(gui);
}

}  // namespace

int main(int argc, char** argv) {
  std::string scenario = argc > 1 ? argv[1] : "idle";
  std::string argument = argc > 2 ? argv[2] : "";
  CSetupApp app(
      [&](Installer_Interface_Base& gui) {
        return std::make_unique<Script_Thread>(
            [&gui, scenario, argument] { Run_Scenario(gui, scenario, argument); },
            [&gui] { gui.Quit_Installer(); });
      },
      [](const Thread&) { return 0; });
  app.Init_Instance();
  return app.exit_code;
}
