// Message boxes and process exit for the installer and uninstaller. The backend is replaceable:
// the dialog front end installs a windowed one, tests install a recording one; the default writes
// the box to standard error.
#pragma once

#include <functional>
#include <string>

namespace Platform {

enum class Box_Icon { None, Information, Warning, Error, Question };
enum class Box_Buttons { Ok, Yes_No, Ok_Cancel };
enum class Box_Answer { Ok, Yes, No, Cancel };

struct Message_Box_Request {
  std::string caption;
  std::string text;
  Box_Icon icon = Box_Icon::None;
  Box_Buttons buttons = Box_Buttons::Ok;
  bool topmost = false;
};

using Message_Box_Backend = std::function<Box_Answer(const Message_Box_Request&)>;

// Shows a box through the current backend and returns the button chosen.
Box_Answer Show_Message_Box(const Message_Box_Request& request);

// Replaces the backend; returns the previous one so a test can put it back.
Message_Box_Backend Set_Message_Box_Backend(Message_Box_Backend backend);

// Ends the process with `code`. Tests replace the exit with a hook that throws instead.
[[noreturn]] void Exit_Process(int code);
using Exit_Hook = std::function<void(int code)>;
Exit_Hook Set_Exit_Hook(Exit_Hook hook);

}  // namespace Platform
