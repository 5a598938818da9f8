/*
 * Add extends the longest known match byte by byte through a hash table of prefix-and-byte keys;
 * on a miss it emits the match's code, adds the longer string and starts over from the new byte.
 * Emit also counts the decoder's entries, which set the code width and the moment of Restart.
 * Finish comes last, since a match is still pending after Add.
 */
#include "tools/mfs3/Lzw_Encoder.h"

namespace {
constexpr std::uint32_t capacity = 4096;
constexpr std::uint32_t literal_count = 256;
constexpr unsigned initial_width = 9;
}  // namespace

Lzw_Encoder::Lzw_Encoder() : slots(slot_count, Slot{no_code, 0}) {
  used_slots.reserve(capacity);
}

std::size_t Lzw_Encoder::Find_Slot(std::uint32_t key) const {
  // The hash keeps 13 bits, one slot of 8192; linear probing ends because free slots always
  // remain.
  std::size_t slot = (key * 2654435761u >> 19) & (slot_count - 1);
  while (slots[slot].key != no_code && slots[slot].key != key) slot = (slot + 1) & (slot_count - 1);
  return slot;
}

void Lzw_Encoder::Add(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t byte = data[i];
    if (current == no_code) {
      current = byte;
      continue;
    }
    const std::uint32_t key = current << 8 | byte;
    const std::size_t slot = Find_Slot(key);
    if (slots[slot].key == key) {
      current = slots[slot].code;
      continue;
    }
    Emit(current);
    // The decoder adds this entry when it reads the next code, unless it starts over first.
    if (!restarted) {
      slots[slot] = Slot{key, static_cast<std::uint16_t>(encoder_next++)};
      used_slots.push_back(static_cast<std::uint16_t>(slot));
    }
    current = byte;
  }
}

void Lzw_Encoder::Emit(std::uint32_t code) {
  Put_Bits(code, width);
  restarted = false;
  if (first_code) {
    first_code = false;
    return;
  }
  if (decoder_next + 2 == capacity) {
    Restart();
    return;
  }
  ++decoder_next;
  if (decoder_next + 1 == 1u << width) ++width;
}

void Lzw_Encoder::Restart() {
  // Clears just the slots in use, cheaper than refilling the whole table.
  for (std::uint16_t slot : used_slots) slots[slot].key = no_code;
  used_slots.clear();
  encoder_next = literal_count;
  decoder_next = literal_count;
  width = initial_width;
  first_code = true;
  restarted = true;
  ++restarts;
}

void Lzw_Encoder::Put_Bits(std::uint32_t code, unsigned count) {
  bits = bits << count | code;
  bit_count += count;
  while (bit_count >= 8) {
    bit_count -= 8;
    output.push_back(static_cast<std::uint8_t>(bits >> bit_count));
  }
  // Fewer than 8 bits stay, so the next shift cannot overflow.
  bits &= (std::uint64_t{1} << bit_count) - 1;
}

void Lzw_Encoder::Finish() {
  if (current != no_code) Emit(current);
  current = no_code;
  if (bit_count > 0) Put_Bits(0, 8 - bit_count);
}
