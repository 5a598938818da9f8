// Expansion of compressed archive sub-files: LZW with 9- to 12-bit codes packed most significant
// bit first, no clear and no end code. The code width grows one code early (when next_code + 1
// reaches 2^width) and the dictionary starts again when next_code reaches 4094.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Setup/mfs3.h"

class Lzw_Decoder {
 public:
  static constexpr int capacity = 4096;
  static constexpr int literal_count = 256;
  static constexpr int initial_width = 9;

  explicit Lzw_Decoder(Source_Reader& source) : source(source) {}

  // Expands the rest of the source into `output`. With an Mfs_Buffered_Reader as the source, it
  // starts at the selected sub-file's first byte. Returns false when it stopped at a code that no
  // compressor can produce (the output then holds what was expanded before it); true when the
  // input simply ran out. Raises Error when its buffers cannot be allocated.
  bool Expand(Mfs_Output_File& output);

  // The most bytes the decoder keeps whatever the input: what one dictionary generation can
  // expand to. A generation is a first code and the 3839 codes after it (one per entry 256 to
  // 4093, and the one read at 4094); the k-th of them stands for at most k + 1 bytes.
  static constexpr std::size_t generation_codes = capacity - 2 - literal_count + 2;
  static constexpr std::size_t history_limit = generation_codes * (generation_codes + 1) / 2;

 private:
  // Every string of the dictionary is a stretch of the output written since the last start: an
  // entry is where that stretch begins in the history and how long it is. The literals are the
  // history's first 256 bytes, so a literal is an entry like any other.
  struct Entry {
    std::uint32_t offset;
    std::uint32_t length;
  };

  struct Input_Window;

  void Allocate();
  void Grow_History(std::size_t needed);
  Input_Window Fetch(Input_Window window);
  bool Expand_Generations(Mfs_Output_File& output);

  Source_Reader& source;
  std::unique_ptr<Entry[]> dictionary;
  std::unique_ptr<std::uint8_t[]> history;
  std::size_t history_capacity = 0;
  std::unique_ptr<std::uint8_t[]> input;
  bool input_ended = false;
};
