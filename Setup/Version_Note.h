// The version of a library: an ELF note of name "Velvetcrane" and type 1 whose descriptor is the
// fixed file version as two 32-bit halves in the file's byte order, the most significant half
// first. A version "A.B.C.D" has A and B in the most significant half (A above B) and C and D in
// the other, so versions compare as one 64-bit number. A file without the note, or that is no
// ELF file, has no version.
//
// The note is looked for in the note sections (SHT_NOTE) and, for a file without a section
// table, in the note segments (PT_NOTE). Every offset and size is checked against the file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr std::string_view version_note_name = "Velvetcrane";
constexpr std::uint32_t version_note_type = 1;

// Reads `size` bytes at `offset` into `out`; false when the file has not that many there.
using Byte_Reader = std::function<bool(std::uint64_t offset, std::size_t size, std::uint8_t* out)>;

// The version of the file `read` reads, or nothing.
std::optional<std::uint64_t> Read_Version_Note(const Byte_Reader& read);
std::optional<std::uint64_t> Read_Version_Note(std::span<const std::uint8_t> file);

// "6.1.0.5" as a version number: one to four parts of 0 to 65535, missing parts 0. Nothing
// for any other text.
std::optional<std::uint64_t> Parse_Version(std::string_view text);
// The version number as "A.B.C.D".
std::string Version_Text(std::uint64_t version);

// The ELF file `file` with its version note set to `version`: an existing note is rewritten in
// place; otherwise the note, a copy of the section names with ".note.velvetcrane" and a section
// table with the new note section are appended (what the program loader reads is not touched).
// Nothing, with `error` set, for a file that is no ELF file or whose tables are damaged.
std::optional<std::vector<std::uint8_t>> Stamp_Version_Note(std::span<const std::uint8_t> file,
                                                            std::uint64_t version, std::string* error);
