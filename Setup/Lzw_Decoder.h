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
  // Returns false when it stopped at a code that no compressor can produce (the output then holds
  // what was expanded before it); true when the input simply ran out. Raises Error when the
  // dictionary cannot be allocated.
  bool Expand(Mfs_Output_File& output);

 private:
  struct Entry {
    std::uint16_t prefix;  // code of the string without its last byte
    std::uint16_t length;  // bytes in the string
    std::uint8_t byte;     // last byte of the string
    std::uint8_t first;    // first byte of the string
  };

  bool Input_Exhausted();
  bool Read_Byte(std::uint8_t& byte);
  bool Read_Code(std::uint32_t& code);
  void Start_Dictionary();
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
  std::uint8_t string_bytes[capacity];  // one resolved string, filled from its end
};
