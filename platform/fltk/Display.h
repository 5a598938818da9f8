// Whether the dialog front ends can run: a display is named and can be opened.
#pragma once

namespace Platform {

// DISPLAY (or WAYLAND_DISPLAY) is set and an X display opens. FLTK 1.3 draws through X only, so a
// Wayland session is served by its X server (DISPLAY); WAYLAND_DISPLAY alone gives false. Opens
// the display only to test it: callers without dialogs never need one.
bool Display_Available();

// The desktop's font resolution (the X resource Xft.dpi), or 0 when it sets none.
double Xft_Dpi();

}  // namespace Platform
