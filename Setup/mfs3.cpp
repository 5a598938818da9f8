/*
 * Reads an archive of named sub-files, whose header table is found through a trailer at the end of
 * the file, and buffers the output written from it. Opening an Mfs_File checks the trailer, the
 * table and the data ranges before names are indexed; Select then aims the stored reader at a
 * sub-file, or at a real file on disk when no sub-file has the name. Mfs_Stored_Reader hands out
 * runs of its block and keeps the CRC and byte count, from which Damage judges the sub-file once
 * it has been read. Mfs_Buffered_Reader serves those runs bytewise or in pieces, and
 * Mfs_Output_File collects output in blocks and remembers the first failure until it is asked.
 */
#include "Setup/mfs3.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include <zlib.h>

#include "Setup/Error.h"
#include "common/Plain_Text.h"
#include "platform/system/Message_Box.h"

namespace {

// Every reader failure but a bad header magic is raised the same way.
[[noreturn]] void Raise_Archive_Error(const std::string& text) {
  RAISE_ERROR("false", "MFS ERROR : %s [FATAL]\n", text.c_str());
}

// Leaves the file positioned at its end, so a caller must seek before reading. A failed seek or
// tell gives -1.
std::int64_t File_Size(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  long size = std::ftell(file);
  return size;
}

}  // namespace

// Least significant byte first: 01 02 00 00 gives 0x0201, or 513. The casts come before the shifts
// because a byte of 0x80 or more shifted by 24 would not fit a signed int.
std::uint32_t Mfs_Get_32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void Mfs_Put_32(unsigned char* bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The view points into this header and lives no longer than it does. A name that fills the field
// without a zero byte is returned at the field's full length.
std::string_view Mfs_Header::Name() const {
  const char* name = reinterpret_cast<const char*>(bytes + mfs_header_name);
  const void* end = std::memchr(name, 0, mfs_name_field_size);
  return std::string_view(name, end ? static_cast<const char*>(end) - name : mfs_name_field_size);
}

// A name as long as the field is refused so that a terminating zero remains; the zero fill below
// supplies it. On false the header is unchanged.
bool Mfs_Header::Set(std::string_view name, std::uint32_t flags, std::int32_t data_position,
                     std::uint32_t stored_size, std::uint32_t modification_time, std::uint32_t check_value) {
  if (name.size() >= mfs_name_field_size || name.find('\0') != std::string_view::npos) return false;
  std::fill(std::begin(bytes), std::end(bytes), 0);
  Mfs_Put_32(bytes + mfs_header_magic, mfs_sub_file_magic);
  std::memcpy(bytes + mfs_header_name, name.data(), name.size());
  Mfs_Put_32(bytes + mfs_header_time, modification_time);
  Mfs_Put_32(bytes + mfs_header_flags, flags);
  Mfs_Put_32(bytes + mfs_header_data_position, static_cast<std::uint32_t>(data_position));
  Mfs_Put_32(bytes + mfs_header_stored_size, stored_size);
  Mfs_Put_32(bytes + mfs_header_check, check_value);
  return true;
}

std::uint32_t Mfs_Crc32(const unsigned char* bytes, std::size_t size, std::uint32_t previous) {
  return static_cast<std::uint32_t>(crc32_z(previous, bytes, size));
}

bool Mfs_Check_Value_Matches(const Mfs_Header& header, std::uint32_t crc) {
  // A header that carries no CRC accepts whatever was computed.
  return !header.Carries_Crc() || header.Check_Value() == crc;
}

// Accepts a name with one leading backslash and a file name at the end, such as "\a\b.txt".
// "\..\b.txt" fails on its component "..", and "\a\" fails because nothing follows the last
// separator.
bool Mfs_Name_Is_Safe(std::string_view name) {
  if (name.size() < 2 || name[0] != '\\') return false;
  // A control character (a line feed above all) would let a name write lines of its own into
  // the uninstall log.
  for (char character : name)
    if (static_cast<unsigned char>(character) < 0x20 || character == 0x7F) return false;
  name.remove_prefix(1);
  if (name[0] == '\\' || name[0] == '/') return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  while (!name.empty()) {
    std::size_t end = name.find_first_of("\\/");
    std::string_view component = name.substr(0, end);
    // A colon is refused in every component, not just after a drive letter.
    if (component == ".." || component.find(':') != std::string_view::npos) return false;
    if (end == std::string_view::npos) break;
    name.remove_prefix(end + 1);
  }
  return name.find_first_of("\\/") == std::string_view::npos && !name.empty();
}

// The order of the steps is fixed: the trailer gives the table's place and count, the table gives
// the headers, and the checks must pass before a position or name from them is used.
Mfs_File::Mfs_File(const std::string& path) : archive_path(path) {
  Open_Archive();
  current = &real_file_header;
  Read_Trailer();
  Read_Table();
  Check_Header_Magics();
  Check_Data_Ranges();
  // The names flag maps every name byte to itself, so names are read as stored whatever it says.
  Index_Names();
}

// The first header in table order wins for names that are equal ignoring case.
void Mfs_File::Index_Names() {
  first_of_name.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) first_of_name.emplace(Lower_Ascii(table[i].Name()), i);
}

Mfs_File::~Mfs_File() = default;

void Mfs_File::Open_Archive() {
  archive.reset();
  archive = Platform::Open_File(archive_path, "rb");
  if (!archive) Raise_Archive_Error("MFS Error: cannot open MFS file:  " + archive_path);
}

void Mfs_File::Read_Trailer() {
  const std::string not_valid = "MFS3 error: not a valid MFS3 file:  " + archive_path;
  std::int64_t size = File_Size(archive.get());
  // This also catches the -1 of a failed size query.
  if (size < static_cast<std::int64_t>(mfs_trailer_size)) Raise_Archive_Error(not_valid);
  trailer_position = size - static_cast<std::int64_t>(mfs_trailer_size);
  unsigned char trailer[mfs_trailer_size];
  if (std::fseek(archive.get(), static_cast<long>(trailer_position), SEEK_SET) != 0 ||
      std::fread(trailer, 1, sizeof trailer, archive.get()) != sizeof trailer)
    Raise_Archive_Error(not_valid);
  if (Mfs_Get_32(trailer + mfs_trailer_magic) != mfs_archive_magic) Raise_Archive_Error(not_valid);

  names_flag = Mfs_Get_32(trailer + mfs_trailer_flags);
  // Read as signed, so a stored 0xFFFFFFFF becomes -1 and is refused below instead of asking for a
  // huge table.
  std::int32_t stored_count = static_cast<std::int32_t>(Mfs_Get_32(trailer + mfs_trailer_count));
  std::int32_t relative_table = static_cast<std::int32_t>(Mfs_Get_32(trailer + mfs_trailer_table_position));
  reserved = Mfs_Get_32(trailer + mfs_trailer_reserved);

  // The table must lie wholly between the start of the file and the trailer.
  std::int64_t table_bytes =
      static_cast<std::int64_t>(stored_count) * static_cast<std::int64_t>(mfs_header_size);
  // A negative count makes table_bytes negative, which would pass the size comparison that
  // follows, so it is tested first.
  if (stored_count < 0)
    Raise_Archive_Error("MFS3 error: bad subFile count " + std::to_string(stored_count) +
                        " in MFS3 file:  " + archive_path);
  if (table_bytes > trailer_position)
    Raise_Archive_Error("MFS3 error: " + std::to_string(stored_count) +
                        " subFile headers do not fit in MFS3 file:  " + archive_path);
  // The stored table position counts from the trailer and is normally negative: with the trailer
  // at 1000, -200 puts the table at 800. A positive value fails the next check.
  table_position = trailer_position + relative_table;
  if (table_position < 0 || table_position + table_bytes > trailer_position)
    Raise_Archive_Error("MFS3 error: subFile header table lies outside the MFS3 file:  " + archive_path);
  count = stored_count;
}

void Mfs_File::Read_Table() {
  // The count is bounded by the file's size by now, so a small file cannot ask for a large
  // allocation.
  table.reset(new (std::nothrow) Mfs_Header[static_cast<std::size_t>(count)]);
  if (!table) Raise_Archive_Error("MFS3 error: could not allocate mem for subFile headers.");
  // The headers are read straight into the array, so Mfs_Header must be exactly mfs_header_size
  // bytes, without padding or further fields. An archive with no sub-files skips the read.
  std::size_t table_bytes = static_cast<std::size_t>(count) * mfs_header_size;
  if (count > 0 && (std::fseek(archive.get(), static_cast<long>(table_position), SEEK_SET) != 0 ||
                    std::fread(table.get(), 1, table_bytes, archive.get()) != table_bytes))
    Raise_Archive_Error("MFS3 error: could not read the subFile headers of  " + archive_path);
}

void Mfs_File::Check_Header_Magics() const {
  for (int i = 0; i < count; ++i) {
    if (table[i].Has_Magic()) continue;
    Platform::Message_Box_Request box;
    box.caption = "Velvetcrane Installer";
    box.text = "Read error while reading CDrom";
    box.buttons = Platform::Box_Buttons::Ok;
    Platform::Show_Message_Box(box);
    Platform::Exit_Process(-1);
  }
}

// Data positions count from the start of the table, not of the file: with the table at 800,
// position -300 and size 100 cover bytes 500 to 599. Passing this check is what lets Select and
// Start_Reading turn the sum into an unsigned offset.
void Mfs_File::Check_Data_Ranges() const {
  for (int i = 0; i < count; ++i) {
    std::int64_t start = table_position + table[i].Data_Position();
    if (start >= 0 && start + table[i].Stored_Size() <= trailer_position) continue;
    Raise_Archive_Error("MFS3 error: data of subFile \"" + std::string(table[i].Name()) +
                        "\" lies outside the MFS3 file:  " + archive_path);
  }
}

void Mfs_File::Close_Real_File() {
  real_file.reset();
}

// Looks the name up ignoring case and makes the match the current sub-file; a name not in the
// table is tried as a path on disk. Either way the previous selection's real file is closed and
// reading starts at the beginning.
void Mfs_File::Select(std::string_view name) {
  if (!archive || std::ftell(archive.get()) < 0) {
    archive = Platform::Open_File(archive_path, "rb");
    if (!archive)
      Raise_Archive_Error("MFS file handle has been closed and could not be reopened." + std::string(name));
  } else {
    std::fflush(archive.get());
  }
  // A name with a zero byte in it cannot equal a zero-terminated header name.
  auto found =
      name.find('\0') == std::string_view::npos ? first_of_name.find(Lower_Ascii(name)) : first_of_name.end();
  if (found != first_of_name.end()) {
    const Mfs_Header& header = table[static_cast<std::size_t>(found->second)];
    Close_Real_File();
    current = &header;
    stored.Start(archive.get(), static_cast<std::uint64_t>(table_position + header.Data_Position()),
                 header.Stored_Size(), header.Carries_Crc());
    return;
  }
  Select_Real_File(name);
}

// Gives the index that Select would reach by this header's name. A result other than `index` marks
// a later duplicate. The lookup cannot miss, because every table name was indexed.
int Mfs_File::First_Of_Name(int index) const {
  return first_of_name.at(Lower_Ascii(Name(index)));
}

// Aims a caller's own reader at a sub-file and leaves the current selection alone. The reader
// borrows the archive's handle, so it must not be used after the archive is closed.
void Mfs_File::Start_Reading(int index, Mfs_Stored_Reader& reader) const {
  const Mfs_Header& header = Header(index);
  reader.Start(archive.get(), static_cast<std::uint64_t>(table_position + header.Data_Position()),
               header.Stored_Size(), header.Carries_Crc());
}

void Mfs_File::Select_Real_File(std::string_view name) {
  Close_Real_File();
  current = &real_file_header;
  // Detaches the reader from the closed file. Without this, a new file whose handle landed at the
  // same address would pass for the old one in Start and be served stale bytes from the block.
  stored.Start(nullptr, 0, 0, false);
  const std::string requested(name);
  auto not_found = [&] {
    Raise_Archive_Error("MFS3 error: no MFS sub- or real file \"" + requested + "\" found.");
  };
  // The length limit also guarantees that Set below accepts the name, as its result is not looked
  // at.
  if (name.size() >= mfs_name_field_size || requested.find('\0') != std::string::npos) not_found();
  real_file = Platform::Open_File(requested, "rb");
  if (!real_file) not_found();
  std::int64_t size = File_Size(real_file.get());
  // The stored-size field holds 32 bits; a larger real file cannot be described by the header.
  if (size < 0 || size > 0xFFFFFFFFLL || std::fseek(real_file.get(), 0, SEEK_SET) != 0) {
    real_file.reset();
    not_found();
  }
  real_file_header.Set(name, 0, 0, static_cast<std::uint32_t>(size), 0, 0);
  stored.Start(real_file.get(), 0, static_cast<std::uint64_t>(size), false);
}

int Mfs_File::Read(void* buffer, int size) {
  // A zero or negative size reads nothing; without the test a negative one would turn into a huge
  // unsigned size.
  return size <= 0 ? 0 : static_cast<int>(stored.Read(buffer, static_cast<std::size_t>(size)));
}

// Begins a new range and resets the counters and the CRC. The block is kept while the file stays
// the same, so a neighbouring sub-file may be served without another read. A missing file with a
// size above zero counts as cut short at once.
void Mfs_Stored_Reader::Start(std::FILE* from, std::uint64_t at, std::uint64_t size, bool crc) {
  if (from != file) block_fill = 0;
  file = from;
  position = at;
  remaining = file ? size : 0;
  read_bytes = 0;
  read_crc = 0;
  short_read = !file && size > 0;
  crc_wanted = crc;
}

bool Mfs_Stored_Reader::Fill() {
  if (!block) block.reset(new unsigned char[block_size]);
  // Reading ahead fetches a full block even past the end of this range, which serves the sub-files
  // that follow; Take still stops at `remaining`.
  std::size_t wanted =
      read_ahead ? block_size : static_cast<std::size_t>(std::min<std::uint64_t>(block_size, remaining));
  block_start = position;
  block_fill = Platform::Read_At(file, block.get(), wanted, position);
  return block_fill > 0;
}

// Returns a pointer into the block, valid until a later call refills it, and a count that may be
// below `most`. A count of zero means the range has ended or the file failed; short_read tells the
// two apart.
std::pair<const unsigned char*, std::size_t> Mfs_Stored_Reader::Take(std::size_t most) {
  if (remaining == 0 || most == 0) return {nullptr, 0};
  if (position < block_start || position >= block_start + block_fill) {
    if (!Fill()) {
      // The file ended early or failed: nothing more will come from it.
      short_read = true;
      // Later calls then return empty at once instead of trying the file again.
      remaining = 0;
      return {nullptr, 0};
    }
  }
  const std::size_t offset = static_cast<std::size_t>(position - block_start);
  // The smallest of three limits wins. With a block of 4096 bytes from 4096, position 5000, 10000
  // bytes remaining and 8192 asked for, the offset is 904 and the count 3192.
  const std::size_t count =
      static_cast<std::size_t>(std::min<std::uint64_t>({most, block_fill - offset, remaining}));
  const unsigned char* bytes = block.get() + offset;
  position += count;
  remaining -= count;
  read_bytes += count;
  // The CRC covers the bytes handed out, in order, and not those merely read ahead.
  if (crc_wanted) read_crc = Mfs_Crc32(bytes, count, read_crc);
  return {bytes, count};
}

// Loops because Take stops at the end of a block; a short result means the range ended or failed.
std::size_t Mfs_Stored_Reader::Read(void* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    auto [bytes, count] = Take(size - done);
    if (count == 0) break;
    std::memcpy(static_cast<unsigned char*>(buffer) + done, bytes, count);
    done += count;
  }
  return done;
}

// Returns the end of a sentence about the sub-file, or an empty string when it is intact. The
// length is tested before the CRC, since a truncated file would fail both and the length says
// more. Bytes left unread also count as cut short, so ask after the whole sub-file was consumed.
std::string Mfs_Stored_Reader::Damage(const Mfs_Header& header, bool expansion_ok) const {
  if (!expansion_ok) return "does not expand (its compressed data is corrupt)";
  if (short_read || remaining > 0 || read_bytes != header.Stored_Size()) return "is cut short";
  if (crc_wanted && read_crc != header.Check_Value()) return "does not match its CRC-32";
  return std::string();
}

void Mfs_Require_Intact(const Mfs_File& archive, bool expansion_ok) {
  Mfs_Require_Intact(archive.Current_Header().Name(), archive.Damage_Of_Selected(expansion_ok));
}

void Mfs_Require_Intact(std::string_view sub_file_name, const std::string& damage) {
  if (damage.empty()) return;
  // The view need not end in a zero byte, which %s requires, so the name is copied.
  std::string name(sub_file_name);
  RAISE_ERROR("intact",
              "The package is damaged: its file \"%s\" %s. The installation was stopped; get a new copy "
              "of the package.",
              name.c_str(), damage.c_str());
}

std::size_t Source_Reader::Read_Some(std::uint8_t* buffer, std::size_t size) {
  std::size_t count = 0;
  while (count < size) {
    std::uint8_t byte = Get();
    // Whether a byte is real is known only after Get, so the test comes before the byte is stored.
    if (!Good()) break;
    buffer[count++] = byte;
  }
  return count;
}

Mfs_Buffered_Reader::Mfs_Buffered_Reader(Mfs_File& archive, Status_Advance advance)
    : Mfs_Buffered_Reader(archive.Stored(), std::move(advance)) {}

Mfs_Buffered_Reader::Mfs_Buffered_Reader(Mfs_Stored_Reader& stored, Status_Advance advance)
    : stored(stored), mfs_status_advance(std::move(advance)) {}

// Borrows the stored reader's next run without copying it. Nothing else may take from that reader
// while bytes remain here, as a refill would replace them. At the end the callback still runs,
// with 0.
bool Mfs_Buffered_Reader::Fill() {
  auto [bytes, count] = stored.Take(buffer_size);
  buffer = bytes;
  available = static_cast<int>(count);
  position = 0;
  if (mfs_status_advance) mfs_status_advance(available);
  ok = available > 0;
  return ok;
}

std::uint8_t Mfs_Buffered_Reader::Refill() {
  // The 0xFF at the end looks like a data byte; `ok` tells them apart.
  return Fill() ? buffer[position++] : 0xFF;
}

// Copies at most what the buffer holds, so a short count is not the end of the data; for a size
// above zero, 0 is.
std::size_t Mfs_Buffered_Reader::Read_Some(std::uint8_t* bytes, std::size_t size) {
  if (position == available && !Fill()) return 0;
  std::size_t count = std::min(size, static_cast<std::size_t>(available - position));
  std::memcpy(bytes, buffer + position, count);
  position += static_cast<int>(count);
  return count;
}

Mfs_Output_File::Mfs_Output_File(Platform::File_Handle file) : file(std::move(file)), discarding(false) {}

Mfs_Output_File::Mfs_Output_File(std::vector<unsigned char>& memory) : memory(&memory), discarding(false) {}

Mfs_Output_File::Mfs_Output_File(Mfs_Output_File&& other) noexcept
    : block(std::move(other.block)),
      used(other.used),
      written(other.written),
      file(std::move(other.file)),
      memory(other.memory),
      discarding(other.discarding),
      failed(other.failed),
      failure_number(other.failure_number) {
  std::memcpy(first_bytes, other.first_bytes, sizeof first_bytes);
  first_count = other.first_count;
  // The moved-from object gets a fresh, empty block and no destination, so flushing or closing it
  // writes nothing.
  other.block.reset(new unsigned char[block_size]);
  other.used = 0;
  other.memory = nullptr;
  other.discarding = false;
}

Mfs_Output_File Mfs_Output_File::Create(std::string_view path) {
  Mfs_Output_File output{Platform::Open_File(path, "wb")};
  return output;
}

// Must run right after the failing call, while errno still holds its reason. The first reason is
// kept, since later failures often just follow from it.
void Mfs_Output_File::Note_Failure() {
  if (!failed) failure_number = errno;
  failed = true;
}

std::string Mfs_Output_File::Failure() const {
  return failure_number ? std::strerror(failure_number) : "the file could not be written";
}

// Hands bytes on to where the output goes, noting the first few.
void Mfs_Output_File::Send(const unsigned char* bytes, std::size_t size) {
  // Keeps the start of the output after its block has been reused, for Is_Program.
  for (std::size_t i = 0; first_count < sizeof first_bytes && i < size; ++i)
    first_bytes[first_count++] = bytes[i];
  // With neither a file nor memory, the bytes are just counted. `written` grows after a failed
  // write too, so success must be read from `failed`.
  if (file) {
    if (!Platform::Write_Through(file.get(), bytes, size)) Note_Failure();
  } else if (memory) {
    memory->insert(memory->end(), bytes, bytes + size);
  }
  written += size;
}

// The block is emptied even when sending fails, and the result covers every failure so far, not
// just this one.
bool Mfs_Output_File::Flush() {
  if (used > 0) {
    Send(block.get(), used);
    used = 0;
  }
  return !failed;
}

// Fills the block up and sends it, then sends whole blocks straight from `bytes`.
void Mfs_Output_File::Write_Long(const unsigned char* bytes, std::size_t size) {
  // The caller must pass at least enough bytes to fill the block. With a block of 100 bytes, 30
  // used and 250 to write, 70 fill it, 100 are sent directly and 80 stay buffered.
  std::size_t part = block_size - used;
  std::memcpy(block.get() + used, bytes, part);
  used = block_size;
  Flush();
  bytes += part;
  size -= part;
  if (size >= block_size) {
    std::size_t direct = size - size % block_size;
    Send(bytes, direct);
    bytes += direct;
    size -= direct;
  }
  std::memcpy(block.get(), bytes, size);
  used = size;
}

bool Mfs_Output_File::Is_Program() const {
  unsigned char start[sizeof first_bytes];
  std::size_t count = first_count;
  std::memcpy(start, first_bytes, count);
  // While first_bytes is not full it holds everything sent so far, so the block's bytes follow on
  // directly and nothing needs flushing for the test.
  for (std::size_t i = 0; count < sizeof start && i < used; ++i) start[count++] = block[i];
  return Platform::Looks_Like_Program(start, count);
}

// Output in memory or output that is no program is left as it is, and the result then tells
// whether writing has gone well so far.
bool Mfs_Output_File::Make_Executable_If_Program() {
  if (!file || !Is_Program()) return !failed;
  Flush();
  return Platform::Make_Open_File_Executable(file.get()) && !failed;
}

bool Mfs_Output_File::Set_Modification_Time(std::int64_t seconds) {
  if (!file) return false;
  // Buffered bytes go out first, because writing them afterwards would change the time again. For
  // the same reason, call this after the last write.
  Flush();
  return Platform::Set_Modification_Time(file.get(), seconds) && !failed;
}

bool Mfs_Output_File::Close() {
  Flush();
  if (file) {
    // fclose gives up the stream even when it fails, so ownership is released first to prevent a
    // second close. Its result matters, as a write error may surface only here.
    if (std::fclose(file.release()) != 0) Note_Failure();
  }
  memory = nullptr;
  discarding = false;
  return !failed;
}
