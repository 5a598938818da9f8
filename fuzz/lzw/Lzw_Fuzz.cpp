// Two properties of the LZW variant on raw bytes: expanding them as a compressed stream never
// misbehaves, and compressing them then expanding the result gives them back exactly.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Setup/Lzw_Decoder.h"
#include "tools/mfs3/Lzw_Encoder.h"

namespace {

class Memory_Source : public Source_Reader {
 public:
  Memory_Source(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
  std::uint8_t Get() override {
    ok = position < size;
    return ok ? data[position++] : 0xFF;
  }
  bool Good() override { return ok; }

 private:
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position = 0;
  bool ok = false;
};

std::vector<unsigned char> Expand(const std::uint8_t* data, std::size_t size) {
  Memory_Source source(data, size);
  Lzw_Decoder decoder(source);
  std::vector<unsigned char> expanded;
  Mfs_Output_File output(expanded);
  decoder.Expand(output);
  output.Close();
  return expanded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Expand(data, size);

  Lzw_Encoder encoder;
  encoder.Add(data, size);
  encoder.Finish();
  std::vector<std::uint8_t> packed = encoder.Output();
  std::vector<unsigned char> round_trip = Expand(packed.data(), packed.size());
  if (round_trip.size() != size || (size && std::memcmp(round_trip.data(), data, size) != 0)) std::abort();
  return 0;
}
