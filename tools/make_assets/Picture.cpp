/*
 * Moves images between Cairo surfaces and plain pictures, and reduces sets of pictures to indexed
 * sprite sheets. Cairo stores colours premultiplied by alpha while Picture holds them straight, so
 * each crossing converts. Quantise_Sheet counts the opaque colours of all frames at reduced
 * precision, has Median_Cut choose up to 255 of them, maps each counted colour to its nearest
 * entry and then rewrites the frames as indices. The frames share one palette, with entry 0 kept
 * for transparency.
 */
#include "tools/make_assets/Picture.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace Assets {

// context_ is created from surface_, so the class must declare surface_ first: members are
// initialised in declaration order, not in the order written here.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context_(cairo_create(surface_.get())) {
  if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot create a drawing surface");
}

Picture Canvas::To_Picture(int x_offset, int y_offset) const {
  // Cairo may still hold pending drawing; flushing completes it before the pixels are read
  // directly.
  cairo_surface_flush(surface_.get());
  Picture picture;
  picture.width = width_;
  picture.height = height_;
  picture.x_offset = x_offset;
  picture.y_offset = y_offset;
  picture.pixels.resize(static_cast<size_t>(width_) * height_);
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  int stride = cairo_image_surface_get_stride(surface_.get());
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      uint32_t argb;
      // Each pixel is a 32-bit value in the machine's own byte order, so it is read whole and
      // taken apart by shifts. Rows are stride bytes apart, which need not equal width * 4.
      std::memcpy(&argb, data + static_cast<size_t>(y) * stride + x * 4, 4);
      uint32_t alpha = argb >> 24;
      Rgba& out = picture.pixels[static_cast<size_t>(y) * width_ + x];
      out.alpha = static_cast<uint8_t>(alpha);
      // Also keeps the division below from dividing by zero.
      if (alpha == 0) continue;
      // Undoes the premultiplication with rounding: value 64 at alpha 128 gives (64 * 255 + 64) /
      // 128 = 128. The cap keeps the result within a byte.
      auto straight = [alpha](uint32_t premultiplied) {
        return static_cast<uint8_t>(std::min<uint32_t>(255, (premultiplied * 255 + alpha / 2) / alpha));
      };
      out.red = straight((argb >> 16) & 255);
      out.green = straight((argb >> 8) & 255);
      out.blue = straight(argb & 255);
    }
  }
  return picture;
}

// Copies the picture to the top left corner, replacing pixels rather than blending, and crops
// whatever does not fit. The picture's offsets are not applied.
void Canvas::Put_Picture(const Picture& picture) {
  cairo_surface_flush(surface_.get());
  unsigned char* data = cairo_image_surface_get_data(surface_.get());
  int stride = cairo_image_surface_get_stride(surface_.get());
  for (int y = 0; y < std::min(height_, picture.height); ++y) {
    for (int x = 0; x < std::min(width_, picture.width); ++x) {
      const Rgba& in = picture.pixels[static_cast<size_t>(y) * picture.width + x];
      auto pre = [&in](uint8_t value) { return static_cast<uint32_t>((value * in.alpha + 127) / 255); };
      uint32_t argb =
          (static_cast<uint32_t>(in.alpha) << 24) | (pre(in.red) << 16) | (pre(in.green) << 8) | pre(in.blue);
      std::memcpy(data + static_cast<size_t>(y) * stride + x * 4, &argb, 4);
    }
  }
  // Tells Cairo that the pixels changed behind its back, so it does not go on using cached
  // content.
  cairo_surface_mark_dirty(surface_.get());
}

namespace {

constexpr int colour_keys = 65536;

// Packs a colour into 16 bits, 5 for red, 6 for green and 5 for blue, so that a table of 65536
// counters covers every key. Alpha is dropped, so callers test it first.
uint16_t Key_Of(const Rgba& colour) {
  return static_cast<uint16_t>(((colour.red >> 3) << 11) | ((colour.green >> 2) << 5) | (colour.blue >> 3));
}

// Repeats the top bits in the low ones so the full range survives: 31 becomes 255 and 0 stays 0.
// Green 128 packs to 32 and comes back as 130.
std::array<int, 3> Expand_Key(uint16_t key) {
  int red = (key >> 11) & 31, green = (key >> 5) & 63, blue = key & 31;
  return {(red << 3) | (red >> 2), (green << 2) | (green >> 4), (blue << 3) | (blue >> 2)};
}

// A group of colours that will share one palette entry. weight is the number of pixels its keys
// stand for.
struct Colour_Box {
  std::vector<uint16_t> keys;
  uint64_t weight = 0;
};

// Splits the box along its widest channel at the weighted median.
std::pair<Colour_Box, Colour_Box> Split_Box(Colour_Box box, const std::vector<uint32_t>& counts) {
  std::array<int, 3> low{255, 255, 255}, high{0, 0, 0};
  for (uint16_t key : box.keys) {
    auto rgb = Expand_Key(key);
    for (int c = 0; c < 3; ++c) {
      low[c] = std::min(low[c], rgb[c]);
      high[c] = std::max(high[c], rgb[c]);
    }
  }
  // Green counts a little more: the eye is most sensitive to it.
  std::array<int, 3> spread{(high[0] - low[0]) * 3, (high[1] - low[1]) * 4, (high[2] - low[2]) * 2};
  int channel = static_cast<int>(std::max_element(spread.begin(), spread.end()) - spread.begin());
  // Ties are settled by key, so the order, and with it the palette, is the same on each run.
  std::stable_sort(box.keys.begin(), box.keys.end(), [channel](uint16_t a, uint16_t b) {
    int va = Expand_Key(a)[channel], vb = Expand_Key(b)[channel];
    return va != vb ? va < vb : a < b;
  });
  uint64_t half = box.weight / 2, running = 0;
  size_t cut = 1;
  // Stopping one short of the end leaves both halves with at least one key, provided the box had
  // two. Counts 1, 1, 10 cut after the second key, and 10, 1, 1 after the first.
  for (size_t i = 0; i + 1 < box.keys.size(); ++i) {
    running += counts[box.keys[i]];
    cut = i + 1;
    if (running >= half) break;
  }
  Colour_Box first, second;
  first.keys.assign(box.keys.begin(), box.keys.begin() + static_cast<long>(cut));
  second.keys.assign(box.keys.begin() + static_cast<long>(cut), box.keys.end());
  for (uint16_t key : first.keys) first.weight += counts[key];
  for (uint16_t key : second.keys) second.weight += counts[key];
  return {std::move(first), std::move(second)};
}

// Starts with one box of all used colours and splits until there are enough boxes. Returns fewer
// than wanted when there are fewer distinct keys, and nothing when no pixel was counted.
std::vector<Velvetcrane::PXL::Palette_Colour> Median_Cut(const std::vector<uint32_t>& counts, size_t wanted) {
  Colour_Box all;
  for (int key = 0; key < colour_keys; ++key) {
    if (counts[key] == 0) continue;
    all.keys.push_back(static_cast<uint16_t>(key));
    all.weight += counts[key];
  }
  std::vector<Colour_Box> boxes;
  if (!all.keys.empty()) boxes.push_back(std::move(all));
  while (boxes.size() < wanted) {
    // Split the box with the most weight times its colour count, so large flat areas keep their
    // exact colour and gradients get the entries.
    size_t best = boxes.size();
    double best_score = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].keys.size() < 2) continue;
      double score = static_cast<double>(boxes[i].weight) * static_cast<double>(boxes[i].keys.size());
      if (score > best_score) {
        best_score = score;
        best = i;
      }
    }
    // Only single-colour boxes are left, so no further split is possible.
    if (best == boxes.size()) break;
    auto [first, second] = Split_Box(std::move(boxes[best]), counts);
    boxes[best] = std::move(first);
    boxes.push_back(std::move(second));
  }
  std::vector<Velvetcrane::PXL::Palette_Colour> palette;
  for (const Colour_Box& box : boxes) {
    std::array<uint64_t, 3> sum{0, 0, 0};
    for (uint16_t key : box.keys) {
      auto rgb = Expand_Key(key);
      for (int c = 0; c < 3; ++c) sum[c] += static_cast<uint64_t>(rgb[c]) * counts[key];
    }
    // The average is weighted by pixel count and rounded. weight cannot be zero, as only keys with
    // a count get into a box.
    auto mean = [&box](uint64_t total) {
      return static_cast<uint8_t>((total + box.weight / 2) / box.weight);
    };
    palette.push_back({mean(sum[0]), mean(sum[1]), mean(sum[2])});
  }
  return palette;
}

}  // namespace

Velvetcrane::PXL::Sprite_Sheet Quantise_Sheet(const Sheet_Art& art) {
  std::vector<uint32_t> counts(colour_keys, 0);
  // The cut-off of 128 must match the one used when writing the frames, or some pixels would look
  // up a colour that was never counted.
  for (const Picture& frame : art.frames)
    for (const Rgba& pixel : frame.pixels)
      if (pixel.alpha >= 128) ++counts[Key_Of(pixel)];

  Velvetcrane::PXL::Sprite_Sheet sheet;
  sheet.has_advances = art.has_advances;
  sheet.palette.push_back({0, 0, 0});
  // 255 colours plus the transparent entry make 256, the most a one-byte index can address.
  auto colours = Median_Cut(counts, 255);
  sheet.palette.insert(sheet.palette.end(), colours.begin(), colours.end());

  std::vector<uint8_t> index_of(colour_keys, 0);
  for (int key = 0; key < colour_keys; ++key) {
    if (counts[key] == 0) continue;
    auto rgb = Expand_Key(static_cast<uint16_t>(key));
    int best = 1;
    long best_distance = -1;
    // Starts at 1 so that an opaque colour, even black, never maps to the transparent entry. The
    // whole palette is searched, since another box's average can be closer than that of the
    // colour's own box.
    for (size_t i = 1; i < sheet.palette.size(); ++i) {
      long dr = rgb[0] - sheet.palette[i].red, dg = rgb[1] - sheet.palette[i].green,
           db = rgb[2] - sheet.palette[i].blue;
      long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
      if (best_distance < 0 || distance < best_distance) {
        best_distance = distance;
        best = static_cast<int>(i);
      }
    }
    index_of[key] = static_cast<uint8_t>(best);
  }

  for (const Picture& picture : art.frames) {
    Velvetcrane::PXL::Sprite_Frame frame;
    // These casts narrow without a check, so sizes, offsets and advances must fit in 16 bits.
    frame.width = static_cast<uint16_t>(picture.width);
    frame.height = static_cast<uint16_t>(picture.height);
    frame.x_offset = static_cast<int16_t>(picture.x_offset);
    frame.y_offset = static_cast<int16_t>(picture.y_offset);
    frame.advance = static_cast<uint16_t>(picture.advance);
    frame.pixels.reserve(picture.pixels.size());
    for (const Rgba& pixel : picture.pixels)
      frame.pixels.push_back(pixel.alpha >= 128 ? index_of[Key_Of(pixel)] : 0);
    sheet.frames.push_back(std::move(frame));
  }
  return sheet;
}

}  // namespace Assets
