// Feeds raw bytes to the WAVE reader; accepted samples must lie inside the input, in whole frames.
#include <cstdlib>

#include "game/media/Wave_File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto wave = Tumbleweave::Read_Wave(std::span<const uint8_t>(data, size));
  if (auto* read = std::get_if<Tumbleweave::Wave_Data>(&wave)) {
    const uint8_t* begin = read->samples.data();
    size_t frame = size_t(read->format.channels) * size_t(read->format.bits / 8);
    if (read->samples.size() > 0 && (begin < data || begin + read->samples.size() > data + size))
      std::abort();
    if (frame == 0 || read->samples.size() % frame != 0) std::abort();
  }
  return 0;
}
