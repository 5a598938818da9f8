// Feeds raw bytes to the settings file reader: a whole file must write back to its first ten
// bytes, and a short one must change only the fields it holds.
#include <algorithm>
#include <cstdlib>

#include "game/files/Game_Files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Tumbleweave;
  Settings settings;
  Read_Settings(std::span<const uint8_t>(data, size), settings);
  const Settings_Bytes written = Write_Settings(settings);
  const Settings_Bytes defaults = Write_Settings(Settings{});
  const size_t whole = size >= 10 ? 10 : size >= 6 ? 6 : std::min<size_t>(size, 2);
  if (!std::equal(written.begin(), written.begin() + ptrdiff_t(whole), data)) std::abort();
  if (!std::equal(written.begin() + ptrdiff_t(whole), written.end(), defaults.begin() + ptrdiff_t(whole)))
    std::abort();
  return 0;
}
