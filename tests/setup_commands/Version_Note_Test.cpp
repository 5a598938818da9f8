/*
 * Checks how versions are parsed, compared, read from ELF files and stamped into them. A version
 * text becomes one 64-bit number, which is stored in the descriptor of a note named Velvetcrane
 * with type 1. Most tests build a small ELF file in memory, read the note back and compare the
 * number; the last one stamps a copy of the running test program and executes it. Reading accepts
 * a note section or a note segment, but stamping needs a section table.
 */
#include "Setup/Version_Note.h"

#include <gtest/gtest.h>

#include "tests/setup_commands/Elf_Test_Support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// For texts known to be valid; value() throws if the text does not parse.
std::uint64_t Version(const char* text) {
  return Parse_Version(text).value();
}

Bytes Concatenated(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(Version_Note, VersionsCompareByTheMostSignificantHalfFirst) {
  EXPECT_EQ(Version("6.1.0.5"), 0x0006000100000005u);
  EXPECT_GT(Version("6.1.0.5"), Version("6.0.8.100"));
  EXPECT_EQ(Version("6.1"), Version("6.1.0.0"));
  EXPECT_EQ(Version_Text(Version("6.0.8.100")), "6.0.8.100");
  for (const char* bad : {"", "6.", ".6", "6..1", "1.2.3.4.5", "65536", "-1", "6.x", "6.1 "})
    EXPECT_FALSE(Parse_Version(bad).has_value()) << bad;
}

TEST(Version_Note, IsFoundInEveryClassByteOrderAndPlace) {
  for (bool is_64 : {true, false})
    for (bool little : {true, false})
      for (bool sections : {true, false}) {
        // The note and its descriptor get the same byte order as the file, since the reader takes
        // it from the ELF header.
        Elf_Shape shape{is_64, little, sections,
                        Note("Velvetcrane", 1, Version_Descriptor(Version("6.0.8.100"), little), little)};
        EXPECT_EQ(Read_Version_Note(Make_Elf(shape)), Version("6.0.8.100"))
            << "64-bit " << is_64 << ", little " << little << ", sections " << sections;
      }
}

TEST(Version_Note, OtherNotesAndDamagedFilesHaveNoVersion) {
  // The version fills eight descriptor bytes, so the four-byte case below gives none. In the
  // eight-byte case the first note takes 12 + 4 + 4 = 20 bytes, padded to 24; a reader that
  // stepped by four would look for the second note at 20 and miss it.
  Bytes good = Note("Velvetcrane", 1, Version_Descriptor(7));
  struct Case {
    const char* what;
    Bytes file;
    std::optional<std::uint64_t> version;
  } cases[] = {
      {"not ELF", Bytes{'M', 'Z', 0, 0}, std::nullopt},
      {"empty", Bytes{}, std::nullopt},
      {"no note", Make_Elf({}), std::nullopt},
      {"other name", Make_Elf({.note = Note("GNU", 1, Version_Descriptor(7))}), std::nullopt},
      {"other type", Make_Elf({.note = Note("Velvetcrane", 2, Version_Descriptor(7))}), std::nullopt},
      {"short descriptor", Make_Elf({.note = Note("Velvetcrane", 1, Bytes(4, 1))}), std::nullopt},
      {"after a build id", Make_Elf({.note = Concatenated({Note("GNU", 3, Bytes(20, 0xab)), good})}), 7},
      {"eight-byte alignment",
       Make_Elf({.note = Concatenated({Note("GNU", 3, Bytes(4, 1), true, 8),
                                       Note("Velvetcrane", 1, Version_Descriptor(7), true, 8)}),
                 .note_align = 8}),
       7},
  };
  for (const Case& c : cases) EXPECT_EQ(Read_Version_Note(c.file), c.version) << c.what;

  // Every cut of a file with the note reads as no version or the right one, never out of bounds.
  Bytes file = Make_Elf({.note = good});
  for (std::size_t size = 0; size < file.size(); ++size) {
    std::optional<std::uint64_t> version = Read_Version_Note(std::span(file.data(), size));
    EXPECT_TRUE(!version || *version == 7) << size;
  }
  // A note whose sizes run past its section.
  Bytes bad_note = good;
  // Offset 4 holds the descriptor size. The descriptor starts 24 bytes into the note, and 24 +
  // 0xfffffff0 wraps round to 8 in 32 bits, so a careless range check would let it pass.
  Put(bad_note, 4, 4, true, 0xfffffff0u);
  Bytes damaged = Make_Elf({.note = bad_note});
  EXPECT_FALSE(Read_Version_Note(damaged).has_value());
}

TEST(Version_Note, StampingAddsTheNoteOnceAndRewritesIt) {
  for (bool is_64 : {true, false})
    for (bool little : {true, false}) {
      // The file already has a note of another name, which must neither be taken for the version
      // nor be overwritten.
      Bytes plain =
          Make_Elf({.is_64 = is_64, .little = little, .note = Note("GNU", 3, Bytes(20, 0xcd), little)});
      std::string error;
      std::optional<Bytes> stamped = Stamp_Version_Note(plain, Version("6.1.0.5"), &error);
      ASSERT_TRUE(stamped) << error;
      EXPECT_EQ(Read_Version_Note(*stamped), Version("6.1.0.5"));
      // Leaves out the first and last 64 bytes, the size of a 64-bit ELF header and of one 64-bit
      // section header.
      EXPECT_TRUE(std::equal(plain.begin() + 64, plain.end() - 64, stamped->begin() + 64))
          << "only the header changes in place";
      // The descriptor has the same length for any version, so a second stamp needs no more room.
      std::optional<Bytes> again = Stamp_Version_Note(*stamped, Version("6.0.8.100"), &error);
      ASSERT_TRUE(again) << error;
      EXPECT_EQ(again->size(), stamped->size()) << "the note is rewritten in place";
      EXPECT_EQ(Read_Version_Note(*again), Version("6.0.8.100"));
    }
  std::string error;
  EXPECT_FALSE(Stamp_Version_Note(Bytes{'M', 'Z'}, 1, &error));
  EXPECT_EQ(error, "not an ELF file");
  EXPECT_FALSE(Stamp_Version_Note(Make_Elf({.sections = false, .note = {}}), 1, &error));
  EXPECT_NE(error.find("no section table"), std::string::npos) << error;
}

// Gives no bytes when the file cannot be opened, which the reader then treats as a file without a
// version.
Bytes Read_File(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The stamped copy of a real program still runs, and the binary tools see a valid note.
TEST(Version_Note, AStampedProgramStillRuns) {
  // The process id keeps test programs running at the same time out of each other's folder.
  fs::path folder = fs::temp_directory_path() / ("tw-version-note-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  fs::path copy = folder / "stamped";
  std::optional<Bytes> stamped = Stamp_Version_Note(Read_File("/proc/self/exe"), Version("2.3.4.5"), nullptr);
  ASSERT_TRUE(stamped);
  // The unnamed stream is closed at the end of this statement. Were it still open for writing,
  // Linux would refuse to execute the file.
  std::ofstream(copy, std::ios::binary)
      .write(reinterpret_cast<const char*>(stamped->data()), static_cast<std::streamsize>(stamped->size()));
  fs::permissions(copy, fs::perms::owner_all);
  EXPECT_EQ(Read_Version_Note(Read_File(copy)), Version("2.3.4.5"));
  // The filter picks a test that starts no program. Without it the copy would run this test too
  // and start yet another copy, without end.
  std::string run =
      copy.string() + " --gtest_filter=Version_Note.VersionsCompareByTheMostSignificantHalfFirst >/dev/null";
  EXPECT_EQ(std::system(run.c_str()), 0);
  if (std::system("command -v readelf >/dev/null") == 0) {
    std::string notes = "readelf -n " + copy.string() + " | grep -q Velvetcrane";
    EXPECT_EQ(std::system(notes.c_str()), 0);
    // The order of the redirections matters: error output goes into the pipe first, then normal
    // output is thrown away. grep thus sees only warnings, and finding one turns into exit code 1.
    std::string clean = "readelf -a -W " + copy.string() + " 2>&1 >/dev/null | grep -q . && exit 1 || exit 0";
    EXPECT_EQ(std::system(clean.c_str()), 0) << "readelf warns about the stamped file";
  }
  fs::remove_all(folder);
}

}  // namespace
