/*
 * An input stream whose own buffer pulls bytes from another buffer and folds line ends at each
 * refill.
 */
#include "common/Text_Source.h"

#include <iterator>

Text_Source::Text_Source(std::istream& bytes) : std::istream(nullptr), folding(bytes.rdbuf()) {
  // The base is constructed before folding exists, so the buffer is attached here; init also
  // resets the state, so failbit must follow.
  init(&folding);
  if (!bytes) setstate(std::ios::failbit);
}

Text_Source::Text_Source(const std::string& path) : std::istream(nullptr), folding(&file) {
  init(&folding);
  if (!file.open(path, std::ios::in | std::ios::binary)) setstate(std::ios::failbit);
}

std::string Text_Source::Read_All() {
  return std::string(std::istreambuf_iterator<char>(*this), {});
}

Text_Source::Folding_Buffer::int_type Text_Source::Folding_Buffer::underflow() {
  if (!bytes) return traits_type::eof();
  std::size_t count = 0;
  while (count < sizeof buffer) {
    int_type c = bytes->sbumpc();
    if (traits_type::eq_int_type(c, traits_type::eof())) break;
    // The peek goes to the source, so a pair straddling two refills still folds.
    if (c == '\r' && bytes->sgetc() == '\n') c = bytes->sbumpc();
    buffer[count++] = traits_type::to_char_type(c);
  }
  if (count == 0) return traits_type::eof();
  setg(buffer, buffer, buffer + count);
  return traits_type::to_int_type(buffer[0]);
}
