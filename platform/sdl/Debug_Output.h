// The game's debug lines (what a debugger would show). Written to standard error when the
// environment variable TUMBLEWEAVE_DEBUG is set, and to a hook that tests install.
#pragma once

#include <functional>
#include <string_view>

namespace Platform {

void Debug_Output(std::string_view line);

using Debug_Hook = std::function<void(std::string_view line)>;
// Replaces the hook; returns the previous one.
Debug_Hook Set_Debug_Hook(Debug_Hook hook);

}  // namespace Platform
