/*
 * Converts the settings and the ranking to and from fixed byte layouts, and moves those bytes to
 * and from disk. Field_Reader and Field_Writer each keep a running position, so the order of the
 * calls is the file format. The load and save functions add only the file access around the
 * in-memory conversions.
 */
#include "game/shell/Game_Files.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/files/File_System.h"

namespace Tumbleweave {
namespace {

// Takes the fields of a file in order; a field that is not there whole is left alone.
class Field_Reader {
 public:
  explicit Field_Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  template <typename Integer>
  void Take(Integer& value) {
    // Leaving early keeps the caller's value, which is how defaults survive a short file.
    if (!Has(sizeof(Integer))) return;
    uint32_t gathered = 0;
    // The lowest byte comes first on any machine: 0x10 0x27 0 0 becomes 0x2710, or 10000. The
    // 32-bit accumulator limits this to integers of at most four bytes.
    for (size_t i = 0; i < sizeof(Integer); ++i) gathered |= uint32_t(bytes_[at_ + i]) << (8 * i);
    value = Integer(gathered);
    at_ += sizeof(Integer);
  }

  void Take_Name(std::string& name) {
    if (!Has(ranking_name_field)) return;
    const auto field = bytes_.subspan(at_, ranking_name_field);
    // Without a zero byte, find returns the end of the field and all 255 bytes become the name.
    name.assign(field.begin(), std::find(field.begin(), field.end(), uint8_t(0)));
    at_ += ranking_name_field;
  }

  // Skips the rest of a field that is not there whole, so no later field is read from it.
  bool Has(size_t size) {
    // at_ never passes the size, so this unsigned subtraction cannot wrap.
    if (bytes_.size() - at_ >= size) return true;
    at_ = bytes_.size();
    return false;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

// The array starts zeroed, which supplies the padding and the terminator of names. Nothing checks
// at_ against Size, so the fields put must fit it: the settings use 1 + 1 + 4 + 4 = 10.
template <size_t Size>
class Field_Writer {
 public:
  std::array<uint8_t, Size> bytes{};

  void Put(uint32_t value, size_t size) {
    for (size_t i = 0; i < size; ++i) bytes[at_ + i] = uint8_t(value >> (8 * i));
    at_ += size;
  }

  void Put_Name(const std::string& name) {
    const size_t length = std::min(name.size(), ranking_name_field - 1);
    std::copy_n(name.begin(), length, bytes.begin() + ptrdiff_t(at_));
    // Moves on by the whole field, not by the name's length, so the score stays at offset 255 of
    // its record.
    at_ += ranking_name_field;
  }

 private:
  size_t at_ = 0;
};

// At most `limit` bytes of the file at `path`; empty when it cannot be read.
std::vector<uint8_t> Read_File_Start(const std::string& path, size_t limit) {
  std::vector<uint8_t> bytes(limit);
  Platform::File_Handle file = Platform::Open_File(path, "rb");
  if (!file) return {};
  // Shrinks to the count actually read, so the reader does not take the unfilled zeros for stored
  // fields.
  bytes.resize(std::fread(bytes.data(), 1, limit, file.get()));
  return bytes;
}

}  // namespace

void Read_Settings(std::span<const uint8_t> bytes, Settings& settings) {
  Field_Reader reader(bytes);
  reader.Take(settings.music_on);
  reader.Take(settings.effects_on);
  reader.Take(settings.pl1_device);
  reader.Take(settings.highest_level);
}

// The order and widths must mirror Read_Settings.
Settings_Bytes Write_Settings(const Settings& settings) {
  Field_Writer<settings_file_size> writer;
  writer.Put(settings.music_on, 1);
  writer.Put(settings.effects_on, 1);
  writer.Put(uint32_t(settings.pl1_device), 4);
  writer.Put(uint32_t(settings.highest_level), 4);
  return writer.bytes;
}

void Read_Ranking(std::span<const uint8_t> bytes, Ranking_Entries& entries) {
  Field_Reader reader(bytes);
  for (Ranking_Entry& entry : entries) {
    reader.Take_Name(entry.name);
    reader.Take(entry.score);
    reader.Take(entry.level);
  }
}

Ranking_Bytes Write_Ranking(const Ranking_Entries& entries) {
  Field_Writer<ranking_file_size> writer;
  for (const Ranking_Entry& entry : entries) {
    writer.Put_Name(entry.name);
    writer.Put(uint32_t(entry.score), 4);
    writer.Put(uint32_t(entry.level), 4);
  }
  return writer.bytes;
}

void Load_Settings(const std::string& path, Settings& settings) {
  Read_Settings(Read_File_Start(path, settings_file_size), settings);
}

bool Save_Settings(const std::string& path, const Settings& settings) {
  return Platform::Replace_File(path, Write_Settings(settings));
}

void Load_Ranking(const std::string& path, Ranking_Table& table) {
  Read_Ranking(Read_File_Start(path, ranking_file_size), table.entries);
}

bool Save_Ranking(const std::string& path, Ranking_Table& table) {
  if (!table.dirty) return false;
  // After a failed write the table stays dirty, so a later call tries again.
  if (!Platform::Replace_File(path, Write_Ranking(table.entries))) return false;
  table.dirty = false;
  return true;
}

}  // namespace Tumbleweave
