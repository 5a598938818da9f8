// Pictures as the art code draws them: Cairo canvases, un-premultiplied RGBA frames with their
// placement, and the conversion of a file's frames into one 8-bit indexed sprite sheet.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "game/outside/Sprite_File.h"

namespace Assets {

struct Rgba {
  uint8_t red = 0, green = 0, blue = 0, alpha = 0;
};

// One frame of a sprite file before quantising. Offsets are added to the position a sprite is
// recorded at, so they place the visible part; advance is a font glyph's width.
struct Picture {
  int width = 0;
  int height = 0;
  int x_offset = 0;
  int y_offset = 0;
  int advance = 0;
  std::vector<Rgba> pixels;
};

struct Sheet_Art {
  std::vector<Picture> frames;
  bool has_advances = false;
};

struct Surface_Deleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct Context_Deleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface_Pointer = std::unique_ptr<cairo_surface_t, Surface_Deleter>;
using Context_Pointer = std::unique_ptr<cairo_t, Context_Deleter>;

// A transparent ARGB32 Cairo surface with its drawing context.
class Canvas {
 public:
  Canvas(int width, int height);
  cairo_t* Context() const { return context_.get(); }
  cairo_surface_t* Surface() const { return surface_.get(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The canvas as straight (un-premultiplied) RGBA.
  Picture To_Picture(int x_offset = 0, int y_offset = 0) const;
  // Writes straight RGBA pixels back into the surface (premultiplying them).
  void Put_Picture(const Picture& picture);

 private:
  int width_;
  int height_;
  Surface_Pointer surface_;
  Context_Pointer context_;
};

// A file's frames reduced to one palette of at most 255 colours plus the transparent index 0.
// Pixels with alpha below 128 become transparent; colours are first reduced to the 5-6-5 precision
// the game displays, so the palette spends its entries only on colours that show.
Velvetcrane::PXL::Sprite_Sheet Quantise_Sheet(const Sheet_Art& art);

}  // namespace Assets
