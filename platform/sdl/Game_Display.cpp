/*
 * Shows a 16-bit picture, drawn in ordinary memory, in an SDL window. Create starts the video
 * system and makes the hidden window; Open_Display then adds the renderer, the texture and the
 * back buffer. For each frame the caller draws through Lock and calls Present, which uploads the
 * buffer, lets Draw_Scaled place it and shows the result. Close_Display undoes only Open_Display,
 * so a display can be opened again on the same window. While none is open, Lock gives a null
 * buffer and Present returns false.
 */
#include "platform/sdl/Game_Display.h"

#include <SDL.h>

#include <bit>
#include <cstdio>
#include <cstring>

#include "platform/sdl/Png_File.h"

namespace Platform {

struct Sdl_Deleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

struct Game_Window::Parts {
  std::unique_ptr<SDL_Window, Sdl_Deleter> window;
  std::unique_ptr<SDL_Renderer, Sdl_Deleter> renderer;
  std::unique_ptr<SDL_Texture, Sdl_Deleter> texture;
  // Sharp scaling: the picture magnified by the whole factor, then drawn with linear filtering.
  std::unique_ptr<SDL_Texture, Sdl_Deleter> magnified;
  // The factor `magnified` was made for; 0 when there is no such texture.
  int magnified_factor = 0;
  Uint32 back_format = SDL_PIXELFORMAT_RGB565;
  // A software renderer scales only pictures of its own format quickly: there the back buffer is
  // widened to 32 bits through this table before the upload.
  std::vector<Uint32> widen;
  // The back buffer after widening, refilled by each Present. It is used only while `widen` has
  // entries; an empty `widen` means that the texture takes the 16-bit pixels as they are.
  std::vector<Uint32> wide_buffer;
  // Releases in reverse order of creation: textures belong to the renderer, and the renderer to
  // the window. It is done by hand because the members' own destructors run only after this body,
  // when SDL_QuitSubSystem has already been called.
  ~Parts() {
    magnified.reset();
    texture.reset();
    renderer.reset();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::unique_ptr<Game_Window> Game_Window::Create(const Window_Options& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Game_Window> window(new Game_Window);
  // From here on the destructor of Parts balances SDL_InitSubSystem, also when the window cannot
  // be created.
  window->parts_ = std::make_unique<Parts>();
  window->title_ = options.title;
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  // Stays in force for a windowed start, and when the desktop's size cannot be read.
  int width = 640, height = 480;
  SDL_DisplayMode desktop{};
  if (!options.windowed) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Made at the desktop's size from the start, so that no drawable keeps a smaller first size.
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
      width = desktop.w;
      height = desktop.h;
    }
  }
  window->parts_->window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                                SDL_WINDOWPOS_CENTERED, width, height, flags));
  if (!window->parts_->window) {
    error = std::string("cannot create the window: ") + SDL_GetError();
    return nullptr;
  }
  return window;
}

Game_Window::~Game_Window() = default;

void Game_Window::Show() {
  SDL_ShowWindow(parts_->window.get());
  SDL_RaiseWindow(parts_->window.get());
  SDL_ShowCursor(SDL_DISABLE);
}

bool Game_Window::Is_Full_Screen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of SDL_WINDOW_FULLSCREEN, so either kind of
  // full screen counts.
  return (SDL_GetWindowFlags(parts_->window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Game_Window::Toggle_Full_Screen() {
  SDL_Window* window = parts_->window.get();
  if (Is_Full_Screen()) {
    SDL_SetWindowFullscreen(window, 0);
    // A window created in full screen has the desktop's size, so it is brought back to the
    // picture's size, 640 x 480 until Open_Display sets another.
    SDL_SetWindowSize(window, width_, height_);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  } else {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
}

bool Game_Window::Open_Display(const Display_Options& options, std::string& error) {
  width_ = options.width;
  height_ = options.height;
  rgb555_ = options.rgb555;
  scaling_ = options.scaling;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  Uint32 flags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  parts_->renderer.reset(SDL_CreateRenderer(parts_->window.get(), -1, flags));
  if (!parts_->renderer) {
    error = std::string("cannot create the renderer: ") + SDL_GetError();
    return false;
  }
  parts_->back_format = rgb555_ ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
  Uint32 format = parts_->back_format;
  SDL_RendererInfo info{};
  // Emptied first, so that a table from an earlier display does not make Present widen for a
  // renderer that takes 16-bit pixels.
  parts_->widen.clear();
  if (SDL_GetRendererInfo(parts_->renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
    format = SDL_PIXELFORMAT_RGB888;  // no alpha: copied without blending
    parts_->widen.resize(65536);
    // One entry for each 16-bit value, with the channels stretched to 0..255. In 5-6-5, 0x8410 has
    // red 16, green 32 and blue 16, which give 131, 129 and 131, so the entry is 0xff838183.
    for (Uint32 pixel = 0; pixel < 65536; ++pixel) {
      Uint32 red = rgb555_ ? (pixel >> 10) & 31 : pixel >> 11;
      Uint32 green = rgb555_ ? ((pixel >> 5) & 31) << 1 : (pixel >> 5) & 63;
      Uint32 blue = pixel & 31;
      parts_->widen[pixel] =
          0xff000000u | (red * 255 / 31) << 16 | (green * 255 / 63) << 8 | (blue * 255 / 31);
    }
    parts_->wide_buffer.assign(size_t(width_) * size_t(height_), 0);
  }
  parts_->texture.reset(
      SDL_CreateTexture(parts_->renderer.get(), format, SDL_TEXTUREACCESS_STREAMING, width_, height_));
  if (!parts_->texture) {
    error = std::string("cannot create the picture texture: ") + SDL_GetError();
    // Without its texture the renderer is of no use; dropping it leaves the display wholly closed,
    // as Has_Display reports.
    parts_->renderer.reset();
    return false;
  }
  back_buffer_.assign(size_t(width_) * size_t(height_), 0);
  return true;
}

bool Game_Window::Has_Display() const {
  return parts_->texture != nullptr;
}

// Gives 6 and 5 for a 5-6-5 picture, 5 and 5 for 5-5-5. The query only checks that the texture is
// still usable; its format is then replaced, since under a software renderer it is the 32-bit one.
// On failure both outputs keep their values.
bool Game_Window::Read_Pixel_Masks(int& green_bits, int& blue_bits) const {
  Uint32 format = 0;
  if (!parts_->texture || SDL_QueryTexture(parts_->texture.get(), &format, nullptr, nullptr, nullptr) != 0)
    return false;
  format = parts_->back_format;  // the picture's own format, whatever the texture holds
  int bits = 0;
  Uint32 red = 0, green = 0, blue = 0, alpha = 0;
  if (!SDL_PixelFormatEnumToMasks(format, &bits, &red, &green, &blue, &alpha)) return false;
  green_bits = std::popcount(green);
  blue_bits = std::popcount(blue);
  return true;
}

// The pointer leads straight into back_buffer_, so it holds only until Open_Display or
// Close_Display changes that vector. The pitch is in bytes: 1280 for a width of 640.
Locked_Buffer Game_Window::Lock() {
  if (back_buffer_.empty()) return {};
  return Locked_Buffer{back_buffer_.data(), width_ * 2};
}

// Nothing to release, as the back buffer is plain memory; what was drawn stays there for the next
// frame.
void Game_Window::Unlock() {}

bool Game_Window::Present() {
  if (!parts_->texture) return false;
  if (!parts_->widen.empty()) {
    // Must come before Draw_Scaled, because Magnified_Picture reads wide_buffer too.
    for (size_t i = 0; i < back_buffer_.size(); ++i) parts_->wide_buffer[i] = parts_->widen[back_buffer_[i]];
    SDL_UpdateTexture(parts_->texture.get(), nullptr, parts_->wide_buffer.data(), width_ * 4);
  } else {
    SDL_UpdateTexture(parts_->texture.get(), nullptr, back_buffer_.data(), width_ * 2);
  }
  SDL_Renderer* renderer = parts_->renderer.get();
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  int output_width = 0, output_height = 0;
  // Asked for each frame, so a resized window or a switch to full screen is followed at the next
  // Present.
  SDL_GetRendererOutputSize(renderer, &output_width, &output_height);
  Draw_Scaled(output_width, output_height);
  // The pixels have to be read before SDL_RenderPresent, after which the renderer's contents are
  // no longer defined. Clearing the path makes each request good for one attempt, even a failed
  // one; window_shot_error_ keeps the outcome.
  if (!window_shot_.empty()) {
    // The whole output, borders included.
    SDL_RenderFlush(renderer);
    std::vector<uint8_t> rgb(size_t(output_width) * size_t(output_height) * 3);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), output_width * 3) == 0)
      window_shot_error_ = Write_Png(window_shot_, output_width, output_height, rgb);
    else
      window_shot_error_ = std::string("cannot read the window: ") + SDL_GetError();
    window_shot_.clear();
  }
  SDL_RenderPresent(parts_->renderer.get());
  return true;
}

namespace {

// Each pixel of `source` (width x height) as a factor x factor square in the locked `target`.
template <typename Pixel>
void Magnify(const Pixel* source, int width, int height, int factor, void* target, int pitch) {
  // Only the first row of each block is built pixel by pixel; the others are copies of it. With
  // factor 3, source row 2 fills target row 6, which is then copied to rows 7 and 8. Rows are
  // found through `pitch`, as the texture may pad them beyond the picture's width.
  for (int y = 0; y < height; ++y) {
    Pixel* row = reinterpret_cast<Pixel*>(static_cast<uint8_t*>(target) + size_t(y) * factor * pitch);
    for (int x = 0; x < width; ++x)
      for (int copy = 0; copy < factor; ++copy) row[x * factor + copy] = source[size_t(y) * width + x];
    for (int copy = 1; copy < factor; ++copy)
      std::memcpy(reinterpret_cast<uint8_t*>(row) + size_t(copy) * pitch, row,
                  size_t(width) * factor * sizeof(Pixel));
  }
}

}  // namespace

// Sharp scaling: the whole factor by nearest-neighbour, done here pixel by pixel so every renderer
// gives the same picture, then the rest by linear filtering. Where the magnified texture cannot be
// made, one nearest-neighbour pass.
void Game_Window::Draw_Scaled(int output_width, int output_height) {
  SDL_Renderer* renderer = parts_->renderer.get();
  const Scaling_Plan plan = Plan_Scaling(scaling_, output_width, output_height, width_, height_);
  const SDL_Rect place{plan.x, plan.y, plan.width, plan.height};
  SDL_Texture* picture = parts_->texture.get();
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  if (scaling_ == Scaling::Sharp && plan.Needs_Linear_Pass(width_)) {
    mode = SDL_ScaleModeLinear;
    // With a whole factor of 1 there is nothing to magnify, and the plain texture goes through the
    // linear filter directly.
    if (plan.whole_factor > 1) picture = Magnified_Picture(plan.whole_factor);
    if (picture == nullptr) {
      picture = parts_->texture.get();
      mode = SDL_ScaleModeNearest;
    }
  }
  SDL_SetTextureScaleMode(picture, mode);
  SDL_RenderCopy(renderer, picture, nullptr, &place);
}

// The texture is kept between frames and made anew only when the factor changes, but its pixels
// are written at every call. For a 640 x 480 picture and factor 2 it measures 1280 x 960. A null
// result sends Draw_Scaled back to the plain texture.
SDL_Texture* Game_Window::Magnified_Picture(int factor) {
  if (!parts_->magnified || parts_->magnified_factor != factor) {
    Uint32 format = parts_->widen.empty() ? parts_->back_format : Uint32(SDL_PIXELFORMAT_RGB888);
    parts_->magnified.reset(SDL_CreateTexture(parts_->renderer.get(), format, SDL_TEXTUREACCESS_STREAMING,
                                              width_ * factor, height_ * factor));
    parts_->magnified_factor = parts_->magnified ? factor : 0;
    if (!parts_->magnified) return nullptr;
  }
  void* pixels = nullptr;
  int pitch = 0;
  // Locked memory need not hold the previous frame, so Magnify has to write the whole picture.
  if (SDL_LockTexture(parts_->magnified.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
  if (parts_->widen.empty())
    Magnify(back_buffer_.data(), width_, height_, factor, pixels, pitch);
  else
    Magnify(parts_->wide_buffer.data(), width_, height_, factor, pixels, pitch);
  SDL_UnlockTexture(parts_->magnified.get());
  return parts_->magnified.get();
}

// Works from the back buffer, so the picture has its own size, without scaling or borders, and
// needs no Present before it.
std::string Game_Window::Save_Screenshot(const std::string& path) const {
  if (back_buffer_.empty()) return "no picture has been drawn";
  std::vector<uint8_t> rgb;
  rgb.reserve(back_buffer_.size() * 3);
  for (uint16_t pixel : back_buffer_) {
    int red = rgb555_ ? (pixel >> 10) & 31 : pixel >> 11;
    // Five-bit green is first brought to the six-bit scale, so that the division by 63 below
    // serves both formats: 31 becomes 63 and then 255.
    int green = rgb555_ ? ((pixel >> 5) & 31) * 63 / 31 : (pixel >> 5) & 63;
    int blue = pixel & 31;
    rgb.push_back(uint8_t(red * 255 / 31));
    rgb.push_back(uint8_t(green * 255 / 63));
    rgb.push_back(uint8_t(blue * 255 / 31));
  }
  return Write_Png(path, width_, height_, rgb);
}

void Game_Window::Close_Display() {
  // Textures go before the renderer, because SDL_DestroyRenderer also frees the textures made with
  // it and their handles would then be stale.
  parts_->magnified.reset();
  parts_->magnified_factor = 0;
  parts_->texture.reset();
  parts_->renderer.reset();
  back_buffer_.clear();
}

void Show_Game_Message(const std::string& caption, const std::string& text, bool error_icon,
                       bool interactive) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  if (!interactive) return;
  const char* driver = SDL_GetCurrentVideoDriver();
  // The dummy driver has no screen on which a box could be seen and closed.
  if (driver != nullptr && SDL_strcmp(driver, "dummy") == 0) return;
  SDL_ShowSimpleMessageBox(error_icon ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION, caption.c_str(),
                           text.c_str(), nullptr);
}

std::string Program_Folder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::string folder(base);
  // SDL allocated the text, so it is given back with SDL_free once copied.
  SDL_free(base);
  return folder;
}

}  // namespace Platform
