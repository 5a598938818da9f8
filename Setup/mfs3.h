// The MFS3 payload archive that `setup` carries appended to its own file: the format, the reader
// `Mfs_File`, the byte sources that feed the decompressor, and the buffered output file that the
// unpacking code writes through.
//
// Layout: sub-file data back to back, then the header table (one 1376-byte header per sub-file),
// then a 32-byte trailer. All integers are 32-bit little-endian. Positions are relative: the table
// position to the start of the trailer, each data position to the start of the table, so an archive
// stays valid when it is appended to an executable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/files/File_System.h"

// Trailer layout (offsets from the start of the last 32 bytes of the file).
constexpr std::size_t mfs_trailer_size = 32;
constexpr std::size_t mfs_trailer_flags = 12;
constexpr std::size_t mfs_trailer_count = 16;
constexpr std::size_t mfs_trailer_table_position = 20;
constexpr std::size_t mfs_trailer_reserved = 24;
constexpr std::size_t mfs_trailer_magic = 28;
constexpr std::uint32_t mfs_archive_magic = 0x3353464D;  // "MFS3"
constexpr std::uint32_t mfs_names_flag = 1;

// Sub-file header layout.
constexpr std::size_t mfs_header_size = 1376;
constexpr std::size_t mfs_header_magic = 0;
constexpr std::size_t mfs_header_name = 4;
constexpr std::size_t mfs_name_field_size = 1280;
constexpr std::size_t mfs_header_time = 1288;
constexpr std::size_t mfs_header_flags = 1296;
constexpr std::size_t mfs_header_data_position = 1300;
constexpr std::size_t mfs_header_stored_size = 1304;
constexpr std::size_t mfs_header_check = 1308;
constexpr std::uint32_t mfs_sub_file_magic = 0x33627553;  // "Sub3"
constexpr std::uint32_t mfs_compressed_flag = 2;
constexpr std::uint32_t mfs_payload_flag = 4;

std::uint32_t Mfs_Get_32(const unsigned char* bytes);  // little-endian, low byte first
void Mfs_Put_32(unsigned char* bytes, std::uint32_t value);

// One sub-file header as it is stored. The name is the zero-terminated text at offset 4; a name
// without a terminator ends at the end of its 1280-byte field.
struct Mfs_Header {
  unsigned char bytes[mfs_header_size] = {};

  bool Has_Magic() const { return Mfs_Get_32(bytes + mfs_header_magic) == mfs_sub_file_magic; }
  std::string_view Name() const;
  std::uint32_t Modification_Time() const { return Mfs_Get_32(bytes + mfs_header_time); }
  std::uint32_t Flags() const { return Mfs_Get_32(bytes + mfs_header_flags); }
  std::int32_t Data_Position() const {
    return static_cast<std::int32_t>(Mfs_Get_32(bytes + mfs_header_data_position));
  }
  std::uint32_t Stored_Size() const { return Mfs_Get_32(bytes + mfs_header_stored_size); }
  std::uint32_t Check_Value() const { return Mfs_Get_32(bytes + mfs_header_check); }
  // Payload files carry the CRC-32 of their stored bytes; setup-time files carry 0, no check.
  bool Carries_Crc() const { return (Flags() & mfs_payload_flag) != 0 || Check_Value() != 0; }

  // For archive builders: magic, name (false when it does not fit its field) and the fields.
  bool Set(std::string_view name, std::uint32_t flags, std::int32_t data_position, std::uint32_t stored_size,
           std::uint32_t modification_time, std::uint32_t check_value);
};

// CRC-32 (zlib's) of stored bytes, continued from `previous`.
std::uint32_t Mfs_Crc32(const unsigned char* bytes, std::size_t size, std::uint32_t previous = 0);

// Whether stored bytes whose CRC-32 is `crc` are the ones the archive builder wrote.
bool Mfs_Check_Value_Matches(const Mfs_Header& header, std::uint32_t crc);

// True for a member name that stays inside the folder it is unpacked into: it begins with `\`,
// has no further leading separator, no drive (`X:`), no `..` component, no control character
// and is not empty. Whoever
// writes a member to disk refuses the others.
bool Mfs_Name_Is_Safe(std::string_view name);

// Reads the stored bytes of one sub-file at a time through a 64 KiB block, keeping the CRC-32 of
// what it read and whether the file came short, for the intact check. It reads by position and
// never moves the file's stream, so any number of readers may read one open archive at once.
class Mfs_Stored_Reader {
 public:
  static constexpr std::size_t block_size = 64 * 1024;

  // `read_ahead`: fill whole blocks past the sub-file's end, for a reader that moves on to the
  // next sub-file (whose bytes usually follow); otherwise read no byte past the sub-file.
  explicit Mfs_Stored_Reader(bool read_ahead = false) : read_ahead(read_ahead) {}

  // Starts on `size` bytes at `position` of `file` (not owned). A block already read that holds
  // `position` is kept.
  void Start(std::FILE* file, std::uint64_t position, std::uint64_t size, bool crc_wanted);
  // Up to `most` of the next bytes, in place (valid until the next call); empty at the end, or
  // when the file cannot be read any further.
  std::pair<const unsigned char*, std::size_t> Take(std::size_t most);
  // Copies up to `size` of the next bytes into `buffer`; 0 at the end.
  std::size_t Read(void* buffer, std::size_t size);
  std::uint64_t Remaining() const { return remaining; }

  // Once the sub-file described by `header` has been read: empty when it is intact, otherwise
  // what is wrong with it ("is cut short", "does not match its CRC-32", "does not expand").
  // `expansion_ok` is the decoder's result (true for a stored file).
  std::string Damage(const Mfs_Header& header, bool expansion_ok) const;

 private:
  bool Fill();

  bool read_ahead;
  std::FILE* file = nullptr;
  std::unique_ptr<unsigned char[]> block;
  std::uint64_t block_start = 0;
  std::size_t block_fill = 0;
  std::uint64_t position = 0;
  std::uint64_t remaining = 0;
  std::uint64_t read_bytes = 0;
  std::uint32_t read_crc = 0;
  bool short_read = false;
  bool crc_wanted = false;
};

// The archive reader: opens an archive, lists its headers and reads one selected sub-file at a
// time. Every failure raises Error (Setup/Error.h) with the message
// "MFS ERROR : <text> [FATAL]\n" and the expression "false"; a header without its magic shows the
// box "Read error while reading CDrom" and ends the process with -1.
// Besides the original checks, every count, size and position is checked against the file when
// it is opened, so a damaged archive is refused before anything is read from it.
class Mfs_File {
 public:
  explicit Mfs_File(const std::string& path);
  ~Mfs_File();
  Mfs_File(const Mfs_File&) = delete;
  Mfs_File& operator=(const Mfs_File&) = delete;

  int Count() const { return count; }
  const Mfs_Header& Header(int index) const { return table[static_cast<std::size_t>(index)]; }
  std::string_view Name(int index) const { return Header(index).Name(); }

  // Selects the first sub-file whose name equals `name` ignoring ASCII case; when there is none,
  // the real file of that name (relative to the working folder, components matched ignoring case).
  void Select(std::string_view name);

  // The selected header: a table entry, or for a real file a made-up header (magic, name, size,
  // zero flags) that all real-file selections of this archive share.
  const Mfs_Header& Current_Header() const { return *current; }
  bool Compressed() const { return (current->Flags() & mfs_compressed_flag) != 0; }
  bool Payload() const { return (current->Flags() & mfs_payload_flag) != 0; }

  // Copies up to `size` bytes of the selected sub-file into `buffer`; 0 once it is exhausted
  // (or when the file cannot be read any further).
  int Read(void* buffer, int size);
  std::uint64_t Remaining() const { return stored.Remaining(); }
  // The reader of the selected sub-file's stored bytes (the one Read reads through).
  Mfs_Stored_Reader& Stored() { return stored; }

  // The sub-file that selecting header `index`'s name selects: the first of that name.
  int First_Of_Name(int index) const;

  // Starts `reader` on the stored bytes of sub-file `index`, independently of the selection:
  // any number of threads may read sub-files this way at once while nothing is selected.
  void Start_Reading(int index, Mfs_Stored_Reader& reader) const;

  // The check of the selected sub-file once it has been read to its end: empty when it is
  // intact, otherwise what is wrong with it ("is cut short", "does not match its CRC-32", "does
  // not expand"). `expansion_ok` is the decoder's result (true for a stored file).
  std::string Damage_Of_Selected(bool expansion_ok) const { return stored.Damage(*current, expansion_ok); }

  const std::string& Path() const { return archive_path; }

 private:
  void Open_Archive();
  void Read_Trailer();
  void Read_Table();
  void Check_Header_Magics() const;
  void Check_Data_Ranges() const;
  void Index_Names();
  void Close_Real_File();
  void Select_Real_File(std::string_view name);

  int count = 0;
  std::unique_ptr<Mfs_Header[]> table;
  std::int64_t table_position = 0;
  std::int64_t trailer_position = 0;
  std::uint32_t names_flag = 0;
  std::uint32_t reserved = 0;
  Platform::File_Handle archive;
  std::string archive_path;
  Platform::File_Handle real_file;
  const Mfs_Header* current;
  Mfs_Header real_file_header;
  Mfs_Stored_Reader stored{true};
  // Lower-case name to the first header of that name, so selecting stays fast in big archives.
  std::unordered_map<std::string, int> first_of_name;
};

// Raises Error when the selected sub-file, read to its end, is not intact (see
// Damage_Of_Selected): "The package is damaged: its file "NAME" ... get a new copy of it."
void Mfs_Require_Intact(const Mfs_File& archive, bool expansion_ok);
// The same for sub-file `name` whose check found `damage` (empty: intact).
void Mfs_Require_Intact(std::string_view name, const std::string& damage);

// An abstract byte source. A consumer calls Get, then Good to learn whether that byte is valid;
// only the low 8 bits of Get's result count.
class Source_Reader {
 public:
  virtual std::uint8_t Get() = 0;
  virtual bool Good() = 0;
  // Copies up to `size` of the next bytes into `buffer` and returns how many; 0 at the end.
  // Sources that hold their bytes in blocks hand them out whole; this one asks Get and Good.
  virtual std::size_t Read_Some(std::uint8_t* buffer, std::size_t size);

 protected:
  ~Source_Reader() = default;
};

// Reads the selected sub-file of an archive (or the sub-file a stored reader was started on)
// 2048 bytes at a time. Each refill reports the number
// of bytes read to the status hook (the archive progress panel's Mfs_Status_Advance). At the end
// Get returns 0xFF and Good false.
class Mfs_Buffered_Reader final : public Source_Reader {
 public:
  using Status_Advance = std::function<void(int count)>;
  static constexpr int buffer_size = 2048;

  explicit Mfs_Buffered_Reader(Mfs_File& archive, Status_Advance advance = {});
  explicit Mfs_Buffered_Reader(Mfs_Stored_Reader& stored, Status_Advance advance = {});
  virtual ~Mfs_Buffered_Reader() = default;

  void Set_Status_Advance(Status_Advance advance) { mfs_status_advance = std::move(advance); }
  // Drops what is buffered, so the next Get reads the newly selected sub-file. Lzw_Decoder::Expand
  // does this itself; a sub-file read to its end leaves nothing buffered anyway.
  void Reset() { available = position = 0; }

  std::uint8_t Get() override {
    if (position < available) {
      ok = true;
      return buffer[position++];
    }
    return Refill();
  }
  bool Good() override { return ok; }
  std::size_t Read_Some(std::uint8_t* bytes, std::size_t size) override;

 private:
  bool Fill();  // reads the next block and reports it; false when there is none
  std::uint8_t Refill();

  Mfs_Stored_Reader& stored;
  Status_Advance mfs_status_advance;
  const unsigned char* buffer = nullptr;  // in the stored reader's block
  int available = 0;
  int position = 0;
  bool ok = false;
};

// A file written through a 64 KiB block: short writes cost a copy, not a system call, and
// the block goes to the system directly (past the stream's own buffer). Writes go to an open file
// (owned), to a byte vector, or nowhere (only counted). Write errors are remembered, not raised.
class Mfs_Output_File {
 public:
  Mfs_Output_File() = default;                                   // discards, counts
  explicit Mfs_Output_File(Platform::File_Handle file);          // owns the file
  explicit Mfs_Output_File(std::vector<unsigned char>& memory);  // appends to `memory`
  ~Mfs_Output_File() { Close(); }
  Mfs_Output_File(const Mfs_Output_File&) = delete;
  Mfs_Output_File& operator=(const Mfs_Output_File&) = delete;

  // Opens `path` for binary writing (replacing it); Is_Open is false when it could not be made.
  static Mfs_Output_File Create(std::string_view path);
  Mfs_Output_File(Mfs_Output_File&& other) noexcept;

  bool Is_Open() const { return file || memory || discarding; }
  void Write(const unsigned char* bytes, std::size_t size) {
    if (size <= block_size - used) {
      std::memcpy(block.get() + used, bytes, size);
      used += size;
    } else {
      Write_Long(bytes, size);
    }
  }
  void Put(unsigned char byte) {
    if (used == block_size) Flush();
    block[used++] = byte;
  }
  // Room for `size` more bytes (at most 64 KiB) at the end of the output, for the caller to fill.
  unsigned char* Extend(std::size_t size) {
    if (size > block_size - used) Flush();
    unsigned char* at = block.get() + used;
    used += size;
    return at;
  }
  // Whether what was written so far starts like a program (an ELF image or a "#!" script).
  bool Is_Program() const;
  // For an open file, once everything is written: gives it the execute permission when it is a
  // program, and sets its modification time. False when that fails.
  bool Make_Executable_If_Program();
  bool Set_Modification_Time(std::int64_t seconds);
  bool Flush();
  // Flushes and closes the file; false when any write failed.
  bool Close();
  std::uint64_t Bytes_Written() const { return written + used; }
  // Why a write failed, in the system's words ("No space left on device").
  std::string Failure() const;

 private:
  static constexpr std::size_t block_size = 64 * 1024;
  void Write_Long(const unsigned char* bytes, std::size_t size);
  void Send(const unsigned char* bytes, std::size_t size);
  void Note_Failure();

  std::unique_ptr<unsigned char[]> block{new unsigned char[block_size]};
  std::size_t used = 0;
  unsigned char first_bytes[4] = {};
  std::size_t first_count = 0;
  std::uint64_t written = 0;
  Platform::File_Handle file;
  std::vector<unsigned char>* memory = nullptr;
  bool discarding = true;
  bool failed = false;
  int failure_number = 0;  // errno of the first failed write
};
