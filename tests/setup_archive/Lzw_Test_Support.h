// Helpers of the LZW tests: a byte source over memory, a bit packer that lays codes out with the
// widths the decoder reads them with, and one-call expansion.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Setup/Lzw_Decoder.h"

using Bytes = std::vector<std::uint8_t>;

class Memory_Source : public Source_Reader {
 public:
  explicit Memory_Source(const Bytes& bytes) : bytes(&bytes) {}
  void Load(const Bytes& next) {
    bytes = &next;
    position = 0;
  }
  std::uint8_t Get() override {
    ok = position < bytes->size();
    return ok ? (*bytes)[position++] : 0xFF;
  }
  bool Good() override { return ok; }

 private:
  const Bytes* bytes;
  std::size_t position = 0;
  bool ok = false;
};

// Packs codes most significant bit first; `pad_with_ones` fills the last byte's spare bits with 1.
class Code_Packer {
 public:
  void Put(std::uint32_t code, unsigned width) {
    for (unsigned bit = width; bit-- > 0;) Put_Bit((code >> bit) & 1);
  }
  Bytes Finish(bool pad_with_ones = false) {
    while (count != 0) Put_Bit(pad_with_ones ? 1 : 0);
    return bytes;
  }

 private:
  void Put_Bit(unsigned bit) {
    accumulator = static_cast<std::uint8_t>(accumulator << 1 | bit);
    if (++count == 8) {
      bytes.push_back(accumulator);
      count = 0;
      accumulator = 0;
    }
  }
  Bytes bytes;
  std::uint8_t accumulator = 0;
  unsigned count = 0;
};

// The width the decoder reads a code with, given its next_code at that moment.
inline unsigned Width_For(std::uint32_t next_code) {
  return next_code < 511 ? 9 : next_code < 1023 ? 10 : next_code < 2047 ? 11 : 12;
}

struct Expansion {
  Bytes output;
  bool complete;
};

inline Expansion Expand_Bytes(const Bytes& stored) {
  Memory_Source source(stored);
  Lzw_Decoder decoder(source);
  Expansion result;
  Mfs_Output_File output(result.output);
  result.complete = decoder.Expand(output);
  output.Close();
  return result;
}

inline Bytes To_Bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }
inline std::string To_Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
