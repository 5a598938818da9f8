// What the user's session offers a program started from it.
#pragma once

namespace Platform {

// Whether standard input and output are both a terminal (someone can be asked there).
bool Standard_Streams_Are_Terminal();

}  // namespace Platform
