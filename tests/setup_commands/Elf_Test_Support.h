// Small ELF files made by the tests, laid out as a linker would: header, section names, notes,
// section table (or a single note segment).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Setup/Version_Note.h"

using Bytes = std::vector<std::uint8_t>;

inline void Put(Bytes& bytes, std::size_t at, std::size_t width, bool little, std::uint64_t value) {
  if (bytes.size() < at + width) bytes.resize(at + width);
  for (std::size_t i = 0; i < width; ++i)
    bytes[at + (little ? i : width - 1 - i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

struct Elf_Shape {
  bool is_64 = true;
  bool little = true;
  bool sections = true;  // a section table [null, .shstrtab, (note)]; otherwise one note segment
  Bytes note;            // the content of a note section or segment, when not empty
  std::uint64_t note_align = 4;
};

// A small ELF file as a linker would lay it out: header, section names, notes, section table.
inline Bytes Make_Elf(const Elf_Shape& shape) {
  bool little = shape.little;
  std::size_t address = shape.is_64 ? 8 : 4;
  std::size_t header_size = shape.is_64 ? 64 : 52;
  std::size_t section_size = shape.is_64 ? 64 : 40;
  std::size_t segment_size = shape.is_64 ? 56 : 32;
  Bytes file(header_size, 0);
  file[0] = 0x7f, file[1] = 'E', file[2] = 'L', file[3] = 'F';
  file[4] = shape.is_64 ? 2 : 1;
  file[5] = little ? 1 : 2;
  file[6] = 1;
  Put(file, 16, 2, little, 3);  // a shared object
  Put(file, shape.is_64 ? 52 : 40, 2, little, header_size);
  const std::string names("\0.shstrtab\0.note.test\0", 22);
  std::size_t names_at = file.size();
  file.insert(file.end(), names.begin(), names.end());
  file.resize((file.size() + 7) / 8 * 8);
  std::size_t note_at = file.size();
  file.insert(file.end(), shape.note.begin(), shape.note.end());
  file.resize((file.size() + 7) / 8 * 8);
  std::size_t table_at = file.size();
  auto field = [&](std::size_t offset64, std::size_t offset32) { return shape.is_64 ? offset64 : offset32; };
  if (shape.sections) {
    int count = shape.note.empty() ? 2 : 3;
    file.resize(table_at + count * section_size, 0);
    std::size_t names_header = table_at + section_size;
    Put(file, names_header, 4, little, 1);
    Put(file, names_header + 4, 4, little, 3);
    Put(file, names_header + field(24, 16), address, little, names_at);
    Put(file, names_header + field(32, 20), address, little, names.size());
    if (!shape.note.empty()) {
      std::size_t note_header = table_at + 2 * section_size;
      Put(file, note_header, 4, little, 11);
      Put(file, note_header + 4, 4, little, 7);
      Put(file, note_header + field(24, 16), address, little, note_at);
      Put(file, note_header + field(32, 20), address, little, shape.note.size());
      Put(file, note_header + field(48, 32), address, little, shape.note_align);
    }
    Put(file, field(40, 32), address, little, table_at);
    Put(file, field(58, 46), 2, little, section_size);
    Put(file, field(60, 48), 2, little, count);
    Put(file, field(62, 50), 2, little, 1);
  } else {
    file.resize(table_at + segment_size, 0);
    Put(file, table_at, 4, little, 4);
    Put(file, table_at + field(8, 4), address, little, note_at);
    Put(file, table_at + field(32, 16), address, little, shape.note.size());
    Put(file, table_at + field(48, 28), address, little, shape.note_align);
    Put(file, field(32, 28), address, little, table_at);
    Put(file, field(54, 42), 2, little, segment_size);
    Put(file, field(56, 44), 2, little, 1);
  }
  return file;
}

// One note record: sizes, type and name, then the descriptor and the next note at `align`.
inline Bytes Note(const std::string& name, std::uint32_t type, const Bytes& descriptor, bool little = true,
                  std::size_t align = 4) {
  Bytes note;
  Put(note, 0, 4, little, name.size() + 1);
  Put(note, 4, 4, little, descriptor.size());
  Put(note, 8, 4, little, type);
  note.insert(note.end(), name.begin(), name.end());
  note.push_back(0);
  note.resize((note.size() + align - 1) / align * align);
  note.insert(note.end(), descriptor.begin(), descriptor.end());
  note.resize((note.size() + align - 1) / align * align);
  return note;
}

inline Bytes Version_Descriptor(std::uint64_t version, bool little = true) {
  Bytes descriptor;
  Put(descriptor, 0, 4, little, version >> 32);
  Put(descriptor, 4, 4, little, version & 0xffffffffu);
  return descriptor;
}

// A small library with the version note `version` ("6.1.0.5"), or none for an empty text.
inline Bytes Library_With_Version(const std::string& version) {
  Bytes library = Make_Elf({});
  return version.empty() ? library
                         : Stamp_Version_Note(library, Parse_Version(version).value(), nullptr).value();
}
