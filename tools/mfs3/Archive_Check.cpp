/*
 * Checks an archive from its end towards its start: the trailer leads to the header table, and
 * each header leads to its range of data. The data is pulled through a reader that computes the
 * CRC-32 while the LZW decoder consumes it, so one pass serves both checks. Each fault is printed
 * and counted, and the work goes on with whatever can still be located; without a usable trailer
 * no header is looked at. Offsets are worked out in 64 bits and compared with the file's bounds
 * before they are used for seeking.
 */
#include "tools/mfs3/Archive_Check.h"

#include <map>
#include <string>
#include <vector>

#include "Setup/Lzw_Decoder.h"
#include "Setup/mfs3.h"
#include "common/Plain_Text.h"
#include "tools/mfs3/Crc32.h"
#include "tools/mfs3/Tool_Support.h"

namespace {

// Reads a byte range of the archive, keeping the CRC-32 of what it read.
class Range_Source : public Source_Reader {
 public:
  Range_Source(std::FILE* file, std::uint64_t size) : file(file), left(size) {}
  std::uint8_t Get() override {
    // The buffer is refilled only when used up. Past the end of the range the caller gets 0xFF,
    // and Good() then tells it that this was no real byte.
    if (position == available && !Refill()) {
      ok = false;
      return 0xFF;
    }
    ok = true;
    return buffer[position++];
  }
  // Speaks of the last Get() only, so it has to be asked after a read, not before; it is false
  // until the first one.
  bool Good() override { return ok; }
  // Reads whatever the consumer left, so the CRC covers the whole range.
  void Drain() {
    while (Refill()) position = available;
  }
  std::uint32_t Crc() const { return crc; }
  bool Short() const { return short_read; }

 private:
  // Loads the next block and returns false when there is nothing more. A range of 100000 bytes
  // arrives as 65536 and then 34464.
  bool Refill() {
    if (left == 0) return false;
    std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer, left));
    available = std::fread(buffer, 1, want, file);
    position = 0;
    if (available < want) {
      short_read = true;
      // Makes the next call return false, so that Get() and Drain() come to an end on a truncated
      // file.
      left = 0;
    } else {
      left -= available;
    }
    // The CRC advances by whole blocks as they are loaded, not as they are consumed. Bytes the
    // decoder leaves in the buffer are therefore counted already, and Drain() may skip them.
    crc = Crc32(buffer, available, crc);
    return available > 0;
  }
  std::FILE* file;
  std::uint64_t left;
  unsigned char buffer[64 * 1024];
  std::size_t available = 0;
  std::size_t position = 0;
  bool ok = false;
  bool short_read = false;
  std::uint32_t crc = 0;
};

class Checker {
 public:
  Checker(const std::filesystem::path& path, std::ostream& out, Progress* progress)
      : path(path), out(out), progress(progress) {}

  int Run() {
    Tool_File file = Open_Or_Raise(path, "rb", "the archive");
    // The comma runs Problem() first, so the returned count includes this problem.
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return Problem("cannot find the end of the file"), problems;
    file_size = std::ftell(file.get());
    if (Check_Trailer(file.get())) Check_Headers(file.get());
    out << path.string() << ": " << count << " sub-files (" << payload_count << " payload, "
        << compressed_count << " compressed), " << Human_Size(data_bytes)
        << " of data: " << (problems ? std::to_string(problems) + " problem(s)" : std::string("ok")) << '\n';
    return problems;
  }

 private:
  void Problem(const std::string& text) {
    out << path.string() << ": " << text << '\n';
    ++problems;
  }

  // Returns false only when the header table cannot be located. Odd flags or reserved bytes are
  // reported, but the headers are still checked.
  bool Check_Trailer(std::FILE* file) {
    if (file_size < static_cast<long>(mfs_trailer_size))
      return Problem("shorter than the 32-byte trailer"), false;
    trailer_start = file_size - static_cast<long>(mfs_trailer_size);
    unsigned char trailer[mfs_trailer_size];
    if (std::fseek(file, trailer_start, SEEK_SET) != 0 ||
        std::fread(trailer, 1, sizeof trailer, file) != sizeof trailer)
      return Problem("cannot read the trailer"), false;
    if (Mfs_Get_32(trailer + mfs_trailer_magic) != mfs_archive_magic)
      return Problem("trailer magic is not MFS3"), false;
    for (std::size_t i = 0; i < 12; ++i)
      if (trailer[i] != 0) {
        Problem("reserved trailer bytes are not zero");
        break;
      }
    if (Mfs_Get_32(trailer + mfs_trailer_flags) & ~mfs_names_flag) Problem("unknown archive flags");
    if (Mfs_Get_32(trailer + mfs_trailer_reserved) != 0) Problem("reserved trailer field is not zero");
    auto stored_count = static_cast<std::int32_t>(Mfs_Get_32(trailer + mfs_trailer_count));
    auto relative = static_cast<std::int32_t>(Mfs_Get_32(trailer + mfs_trailer_table_position));
    if (stored_count < 0) return Problem("negative sub-file count " + std::to_string(stored_count)), false;
    // Multiplied in 64 bits, because a damaged count near 2^31 times the header size would
    // overflow 32 bits and could slip past the range check below.
    std::int64_t table_bytes = std::int64_t{stored_count} * static_cast<std::int64_t>(mfs_header_size);
    // The stored position is relative to the trailer's start and normally negative: the table of
    // an archive with two sub-files starts two header sizes before the trailer.
    table_start = trailer_start + relative;
    if (table_start < 0 || table_start + table_bytes > trailer_start)
      return Problem(std::to_string(stored_count) + " headers at table position " + std::to_string(relative) +
                     " do not lie inside the file"),
             false;
    // A gap between table and trailer is a fault, yet the headers can still be read, so checking
    // continues.
    if (table_start + table_bytes != trailer_start) Problem("the header table does not end at the trailer");
    count = stored_count;
    return true;
  }

  void Check_Headers(std::FILE* file) {
    std::map<std::string, std::string> first_of_name;
    for (int i = 0; i < count; ++i) {
      Mfs_Header header;
      if (std::fseek(
              file,
              static_cast<long>(table_start + std::int64_t{i} * static_cast<std::int64_t>(mfs_header_size)),
              SEEK_SET) != 0 ||
          std::fread(header.bytes, 1, sizeof header.bytes, file) != sizeof header.bytes) {
        Problem("cannot read header " + std::to_string(i));
        // Each header is sought by its own index, so one that cannot be read does not shift those
        // after it.
        continue;
      }
      Check_Header(file, i, header, first_of_name);
      if (progress)
        progress->Update(static_cast<std::uint64_t>(i) + 1, static_cast<std::uint64_t>(count), data_bytes);
    }
  }

  void Check_Header(std::FILE* file, int index, const Mfs_Header& header,
                    std::map<std::string, std::string>& first_of_name) {
    std::string name(header.Name());
    std::string where = "header " + std::to_string(index) + " '" + name + "': ";
    if (!header.Has_Magic())
      return Problem(where + "magic is not Sub3 (the installer stops with a read error)");
    // A name that fills the whole field leaves no byte for the terminating zero.
    if (name.size() == mfs_name_field_size) Problem(where + "name is not zero-terminated");
    if (!Mfs_Name_Is_Safe(name))
      Problem(where + "name is not a safe relative name (absolute, drive, '..' or a control character)");
    // Keyed by the lower-case name, with the first spelling as value. emplace leaves an existing
    // entry alone, so later duplicates are all reported against the first.
    auto [found, inserted] = first_of_name.emplace(Lower_Ascii(name), name);
    if (!inserted)
      Problem(where + "same name as '" + found->second + "' ignoring case; the installer never reads it");
    const std::uint32_t flags = header.Flags();
    if (flags & ~(mfs_compressed_flag | mfs_payload_flag)) Problem(where + "unknown flags");
    if (flags & mfs_payload_flag) ++payload_count;
    if (flags & mfs_compressed_flag) ++compressed_count;
    // Data positions are relative to the start of the table. With the table at 1000, position -300
    // and size 200 mean the bytes from 700 up to 900.
    std::int64_t start = table_start + header.Data_Position();
    std::int64_t end = start + header.Stored_Size();
    // Data may not reach into the header table. A range refused here is neither read nor added to
    // data_bytes, though its flags have been counted above.
    if (start < 0 || end > table_start) return Problem(where + "data lies outside the file's data area");
    data_bytes += header.Stored_Size();
    Check_Data(file, where, header, start);
  }

  void Check_Data(std::FILE* file, const std::string& where, const Mfs_Header& header, std::int64_t start) {
    if (std::fseek(file, static_cast<long>(start), SEEK_SET) != 0)
      return Problem(where + "cannot seek to its data");
    Range_Source source(file, header.Stored_Size());
    if (header.Flags() & mfs_compressed_flag) {
      Lzw_Decoder decoder(source);
      // Only the result of Expand matters here; the expanded bytes are not looked at.
      Mfs_Output_File nowhere;
      if (!decoder.Expand(nowhere))
        Problem(where + "compressed data is corrupt (a code no compressor writes)");
    }
    // Needed after a failed or early-ending expansion too, since the check value covers all stored
    // bytes, not just those the decoder took.
    source.Drain();
    if (source.Short()) return Problem(where + "data cannot be read to its end");
    bool payload = (header.Flags() & mfs_payload_flag) != 0;
    // Archive_Writer leaves the field zero for setup-time files, so zero means "no check value"
    // there. For payload, zero is compared like any other value.
    if ((payload || header.Check_Value() != 0) && source.Crc() != header.Check_Value())
      Problem(where + "CRC-32 of the stored data does not match the check field");
  }

  std::filesystem::path path;
  std::ostream& out;
  Progress* progress;
  int problems = 0;
  long file_size = 0;
  std::int64_t trailer_start = 0;
  std::int64_t table_start = 0;
  int count = 0;
  int payload_count = 0;
  int compressed_count = 0;
  std::uint64_t data_bytes = 0;
};

}  // namespace

int Check_Archive(const std::filesystem::path& path, std::ostream& out, Progress* progress) {
  return Checker(path, out, progress).Run();
}
