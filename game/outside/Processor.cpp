/*
 * Turns decoded sprite sheets into run lists and draws queued records into a 16-bit buffer.
 * Loading converts the palette to both pixel formats first and then builds each frame's runs from
 * it, so drawing can copy ready pixels. During a frame, Record passes sprites and rectangles to
 * Add, which stores copies in one list; Process draws that list in order and empties it. Clipping
 * uses the processor's own width and height, so the buffer given to Process must be at least that
 * large.
 */
#include "game/outside/Processor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "game/outside/Pixel_Colour.h"
#include "platform/files/File_System.h"
#include "platform/files/Native_Path.h"

namespace Velvetcrane::PXL {
namespace {

// The even mix of two colours of one 16-bit format: halve each channel and add, per channel.
uint16_t Mix(uint16_t a, uint16_t b, uint16_t low_bits) {
  // Clearing each channel's lowest bit first keeps the shift from moving it into the channel
  // below, and the two halves cannot carry into the next channel. In 5-6-5, 0xffff mixed with 0
  // gives 0xf7de >> 1 = 0x7bef; two equal colours can lose their low bits.
  return static_cast<uint16_t>(((a & ~low_bits) >> 1) + ((b & ~low_bits) >> 1));
}
constexpr uint16_t low_bits_565 = 0x0821;
constexpr uint16_t low_bits_555 = 0x0421;

Frame_Image Build_Image(const Sprite_Frame& frame, const uint16_t* palette_565, const uint16_t* palette_555) {
  Frame_Image image;
  image.width = frame.width;
  image.height = frame.height;
  image.x_offset = frame.x_offset;
  image.y_offset = frame.y_offset;
  image.advance = frame.advance;
  image.row_runs.reserve(size_t{frame.height} + 1);
  for (size_t y = 0; y < frame.height; ++y) {
    // Empty rows still get an entry, equal to the next one, so they draw nothing. A first row of 0
    // 0 5 6 0 7 gives the runs {x 2, count 2, first 0} and {x 5, count 1, first 2}.
    image.row_runs.push_back(static_cast<uint32_t>(image.runs.size()));
    const uint8_t* row = frame.pixels.data() + y * frame.width;
    size_t x = 0;
    while (x < frame.width) {
      if (row[x] == 0) {
        ++x;
        continue;
      }
      Frame_Image::Run run{static_cast<uint16_t>(x), 0, static_cast<uint32_t>(image.indices.size())};
      while (x < frame.width && row[x] != 0) {
        image.indices.push_back(row[x]);
        image.pixels_565.push_back(palette_565[row[x]]);
        image.pixels_555.push_back(palette_555[row[x]]);
        ++run.count;
        ++x;
      }
      image.runs.push_back(run);
    }
  }
  // The closing entry lets the last row find its end through row_runs[y + 1] like the others.
  image.row_runs.push_back(static_cast<uint32_t>(image.runs.size()));
  return image;
}

std::string Read_Sprite_File(const char* path, Sprite_Sheet& sheet) {
  std::optional<std::string> native = Platform::Resolve_Existing_Path(path);
  if (!native) return "the path names no folder of this system";
  if (std::string problem = Platform::File_Kind_Problem(*native); !problem.empty()) return problem;
  std::ifstream in(*native, std::ios::binary | std::ios::ate);
  if (!in) return "cannot open the file";
  // No valid sheet comes near this size (the frames hold at most max_sheet_pixels pixels).
  constexpr std::streamoff largest_file = std::streamoff(max_sheet_pixels) * 2 + (1 << 20);
  if (in.tellg() > largest_file) return "the file is larger than any sprite file can be";
  // The file was opened at its end to learn its size, so reading has to go back to the start.
  in.seekg(0);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return "cannot read the file";
  auto decoded = Decode_Sprite_Sheet(bytes);
  if (auto* error = std::get_if<Failure>(&decoded)) return error->message;
  sheet = std::move(std::get<Sprite_Sheet>(decoded));
  return {};
}

}  // namespace

std::string Check_Sprite_File(const char* path) {
  Sprite_Sheet sheet;
  return Read_Sprite_File(path, sheet);
}

Sprite_Data::Sprite_Data(const char* path) : path_(path) {
  Sprite_Sheet sheet;
  // On failure the frame table stays empty, so Image returns nullptr and sprites using this data
  // draw nothing.
  error_ = Read_Sprite_File(path, sheet);
  if (!error_.empty()) {
    std::fprintf(stderr, "Sprite file \"%s\": %s\n", path, error_.c_str());
    return;
  }
  Build(sheet);
}

Sprite_Data::Sprite_Data(const Sprite_Sheet& sheet) {
  Build(sheet);
}

Sprite_Data::~Sprite_Data() = default;

// Fills the palettes before the frames, because Build_Image copies colours out of them. Entries
// past the sheet's palette stay 0. Images are added only here, during construction, so pointers
// returned by Image last as long as the object.
void Sprite_Data::Build(const Sprite_Sheet& sheet) {
  for (size_t i = 0; i < sheet.palette.size() && i < 256; ++i) {
    const Palette_Colour& colour = sheet.palette[i];
    palette_565_[i] = Pack_565(colour.red, colour.green, colour.blue);
    palette_555_[i] = Pack_555(colour.red, colour.green, colour.blue);
  }
  images_.reserve(sheet.frames.size());
  for (const Sprite_Frame& frame : sheet.frames)
    images_.push_back(Build_Image(frame, palette_565_, palette_555_));
}

const Frame_Image* Sprite_Data::Image(Frame_Reference reference, unsigned number) const {
  // Adding as size_t avoids 16-bit wrapping: index 65535 plus 1 is 65536, not frame 0.
  size_t index = size_t{reference.index} + number;
  return index < images_.size() ? &images_[index] : nullptr;
}

const uint16_t* Sprite_Data::Palette(Pixel_Format format) const {
  return format == Pixel_Format_565 ? palette_565_ : palette_555_;
}

void Sprite::Record(Processor& processor) const {
  processor.Add(*this);
}
void Flat_Rectangle::Record(Processor& processor) const {
  processor.Add(*this);
}

Processor::Processor(unsigned width, unsigned height, unsigned max_records, unsigned buffer_count)
    : width_(width), height_(height), max_records_(max_records), buffer_count_(buffer_count) {
  records_.reserve(max_records);
}

// The record is copied, but its data pointer is not followed until Process, so the Sprite_Data
// must stay alive until then.
void Processor::Add(const Sprite& sprite) {
  if (records_.size() >= max_records_) {
    ++dropped_;
    return;
  }
  records_.push_back(Record_Entry{true, sprite, {}});
}

void Processor::Add(const Flat_Rectangle& rectangle) {
  if (records_.size() >= max_records_) {
    ++dropped_;
    return;
  }
  records_.push_back(Record_Entry{false, {}, rectangle});
}

void Processor::Process(void* pixels, int pitch, Pixel_Format format, Buffering_Mode, unsigned, unsigned,
                        Stretch_Filter) {
  // 16-bit rows must start on even addresses: an odd pitch draws nothing.
  bool drawable =
      pixels != nullptr && pitch % 2 == 0 && (format == Pixel_Format_565 || format == Pixel_Format_555);
  if (drawable) {
    auto* bytes = static_cast<uint8_t*>(pixels);
    for (const Record_Entry& entry : records_) {
      if (entry.is_sprite)
        Draw_Sprite(entry.sprite, bytes, pitch, format);
      else
        Draw_Rectangle(entry.rectangle, bytes, pitch, format);
    }
  }
  // The records go even when the buffer could not be drawn to, so a skipped frame does not pile
  // onto the next. The vector keeps its capacity for reuse.
  records_.clear();
}

void Processor::Draw_Rectangle(const Flat_Rectangle& rectangle, uint8_t* pixels, int pitch,
                               Pixel_Format format) const {
  long left = std::max<long>(rectangle.left, 0);
  long top = std::max<long>(rectangle.top, 0);
  // Widening to long before adding keeps the edge exact: left -10 with width 30 covers columns 0
  // to 19.
  long right = std::min<long>(long{rectangle.left} + rectangle.width, width_);
  long bottom = std::min<long>(long{rectangle.top} + rectangle.height, height_);
  if (left >= right || top >= bottom) return;
  uint16_t colour = format == Pixel_Format_565 ? rectangle.colour : Convert_565_To_555(rectangle.colour);
  for (long y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<uint16_t*>(pixels + y * pitch);
    std::fill(row + left, row + right, colour);
  }
}

// Walks the opaque runs of each visible row, cutting every run to the screen; transparent
// stretches cost nothing. A tint mixes each pixel with the tint colour through a tinted palette.
void Processor::Draw_Sprite(const Sprite& sprite, uint8_t* pixels, int pitch, Pixel_Format format) const {
  if (sprite.data == nullptr) return;
  const Frame_Image* image = sprite.data->Image(sprite.frame, sprite.frame_number);
  if (image == nullptr) return;
  long origin_x = long{sprite.x} + image->x_offset;
  long origin_y = long{sprite.y} + image->y_offset;
  // A frame starting above the screen skips its hidden rows: with origin_y -3, drawing begins at
  // frame row 3.
  long first_row = std::max<long>(0, -origin_y);
  long end_row = std::min<long>(image->height, long{height_} - origin_y);
  if (first_row >= end_row || origin_x >= long{width_} || origin_x + image->width <= 0) return;

  const uint16_t* converted =
      format == Pixel_Format_565 ? image->pixels_565.data() : image->pixels_555.data();
  uint16_t tinted[256];
  // Tinting the 256 palette entries once leaves only a table lookup per pixel. Since 0 means no
  // tint, a black tint cannot be asked for. The tint has to be in the output format before mixing,
  // as the channel boundaries differ.
  if (sprite.colour != 0) {
    uint16_t tint = format == Pixel_Format_565 ? sprite.colour : Convert_565_To_555(sprite.colour);
    uint16_t low_bits = format == Pixel_Format_565 ? low_bits_565 : low_bits_555;
    const uint16_t* palette = sprite.data->Palette(format);
    for (int i = 0; i < 256; ++i) tinted[i] = Mix(palette[i], tint, low_bits);
  }
  long clip_left = -origin_x;                 // first visible x inside the frame
  long clip_right = long{width_} - origin_x;  // first invisible x inside the frame
  for (long y = first_row; y < end_row; ++y) {
    // Row of the frame's line y, shifted so that row[x] is the frame's pixel x.
    uint8_t* row_bytes = pixels + (origin_y + y) * pitch;
    for (uint32_t r = image->row_runs[y]; r < image->row_runs[y + 1]; ++r) {
      const Frame_Image::Run& run = image->runs[r];
      long start = std::max<long>(run.x, clip_left);
      long end = std::min<long>(long{run.x} + run.count, clip_right);
      if (start >= end) continue;
      // Moves into the run by as many pixels as were cut off its left. With origin_x -15, a run at
      // x 10 with count 20 starts at frame x 15, so it reads from first + 5 and lands on screen
      // column 0.
      size_t source = run.first + static_cast<size_t>(start - run.x);
      if (sprite.colour == 0) {
        std::memcpy(row_bytes + (origin_x + start) * 2, converted + source,
                    static_cast<size_t>(end - start) * 2);
      } else {
        auto* out = reinterpret_cast<uint16_t*>(row_bytes) + (origin_x + start);
        const uint8_t* indices = image->indices.data() + source;
        for (long x = start; x < end; ++x) *out++ = tinted[*indices++];
      }
    }
  }
}

}  // namespace Velvetcrane::PXL
