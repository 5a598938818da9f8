// Throughput of the LZW decoder from memory to a discarding output, beside the compressor: on
// sprite-like rows, and on every file of a folder named by TW_BENCH_PAYLOAD (bench/archive/run.sh
// passes its generated game payload).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Setup/Lzw_Decoder.h"
#include "tools/mfs3/Lzw_Encoder.h"

namespace {

class Memory_Source : public Source_Reader {
 public:
  explicit Memory_Source(const std::vector<std::uint8_t>& bytes) : bytes(&bytes) {}
  void Load(const std::vector<std::uint8_t>& next) {
    bytes = &next;
    position = 0;
  }
  std::uint8_t Get() override {
    ok = position < bytes->size();
    return ok ? (*bytes)[position++] : 0xFF;
  }
  bool Good() override { return ok; }
  // Blocks of 2048 bytes, as the archive reader hands them out.
  std::size_t Read_Some(std::uint8_t* buffer, std::size_t size) override {
    std::size_t count = std::min({size, bytes->size() - position, std::size_t{2048}});
    std::memcpy(buffer, bytes->data() + position, count);
    position += count;
    return count;
  }

 private:
  const std::vector<std::uint8_t>* bytes;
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
    for (int x = 0; x < 40; ++x)
      bytes.push_back(static_cast<std::uint8_t>(32 + x / 3 + ((seed >> (x % 16)) & 1)));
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

// Each file of the payload folder, compressed on its own as the archive stores it.
struct Packed_Payload {
  std::vector<std::vector<std::uint8_t>> files;
  std::int64_t original_bytes = 0;
};

Packed_Payload Pack_Payload_Folder() {
  Packed_Payload payload;
  const char* folder = std::getenv("TW_BENCH_PAYLOAD");
  if (!folder) return payload;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    payload.original_bytes += static_cast<std::int64_t>(bytes.size());
    payload.files.push_back(Compress(bytes));
  }
  return payload;
}

void Expand_Payload(benchmark::State& state) {
  static const Packed_Payload payload = Pack_Payload_Folder();
  if (payload.files.empty()) {
    state.SkipWithError("TW_BENCH_PAYLOAD names no folder with files");
    return;
  }
  for (auto _ : state) {
    // One decoder for the whole pass, as an unpacking pass uses it.
    Memory_Source source(payload.files.front());
    Lzw_Decoder decoder(source);
    for (const std::vector<std::uint8_t>& packed : payload.files) {
      source.Load(packed);
      Mfs_Output_File nowhere;
      decoder.Expand(nowhere);
      benchmark::DoNotOptimize(nowhere.Bytes_Written());
    }
  }
  state.SetBytesProcessed(state.iterations() * payload.original_bytes);
}
BENCHMARK(Expand_Payload)->Unit(benchmark::kMillisecond);

void Compress_Sprites(benchmark::State& state) {
  const std::vector<std::uint8_t> input = Sprite_Like(8 << 20);
  for (auto _ : state) benchmark::DoNotOptimize(Compress(input).size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}
BENCHMARK(Compress_Sprites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
