/*
 * Reads and writes a 64-bit version number kept in an ELF note. Read_Layout takes the class, byte
 * order and table positions from the file header, and the later steps depend on them.
 * Find_Version_Note then walks the note regions and returns the file offset of the descriptor,
 * which Read_Version_Note decodes and Stamp_Version_Note overwrites. Without such a note, stamping
 * appends one together with new copies of the section names and section table, and points the file
 * header at the new table last. Reads go through a Byte_Reader, which reports a range outside the
 * file as failure.
 */
#include "Setup/Version_Note.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace {

// The parts of the ELF format this unit uses: identification, file header, section and program
// headers, for both classes and both byte orders.
constexpr std::uint32_t section_type_note = 7;
constexpr std::uint32_t segment_type_note = 4;
// ELF reserves section indexes from this value up, and a file with that many sections does not
// keep its count in the header field. Stamping refuses such files.
constexpr std::uint16_t first_reserved_section_index = 0xff00;
constexpr std::string_view stamped_section_name = ".note.velvetcrane";

// The header values needed to find notes, widened so that 32-bit and 64-bit files share one code
// path. The methods give field offsets that differ between the two classes.
struct Elf_Layout {
  bool is_64 = false;
  bool little_endian = true;
  std::uint64_t section_table = 0;
  std::uint16_t section_entry_size = 0;
  std::uint16_t section_count = 0;
  std::uint16_t names_section = 0;
  std::uint64_t segment_table = 0;
  std::uint16_t segment_entry_size = 0;
  std::uint16_t segment_count = 0;

  // Offsets in the file header.
  std::uint64_t Section_Table_Field() const { return is_64 ? 40 : 32; }
  std::uint64_t Section_Count_Field() const { return is_64 ? 60 : 48; }
  // Offsets and widths in a section header.
  std::uint64_t Address_Width() const { return is_64 ? 8 : 4; }
  std::uint64_t Section_Offset_Field() const { return is_64 ? 24 : 16; }
  std::uint64_t Section_Size_Field() const { return is_64 ? 32 : 20; }
  std::uint64_t Section_Align_Field() const { return is_64 ? 48 : 32; }
  // The smallest valid entry size. Entries may be larger, so tables are stepped through by
  // section_entry_size and not by this value.
  std::uint16_t Section_Header_Size() const { return is_64 ? 64 : 40; }
};

// Builds the number from its most significant byte down. The little-endian bytes 12 34 are visited
// as 34, 12 and give 0x3412; in big-endian order they give 0x1234. The width may be at most 8.
std::uint64_t Decode(const std::uint8_t* bytes, std::size_t width, bool little_endian) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    std::uint64_t byte = bytes[little_endian ? width - 1 - i : i];
    value = value << 8 | byte;
  }
  return value;
}

// The reverse of Decode. Bits that do not fit in the width are dropped silently, so callers must
// make sure the value fits.
void Encode(std::uint8_t* bytes, std::size_t width, bool little_endian, std::uint64_t value) {
  for (std::size_t i = 0; i < width; ++i)
    bytes[little_endian ? i : width - 1 - i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::optional<std::uint64_t> Read_Number(const Byte_Reader& read, std::uint64_t offset, std::size_t width,
                                         bool little_endian) {
  std::array<std::uint8_t, 8> bytes{};
  // The first test keeps offset + width from wrapping round to a small offset. The buffer limits
  // the width to 8.
  if (offset > UINT64_MAX - width || !read(offset, width, bytes.data())) return std::nullopt;
  return Decode(bytes.data(), width, little_endian);
}

std::optional<Elf_Layout> Read_Layout(const Byte_Reader& read) {
  std::array<std::uint8_t, 64> header{};
  // 52 bytes is the whole 32-bit header and enough to learn the class. The 64 bytes of the larger
  // header are asked for only once the file is known to be 64-bit, so a tiny 32-bit file is not
  // turned away.
  if (!read(0, 52, header.data())) return std::nullopt;
  if (header[0] != 0x7f || header[1] != 'E' || header[2] != 'L' || header[3] != 'F') return std::nullopt;
  // Byte 4 is the class, 1 for 32-bit and 2 for 64-bit; byte 5 is the byte order, 1 for
  // little-endian and 2 for big-endian.
  if ((header[4] != 1 && header[4] != 2) || (header[5] != 1 && header[5] != 2)) return std::nullopt;
  Elf_Layout layout;
  layout.is_64 = header[4] == 2;
  layout.little_endian = header[5] == 1;
  if (layout.is_64 && !read(0, 64, header.data())) return std::nullopt;
  auto field = [&](std::size_t offset, std::size_t width) {
    return Decode(&header[offset], width, layout.little_endian);
  };
  if (layout.is_64) {
    layout.segment_table = field(32, 8);
    layout.section_table = field(40, 8);
    layout.segment_entry_size = static_cast<std::uint16_t>(field(54, 2));
    layout.segment_count = static_cast<std::uint16_t>(field(56, 2));
    layout.section_entry_size = static_cast<std::uint16_t>(field(58, 2));
    layout.section_count = static_cast<std::uint16_t>(field(60, 2));
    layout.names_section = static_cast<std::uint16_t>(field(62, 2));
  } else {
    layout.segment_table = field(28, 4);
    layout.section_table = field(32, 4);
    layout.segment_entry_size = static_cast<std::uint16_t>(field(42, 2));
    layout.segment_count = static_cast<std::uint16_t>(field(44, 2));
    layout.section_entry_size = static_cast<std::uint16_t>(field(46, 2));
    layout.section_count = static_cast<std::uint16_t>(field(48, 2));
    layout.names_section = static_cast<std::uint16_t>(field(50, 2));
  }
  return layout;
}

// One run of notes in the file, from a section or a segment, so that Find_Note_In serves both.
struct Region {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  std::uint64_t alignment = 4;
};

// With alignment 4, 13 becomes 16 and 16 stays 16. The alignment must not be 0.
std::uint64_t Round_Up(std::uint64_t value, std::uint64_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

// Where the descriptor of the version note lies in a note region, or nothing.
std::optional<std::uint64_t> Find_Note_In(const Byte_Reader& read, const Elf_Layout& layout,
                                          const Region& region) {
  // Notes are padded to 8 only where the region says so; other values, 0 and 1 among them, count
  // as 4. This also keeps a zero from the file out of the division in Round_Up.
  std::uint64_t alignment = region.alignment == 8 ? 8 : 4;
  std::uint64_t position = 0;
  // Each note starts with three 4-byte numbers: name size, descriptor size and type. Fewer than 12
  // bytes left cannot hold another note.
  while (position + 12 <= region.size) {
    std::uint64_t at = region.offset + position;
    std::optional<std::uint64_t> name_size = Read_Number(read, at, 4, layout.little_endian);
    std::optional<std::uint64_t> descriptor_size = Read_Number(read, at + 4, 4, layout.little_endian);
    std::optional<std::uint64_t> type = Read_Number(read, at + 8, 4, layout.little_endian);
    if (!name_size || !descriptor_size || !type) return std::nullopt;
    // Positions are rounded relative to the start of the region. For the version note at position
    // 0 the name ends at 12 + 12 = 24, already a multiple of 4 and of 8, so the descriptor spans
    // 24 to 32.
    std::uint64_t descriptor = Round_Up(position + 12 + *name_size, alignment);
    // A note that runs past its region makes the position of the next one meaningless, so the
    // search of this region ends.
    if (descriptor + *descriptor_size > region.size) return std::nullopt;
    if (*name_size == version_note_name.size() + 1 && *descriptor_size == 8 && *type == version_note_type) {
      std::array<std::uint8_t, 12> name{};
      if (!read(at + 12, name.size(), name.data())) return std::nullopt;
      // Compares 12 bytes: the 11 letters and the closing zero, which the string literal behind
      // the view also has. A longer name with the same beginning therefore does not match.
      if (std::memcmp(name.data(), version_note_name.data(), name.size()) == 0)
        return region.offset + descriptor;
    }
    position = Round_Up(descriptor + *descriptor_size, alignment);
  }
  return std::nullopt;
}

// Gives nothing both for a section of another type and for an unreadable header; the caller goes
// on to the next section in either case.
std::optional<Region> Note_Section(const Byte_Reader& read, const Elf_Layout& layout, std::uint16_t index) {
  std::uint64_t header = layout.section_table + std::uint64_t{index} * layout.section_entry_size;
  std::uint64_t width = layout.Address_Width();
  std::optional<std::uint64_t> type = Read_Number(read, header + 4, 4, layout.little_endian);
  if (!type || *type != section_type_note) return std::nullopt;
  std::optional<std::uint64_t> offset =
      Read_Number(read, header + layout.Section_Offset_Field(), width, layout.little_endian);
  std::optional<std::uint64_t> size =
      Read_Number(read, header + layout.Section_Size_Field(), width, layout.little_endian);
  std::optional<std::uint64_t> alignment =
      Read_Number(read, header + layout.Section_Align_Field(), width, layout.little_endian);
  // A region whose end would wrap past 64 bits is refused, because Find_Note_In adds positions to
  // its offset.
  if (!offset || !size || !alignment || *offset > UINT64_MAX - *size) return std::nullopt;
  return Region{*offset, *size, *alignment};
}

// Does for a program header what Note_Section does for a section header. The type is the first
// field here, and the size taken is the one in the file, not the one in memory.
std::optional<Region> Note_Segment(const Byte_Reader& read, const Elf_Layout& layout, std::uint16_t index) {
  std::uint64_t header = layout.segment_table + std::uint64_t{index} * layout.segment_entry_size;
  std::uint64_t width = layout.Address_Width();
  std::optional<std::uint64_t> type = Read_Number(read, header, 4, layout.little_endian);
  if (!type || *type != segment_type_note) return std::nullopt;
  std::optional<std::uint64_t> offset =
      Read_Number(read, header + (layout.is_64 ? 8 : 4), width, layout.little_endian);
  std::optional<std::uint64_t> size =
      Read_Number(read, header + (layout.is_64 ? 32 : 16), width, layout.little_endian);
  std::optional<std::uint64_t> alignment =
      Read_Number(read, header + (layout.is_64 ? 48 : 28), width, layout.little_endian);
  if (!offset || !size || !alignment || *offset > UINT64_MAX - *size) return std::nullopt;
  return Region{*offset, *size, *alignment};
}

bool Has_Section_Table(const Elf_Layout& layout) {
  return layout.section_table != 0 && layout.section_count != 0 &&
         layout.section_entry_size >= layout.Section_Header_Size();
}

// The descriptor of the version note: in the note sections, or for a file without a section
// table in the note segments.
std::optional<std::uint64_t> Find_Version_Note(const Byte_Reader& read, const Elf_Layout& layout) {
  // A usable section table settles the search: if its sections have no version note, the segments
  // are not tried.
  if (Has_Section_Table(layout)) {
    for (std::uint16_t index = 0; index < layout.section_count; ++index)
      if (std::optional<Region> region = Note_Section(read, layout, index))
        if (std::optional<std::uint64_t> found = Find_Note_In(read, layout, *region)) return found;
    return std::nullopt;
  }
  // 56 and 32 bytes are the program header sizes of the two classes; a smaller entry could not
  // hold the fields read from it.
  if (layout.segment_table == 0 || layout.segment_entry_size < (layout.is_64 ? 56 : 32)) return std::nullopt;
  for (std::uint16_t index = 0; index < layout.segment_count; ++index)
    if (std::optional<Region> region = Note_Segment(read, layout, index))
      if (std::optional<std::uint64_t> found = Find_Note_In(read, layout, *region)) return found;
  return std::nullopt;
}

// The reader holds a view, not a copy, so the bytes must outlive it.
Byte_Reader Span_Reader(std::span<const std::uint8_t> file) {
  return [file](std::uint64_t offset, std::size_t size, std::uint8_t* out) {
    // Testing the offset first makes the subtraction safe from going below zero, and offset + size
    // is never formed, as it could wrap.
    if (offset > file.size() || size > file.size() - offset) return false;
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(offset), size, out);
    return true;
  };
}

void Append_Number(std::vector<std::uint8_t>& bytes, std::size_t width, bool little_endian,
                   std::uint64_t value) {
  bytes.resize(bytes.size() + width);
  Encode(bytes.data() + bytes.size() - width, width, little_endian, value);
}

void Write_Version(std::vector<std::uint8_t>& bytes, std::uint64_t at, bool little_endian,
                   std::uint64_t version) {
  Encode(&bytes[at], 4, little_endian, version >> 32);
  Encode(&bytes[at + 4], 4, little_endian, version & 0xffffffffu);
}

void Pad_To(std::vector<std::uint8_t>& bytes, std::size_t alignment) {
  bytes.resize(Round_Up(bytes.size(), alignment), 0);
}

std::optional<std::vector<std::uint8_t>> Fail(std::string* error, const char* text) {
  if (error) *error = text;
  return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> Read_Version_Note(const Byte_Reader& read) {
  std::optional<Elf_Layout> layout = Read_Layout(read);
  if (!layout) return std::nullopt;
  std::optional<std::uint64_t> descriptor = Find_Version_Note(read, *layout);
  if (!descriptor) return std::nullopt;
  std::optional<std::uint64_t> high = Read_Number(read, *descriptor, 4, layout->little_endian);
  std::optional<std::uint64_t> low = Read_Number(read, *descriptor + 4, 4, layout->little_endian);
  if (!high || !low) return std::nullopt;
  return *high << 32 | *low;
}

std::optional<std::uint64_t> Read_Version_Note(std::span<const std::uint8_t> file) {
  return Read_Version_Note(Span_Reader(file));
}

// Each round reads one part and then needs either the end or a dot with more text after it. "6.1"
// fills the parts 6, 1, 0, 0 and gives 0x0006000100000000; "6." and a fifth part are refused.
std::optional<std::uint64_t> Parse_Version(std::string_view text) {
  std::uint64_t parts[4] = {0, 0, 0, 0};
  int count = 0;
  for (;;) {
    if (count == 4) return std::nullopt;
    std::uint32_t part = 0;
    auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), part);
    // from_chars takes no leading space or sign for an unsigned number, and reports one too large
    // for 32 bits as an error.
    if (result != std::errc() || end == text.data() || part > 0xffff) return std::nullopt;
    parts[count++] = part;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    if (text.empty()) break;
    if (text.front() != '.' || text.size() == 1) return std::nullopt;
    text.remove_prefix(1);
  }
  return parts[0] << 48 | parts[1] << 32 | parts[2] << 16 | parts[3];
}

std::string Version_Text(std::uint64_t version) {
  return std::to_string(version >> 48) + "." + std::to_string(version >> 32 & 0xffff) + "." +
         std::to_string(version >> 16 & 0xffff) + "." + std::to_string(version & 0xffff);
}

std::optional<std::vector<std::uint8_t>> Stamp_Version_Note(std::span<const std::uint8_t> file,
                                                            std::uint64_t version, std::string* error) {
  Byte_Reader read = Span_Reader(file);
  std::optional<Elf_Layout> layout = Read_Layout(read);
  if (!layout) return Fail(error, "not an ELF file");
  // The result grows in this copy while read and file still refer to the unchanged input, so the
  // offsets in layout stay valid throughout.
  std::vector<std::uint8_t> bytes(file.begin(), file.end());
  if (std::optional<std::uint64_t> descriptor = Find_Version_Note(read, *layout)) {
    // The descriptor has a fixed size of 8 bytes, so nothing in the file moves.
    Write_Version(bytes, *descriptor, layout->little_endian, version);
    return bytes;
  }
  if (!Has_Section_Table(*layout) || layout->section_count >= first_reserved_section_index ||
      layout->names_section >= layout->section_count)
    return Fail(error, "the file has no section table that a note section could be added to");
  std::uint64_t table_size = std::uint64_t{layout->section_count} * layout->section_entry_size;
  if (layout->section_table > file.size() || table_size > file.size() - layout->section_table)
    return Fail(error, "the section table lies outside the file");
  std::uint64_t names_header =
      layout->section_table + std::uint64_t{layout->names_section} * layout->section_entry_size;
  std::size_t width = layout->Address_Width();
  // Safe to dereference: the names section's index is below the count, entries hold a full header,
  // and the table was just checked to lie inside the file.
  std::uint64_t names_offset =
      *Read_Number(read, names_header + layout->Section_Offset_Field(), width, layout->little_endian);
  std::uint64_t names_size =
      *Read_Number(read, names_header + layout->Section_Size_Field(), width, layout->little_endian);
  if (names_offset > file.size() || names_size > file.size() - names_offset)
    return Fail(error, "the section names lie outside the file");
  bool little = layout->little_endian;

  // The note itself.
  Pad_To(bytes, 8);
  // The note is 12 bytes of numbers, 12 of name and 8 of version, 32 in all.
  std::uint64_t note_offset = bytes.size();
  Append_Number(bytes, 4, little, version_note_name.size() + 1);
  Append_Number(bytes, 4, little, 8);
  Append_Number(bytes, 4, little, version_note_type);
  bytes.insert(bytes.end(), version_note_name.begin(), version_note_name.end());
  bytes.push_back(0);
  Append_Number(bytes, 4, little, version >> 32);
  Append_Number(bytes, 4, little, version & 0xffffffffu);
  std::uint64_t note_size = bytes.size() - note_offset;

  // The section names, with the new one at their end.
  std::uint64_t new_names_offset = bytes.size();
  // Copied in full and in order, so the name offsets in the existing section headers still fit.
  // The new name starts where the old names ended, at names_size.
  bytes.insert(bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(names_offset),
               file.begin() + static_cast<std::ptrdiff_t>(names_offset + names_size));
  std::uint64_t note_name = names_size;
  bytes.insert(bytes.end(), stamped_section_name.begin(), stamped_section_name.end());
  bytes.push_back(0);
  std::uint64_t new_names_size = bytes.size() - new_names_offset;

  // The section table, moved to the end, with the names' new place and the note section.
  Pad_To(bytes, 8);
  // The old table stays where it is, but the header will no longer refer to it.
  std::uint64_t new_table = bytes.size();
  bytes.insert(bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(layout->section_table),
               file.begin() + static_cast<std::ptrdiff_t>(layout->section_table + table_size));
  std::uint64_t moved_names_header =
      new_table + std::uint64_t{layout->names_section} * layout->section_entry_size;
  Encode(&bytes[moved_names_header + layout->Section_Offset_Field()], width, little, new_names_offset);
  Encode(&bytes[moved_names_header + layout->Section_Size_Field()], width, little, new_names_size);
  std::uint64_t note_header = bytes.size();
  // Zero-filled, so the fields not set below, such as flags and address, are 0 and the section
  // claims no place in memory.
  bytes.resize(bytes.size() + layout->section_entry_size, 0);
  Encode(&bytes[note_header], 4, little, note_name);
  Encode(&bytes[note_header + 4], 4, little, section_type_note);
  Encode(&bytes[note_header + layout->Section_Offset_Field()], width, little, note_offset);
  Encode(&bytes[note_header + layout->Section_Size_Field()], width, little, note_size);
  Encode(&bytes[note_header + layout->Section_Align_Field()], width, little, 4);

  // A 32-bit file stores offsets in 4 bytes and Encode would cut off the rest. The total size
  // bounds every offset written here, so one test covers them all.
  if (!layout->is_64 && bytes.size() > UINT32_MAX) return Fail(error, "the file is too large for its class");
  Encode(&bytes[layout->Section_Table_Field()], width, little, new_table);
  // The count was checked to be below 0xff00, so one more still fits in the 2-byte field.
  Encode(&bytes[layout->Section_Count_Field()], 2, little, layout->section_count + 1u);
  // A damaged note section of the file could still be read before the new one.
  if (Read_Version_Note(std::span<const std::uint8_t>(bytes)) != version)
    return Fail(error, "a note section of the file hides the new note");
  return bytes;
}
