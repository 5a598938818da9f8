/*
 * Builds small archives in a scratch folder, opens them with Mfs_File and checks what selecting
 * and reading a sub-file gives, first raw, then through Mfs_Buffered_Reader and Lzw_Decoder.
 * Selection and read position live in the archive object, so a reader and a decoder made once
 * serve whatever is selected next. Later tests change a few bytes of a well-formed archive and
 * compare the error raised on opening it. The last ones need no archive: they check the rule for
 * names and the buffering of Mfs_Output_File.
 */
#include <gtest/gtest.h>

#include "Setup/Error.h"
#include "Setup/Lzw_Decoder.h"
#include "tests/setup_archive/Archive_Test_Support.h"

namespace {

// The stored form of "Default default.lng": 18 bytes that expand to 19 characters. Tests that read
// raw expect these bytes, tests that decode expect the text.
const Bytes example_stored = {0x22, 0x19, 0x4C, 0xC6, 0x13, 0xA9, 0xB0, 0xE8, 0x20,
                              0x32, 0x40, 0x60, 0x70, 0x51, 0x71, 0xB0, 0xDC, 0x67};

// Starts wherever the selection stands and stops at the first Read that gives 0. The buffer is
// kept small so that even short contents take several reads: "red block" arrives as 7 bytes, then
// 2, then 0.
std::string Read_All(Mfs_File& archive) {
  std::string text;
  char buffer[7];
  while (int got = archive.Read(buffer, sizeof buffer)) text.append(buffer, static_cast<std::size_t>(got));
  return text;
}

class Mfs_File_Test : public ::testing::Test {
 protected:
  // Two calls with the same name in one test use the same path, so a test that keeps two archives
  // open must name one of them itself.
  std::string Write_Archive(const Built_Archive& archive, const std::string& name = "setup.bin") {
    std::string path = scratch.Path(name);
    Write_File(path, archive.bytes);
    return path;
  }
  // The tests rely on the order of these entries. Entries 2 and 3 have names that differ only in
  // case and contents that differ, so reading "shadowed" would show that the lookup took the wrong
  // one.
  std::string Standard_Archive() {
    return Write_Archive(Build_Archive(
        {
            {"\\Installer.lng", Text_Bytes("#LANG English default.lng\n"), 0},
            {"\\default.lng", example_stored, mfs_compressed_flag},
            {"\\GameGfx\\Blocks\\Red.s8", Text_Bytes("red block"), mfs_payload_flag},
            {"\\GAMEGFX\\BLOCKS\\RED.S8", Text_Bytes("shadowed"), mfs_payload_flag},
            {"\\empty.dat", {}, mfs_payload_flag},
        },
        Text_Bytes("#!ELF pretend executable image")));
  }
  // Googletest makes a new fixture object for each test, so no test sees another's files. Loose
  // files go into the same folder as the archive, where the fallback to real files finds them by
  // relative name.
  Scratch_Folder scratch;
};

TEST_F(Mfs_File_Test, Lists_Headers_In_Table_Order) {
  Mfs_File archive(Standard_Archive());
  ASSERT_EQ(archive.Count(), 5);
  EXPECT_EQ(archive.Name(0), "\\Installer.lng");
  EXPECT_EQ(archive.Name(2), "\\GameGfx\\Blocks\\Red.s8");
  EXPECT_EQ(archive.Header(1).Flags(), mfs_compressed_flag);
  // The size in the header is that of the stored bytes, 18, not of the 19 characters they expand
  // to.
  EXPECT_EQ(archive.Header(1).Stored_Size(), 18u);
  EXPECT_EQ(archive.Header(1).Modification_Time(), 1700000000u);
}

TEST_F(Mfs_File_Test, Select_Ignores_Case_And_The_First_Equal_Name_Wins) {
  Mfs_File archive(Standard_Archive());
  for (const char* name :
       {"\\GameGfx\\Blocks\\Red.s8", "\\GAMEGFX\\BLOCKS\\RED.S8", "\\gamegfx\\blocks\\red.s8"}) {
    archive.Select(name);
    // Addresses are compared because entry 3 matches too. The second spelling is exactly that of
    // entry 3 and still gives entry 2: position in the table decides, not an exact match.
    EXPECT_EQ(&archive.Current_Header(), &archive.Header(2)) << name;
    // The round before left this sub-file read to its end, so the full text here also shows that
    // selecting it again goes back to its start.
    EXPECT_EQ(Read_All(archive), "red block") << name;
    EXPECT_TRUE(archive.Payload());
    EXPECT_FALSE(archive.Compressed());
  }
  archive.Select("\\DEFAULT.LNG");
  EXPECT_EQ(&archive.Current_Header(), &archive.Header(1));
  EXPECT_TRUE(archive.Compressed());
  EXPECT_FALSE(archive.Payload());
}

TEST_F(Mfs_File_Test, Read_Gives_What_Remains_Then_Zero) {
  Mfs_File archive(Standard_Archive());
  archive.Select("\\default.lng");
  unsigned char buffer[1024];
  // Read hands out the stored bytes as they are, even for a compressed sub-file; expansion is the
  // decoder's work. A request for more than remains is no error, it just returns the smaller
  // count.
  EXPECT_EQ(archive.Read(buffer, 1024), 18);
  EXPECT_EQ(Bytes(buffer, buffer + 18), example_stored);
  EXPECT_EQ(archive.Read(buffer, 1024), 0);
  archive.Select("\\empty.dat");
  EXPECT_EQ(archive.Read(buffer, 1024), 0);
}

TEST_F(Mfs_File_Test, A_New_Selection_Discards_The_Rest_Of_The_Previous_One) {
  Mfs_File archive(Standard_Archive());
  archive.Select("\\Installer.lng");
  char buffer[4];
  EXPECT_EQ(archive.Read(buffer, 4), 4);
  archive.Select("\\GameGfx\\Blocks\\Red.s8");
  EXPECT_EQ(Read_All(archive), "red block");
  // Only "#LAN" was read from this sub-file before. Coming back must give the whole text again,
  // not continue at the fifth byte.
  archive.Select("\\Installer.lng");
  EXPECT_EQ(Read_All(archive), "#LANG English default.lng\n");
}

TEST_F(Mfs_File_Test, Buffered_Reader_Reports_Each_Refill_And_Ends_With_FF) {
  Bytes big(5000);
  // The factor 31 is odd, so every byte value occurs, 0xFF included: i = 33 gives 1023, stored as
  // 0xFF. The value that marks the end is thus also ordinary data, and only Good(), asked after
  // Get(), tells them apart.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 31);
  Mfs_File archive(Write_Archive(Build_Archive({{"\\big", big, 0}, {"\\none", {}, 0}})));
  std::vector<int> advances;
  Mfs_Buffered_Reader reader(archive);
  reader.Set_Status_Advance([&](int count) { advances.push_back(count); });
  archive.Select("\\big");
  Bytes got;
  for (;;) {
    std::uint8_t byte = reader.Get();
    if (!reader.Good()) {
      EXPECT_EQ(byte, 0xFF);
      break;
    }
    got.push_back(byte);
  }
  EXPECT_EQ(got, big);
  // One call per refill: 5000 bytes are 2048 + 2048 + 904, and the refill that finds nothing left
  // reports 0.
  EXPECT_EQ(advances, (std::vector<int>{2048, 2048, 904, 0}));
  archive.Select("\\none");
  EXPECT_EQ(reader.Get(), 0xFF);
  EXPECT_FALSE(reader.Good());
}

TEST_F(Mfs_File_Test, Compressed_Sub_File_Expands_Through_The_Buffered_Reader) {
  Mfs_File archive(Standard_Archive());
  Mfs_Buffered_Reader reader(archive);
  Lzw_Decoder decoder(reader);
  archive.Select("\\default.lng");
  std::vector<unsigned char> written;
  Mfs_Output_File output(written);
  EXPECT_TRUE(decoder.Expand(output));
  // The output gathers bytes in a buffer of its own, so the vector may be incomplete until Close.
  output.Close();
  EXPECT_EQ(std::string(written.begin(), written.end()), "Default default.lng");
}

// A corrupt stream stops its expansion with bytes still buffered; the next sub-file must not
// start with them.
TEST_F(Mfs_File_Test, Expansion_After_A_Corrupt_Sub_File_Starts_At_The_Next_One) {
  Bytes corrupt = example_stored;
  corrupt[2] = 0xFF;  // the second code becomes "g", the third 510, far above next_code
  Bytes long_corrupt = corrupt;
  // 3000 bytes are more than one refill of 2048. When the expansion stops at the third code, there
  // are bytes left both in the reader's buffer and in the sub-file.
  long_corrupt.resize(3000, 0x55);
  Mfs_File archive(Write_Archive(Build_Archive(
      {{"\\bad", long_corrupt, mfs_compressed_flag}, {"\\good", example_stored, mfs_compressed_flag}})));
  // Reader and decoder are made once, outside the loop. New ones for each sub-file would start
  // empty and the test could not catch leftovers.
  Mfs_Buffered_Reader reader(archive);
  Lzw_Decoder decoder(reader);
  std::string results[2];
  bool complete[2];
  for (int i = 0; i < 2; ++i) {
    archive.Select(archive.Name(i));
    std::vector<unsigned char> written;
    Mfs_Output_File output(written);
    complete[i] = decoder.Expand(output);
    output.Close();
    results[i].assign(written.begin(), written.end());
  }
  EXPECT_FALSE(complete[0]);
  // The two codes before the bad one have been written by then, so a failed expansion leaves
  // partial output behind.
  EXPECT_EQ(results[0], "Dg");
  EXPECT_TRUE(complete[1]);
  EXPECT_EQ(results[1], "Default default.lng");
}

// Each sub-file is read to its end as unpacking reads it, then checked: its stored bytes against
// the CRC-32 of its header (payload files), and the expansion's result (compressed files).
TEST_F(Mfs_File_Test, Unpacked_Sub_Files_Are_Checked_Against_Their_Crc_And_Expansion) {
  const Bytes text = Text_Bytes("red block");
  const std::uint32_t crc = Mfs_Crc32(text.data(), text.size());
  // Checked against a fixed value because the cases below use crc both to build the archive and to
  // judge it.
  EXPECT_EQ(crc, 0x9D3B5CDDu) << "zlib's CRC-32 of \"red block\"";
  Bytes flipped = text;
  // Turns the "b" into "B". The length stays 9, so only the CRC can reveal the change.
  flipped[4] ^= 0x20;
  Bytes corrupt = example_stored;
  corrupt[2] = 0xFF;  // a code far above next_code
  // The damage text is the expected beginning of the result; an empty one means that the sub-file
  // must pass. A check value of 0 counts as a real value for payload files, but means "nothing to
  // check" for files without that flag.
  struct Case {
    const char* name;
    Test_Entry entry;
    const char* damage;
  } cases[] = {
      {"intact payload", {"\\a", text, mfs_payload_flag, crc}, ""},
      {"flipped payload", {"\\a", flipped, mfs_payload_flag, crc}, "does not match its CRC-32"},
      {"payload with the setup-time 0", {"\\a", text, mfs_payload_flag, 0}, "does not match its CRC-32"},
      {"setup-time file, 0 checks nothing", {"\\a", flipped, 0, 0}, ""},
      {"setup-time file with a check value", {"\\a", flipped, 0, crc}, "does not match its CRC-32"},
      {"compressed, expands", {"\\a", example_stored, mfs_compressed_flag, 0}, ""},
      {"compressed, corrupt", {"\\a", corrupt, mfs_compressed_flag, 0}, "does not expand"},
  };
  for (const Case& test : cases) {
    Mfs_File archive(Write_Archive(Build_Archive({test.entry})));
    Mfs_Buffered_Reader reader(archive);
    Lzw_Decoder decoder(reader);
    archive.Select("\\a");
    // Stays true for sub-files that are not compressed, which have no expansion that could fail.
    bool expanded = true;
    if (archive.Compressed()) {
      Mfs_Output_File nowhere;
      expanded = decoder.Expand(nowhere);
    } else {
      // The read must reach the end before the check; a sub-file read only in part is reported as
      // cut short.
      Read_All(archive);
    }
    std::string damage = archive.Damage_Of_Selected(expanded);
    EXPECT_EQ(damage.substr(0, std::string(test.damage).size()), test.damage) << test.name;
    // Needed beside the line above: an empty expected text is a prefix of everything, so that
    // comparison alone would accept damage in an intact case.
    EXPECT_EQ(damage.empty(), *test.damage == 0) << test.name;
    if (damage.empty()) continue;
    try {
      Mfs_Require_Intact(archive, expanded);
      ADD_FAILURE() << test.name << ": no error raised";
    } catch (const Error& error) {
      EXPECT_STREQ(error.What(), ("The package is damaged: its file \"\\a\" " + damage +
                                  ". The installation was stopped; get a new copy of the package.")
                                     .c_str());
    }
  }
}

// A sub-file whose data the file no longer holds reads short and is cut short.
TEST_F(Mfs_File_Test, A_Sub_File_Read_Only_In_Part_Is_Cut_Short) {
  Mfs_File archive(Write_Archive(Build_Archive({{"\\a", Text_Bytes("twelve bytes"), mfs_payload_flag, 0}})));
  archive.Select("\\a");
  char buffer[4];
  archive.Read(buffer, sizeof buffer);
  // The stored CRC of 0 would not match either, so this result also shows that missing bytes are
  // reported ahead of a wrong CRC. Here 4 of 12 bytes were read.
  EXPECT_EQ(archive.Damage_Of_Selected(true), "is cut short");
}

TEST_F(Mfs_File_Test, Real_File_Fallback_Uses_One_Made_Up_Header) {
  Write_File(scratch.Path("Readme.TXT"), Text_Bytes("loose file beside setup"));
  std::filesystem::create_directories(scratch.root / "Data");
  Write_File(scratch.Path("Data/Other.bin"), Text_Bytes("xyz"));
  Mfs_File archive(Standard_Archive());

  archive.Select("readme.txt");
  const Mfs_Header& header = archive.Current_Header();
  EXPECT_TRUE(header.Has_Magic());
  // The made-up header carries the name as it was asked for, not the spelling on disk,
  // "Readme.TXT".
  EXPECT_EQ(header.Name(), "readme.txt");
  EXPECT_EQ(header.Flags(), 0u);
  EXPECT_EQ(header.Stored_Size(), 23u);
  EXPECT_EQ(archive.Remaining(), 23u);
  EXPECT_EQ(Read_All(archive), "loose file beside setup");

  archive.Select("data\\other.bin");
  // Each real file reuses the same header object. The reference taken above now describes
  // Other.bin, so its size went from 23 to 3; a caller that needs the old values must copy them
  // before the next Select.
  EXPECT_EQ(&archive.Current_Header(), &header);
  EXPECT_EQ(header.Stored_Size(), 3u);
  EXPECT_EQ(Read_All(archive), "xyz");

  // Goes back from a real file to sub-files of the archive, which must read from the archive
  // again.
  archive.Select("\\empty.dat");
  EXPECT_EQ(archive.Read(nullptr, 0), 0);
  archive.Select("\\GameGfx\\Blocks\\Red.s8");
  EXPECT_EQ(Read_All(archive), "red block");
}

// The message of every archive error is wrapped the same way and raised with "false".
void Expect_Archive_Error(const std::function<void()>& action, const std::string& text) {
  try {
    action();
    ADD_FAILURE() << "no error for: " << text;
  } catch (const Error& error) {
    EXPECT_EQ(std::string(error.What()), "MFS ERROR : " + text + " [FATAL]\n");
    EXPECT_STREQ(error.expression, "false");
    // The right text is not enough: the error must also have been raised in a source file whose
    // path contains this.
    EXPECT_NE(std::string(error.file).find("Setup/mfs3"), std::string::npos);
  }
}

TEST_F(Mfs_File_Test, Unknown_Name_That_Is_No_Real_File) {
  Mfs_File archive(Standard_Archive());
  Expect_Archive_Error([&] { archive.Select("\\missing.dat"); },
                       "MFS3 error: no MFS sub- or real file \"\\missing.dat\" found.");
  std::string long_name(1300, 'x');
  // A file named by the first 200 characters exists, so a lookup that shortened the name to that
  // length would find it and raise no error.
  Write_File(scratch.Path(long_name.substr(0, 200)), Text_Bytes("short name exists"));
  // The message buffer holds 1023 bytes; the rest of the name is dropped.
  try {
    archive.Select(long_name);
    ADD_FAILURE() << "a name longer than the name field must be refused";
  } catch (const Error& error) {
    std::string message = error.What();
    EXPECT_TRUE(message.starts_with("MFS ERROR : MFS3 error: no MFS sub- or real file \"xxxxxxxx"));
    EXPECT_LE(message.size(), error_message_buffer_size);
  }
}

TEST_F(Mfs_File_Test, Refuses_Damaged_Archives_With_A_Clear_Error) {
  const Built_Archive good =
      Build_Archive({{"\\a", Text_Bytes("alpha"), 0}, {"\\b", Text_Bytes("beta"), 4}}, Text_Bytes("prefix"));
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    std::string text;  // %s stands for the path
  };
  // The cases patch the trailer at fixed distances from here: the count at 16, the place of the
  // header table at 20.
  const std::size_t trailer = good.trailer_start();
  // Each case breaks one thing and leaves the rest valid. The count is read as signed, so
  // 0xFFFFFFFF is -1. The extreme values matter for the arithmetic: 2147483647 times the header
  // size, or 0xFFFFFFF0 added to an offset, does not fit in 32 bits and could wrap to a
  // harmless-looking number.
  const Case cases[] = {
      {"wrong magic", [&](Bytes& b) { b[b.size() - 1] = '4'; }, "MFS3 error: not a valid MFS3 file:  %s"},
      {"shorter than a trailer", [](Bytes& b) { b.resize(31); }, "MFS3 error: not a valid MFS3 file:  %s"},
      {"empty file", [](Bytes& b) { b.clear(); }, "MFS3 error: not a valid MFS3 file:  %s"},
      {"negative count", [&](Bytes& b) { Put_32(b, trailer + 16, 0xFFFFFFFF); },
       "MFS3 error: bad subFile count -1 in MFS3 file:  %s"},
      {"enormous count", [&](Bytes& b) { Put_32(b, trailer + 16, 0x7FFFFFFF); },
       "MFS3 error: 2147483647 subFile headers do not fit in MFS3 file:  %s"},
      {"table before the file",
       [&](Bytes& b) { Put_32(b, trailer + 20, static_cast<std::uint32_t>(-100000)); },
       "MFS3 error: subFile header table lies outside the MFS3 file:  %s"},
      {"table into the trailer",
       [&](Bytes& b) { Put_32(b, trailer + 20, static_cast<std::uint32_t>(-1376)); },
       "MFS3 error: subFile header table lies outside the MFS3 file:  %s"},
      {"truncated inside the table",
       [&](Bytes& b) {
         // Keeps the 32-byte trailer and puts it back after the cut, so the magic still matches
         // and opening gets as far as the table, which now ends 100 bytes into its second header.
         Bytes tail(b.end() - 32, b.end());
         b.resize(good.header(1) + 100);
         b.insert(b.end(), tail.begin(), tail.end());
       },
       "MFS3 error: 2 subFile headers do not fit in MFS3 file:  %s"},
      {"data before the file",
       [&](Bytes& b) { Put_32(b, good.header(0) + 1300, static_cast<std::uint32_t>(-5000)); },
       "MFS3 error: data of subFile \"\\a\" lies outside the MFS3 file:  %s"},
      {"data after the table", [&](Bytes& b) { Put_32(b, good.header(1) + 1300, 4000); },
       "MFS3 error: data of subFile \"\\b\" lies outside the MFS3 file:  %s"},
      {"stored size past the end", [&](Bytes& b) { Put_32(b, good.header(1) + 1304, 0xFFFFFFF0); },
       "MFS3 error: data of subFile \"\\b\" lies outside the MFS3 file:  %s"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // A fresh copy for each case, so that damage does not add up.
    Built_Archive damaged = good;
    test.damage(damaged.bytes);
    std::string path = Write_Archive(damaged, "damaged.bin");
    std::string text = test.text;
    text.replace(text.find("%s"), 2, path);
    // Opening alone must raise the error; nothing is selected or read.
    Expect_Archive_Error([&] { Mfs_File archive(path); }, text);
  }
  Expect_Archive_Error([&] { Mfs_File archive(scratch.Path("absent.bin")); },
                       "MFS Error: cannot open MFS file:  " + scratch.Path("absent.bin"));
}

TEST_F(Mfs_File_Test, Wrong_Magic_Whatever_Else_The_File_Holds) {
  Built_Archive archive = Build_Archive({{"\\a", Text_Bytes("alpha"), 0}});
  std::copy_n("MFS2", 4, archive.bytes.end() - 4);
  std::string path = Write_Archive(archive);
  Expect_Archive_Error([&] { Mfs_File opened(path); }, "MFS3 error: not a valid MFS3 file:  " + path);
}

TEST_F(Mfs_File_Test, Header_Without_Its_Magic_Shows_The_Cdrom_Box_And_Exits) {
  Built_Archive archive = Build_Archive({{"\\a", Text_Bytes("alpha"), 0}, {"\\b", Text_Bytes("beta"), 0}});
  // The second header is hit, not the first, so a check of the first one only would miss it.
  archive.bytes[archive.header(1)] = 's';
  std::string path = Write_Archive(archive);
  // Must exist before the archive is opened, as it collects the message boxes shown from then on.
  // The exit arrives as an exception, which lets the test go on and inspect them.
  Recorded_Boxes recorded;
  try {
    Mfs_File opened(path);
    FAIL() << "the process should have ended";
  } catch (const Exit_Called& exit) {
    EXPECT_EQ(exit.code, -1);
  }
  ASSERT_EQ(recorded.boxes.size(), 1u);
  EXPECT_EQ(recorded.boxes[0].text, "Read error while reading CDrom");
  EXPECT_EQ(recorded.boxes[0].caption, "Velvetcrane Installer");
  EXPECT_EQ(recorded.boxes[0].buttons, Platform::Box_Buttons::Ok);
}

TEST_F(Mfs_File_Test, Names_Flag_Leaves_Names_Plain_And_An_Empty_Archive_Opens) {
  Built_Archive archive = Build_Archive({{"\\Flagged.txt", Text_Bytes("f"), 0}});
  Put_32(archive.bytes, archive.trailer_start() + 12, 1);
  Mfs_File flagged(Write_Archive(archive));
  EXPECT_EQ(flagged.Name(0), "\\Flagged.txt");
  // Has its own file name because the archive above is still open.
  Mfs_File empty(Write_Archive(Build_Archive({}), "empty.bin"));
  EXPECT_EQ(empty.Count(), 0);
}

TEST(Mfs_Name, Only_Names_Inside_The_Target_Folder_Are_Safe) {
  // Dots matter only as a whole part of the path: "a..b" and ".hidden" are ordinary names, and a
  // single "." stays in the same folder.
  for (const char* name : {"\\a", "\\GameGfx\\Blocks\\Red.s8", "\\a..b\\c", "\\.hidden", "\\a\\.\\b"})
    EXPECT_TRUE(Mfs_Name_Is_Safe(name)) << name;
  // A name must begin with exactly one backslash, may not end with one, and may hold no colon or
  // forward slash. Any ".." part is refused, even in "\a\..", which would lead no further than the
  // target folder itself.
  for (const char* name :
       {"", "\\", "a", "/etc/passwd", "\\\\server\\share", "\\/etc", "\\..\\x", "\\a\\..\\..\\x", "\\a\\..",
        "\\C:\\x", "\\C:x", "\\a\\", "\\a\\b:c", "\\a/../../x",
        // control characters: a line feed would write a line of its own into the log
        "\\x\n#FILE:~\\victim.txt", "\\a\rb", "\\tab\there", "\\del\x7F"})
    EXPECT_FALSE(Mfs_Name_Is_Safe(name)) << name;
}

TEST(Mfs_Output_File, Buffers_Writes_Into_Memory_Or_Nowhere) {
  std::vector<unsigned char> memory;
  Bytes big(200000, 7);
  {
    // The inner block ends the output's life before memory is examined, so the destructor has to
    // hand over what is still buffered. The count of 200004 is 1 + 200000 + 3 and is already right
    // before that.
    Mfs_Output_File output(memory);
    output.Put(1);
    output.Write(big.data(), big.size());
    output.Write(big.data(), 3);
    EXPECT_EQ(output.Bytes_Written(), 200004u);
  }
  EXPECT_EQ(memory.size(), 200004u);
  Mfs_Output_File nowhere;
  nowhere.Write(big.data(), big.size());
  EXPECT_EQ(nowhere.Bytes_Written(), 200000u);
  EXPECT_TRUE(nowhere.Close());
  // A file that cannot be created raises no error here; the caller has to ask Is_Open.
  Mfs_Output_File absent = Mfs_Output_File::Create("no/such/folder/file");
  EXPECT_FALSE(absent.Is_Open());
}

}  // namespace
