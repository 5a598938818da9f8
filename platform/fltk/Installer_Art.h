// The pictures built into setup and Uninstall: icon 128 and bitmap 147, straight RGBA rows.
#pragma once

namespace Platform {

struct Rgba_Picture {
  int width = 0;
  int height = 0;
  const unsigned char* pixels = nullptr;  // width * height * 4 bytes
};

Rgba_Picture Program_Icon_Picture();
Rgba_Picture Built_In_Picture();

}  // namespace Platform
