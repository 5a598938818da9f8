#include "platform/desktop/Session.h"

#include <unistd.h>

namespace Platform {

bool Standard_Streams_Are_Terminal() { return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO); }

}  // namespace Platform
