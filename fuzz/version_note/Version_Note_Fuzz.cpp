// Feeds raw bytes to the library version reader and, for files it accepts, to the stamping: a
// stamped file must read back the version it was given.
#include <cstdint>
#include <cstdlib>

#include "Setup/Version_Note.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> file(data, size);
  Read_Version_Note(file);
  constexpr std::uint64_t version = 0x0006000100000005;
  if (std::optional<std::vector<std::uint8_t>> stamped = Stamp_Version_Note(file, version, nullptr))
    if (Read_Version_Note(*stamped) != version) std::abort();
  return 0;
}
