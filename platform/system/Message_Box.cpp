/*
 * Sends message boxes and process exit through two replaceable functions, each held in a
 * function-local static that is set up on first use.
 */
#include "platform/system/Message_Box.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace Platform {
namespace {

Box_Answer Print_To_Standard_Error(const Message_Box_Request& request) {
  std::fprintf(stderr, "[%s] %s\n", request.caption.c_str(), request.text.c_str());
  return request.buttons == Box_Buttons::Yes_No ? Box_Answer::Yes : Box_Answer::Ok;
}

Message_Box_Backend& Current_Backend() {
  static Message_Box_Backend backend = Print_To_Standard_Error;
  return backend;
}

Exit_Hook& Current_Exit_Hook() {
  static Exit_Hook hook;
  return hook;
}

}  // namespace

Box_Answer Show_Message_Box(const Message_Box_Request& request) {
  return Current_Backend()(request);
}

Message_Box_Backend Set_Message_Box_Backend(Message_Box_Backend backend) {
  // An empty backend restores the default, so Show_Message_Box never calls an empty function.
  if (!backend) backend = Print_To_Standard_Error;
  return std::exchange(Current_Backend(), std::move(backend));
}

void Exit_Process(int code) {
  // Should the hook return, std::exit still ends the process, which keeps the [[noreturn]]
  // promise.
  if (Current_Exit_Hook()) Current_Exit_Hook()(code);
  std::exit(code);
}

Exit_Hook Set_Exit_Hook(Exit_Hook hook) {
  return std::exchange(Current_Exit_Hook(), std::move(hook));
}

}  // namespace Platform
