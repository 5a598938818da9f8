#include "Setup/Lzw_Decoder.h"

#include <new>

#include "Setup/Error.h"

// Resolves the string of `code` by its prefix links, from its last byte back to its first, two
// bytes per step, straight into the output file's buffer.
inline void Lzw_Decoder::Output_String(std::uint32_t code, Mfs_Output_File& output) {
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
  if (auto* buffered = dynamic_cast<Mfs_Buffered_Reader*>(&source)) {
    // Bytes still buffered belong to the sub-file selected before (one whose expansion stopped
    // at a corrupt code); the caller has selected the next one.
    buffered->Reset();
    return Expand_From(*buffered, output);
  }
  return Expand_From(source, output);
}

template <class Reader>
bool Lzw_Decoder::Expand_From(Reader& reader, Mfs_Output_File& output) {
  // The look-ahead and the bit accumulator live in locals while the expansion runs.
  bool held = false;             // peeked
  std::uint8_t held_byte = 0;    // peeked_byte
  std::uint32_t bits = 0;        // in_bits
  unsigned bit_count = 0;        // in_count
  out_bits = out_count = 0;

  // End of input: ask the source for a byte when none is held; exhausted when it had none.
  auto exhausted = [&]() {
    if (!held) {
      held_byte = reader.Get();
      held = reader.Good();
    }
    return !held;
  };
  // A code is the top `width` bits of the accumulator; the first bit of the stream is the most
  // significant bit of the first code. False when the input ends inside the code.
  auto read_code = [&](unsigned code_width, std::uint32_t& code) {
    while (bit_count < code_width) {
      std::uint8_t byte;
      if (held) {
        held = false;
        byte = held_byte;
      } else {
        byte = reader.Get();
        if (!reader.Good()) return false;
      }
      bits = bits << 8 | byte;
      bit_count += 8;
    }
    bit_count -= code_width;
    code = bits >> bit_count;
    bits &= (1u << bit_count) - 1;
    return true;
  };

  bool complete = true;
  std::uint32_t next = literal_count;
  unsigned code_width = initial_width;
  if (!exhausted()) {
    dictionary.reset(new (std::nothrow) Entry[capacity]);
    if (!dictionary) RAISE_ERROR("dictionary", "LZW error: could not allocate the decoder's dictionary.");
    Entry* const entries = dictionary.get();
    for (int i = 0; i < literal_count; ++i)
      entries[i] = Entry{0, 0, 1, static_cast<std::uint8_t>(i), 0, static_cast<std::uint8_t>(i)};

    for (;;) {
      // A first code: the dictionary holds only the literals.
      next = literal_count;
      code_width = initial_width;
      std::uint32_t previous;
      if (!read_code(code_width, previous)) break;
      if (previous >= static_cast<std::uint32_t>(literal_count)) {
        complete = false;
        break;
      }
      std::uint8_t first = static_cast<std::uint8_t>(previous);
      output.Put(first);

      bool restart = false;
      while (!restart) {
        if (bit_count < code_width && exhausted()) break;
        std::uint32_t code;
        if (!read_code(code_width, code)) break;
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
      if (bit_count < initial_width && exhausted()) break;
    }
    dictionary.reset();
  }
  // The fields keep where the expansion ended.
  peeked = held;
  peeked_byte = held_byte;
  in_bits = bits;
  in_count = static_cast<std::uint8_t>(bit_count);
  next_code = next;
  width = static_cast<std::uint8_t>(code_width);
  Flush_Output(output);
  return complete;
}
