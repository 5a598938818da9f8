// Feeds raw bytes to the ranking file reader: every name stays inside its 255-byte field and holds
// no zero byte, and the table read writes and reads back to itself (names cut to 254 bytes).
#include <cstdlib>

#include "game/shell/Game_Files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Tumbleweave;
  Ranking_Entries entries = Default_Ranking_Entries();
  Read_Ranking(std::span<const uint8_t>(data, size), entries);
  for (Ranking_Entry& entry : entries) {
    if (entry.name.size() > ranking_name_field || entry.name.find('\0') != std::string::npos) std::abort();
    if (entry.name.size() == ranking_name_field) entry.name.pop_back();
  }
  Ranking_Entries again = Default_Ranking_Entries();
  const Ranking_Bytes written = Write_Ranking(entries);
  Read_Ranking(written, again);
  if (again != entries) std::abort();
  return 0;
}
