/*
 * Answers two questions about the X server, each over its own connection that is closed again
 * before returning.
 */
#include "platform/fltk/Display.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace Platform {

bool Display_Available() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;
  ::Display* opened = XOpenDisplay(nullptr);
  if (!opened) return false;
  XCloseDisplay(opened);
  return true;
}

double Xft_Dpi() {
  ::Display* opened = XOpenDisplay(nullptr);
  if (!opened) return 0;
  const char* value = XGetDefault(opened, "Xft", "dpi");
  // Converted before closing, because the string belongs to the display's resources.
  double dpi = value ? std::atof(value) : 0;
  XCloseDisplay(opened);
  return dpi;
}

}  // namespace Platform
