// The pictures the installer and the uninstaller carry: icon 128 (the program icon) and bitmap 147
// (the installer's picture until a bgr.bmp replaces it), drawn from the game's own art.
#pragma once

#include <string>

namespace Assets {

// Writes program_icon.rgba, built_in_picture.rgba (a 12-byte header "RGBA", width and height as
// 32-bit little-endian numbers, then straight RGBA rows) and tumbleweave.png, the icon for desktop
// entries, into `folder`.
int Make_Installer_Art(const std::string& folder);

}  // namespace Assets
