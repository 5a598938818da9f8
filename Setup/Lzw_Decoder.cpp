#include "Setup/Lzw_Decoder.h"

#include <new>

#include "Setup/Error.h"

namespace {

// The input side of an expansion: the one-byte look-ahead that detects the end of the input and
// the bit accumulator that codes are taken from.
template <class Reader>
struct Code_Input {
  Reader& reader;
  bool peeked = false;
  std::uint8_t peeked_byte = 0;
  std::uint32_t in_bits = 0;
  unsigned in_count = 0;

  // Asks the source for a byte when none is held; exhausted when the source had none.
  bool Exhausted() {
    if (!peeked) {
      peeked_byte = reader.Get();
      peeked = reader.Good();
    }
    return !peeked;
  }
  bool Read_Byte(std::uint8_t& byte) {
    if (peeked) {
      peeked = false;
      byte = peeked_byte;
      return true;
    }
    byte = reader.Get();
    return reader.Good();
  }
  // A code is the top `width` bits of the accumulator; the first bit of the stream is the most
  // significant bit of the first code. False when the input ends inside the code.
  bool Read_Code(unsigned width, std::uint32_t& code) {
    while (in_count < width) {
      std::uint8_t byte;
      if (!Read_Byte(byte)) return false;
      in_bits = in_bits << 8 | byte;
      in_count += 8;
    }
    in_count -= width;
    code = in_bits >> in_count;
    in_bits &= (1u << in_count) - 1;
    return true;
  }
};

}  // namespace

// Resolves the string of `code` by its prefix links, from its last byte back to its first, two
// bytes per step, straight into the output file's buffer.
void Lzw_Decoder::Output_String(std::uint32_t code, Mfs_Output_File& output) {
  const Entry* const entries = dictionary.get();
  unsigned left = entries[code].length;
  std::uint8_t* at = output.Extend(left) + left;
  while (left >= 2) {
    const Entry entry = entries[code];
    at[-1] = entry.byte;
    at[-2] = entry.before;
    at -= 2;
    left -= 2;
    code = entry.grandprefix;
  }
  if (left) at[-1] = entries[code].byte;
}

// Output symbols are 8 bits wide, so every byte leaves the accumulator at once and nothing is
// left to flush; a partial symbol would be written left-aligned.
void Lzw_Decoder::Flush_Output(Mfs_Output_File& output) {
  if (out_count > 0) output.Put(static_cast<std::uint8_t>(out_bits << (8 - out_count)));
  out_bits = 0;
  out_count = 0;
  output.Flush();
}

bool Lzw_Decoder::Expand(Mfs_Output_File& output) {
  if (auto* buffered = dynamic_cast<Mfs_Buffered_Reader*>(&source)) return Expand_From(*buffered, output);
  return Expand_From(source, output);
}

template <class Reader>
bool Lzw_Decoder::Expand_From(Reader& reader, Mfs_Output_File& output) {
  Code_Input<Reader> input{reader};
  out_bits = out_count = 0;
  if (input.Exhausted()) return true;

  dictionary.reset(new (std::nothrow) Entry[capacity]);
  if (!dictionary) RAISE_ERROR("dictionary", "LZW error: could not allocate the decoder's dictionary.");
  Entry* const entries = dictionary.get();
  for (int i = 0; i < literal_count; ++i)
    entries[i] = Entry{0, 0, 1, static_cast<std::uint8_t>(i), 0, static_cast<std::uint8_t>(i)};

  bool complete = true;
  std::uint32_t next = literal_count;
  unsigned code_width = initial_width;
  for (;;) {
    // A first code: the dictionary holds only the literals.
    next = literal_count;
    code_width = initial_width;
    std::uint32_t previous;
    if (!input.Read_Code(code_width, previous)) break;
    if (previous >= static_cast<std::uint32_t>(literal_count)) {
      complete = false;
      break;
    }
    std::uint8_t first = static_cast<std::uint8_t>(previous);
    output.Put(first);

    bool restart = false;
    while (!restart) {
      if (input.in_count < code_width && input.Exhausted()) break;
      std::uint32_t code;
      if (!input.Read_Code(code_width, code)) break;
      if (code < next) {
        Output_String(code, output);
        first = entries[code].first;
      } else if (code == next) {
        Output_String(previous, output);
        output.Put(first);
      } else {
        complete = false;
        break;
      }
      if (next + 2 == capacity) {
        restart = true;
        continue;
      }
      const Entry prefix = entries[previous];
      entries[next] = Entry{static_cast<std::uint16_t>(previous), prefix.prefix,
                            static_cast<std::uint16_t>(prefix.length + 1), first, prefix.byte, prefix.first};
      ++next;
      if (next + 1 == (1u << code_width)) ++code_width;
      previous = code;
    }
    if (!restart) break;
    if (input.in_count < initial_width && input.Exhausted()) break;
  }
  dictionary.reset();
  // The fields keep where the expansion ended.
  peeked = input.peeked;
  peeked_byte = input.peeked_byte;
  in_bits = input.in_bits;
  in_count = static_cast<std::uint8_t>(input.in_count);
  next_code = next;
  width = static_cast<std::uint8_t>(code_width);
  Flush_Output(output);
  return complete;
}
