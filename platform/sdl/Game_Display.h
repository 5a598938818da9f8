// The game's window and its 640 x 480 16-bit picture. The window is created first; the display
// (renderer and streaming texture) is opened on it later, as the game's start-up does. The picture
// is drawn into a back buffer in memory, copied into the texture and shown scaled (see Scaling.h)
// with black borders; presenting waits for the display's refresh.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/Scaling.h"

struct SDL_Texture;

namespace Platform {

struct Window_Options {
  std::string title;
  bool windowed = false;  // otherwise full screen on the desktop
};

struct Display_Options {
  int width = 640, height = 480;
  bool rgb555 = false;  // the 5-5-5 texture in place of 5-6-5
  bool vsync = true;
  Scaling scaling = Scaling::Sharp;
};

struct Locked_Buffer {
  void* pixels = nullptr;
  int pitch = 0;  // bytes from one row to the next
};

class Game_Window {
 public:
  // Starts SDL's video and creates the window hidden; nullptr with `error` on failure.
  static std::unique_ptr<Game_Window> Create(const Window_Options& options, std::string& error);
  ~Game_Window();
  Game_Window(const Game_Window&) = delete;
  Game_Window& operator=(const Game_Window&) = delete;

  void Show();  // shows, raises and focuses the window, and hides the mouse cursor over it
  void Toggle_Full_Screen();
  bool Is_Full_Screen() const;
  const std::string& Title() const { return title_; }

  // Opens the renderer and the streaming texture; false with `error` on failure.
  bool Open_Display(const Display_Options& options, std::string& error);
  bool Has_Display() const;
  // The texture's pixel masks: the number of set bits of its green and of its blue mask.
  bool Read_Pixel_Masks(int& green_bits, int& blue_bits) const;

  // The back buffer, for drawing.
  Locked_Buffer Lock();
  void Unlock();
  // Copies the back buffer to the screen and waits for the refresh; false if the display is gone.
  bool Present();
  // Writes the back buffer as a PNG picture; empty on success, else what went wrong.
  std::string Save_Screenshot(const std::string& path) const;
  // At the next Present, also writes the whole window as shown (borders and scaling included).
  void Request_Window_Screenshot(const std::string& path) { window_shot_ = path; }
  const std::string& Window_Screenshot_Error() const { return window_shot_error_; }
  // Releases the renderer and texture (the window stays).
  void Close_Display();

  struct Parts;

 private:
  Game_Window() = default;
  void Draw_Scaled(int output_width, int output_height);
  SDL_Texture* Magnified_Picture(int factor);  // the back buffer magnified, or nullptr
  std::unique_ptr<Parts> parts_;
  std::string title_;
  int width_ = 640, height_ = 480;
  bool rgb555_ = false;
  Scaling scaling_ = Scaling::Sharp;
  std::vector<uint16_t> back_buffer_;
  std::string window_shot_, window_shot_error_;
};

// Shows a message box over the game (when a display is there), and always writes it to standard
// error. With `interactive` false only standard error gets it, so unattended runs never block.
void Show_Game_Message(const std::string& caption, const std::string& text, bool error_icon,
                       bool interactive);

// The folder of the running program, with a trailing separator; empty when unknown.
std::string Program_Folder();

}  // namespace Platform
