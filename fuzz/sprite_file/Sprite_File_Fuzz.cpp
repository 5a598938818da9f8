// Feeds raw bytes to the sprite file decoder; a decoded sheet must encode and decode to itself.
#include "game/outside/Sprite_File.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Velvetcrane::PXL;
  auto decoded = Decode_Sprite_Sheet(std::span<const uint8_t>(data, size));
  if (auto* sheet = std::get_if<Sprite_Sheet>(&decoded)) {
    auto again = Decode_Sprite_Sheet(Encode_Sprite_Sheet(*sheet));
    auto* round = std::get_if<Sprite_Sheet>(&again);
    if (round == nullptr || !(*round == *sheet)) std::abort();
  }
  return 0;
}
