// The sprite library: sprite data loaded from `.s8` files, sprite and rectangle records, and the
// processor that draws a frame's records into a 16-bit buffer in the order they were made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/outside/Sprite_File.h"

namespace Velvetcrane::PXL {

enum Pixel_Format : int { Pixel_Format_555 = 0, Pixel_Format_565 = 1 };
enum Buffering_Mode : int { Buffering_Single = 0 };
enum Stretch_Filter : int { Stretch_None = 0 };

// An entry of a Sprite_Data's frame table. A record draws the frame `frame number` places on from it.
struct Frame_Reference {
  uint16_t index = 0;
};

// One frame ready for drawing: opaque runs per row, their palette indices and their pixels
// converted to both output formats.
struct Frame_Image {
  struct Run {
    uint16_t x = 0;
    uint16_t count = 0;
    uint32_t first = 0;  // position of the run's first pixel in the pixel arrays
  };
  uint16_t width = 0, height = 0;
  int16_t x_offset = 0, y_offset = 0;
  uint16_t advance = 0;
  std::vector<uint32_t> row_runs;  // height + 1 entries: runs of row y are [row_runs[y], row_runs[y + 1])
  std::vector<Run> runs;
  std::vector<uint8_t> indices;
  std::vector<uint16_t> pixels_565, pixels_555;
};

// Reads and decodes the sprite file at `path` without keeping it: empty when it is sound, else what
// is wrong ("the file is missing", "not a regular file", or the decoder's message).
std::string Check_Sprite_File(const char* path);

// The frames of one sprite file. A file that cannot be read or decoded gives no frames; the reason
// is kept in Error() and written to standard error once.
class Sprite_Data {
 public:
  explicit Sprite_Data(const char* path);
  explicit Sprite_Data(const Sprite_Sheet& sheet);
  ~Sprite_Data();
  Sprite_Data(const Sprite_Data&) = delete;
  Sprite_Data& operator=(const Sprite_Data&) = delete;

  // The frame table, indexed from 0. References past the end stay valid values and draw nothing.
  Frame_Reference Frame(unsigned index) const { return Frame_Reference{static_cast<uint16_t>(index)}; }
  size_t Frame_Count() const { return images_.size(); }
  // The frame `number` places on from `reference`, or nullptr when there is none.
  const Frame_Image* Image(Frame_Reference reference, unsigned number = 0) const;
  // The palette converted to `format` (entry 0 unused: transparent).
  const uint16_t* Palette(Pixel_Format format) const;
  bool Is_Loaded() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  const std::string& Path() const { return path_; }

 private:
  void Build(const Sprite_Sheet& sheet);

  std::string path_;
  std::string error_;
  std::vector<Frame_Image> images_;
  uint16_t palette_565_[256] = {};
  uint16_t palette_555_[256] = {};
};

class Processor;

// A sprite record; the fields in the order the game fills them. The colour, when not 0, is a 5-6-5
// tint: every drawn pixel becomes the even mix of the frame's colour and the tint.
struct Sprite {
  const Sprite_Data* data = nullptr;
  uint16_t frame_number = 0;
  int16_t x = 0;
  uint16_t parameter_two = 0;
  int16_t y = 0;
  uint16_t colour = 0;
  uint16_t parameter_four = 0;
  Frame_Reference frame;

  void Record(Processor& processor) const;
};

// A filled rectangle record in 5-6-5 colour; the last field is reserved and 0.
struct Flat_Rectangle {
  uint16_t height = 0;
  int16_t left = 0;
  uint16_t width = 0;
  int16_t top = 0;
  uint16_t colour = 0;
  uint16_t reserved = 0;

  void Record(Processor& processor) const;
};

// Collects the records of a frame and draws them, later over earlier, clipped to its screen size.
class Processor {
 public:
  // Screen width and height, the most records per frame (later ones are dropped and counted), and
  // the number of buffers the display flips between (kept for the display; drawing needs one).
  Processor(unsigned width, unsigned height, unsigned max_records, unsigned buffer_count);

  // Draws every record made since the previous call into `pixels` (rows `pitch` bytes apart) and
  // starts the next frame with no records. The three trailing values are 0 in this game. The pitch
  // may be any even number of bytes of at least twice the width (negative for bottom-up buffers).
  void Process(void* pixels, int pitch, Pixel_Format format, Buffering_Mode mode, unsigned, unsigned,
               Stretch_Filter);

  void Add(const Sprite& sprite);
  void Add(const Flat_Rectangle& rectangle);
  size_t Record_Count() const { return records_.size(); }
  // Records refused since construction because a frame already held the most records.
  size_t Dropped_Records() const { return dropped_; }
  unsigned Width() const { return width_; }
  unsigned Height() const { return height_; }

 private:
  struct Record_Entry {
    bool is_sprite = true;
    Sprite sprite;
    Flat_Rectangle rectangle;
  };
  void Draw_Sprite(const Sprite& sprite, uint8_t* pixels, int pitch, Pixel_Format format) const;
  void Draw_Rectangle(const Flat_Rectangle& rectangle, uint8_t* pixels, int pitch, Pixel_Format format) const;

  unsigned width_, height_, max_records_, buffer_count_;
  std::vector<Record_Entry> records_;
  size_t dropped_ = 0;
};

// 5-6-5 to 5-5-5 (the low green bit is dropped).
inline uint16_t Convert_565_To_555(uint16_t colour) {
  return static_cast<uint16_t>(((colour >> 1) & 0x7fe0) | (colour & 0x1f));
}

}  // namespace Velvetcrane::PXL
