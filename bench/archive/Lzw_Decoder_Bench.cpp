// Throughput of the LZW decoder from memory to a discarding output, beside the compressor.
#include <benchmark/benchmark.h>

#include <vector>

#include "Setup/Lzw_Decoder.h"
#include "tools/mfs3/Lzw_Encoder.h"

namespace {

class Memory_Source : public Source_Reader {
 public:
  explicit Memory_Source(const std::vector<std::uint8_t>& bytes) : bytes(bytes) {}
  std::uint8_t Get() override {
    ok = position < bytes.size();
    return ok ? bytes[position++] : 0xFF;
  }
  bool Good() override { return ok; }

 private:
  const std::vector<std::uint8_t>& bytes;
  std::size_t position = 0;
  bool ok = false;
};

// Sprite-like rows: transparent runs around gradient spans.
std::vector<std::uint8_t> Sprite_Like(std::size_t size) {
  std::vector<std::uint8_t> bytes;
  std::uint32_t seed = 1;
  while (bytes.size() < size) {
    seed = seed * 1103515245 + 12345;
    bytes.insert(bytes.end(), 10 + (seed >> 16) % 30, 0);
    for (int x = 0; x < 40; ++x) bytes.push_back(static_cast<std::uint8_t>(32 + x / 3 + ((seed >> (x % 16)) & 1)));
  }
  bytes.resize(size);
  return bytes;
}

std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& input) {
  Lzw_Encoder encoder;
  encoder.Add(input.data(), input.size());
  encoder.Finish();
  return encoder.Output();
}

void Expand_Sprites(benchmark::State& state) {
  const std::vector<std::uint8_t> input = Sprite_Like(8 << 20);
  const std::vector<std::uint8_t> packed = Compress(input);
  for (auto _ : state) {
    Memory_Source source(packed);
    Lzw_Decoder decoder(source);
    Mfs_Output_File nowhere;
    decoder.Expand(nowhere);
    benchmark::DoNotOptimize(nowhere.Bytes_Written());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}
BENCHMARK(Expand_Sprites)->Unit(benchmark::kMillisecond);

void Compress_Sprites(benchmark::State& state) {
  const std::vector<std::uint8_t> input = Sprite_Like(8 << 20);
  for (auto _ : state) benchmark::DoNotOptimize(Compress(input).size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}
BENCHMARK(Compress_Sprites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
