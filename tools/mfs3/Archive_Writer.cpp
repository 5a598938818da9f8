/*
 * Writes the archive into a file with the suffix ".partial" and gives it its real name at the very
 * end. Add streams the data of one file and remembers an Entry for it; Finish turns the entries
 * into the header table, appends the trailer, trims the file and renames it. Both rely on
 * `position`, the number of bytes that belong to the archive so far, which Write advances and Add
 * sets back when a compressed attempt is dropped. Finish comes once, after the last Add; a writer
 * destroyed without it deletes the partial file.
 */
#include "tools/mfs3/Archive_Writer.h"

#include <chrono>
#include <cstring>
#include <limits>

#include "Setup/mfs3.h"
#include "tools/mfs3/Crc32.h"
#include "tools/mfs3/Lzw_Encoder.h"

namespace {

constexpr std::size_t chunk_size = 256 * 1024;
// Positions in the archive are signed 32-bit numbers.
constexpr std::uint64_t largest_archive = std::numeric_limits<std::int32_t>::max();

// Seconds since 1970, forced into an unsigned 32-bit field: earlier times and unreadable ones
// become 0, later ones than the field can hold become its maximum.
std::uint32_t Modification_Time(const std::filesystem::path& path) {
  std::error_code error;
  auto time = std::filesystem::last_write_time(path, error);
  if (error) return 0;
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::file_clock::to_sys(time).time_since_epoch())
                     .count();
  if (seconds < 0) return 0;
  return seconds > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<std::uint32_t>(seconds);
}

}  // namespace

// The path prog/data/a.txt becomes \prog\data\a.txt; empty and "." components are dropped.
std::string Archive_Name(const std::filesystem::path& relative) {
  std::string name;
  for (const auto& component : relative) {
    std::string text = component.string();
    if (text.empty() || text == ".") continue;
    if (text.find('\\') != std::string::npos)
      throw Tool_Error("'" + relative.string() +
                       "': a name with '\\' cannot be stored ('\\' separates folders)");
    name += '\\' + text;
  }
  if (!Mfs_Name_Is_Safe(name))
    throw Tool_Error("'" + relative.string() +
                     "': not a name inside the archive (or one with a control character)");
  // A name as long as the field is refused as well, because its terminating zero would not fit.
  if (name.size() >= mfs_name_field_size)
    throw Tool_Error("'" + relative.string() + "': name longer than " +
                     std::to_string(mfs_name_field_size - 1) + " bytes");
  return name;
}

Archive_Writer::Archive_Writer(std::filesystem::path archive)
    : archive_path(std::move(archive)), partial_path(archive_path.string() + ".partial") {
  this->archive = Open_Or_Raise(partial_path, "w+b", "the archive for writing");
  // setvbuf has to come before any other operation on the stream.
  std::setvbuf(this->archive.get(), buffer.get(), _IOFBF, buffer_size);
}

Archive_Writer::~Archive_Writer() {
  if (finished) return;
  // Closed first, since some platforms do not delete an open file. The removal uses the error_code
  // form so that the destructor does not throw.
  archive.reset();
  std::error_code ignored;
  std::filesystem::remove(partial_path, ignored);
}

void Archive_Writer::Write(const void* bytes, std::size_t size) {
  if (size == 0) return;
  if (std::fwrite(bytes, 1, size, archive.get()) != size)
    throw Tool_Error("cannot write '" + partial_path.string() + "': " + std::strerror(errno));
  position += size;
  // Adds the headers and the trailer still to be written to the data. The sub-file being added is
  // not in `entries` yet, hence the + 1.
  if (position + (entries.size() + 1) * mfs_header_size + mfs_trailer_size > largest_archive)
    throw Tool_Error("the archive would grow beyond 2 GiB, the largest the format can address");
}

void Archive_Writer::Add(const std::filesystem::path& source, const std::string& name, bool payload,
                         Compress_Mode mode) {
  Tool_File input = Open_Or_Raise(source, "rb", "the input file");
  std::error_code error;
  std::uint64_t size = std::filesystem::file_size(source, error);
  if (error) throw Tool_Error("cannot read the size of '" + source.string() + "': " + error.message());

  // The offset is taken before any data is written; the stored size is later the distance
  // `position` has moved from it.
  Entry entry{name, payload ? mfs_payload_flag : 0, position, 0, 0, Modification_Time(source), 0};
  bool compressed = false;
  if (mode != Compress_Mode::Never && size > 0) {
    compressed = Write_Compressed(input.get(), size, mode == Compress_Mode::Auto, entry);
    if (!compressed) {
      // It did not pay: go back and store the file as it is; the end is trimmed at Finish.
      if (std::fseek(archive.get(), static_cast<long>(entry.offset), SEEK_SET) != 0 ||
          std::fseek(input.get(), 0, SEEK_SET) != 0)
        throw Tool_Error("cannot rewind while storing '" + source.string() + "'");
      // The stored copy overwrites the abandoned compressed bytes, and the size limit and stored
      // size are counted from here again.
      position = entry.offset;
    }
  }
  if (!compressed) Write_Stored(input.get(), entry);
  if (compressed) entry.flags |= mfs_compressed_flag;
  // Fits in 32 bits because Write refuses to let the archive pass 2^31 - 1 bytes.
  entry.stored_size = static_cast<std::uint32_t>(position - entry.offset);
  // Zero tells the archive check that a setup-time file has no check value.
  if (!payload) entry.check_value = 0;
  entries.push_back(entry);
}

// Returns false when the caller should store the file instead; `entry` is then unchanged, but
// packed bytes may already be in the archive. The CRC covers the packed bytes, not the original
// ones.
bool Archive_Writer::Write_Compressed(std::FILE* input, std::uint64_t size, bool give_up_when_larger,
                                      Entry& entry) {
  Lzw_Encoder encoder;
  std::vector<std::uint8_t> chunk(chunk_size);
  std::uint32_t crc = 0;
  std::uint64_t read_total = 0;
  auto drain = [&] {
    std::vector<std::uint8_t>& packed = encoder.Output();
    crc = Crc32(packed.data(), packed.size(), crc);
    Write(packed.data(), packed.size());
    // Output() is the encoder's own buffer. Emptying it after each chunk keeps memory bounded and
    // prevents bytes from being written twice.
    packed.clear();
  };
  while (std::size_t got = std::fread(chunk.data(), 1, chunk.size(), input)) {
    read_total += got;
    encoder.Add(chunk.data(), got);
    drain();
    // Stops as soon as the packed data is as long as the whole file, without reading the rest.
    if (give_up_when_larger && position - entry.offset >= size) return false;
  }
  if (std::ferror(input)) throw Tool_Error("read error in '" + entry.name + "'");
  encoder.Finish();
  drain();
  entry.original_size = read_total;
  entry.check_value = crc;
  // Equal size does not pay: 500 bytes packed into 500 are stored plain. Without
  // give_up_when_larger the result is true even if the data grew.
  return !give_up_when_larger || position - entry.offset < read_total;
}

void Archive_Writer::Write_Stored(std::FILE* input, Entry& entry) {
  std::vector<std::uint8_t> chunk(chunk_size);
  std::uint32_t crc = 0;
  std::uint64_t read_total = 0;
  while (std::size_t got = std::fread(chunk.data(), 1, chunk.size(), input)) {
    read_total += got;
    crc = Crc32(chunk.data(), got, crc);
    Write(chunk.data(), got);
  }
  // fread returns 0 both at the end and on an error; only ferror tells them apart.
  if (std::ferror(input)) throw Tool_Error("read error in '" + entry.name + "'");
  entry.original_size = read_total;
  entry.check_value = crc;
}

void Archive_Writer::Finish() {
  // Kept aside because writing the headers moves `position`.
  const std::uint64_t table_start = position;
  for (const Entry& entry : entries) {
    Mfs_Header header;
    // Relative to the table and so negative or zero: data at 1200 with the table at 5000 gets
    // -3800.
    auto data_position = static_cast<std::int32_t>(static_cast<std::int64_t>(entry.offset) -
                                                   static_cast<std::int64_t>(table_start));
    header.Set(entry.name, entry.flags, data_position, entry.stored_size, entry.modification_time,
               entry.check_value);
    Write(header.bytes, sizeof header.bytes);
  }
  unsigned char trailer[mfs_trailer_size] = {};
  Mfs_Put_32(trailer + mfs_trailer_count, static_cast<std::uint32_t>(entries.size()));
  // The table ends where the trailer starts, so its position relative to the trailer is minus its
  // size.
  Mfs_Put_32(trailer + mfs_trailer_table_position,
             static_cast<std::uint32_t>(-static_cast<std::int32_t>(entries.size() * mfs_header_size)));
  Mfs_Put_32(trailer + mfs_trailer_magic, mfs_archive_magic);
  Write(trailer, sizeof trailer);
  // release() gives up ownership so that the file is not closed twice. The result of fclose
  // matters, as buffered bytes may fail to reach the disk only now.
  if (std::fclose(archive.release()) != 0) throw Tool_Error("cannot write '" + partial_path.string() + "'");
  std::error_code error;
  // Cuts off what a dropped compressed attempt may have left behind the trailer; readers look for
  // the trailer at the very end of the file.
  std::filesystem::resize_file(partial_path, position, error);
  if (!error) std::filesystem::rename(partial_path, archive_path, error);
  if (error) throw Tool_Error("cannot finish '" + archive_path.string() + "': " + error.message());
  // Set last, so that after a failure in any step above the destructor still removes the partial
  // file.
  finished = true;
}
