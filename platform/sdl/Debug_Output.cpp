/*
 * Hands each debug line unchanged to the installed hook, then writes it to standard error, with a
 * missing newline added, if TUMBLEWEAVE_DEBUG was set when the first line came; later changes go
 * unseen.
 */
#include "platform/sdl/Debug_Output.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace Platform {
namespace {
Debug_Hook& Hook() {
  static Debug_Hook hook;
  return hook;
}
}  // namespace

void Debug_Output(std::string_view line) {
  if (Hook()) Hook()(line);
  static const bool to_stderr = std::getenv("TUMBLEWEAVE_DEBUG") != nullptr;
  if (to_stderr) {
    std::string text(line);
    if (text.empty() || text.back() != '\n') text += '\n';
    std::fputs(text.c_str(), stderr);
  }
}

Debug_Hook Set_Debug_Hook(Debug_Hook hook) {
  Debug_Hook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

}  // namespace Platform
