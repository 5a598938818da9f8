// The compressor of the installer's LZW variant: 9- to 12-bit codes packed most significant bit
// first, no clear and no end code, the width raised when the decoder's next_code + 1 reaches
// 2^width, and both dictionaries started again when the decoder's next_code reaches 4094. It
// keeps its own model of the decoder's dictionary size, so every code is written with the width
// the decoder reads it with. Streaming: feed any number of pieces, then Finish.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Lzw_Encoder {
 public:
  Lzw_Encoder();

  // Compresses `size` more bytes; the packed bytes are appended to Output().
  void Add(const std::uint8_t* data, std::size_t size);
  // Writes the last code and pads the final byte with zero bits.
  void Finish();

  // Packed bytes not yet taken; the caller writes them out and clears the vector.
  std::vector<std::uint8_t>& Output() { return output; }
  std::uint64_t Restarts() const { return restarts; }

 private:
  static constexpr std::uint32_t no_code = 0xFFFFFFFF;
  static constexpr std::size_t slot_count = 8192;  // twice the largest number of entries

  void Emit(std::uint32_t code);
  void Put_Bits(std::uint32_t code, unsigned bits);
  void Restart();
  std::size_t Find_Slot(std::uint32_t key) const;

  struct Slot {
    std::uint32_t key;  // prefix code << 8 | byte, or no_code when free
    std::uint16_t code;
  };
  std::vector<Slot> slots;
  std::vector<std::uint16_t> used_slots;

  std::uint32_t current = no_code;   // code of the longest match so far
  std::uint32_t encoder_next = 256;  // next entry of the encoder's dictionary
  std::uint32_t decoder_next = 256;  // the decoder's next_code when it reads the next code
  unsigned width = 9;
  bool first_code = true;  // the next code is the first after a start
  bool restarted = false;  // the last Emit started the dictionaries again

  std::uint64_t bits = 0;
  unsigned bit_count = 0;
  std::vector<std::uint8_t> output;
  std::uint64_t restarts = 0;
};
