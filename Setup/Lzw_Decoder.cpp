#include "Setup/Lzw_Decoder.h"

#include <new>

#include "Setup/Error.h"

bool Lzw_Decoder::Input_Exhausted() {
  if (!peeked) {
    peeked_byte = source.Get();
    peeked = source.Good();
  }
  return !peeked;
}

bool Lzw_Decoder::Read_Byte(std::uint8_t& byte) {
  if (peeked) {
    peeked = false;
    byte = peeked_byte;
    return true;
  }
  byte = source.Get();
  return source.Good();
}

// A code is the top `width` bits of the accumulator; the first bit of the stream is the most
// significant bit of the first code. False when the input ends inside the code.
bool Lzw_Decoder::Read_Code(std::uint32_t& code) {
  while (in_count < width) {
    std::uint8_t byte;
    if (!Read_Byte(byte)) return false;
    in_bits = in_bits << 8 | byte;
    in_count = static_cast<std::uint8_t>(in_count + 8);
  }
  in_count = static_cast<std::uint8_t>(in_count - width);
  code = in_bits >> in_count;
  in_bits &= (1u << in_count) - 1;
  return true;
}

void Lzw_Decoder::Start_Dictionary() {
  next_code = literal_count;
  width = initial_width;
}

// Resolves the string of `code` by its prefix links, from its last byte back to its first, and
// writes it in one piece.
void Lzw_Decoder::Output_String(std::uint32_t code, Mfs_Output_File& output) {
  const std::uint16_t length = dictionary[code].length;
  std::uint8_t* end = string_bytes + length;
  for (std::uint8_t* at = end; at != string_bytes;) {
    const Entry& entry = dictionary[code];
    *--at = entry.byte;
    code = entry.prefix;
  }
  output.Write(string_bytes, length);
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
  peeked = false;
  in_bits = in_count = 0;
  out_bits = out_count = 0;
  if (Input_Exhausted()) return true;

  dictionary.reset(new (std::nothrow) Entry[capacity]);
  if (!dictionary) RAISE_ERROR("dictionary", "LZW error: could not allocate the decoder's dictionary.");
  for (int i = 0; i < literal_count; ++i)
    dictionary[i] = Entry{0, 1, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)};

  bool complete = true;
  for (;;) {
    // A first code: the dictionary holds only the literals.
    Start_Dictionary();
    std::uint32_t previous;
    if (!Read_Code(previous)) break;
    if (previous >= static_cast<std::uint32_t>(literal_count)) {
      complete = false;
      break;
    }
    std::uint8_t first = static_cast<std::uint8_t>(previous);
    output.Put(first);

    bool restart = false;
    while (!restart) {
      if (Input_Exhausted() && in_count < width) break;
      std::uint32_t code;
      if (!Read_Code(code)) break;
      if (code < next_code) {
        Output_String(code, output);
        first = dictionary[code].first;
      } else if (code == next_code) {
        Output_String(previous, output);
        output.Put(first);
      } else {
        complete = false;
        break;
      }
      if (next_code + 2 == capacity) {
        restart = true;
        continue;
      }
      Entry& entry = dictionary[next_code];
      entry = Entry{static_cast<std::uint16_t>(previous), static_cast<std::uint16_t>(dictionary[previous].length + 1),
                    first, dictionary[previous].first};
      ++next_code;
      if (next_code + 1 == (1u << width)) ++width;
      previous = code;
    }
    if (!restart) break;
    if (Input_Exhausted() && in_count < initial_width) break;
  }
  dictionary.reset();
  Flush_Output(output);
  return complete;
}
