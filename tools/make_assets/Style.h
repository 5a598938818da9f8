// The game's look in one place: the colours every picture shares, the block colours with their
// symbols, a deterministic random source and small Cairo path helpers.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace Assets {

struct Colour {
  int red = 0, green = 0, blue = 0;
};

// Outline ink of every cartoon shape: a deep indigo rather than black, so outlines stay soft.
inline constexpr Colour ink{28, 16, 52};
inline constexpr Colour cream{255, 246, 224};

enum class Block_Colour { Red, Green, Blue, Yellow };
inline constexpr Block_Colour block_colours[4] = {Block_Colour::Red, Block_Colour::Green, Block_Colour::Blue,
                                                  Block_Colour::Yellow};

struct Block_Palette {
  Colour light, base, dark, deep;
};
Block_Palette Palette_Of(Block_Colour colour);
const char* Name_Of(Block_Colour colour);  // "red", "green", "blue", "yellow"

Colour Mix(Colour a, Colour b, double t);
Colour Scale(Colour colour, double factor);
void Set_Colour(cairo_t* cr, Colour colour, double alpha = 1.0);
void Add_Stop(cairo_pattern_t* pattern, double offset, Colour colour, double alpha = 1.0);

// Paths (not filled or stroked).
void Rounded_Rectangle(cairo_t* cr, double x, double y, double width, double height, double radius);
void Star_Path(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation);
// The symbol that marks a block colour for players who cannot tell the colours apart: red a
// circle, green a triangle, blue a diamond, yellow a star.
void Symbol_Path(cairo_t* cr, Block_Colour colour, double cx, double cy, double size);

// Fills the current path with a vertical gradient, outlines it with ink and keeps nothing.
void Fill_Outlined(cairo_t* cr, Colour top, Colour bottom, double y0, double y1, double outline_width,
                   Colour outline = ink);

// A small linear congruential generator: the same numbers on every machine.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  double Unit() { return static_cast<double>(Next() & 0xffffff) / 16777216.0; }  // [0, 1)
  double Range(double low, double high) { return low + (high - low) * Unit(); }
  int Below(int count) { return static_cast<int>(Next() % static_cast<uint32_t>(count)); }

 private:
  uint32_t state_;
};

}  // namespace Assets
