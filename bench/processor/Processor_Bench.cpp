// One frame of 2,000 sprite records of 32 x 32 pixels, about half of each transparent, drawn into
// a 640 x 480 5-6-5 buffer: the processor's run-skipping drawing beside a plain blit loop that tests
// every pixel for transparency. Both report pixels per second over the frame's 2,048,000 pixels.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "game/outside/Pixel_Colour.h"
#include "game/outside/Processor.h"

namespace {

using namespace Velvetcrane::PXL;

constexpr int screen_width = 640, screen_height = 480, sprite_side = 32, record_count = 2000;

// A disc of radius 13 in a 32 x 32 frame covers about half the frame, like a typical star or ball.
Sprite_Sheet Disc_Sheet() {
  Sprite_Sheet sheet;
  for (int i = 0; i < 16; ++i)
    sheet.palette.push_back({uint8_t(i * 16), uint8_t(255 - i * 16), uint8_t(i * 8)});
  Sprite_Frame frame;
  frame.width = frame.height = sprite_side;
  for (int y = 0; y < sprite_side; ++y)
    for (int x = 0; x < sprite_side; ++x) {
      double dx = x - 15.5, dy = y - 15.5;
      frame.pixels.push_back(std::sqrt(dx * dx + dy * dy) < 18.0 * 0.72 ? uint8_t(1 + (x + y) % 15) : 0);
    }
  sheet.frames.push_back(frame);
  return sheet;
}

struct Placement {
  int16_t x, y;
};

std::vector<Placement> Placements() {
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> x(0, screen_width - sprite_side), y(0, screen_height - sprite_side);
  std::vector<Placement> placements;
  for (int i = 0; i < record_count; ++i) placements.push_back({int16_t(x(random)), int16_t(y(random))});
  return placements;
}

void Report(benchmark::State& state, double transparent_share) {
  state.SetItemsProcessed(state.iterations() * record_count * sprite_side * sprite_side);
  state.counters["transparent"] = transparent_share;
}

double Transparent_Share(const Sprite_Sheet& sheet) {
  int transparent = 0;
  for (uint8_t index : sheet.frames[0].pixels) transparent += index == 0;
  return double(transparent) / sheet.frames[0].pixels.size();
}

void Processor_Run_Skipping(benchmark::State& state) {
  Sprite_Sheet sheet = Disc_Sheet();
  Sprite_Data data(sheet);
  std::vector<Placement> placements = Placements();
  std::vector<uint16_t> buffer(screen_width * screen_height);
  Processor processor(screen_width, screen_height, 10000, 2);
  for (auto _ : state) {
    for (const Placement& p : placements)
      Sprite{&data, 0, p.x, 0, p.y, 0, 0, data.Frame(0)}.Record(processor);
    processor.Process(buffer.data(), screen_width * 2, Pixel_Format_565, Buffering_Single, 0, 0,
                      Stretch_None);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  Report(state, Transparent_Share(sheet));
}

// The peer: for every pixel of the frame test the index and look up its colour.
void Plain_Per_Pixel_Blit(benchmark::State& state) {
  Sprite_Sheet sheet = Disc_Sheet();
  uint16_t palette[256] = {};
  for (size_t i = 0; i < sheet.palette.size(); ++i) {
    const Palette_Colour& c = sheet.palette[i];
    palette[i] = Pack_565(c.red, c.green, c.blue);
  }
  const std::vector<uint8_t>& pixels = sheet.frames[0].pixels;
  std::vector<Placement> placements = Placements();
  std::vector<uint16_t> buffer(screen_width * screen_height);
  for (auto _ : state) {
    for (const Placement& p : placements) {
      const uint8_t* source = pixels.data();
      for (int y = 0; y < sprite_side; ++y) {
        uint16_t* row = buffer.data() + (p.y + y) * screen_width + p.x;
        for (int x = 0; x < sprite_side; ++x, ++source)
          if (*source != 0) row[x] = palette[*source];
      }
    }
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  Report(state, Transparent_Share(sheet));
}

BENCHMARK(Processor_Run_Skipping)->Unit(benchmark::kMicrosecond);
BENCHMARK(Plain_Per_Pixel_Blit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
