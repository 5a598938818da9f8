#include "Setup/Lzw_Decoder.h"

#include <bit>
#include <cstring>
#include <new>

#include "Setup/Error.h"

namespace {

constexpr std::size_t input_size = 4096;
constexpr std::size_t copy_step = 16;  // strings are copied this many bytes at a time
constexpr std::size_t first_history_capacity = 64 * 1024;

std::uint64_t Load_Big_Endian(const std::uint8_t* bytes) {
  std::uint64_t value;
  std::memcpy(&value, bytes, sizeof value);
  if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
  return value;
}

// Copies a string from earlier in the history to its end, 16 bytes per step: it may read and
// write up to 15 bytes past the string (the history keeps that much room). The source lies wholly
// before the destination, so each step loads bytes that no earlier step has overwritten.
inline void Copy_String(std::uint8_t* to, const std::uint8_t* from, std::uint32_t length) {
  for (;;) {
    std::uint8_t step[copy_step];
    std::memcpy(step, from, copy_step);
    std::memcpy(to, step, copy_step);
    if (length <= copy_step) return;
    length -= static_cast<std::uint32_t>(copy_step);
    to += copy_step;
    from += copy_step;
  }
}

}  // namespace

// The unread part of the input buffer.
struct Lzw_Decoder::Input_Window {
  const std::uint8_t* at;
  const std::uint8_t* end;
};

bool Lzw_Decoder::Expand(Mfs_Output_File& output) {
  if (auto* buffered = dynamic_cast<Mfs_Buffered_Reader*>(&source)) {
    // Bytes still buffered belong to the sub-file selected before (one whose expansion stopped
    // at a corrupt code); the caller has selected the next one.
    buffered->Reset();
  }
  Allocate();
  input_ended = false;
  const bool complete = Expand_Generations(output);
  output.Flush();
  return complete;
}

void Lzw_Decoder::Allocate() {
  if (!dictionary) {
    dictionary.reset(new (std::nothrow) Entry[capacity]);
    input.reset(new (std::nothrow) std::uint8_t[input_size]);
    history.reset(new (std::nothrow) std::uint8_t[first_history_capacity]());
    if (!dictionary || !input || !history)
      RAISE_ERROR("dictionary", "LZW error: could not allocate the decoder's dictionary.");
    history_capacity = first_history_capacity;
    for (std::uint32_t i = 0; i < literal_count; ++i) {
      history[i] = static_cast<std::uint8_t>(i);
      dictionary[i] = Entry{i, 1};
    }
  }
}

// Doubles the history (at least to `needed` bytes), keeping what it holds.
void Lzw_Decoder::Grow_History(std::size_t needed) {
  std::size_t grown = history_capacity * 2 > needed ? history_capacity * 2 : needed;
  std::unique_ptr<std::uint8_t[]> larger(new (std::nothrow) std::uint8_t[grown]());
  if (!larger) RAISE_ERROR("larger", "LZW error: could not allocate the decoder's history.");
  std::memcpy(larger.get(), history.get(), history_capacity);
  history = std::move(larger);
  history_capacity = grown;
}

// Keeps the unread bytes and appends what the source gives, until at least 8 bytes are there or
// the source has ended. The source is not asked again once it has given nothing.
Lzw_Decoder::Input_Window Lzw_Decoder::Fetch(Input_Window window) {
  std::size_t left = static_cast<std::size_t>(window.end - window.at);
  std::memmove(input.get(), window.at, left);
  while (!input_ended && left < 8) {
    std::size_t got = source.Read_Some(input.get() + left, input_size - left);
    if (got == 0) input_ended = true;
    left += got;
  }
  return Input_Window{input.get(), input.get() + left};
}

// The expansion keeps its bit buffer, input window and history bounds in locals whose addresses
// never escape: the history's byte stores would otherwise force them back to memory every time.
bool Lzw_Decoder::Expand_Generations(Mfs_Output_File& output) {
  Entry* const entries = dictionary.get();
  Input_Window window{input.get(), input.get()};
  std::uint64_t bits = 0;  // unread bits, the next one the most significant
  unsigned bit_count = 0;

  // True when `width` more bits are there; false at the end of the input, where fewer bits than a
  // code are left over and ignored. Eight bytes are loaded at once, and as many whole bytes as
  // fit are counted; the other bits loaded are the next bytes' own, so loading them again later
  // leaves them as they are.
  auto have = [&](unsigned width) {
    if (bit_count >= width) return true;
    if (window.end - window.at < 8) window = Fetch(window);
    if (window.end - window.at >= 8) {
      bits |= Load_Big_Endian(window.at) >> bit_count;
      window.at += (63 - bit_count) >> 3;
      bit_count |= 56;
      return true;
    }
    while (bit_count <= 56 && window.at < window.end) {
      bits |= std::uint64_t{*window.at++} << (56 - bit_count);
      bit_count += 8;
    }
    return bit_count >= width;
  };
  auto take = [&](unsigned width) {
    const auto code = static_cast<std::uint32_t>(bits >> (64 - width));
    bits <<= width;
    bit_count -= width;
    return code;
  };

  for (;;) {
    // A first code: the dictionary holds only the literals, and the history only their bytes.
    if (!have(initial_width)) return true;
    const std::uint32_t first_code = take(initial_width);
    if (first_code >= literal_count) return false;
    std::uint8_t* text = history.get();
    std::size_t room = history_capacity;
    std::size_t end = literal_count;
    text[end] = static_cast<std::uint8_t>(first_code);
    Entry previous{static_cast<std::uint32_t>(end), 1};
    ++end;
    std::uint32_t next = literal_count;
    unsigned width = initial_width;
    bool restart = false;
    bool complete = true;

    while (have(width)) {
      const std::uint32_t code = take(width);
      if (code > next) {
        complete = false;
        break;
      }
      // Code next_code stands for the previous string followed by its own first byte.
      const std::uint32_t length = code < next ? entries[code].length : previous.length + 1;
      if (end + length + copy_step > room) {
        Grow_History(end + length + copy_step);
        text = history.get();
        room = history_capacity;
      }
      if (code < next) {
        Copy_String(text + end, text + entries[code].offset, length);
      } else {
        Copy_String(text + end, text + previous.offset, previous.length);
        text[end + previous.length] = text[previous.offset];
      }
      if (next + 2 == capacity) {
        // The code read at 4094 adds no entry; the next one is a first code again.
        end += length;
        restart = true;
        break;
      }
      entries[next] = Entry{previous.offset, previous.length + 1};
      ++next;
      if (next + 1 == 1u << width) ++width;
      previous = Entry{static_cast<std::uint32_t>(end), length};
      end += length;
    }
    output.Write(text + literal_count, end - literal_count);
    if (!restart) return complete;
  }
}
