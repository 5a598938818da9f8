// Expansion of compressed archive sub-files: LZW with 9- to 12-bit codes packed most significant
// bit first, no clear and no end code. The code width grows one code early (when next_code + 1
// reaches 2^width) and the dictionary starts again when next_code reaches 4094.
#pragma once

#include <cstdint>
#include <memory>

#include "Setup/mfs3.h"

class Lzw_Decoder {
 public:
  static constexpr int capacity = 4096;
  static constexpr int literal_count = 256;
  static constexpr int initial_width = 9;

  explicit Lzw_Decoder(Source_Reader& source) : source(source) {}

  // Expands the rest of the source into `output`, writing each string as soon as it is resolved.
  // With an Mfs_Buffered_Reader as the source, it starts at the selected sub-file's first byte.
  // Returns false when it stopped at a code that no compressor can produce (the output then holds
  // what was expanded before it); true when the input simply ran out. Raises Error when the
  // dictionary cannot be allocated.
  bool Expand(Mfs_Output_File& output);

 private:
  // A dictionary entry: its last byte and the link to its prefix, plus what lets a string be
  // resolved two bytes per step (the byte before the last and the prefix's prefix).
  struct Entry {
    std::uint16_t prefix;       // code of the string without its last byte
    std::uint16_t grandprefix;  // code of the string without its last two bytes
    std::uint16_t length;       // bytes in the string
    std::uint8_t byte;          // last byte of the string
    std::uint8_t before;        // the byte before it (strings of two bytes or more)
    std::uint8_t first;         // first byte of the string
  };

  // The expansion runs on the source's own type, so the buffered archive reader's Get is inlined,
  // and keeps its bit accumulator in local variables while it runs (the output's byte stores
  // would otherwise force it back to memory after every byte).
  template <class Reader>
  bool Expand_From(Reader& reader, Mfs_Output_File& output);
  void Output_String(std::uint32_t code, Mfs_Output_File& output);
  void Flush_Output(Mfs_Output_File& output);

  Source_Reader& source;
  bool peeked = false;
  std::uint8_t peeked_byte = 0;
  std::uint32_t in_bits = 0;
  std::uint8_t in_count = 0;
  std::uint32_t out_bits = 0;
  std::uint8_t out_count = 0;
  std::uint32_t next_code = 0;
  std::uint8_t width = 0;
  std::unique_ptr<Entry[]> dictionary;
};
