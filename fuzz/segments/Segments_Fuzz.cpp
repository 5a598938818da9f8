// Feeds raw bytes as a language file: its header, then blocks cut by Segment and each body read
// as nested blocks; and the same bytes as a language list. Error is the expected outcome of bad
// input; anything else (a crash, a hang) is a finding.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "Setup/Error.h"
#include "Setup/Text_File.h"

namespace {

void Read_Blocks(std::istream& stream, int depth) {
  while (stream.good()) {
    Segment segment(stream);
    if (depth < 4 && !segment.empty()) Read_Blocks(segment.body, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    std::istringstream file(bytes);
    Read_Language_Header(file);
    Read_Blocks(file, 0);
  } catch (const Error&) {
  }
  try {
    std::istringstream list(bytes);
    Read_Language_List(list);
  } catch (const Error&) {
  }
  return 0;
}
