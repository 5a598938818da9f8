// Helpers of the LZW tests: a byte source over memory, a bit packer that lays codes out with the
// widths the decoder reads them with, and one-call expansion.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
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

inline Bytes To_Bytes(const std::string& text) {
  return Bytes(text.begin(), text.end());
}
inline std::string To_Text(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// A source that hands its bytes out a few at a time (1 to 7 per call), so a decoder meets the
// end of every block in the middle of a code.
class Trickling_Source : public Source_Reader {
 public:
  Trickling_Source(const Bytes& bytes, unsigned seed) : bytes(bytes), random(seed) {}
  std::uint8_t Get() override {
    ok = position < bytes.size();
    return ok ? bytes[position++] : 0xFF;
  }
  bool Good() override { return ok; }
  std::size_t Read_Some(std::uint8_t* buffer, std::size_t size) override {
    std::size_t count = std::min({size, bytes.size() - position, std::size_t{1} + random() % 7});
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(position), count, buffer);
    position += count;
    return count;
  }

 private:
  const Bytes& bytes;
  std::minstd_rand random;
  std::size_t position = 0;
  bool ok = false;
};

// The expansion written out step by step as the format describes it: every string is resolved by
// following prefix links back to its literal. Slow and plain, for comparing against.
inline Expansion Reference_Expand(const Bytes& stored) {
  struct Link {
    std::uint32_t prefix;
    std::uint8_t byte;
  };
  std::vector<Link> dictionary(4096);
  for (std::uint32_t i = 0; i < 256; ++i) dictionary[i] = Link{0, static_cast<std::uint8_t>(i)};
  std::size_t position = 0;
  std::uint32_t in_bits = 0;
  unsigned in_count = 0;
  auto read_code = [&](unsigned width, std::uint32_t& code) {
    while (in_count < width) {
      if (position == stored.size()) return false;
      in_bits = in_bits << 8 | stored[position++];
      in_count += 8;
    }
    in_count -= width;
    code = in_bits >> in_count;
    in_bits &= (1u << in_count) - 1;
    return true;
  };
  Expansion result{{}, true};
  auto string_of = [&](std::uint32_t code) {
    Bytes text;
    for (;;) {
      text.push_back(dictionary[code].byte);
      if (code < 256) break;
      code = dictionary[code].prefix;
    }
    std::reverse(text.begin(), text.end());
    return text;
  };
  for (;;) {
    std::uint32_t next = 256, width = 9, previous;
    if (!read_code(width, previous)) return result;
    if (previous >= 256) {
      result.complete = false;
      return result;
    }
    Bytes last = string_of(previous);
    result.output.insert(result.output.end(), last.begin(), last.end());
    for (;;) {
      std::uint32_t code;
      if (!read_code(width, code)) return result;
      if (code > next) {
        result.complete = false;
        return result;
      }
      Bytes text = code < next ? string_of(code) : last;
      if (code == next) text.push_back(last.front());
      result.output.insert(result.output.end(), text.begin(), text.end());
      if (next + 2 == 4096) break;
      dictionary[next++] = Link{previous, text.front()};
      if (next + 1 == 1u << width) ++width;
      previous = code;
      last = std::move(text);
    }
  }
}

// A stream of `count` codes that a compressor could have written: each code at most next_code,
// with the widths and restarts the decoder follows. `pick` chooses a code in 0..next_code.
template <class Pick>
Bytes Valid_Code_Stream(std::size_t count, Pick pick) {
  Code_Packer packer;
  bool first = true;
  std::uint32_t next_code = 256;
  for (std::size_t i = 0; i < count; ++i) {
    if (first) {
      packer.Put(pick(255u), 9);
      first = false;
      next_code = 256;
      continue;
    }
    packer.Put(pick(next_code), Width_For(next_code));
    if (next_code == 4094)
      first = true;
    else
      ++next_code;
  }
  return packer.Finish();
}
