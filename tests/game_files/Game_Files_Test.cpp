// The settings and ranking files: fixtures made here from the format tables and read by the game,
// files the game writes compared byte for byte, short and missing files, the dirty flag, and the
// replacement of a file whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "game/files/Game_Files.h"
#include "tests/game_files/File_Fixtures.h"

namespace Tumbleweave {
namespace {

namespace fs = std::filesystem;

// Checks loading and saving against bytes built by the fixtures, so an error made alike in reader
// and writer still shows. Loading fills an object the caller already holds and leaves alone what
// the file does not supply, which is why the tests give their objects known values first. A
// ranking save also depends on the table's dirty flag, which a successful write clears and a
// failed one keeps. Each test that touches the disk has its own Scratch folder. The sample rows
// shared by the ranking tests include an empty name, a zero score and negative numbers.
const std::vector<Ranking_Entry> sample_entries{
    {"ada", 910000, 10}, {"grace hopper", 450000, 9}, {"", 120000, 4}, {"x", 0, 0}, {"minus", -7, -1}};

// Music, device and level differ from the defaults 1, 0 and 0, so a load that did nothing would
// fail here.
TEST(Settings_File, AFixtureFromTheFormatTableIsReadField_By_Field) {
  Scratch scratch;
  Write_Bytes(scratch.Path(settings_file_name), Settings_Fixture(0, 1, 2, 7));
  Settings settings;
  Load_Settings(scratch.Path(settings_file_name), settings);
  EXPECT_EQ(settings.music_on, 0);
  EXPECT_EQ(settings.effects_on, 1);
  EXPECT_EQ(settings.pl1_device, 2);
  EXPECT_EQ(settings.highest_level, 7);
}

TEST(Settings_File, WhatTheGameWritesIsTheFormatByteForByteAndReadsBackUnchanged) {
  // The values reach past what the game would normally store: on/off bytes of 255 and 7, and both
  // ends of the 32-bit range. They must come back as they are, without being clamped or turned
  // into 0 and 1.
  const Settings cases[] = {
      {1, 1, 0, 0}, {0, 0, 2, 10}, {1, 0, 2, 3}, {255, 7, -1, 2147483647}, {0, 1, int32_t(0x80000000u), -5},
  };
  for (const Settings& written : cases) {
    Scratch scratch;
    const std::string path = scratch.Path(settings_file_name);
    ASSERT_TRUE(Save_Settings(path, written));
    EXPECT_EQ(Read_Bytes(path),
              Settings_Fixture(written.music_on, written.effects_on, uint32_t(written.pl1_device),
                               uint32_t(written.highest_level)));
    // No case contains a 9, so a field that loading skipped would keep it and be noticed.
    Settings read{9, 9, 9, 9};
    Load_Settings(path, read);
    EXPECT_EQ(read.music_on, written.music_on);
    EXPECT_EQ(read.effects_on, written.effects_on);
    EXPECT_EQ(read.pl1_device, written.pl1_device);
    EXPECT_EQ(read.highest_level, written.highest_level);
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{settings_file_name}) << "no staging file is left";
  }
}

TEST(Settings_File, AShortFileChangesOnlyTheFieldsItHoldsWhole) {
  const Bytes full = Settings_Fixture(0, 0, 2, 9);
  // A field counts only when its last byte is there. The device takes bytes 2 to 5, so a file of 5
  // bytes leaves it at the default 0 and one of 6 bytes sets it to 2; the level needs all ten
  // bytes, so 9 are not enough.
  const struct {
    size_t size;
    Settings expected;
  } cases[] = {
      {0, {1, 1, 0, 0}}, {1, {0, 1, 0, 0}}, {2, {0, 0, 0, 0}},  {5, {0, 0, 0, 0}},
      {6, {0, 0, 2, 0}}, {9, {0, 0, 2, 0}}, {10, {0, 0, 2, 9}},
  };
  for (const auto& c : cases) {
    Scratch scratch;
    Write_Bytes(scratch.Path(settings_file_name), Bytes(full.begin(), full.begin() + ptrdiff_t(c.size)));
    Settings settings;
    Load_Settings(scratch.Path(settings_file_name), settings);
    EXPECT_EQ(settings.music_on, c.expected.music_on) << c.size;
    EXPECT_EQ(settings.effects_on, c.expected.effects_on) << c.size;
    EXPECT_EQ(settings.pl1_device, c.expected.pl1_device) << c.size;
    EXPECT_EQ(settings.highest_level, c.expected.highest_level) << c.size;
  }
  Bytes longer = full;
  longer.resize(64, 0xff);
  Settings settings;
  Read_Settings(longer, settings);
  EXPECT_EQ(settings.highest_level, 9) << "bytes after the tenth are ignored";
}

TEST(Settings_File, AMissingOrUnreadableFileKeepsWhatWasThere) {
  Scratch scratch;
  // Music, device and level are not the defaults, so a load that reset the settings on failure
  // would be caught.
  Settings settings{0, 1, 2, 6};
  Load_Settings(scratch.Path(settings_file_name), settings);
  // A folder exists under the name but gives no bytes to read, which is a different failure from a
  // missing file.
  fs::create_directory(scratch.Path("folder.dat"));
  Load_Settings(scratch.Path("folder.dat"), settings);
  EXPECT_EQ(settings.music_on, 0);
  EXPECT_EQ(settings.effects_on, 1);
  EXPECT_EQ(settings.pl1_device, 2);
  EXPECT_EQ(settings.highest_level, 6);
  EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"folder.dat"}) << "reading creates nothing";
}

TEST(Ranking_File, AFixtureFromTheFormatTableIsReadInPlaceOrder) {
  Scratch scratch;
  Write_Bytes(scratch.Path(ranking_file_name), Ranking_Fixture(sample_entries));
  Ranking_Table table;
  Load_Ranking(scratch.Path(ranking_file_name), table);
  for (size_t place = 0; place < 5; ++place) EXPECT_EQ(table.entries[place], sample_entries[place]) << place;
  // Entries that came from the file are no change, so loading must not cause a later save to write
  // them again.
  EXPECT_FALSE(table.dirty);
}

TEST(Ranking_File, WhatTheGameWritesIsTheFormatByteForByte) {
  Scratch scratch;
  Ranking_Table table;
  std::copy(sample_entries.begin(), sample_entries.end(), table.entries.begin());
  // Without the flag Save_Ranking would write nothing and answer false.
  table.dirty = true;
  ASSERT_TRUE(Save_Ranking(scratch.Path(ranking_file_name), table));
  EXPECT_FALSE(table.dirty);
  EXPECT_EQ(Read_Bytes(scratch.Path(ranking_file_name)), Ranking_Fixture(sample_entries));

  // This save goes over the file just written. The new names are padded with zeros, so a remnant
  // of a longer old one, such as "grace hopper" under "tesk", would show.
  Ranking_Table defaults;
  defaults.dirty = true;
  ASSERT_TRUE(Save_Ranking(scratch.Path(ranking_file_name), defaults));
  EXPECT_EQ(Read_Bytes(scratch.Path(ranking_file_name)), Ranking_Fixture({{"bramo", 300000, 10},
                                                                          {"tesk", 200000, 9},
                                                                          {"wilbo", 80000, 8},
                                                                          {"rund", 70000, 7},
                                                                          {"pelvi", 60000, 6}}));
  EXPECT_EQ(scratch.Entries(), std::vector<std::string>{ranking_file_name});
}

TEST(Ranking_File, AShortFileLeavesTheEntriesItDoesNotReachAsTheyWere) {
  const Bytes full = Ranking_Fixture(sample_entries);
  const Ranking_Entries defaults = Default_Ranking_Entries();
  // Within a record the name ends at byte 255, the score at 259 and the level at 263. 600 bytes
  // are two records and 74 bytes of a name, so the third name is not taken; 781 are two records
  // and 255 bytes, so it is. 1314 lack just the last byte of the fifth level.
  const struct {
    size_t size;
    size_t whole_records;  // records read whole
    bool name, score;      // fields of the next record read
  } cases[] = {
      {0, 0, false, false},   {254, 0, false, false}, {255, 0, true, false},  {258, 0, true, false},
      {259, 0, true, true},   {262, 0, true, true},   {263, 1, false, false}, {526, 2, false, false},
      {600, 2, false, false}, {781, 2, true, false},  {1314, 4, true, true},  {1315, 5, false, false},
  };
  for (const auto& c : cases) {
    Ranking_Table table;
    Read_Ranking(Bytes(full.begin(), full.begin() + ptrdiff_t(c.size)), table.entries);
    for (size_t place = 0; place < 5; ++place) {
      const Ranking_Entry& entry = table.entries[place];
      if (place < c.whole_records) {
        EXPECT_EQ(entry, sample_entries[place]) << c.size << " place " << place;
        continue;
      }
      // Only the first incomplete record can be read in part; those after it keep their defaults.
      // Its level is never read, since a whole level would make the record complete.
      const bool next = place == c.whole_records;
      EXPECT_EQ(entry.name, next && c.name ? sample_entries[place].name : defaults[place].name) << c.size;
      EXPECT_EQ(entry.score, next && c.score ? sample_entries[place].score : defaults[place].score) << c.size;
      EXPECT_EQ(entry.level, defaults[place].level) << c.size << " place " << place;
    }
  }
}

TEST(Ranking_File, NamesStayInsideTheirFieldWhateverTheBytes) {
  Bytes bytes = Ranking_Fixture(sample_entries);
  // The reader must stop at the field's end by itself. If it ran on looking for a zero, it would
  // take score bytes into the name.
  std::fill(bytes.begin(), bytes.begin() + 255, uint8_t('q'));  // no zero byte in the first name
  // One zero at the start is enough: "race hopper" still stands behind it and must not be read.
  bytes[263] = 0;                                               // the second name is empty
  std::fill(bytes.begin() + 263 * 2, bytes.begin() + 263 * 2 + 255, uint8_t(0xff));
  bytes[263 * 2 + 10] = 0;  // the third name ends after ten bytes; bytes after its zero are ignored
  Ranking_Table table;
  Read_Ranking(bytes, table.entries);
  EXPECT_EQ(table.entries[0].name, std::string(255, 'q'));
  EXPECT_EQ(table.entries[0].score, 910000);
  EXPECT_EQ(table.entries[1].name, "");
  EXPECT_EQ(table.entries[2].name, std::string(10, '\xff'));

  // Written back, every name keeps a terminating zero: the 255-byte name loses its last byte.
  const Ranking_Bytes written = Write_Ranking(table.entries);
  // The fixture has zeros after each name, so this also shows that the old bytes behind a name's
  // end are not written back.
  EXPECT_EQ(Bytes(written.begin(), written.end()), Ranking_Fixture({{std::string(254, 'q'), 910000, 10},
                                                                    {"", 450000, 9},
                                                                    {std::string(10, '\xff'), 120000, 4},
                                                                    {"x", 0, 0},
                                                                    {"minus", -7, -1}}));
}

TEST(Ranking_File, AMissingFileKeepsTheDefaultTable) {
  Scratch scratch;
  Ranking_Table table;
  Load_Ranking(scratch.Path(ranking_file_name), table);
  EXPECT_EQ(table.entries, Default_Ranking_Entries());
  EXPECT_TRUE(scratch.Entries().empty());
}

TEST(Ranking_File, IsWrittenOnlyWhenDirty) {
  Scratch scratch;
  const std::string path = scratch.Path(ranking_file_name);
  Write_Bytes(path, Ranking_Fixture(sample_entries));
  const auto stamp = fs::last_write_time(path);
  const Bytes before = Read_Bytes(path);
  Ranking_Table table;
  Load_Ranking(path, table);
  table.entries[0].score = 1;  // changed without a new result: still not dirty
  // Gives the clock time to move on, so that a rewrite would get a different time stamp and be
  // seen.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // False means that nothing was written, whether because the table is not dirty or because the
  // write failed.
  EXPECT_FALSE(Save_Ranking(path, table));
  EXPECT_EQ(fs::last_write_time(path), stamp) << "the time stamp stays";
  EXPECT_EQ(Read_Bytes(path), before);

  table.ranking_place = Ranking_Place_Of(table, 500000);
  // With the first score now 1, 500000 beats the whole table and has a place. The save that
  // follows goes through, so starting a name entry is what marks the table dirty.
  ASSERT_TRUE(Begin_Name_Entry(table, 500000, 8));
  ASSERT_TRUE(Save_Ranking(path, table));
  EXPECT_NE(fs::last_write_time(path), stamp);
  EXPECT_FALSE(Save_Ranking(path, table)) << "the flag is cleared once written";
}

TEST(Ranking_File, AFailedWriteKeepsTheOldFileAndTheDirtyFlag) {
  Scratch scratch;
  const std::string path = scratch.Path(ranking_file_name);
  Write_Bytes(path, Ranking_Fixture(sample_entries));
  Ranking_Table table;
  table.dirty = true;
  // The folder does not exist, so no file can be created there. The flag has to stay set, or the
  // new result would be lost to a later save.
  EXPECT_FALSE(Save_Ranking(scratch.Path("missing-folder/Ranking.dat"), table));
  EXPECT_TRUE(table.dirty);
  // Without write permission on the folder no new file can be made in it, even though the old one
  // could still be opened. Scratch gives the permission back before it deletes the folder.
  fs::permissions(scratch.folder, fs::perms::owner_write, fs::perm_options::remove);
  // A superuser is not bound by permissions, so a trial file shows whether the removal had any
  // effect. If it can be created, the rest of the test would prove nothing and is skipped.
  const bool can_still_write = fs::exists(scratch.Path(".")) && [&] {
    std::ofstream probe(scratch.Path("probe"));
    return bool(probe);
  }();
  if (can_still_write) GTEST_SKIP() << "running as a user whom permissions do not stop";
  EXPECT_FALSE(Save_Ranking(path, table));
  EXPECT_TRUE(table.dirty);
  EXPECT_EQ(Read_Bytes(path), Ranking_Fixture(sample_entries));
}

TEST(Game_Files, AReplacedFileKeepsItsPermissionsAndANameInAnotherCaseIsTheSameFile) {
  Scratch scratch;
  // The file is on disk in lower case while the game asks for settings_file_name. Both load and
  // save must find it, and the save must keep the name on disk instead of adding a second file.
  const std::string lower = scratch.Path("tumblesetup.dat");
  Write_Bytes(lower, Settings_Fixture(1, 1, 0, 4));
  // The save puts a whole new file in place of the old one, so these permissions survive only if
  // they are carried over.
  fs::permissions(lower, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  Settings settings;
  Load_Settings(scratch.Path(settings_file_name), settings);
  EXPECT_EQ(settings.highest_level, 4);
  settings.highest_level = 5;
  ASSERT_TRUE(Save_Settings(scratch.Path(settings_file_name), settings));
  EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"tumblesetup.dat"});
  EXPECT_EQ(Read_Bytes(lower), Settings_Fixture(1, 1, 0, 5));
  EXPECT_EQ(fs::status(lower).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(Game_Files, ASaveRemovesWhatKilledSavesLeftButNotASaveStillUnderWay) {
  Scratch scratch;
  const std::string path = scratch.Path(settings_file_name);
  // The first two names end in eight characters after ".new-", the third in just one, so only its
  // name sets it apart from the stale file.
  const std::string stale = path + ".new-abcd1234", fresh = path + ".new-wxyz9876", other = path + ".new-x";
  for (const std::string& file : {stale, fresh, other}) Write_Bytes(file, Bytes{1, 2});
  // Writing a file sets its time to now, so the times are moved back after the writes. Five
  // minutes is old enough for removal; the fresh file keeps its current time.
  fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::minutes(5));
  fs::last_write_time(other, fs::file_time_type::clock::now() - std::chrono::minutes(5));
  ASSERT_TRUE(Save_Settings(path, Settings{}));
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(fresh)) << "a minute-old staging file may belong to a save under way";
  EXPECT_TRUE(fs::exists(other)) << "not a staging file's name";
}

}  // namespace
}  // namespace Tumbleweave
