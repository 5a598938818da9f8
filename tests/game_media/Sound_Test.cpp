/*
 * Runs the sound module on short generated wave files, with SDL's dummy or disk audio driver in
 * place of a real device. A test writes the files, calls Init_Sound, loads a slot set or a music
 * track, and then plays it. Results are read back from the shared state behind Sound() and from
 * the mixer channels. That state outlives a single test, so the fixture sets the switches anew
 * before each one and shuts sound down afterwards.
 */
#include "game/media/Sound.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Media_Fixture.h"
#include "platform/sdl/Game_Audio.h"

namespace {

using namespace Tumbleweave;

// Holds the files of both slot sets and the music tracks. The last entry gets wave bytes like the
// rest, in spite of its extension.
const char* const every_sound_file[] = {
    "GameSfx/1.wav",          "GameSfx/2.wav",         "GameSfx/2_1pl.wav",
    "GameSfx/3.wav",          "GameSfx/4.wav",         "GameSfx/5.wav",
    "GameSfx/6.wav",          "GameSfx/7.wav",         "GameSfx/8.wav",
    "GameSfx/9.wav",          "GameSfx/10.wav",        "GameSfx/menu1.wav",
    "GameSfx/menu2.wav",      "GameSfx/menu3.wav",     "GameSfx/menu4.wav",
    "GameSfx/menu5.wav",      "GameSfx/menu6.wav",     "GameMUSIC/title.wav",
    "GameMUSIC/level1.wav",   "GameMUSIC/level2.wav",  "GameMUSIC/level4.wav",
    "GameMUSIC/GameOver.wav", "GameMUSIC/fanfare.wav", "GameGFX/level1/back/arena_data1.s8"};

class Sound_Test : public Tumbleweave::Testing::Game_Folder_Test {
 protected:
  void SetUp() override {
    Game_Folder_Test::SetUp();
    // The drivers are chosen here because each test calls Init_Sound itself, and the choice has to
    // be in place by then.
    Platform::Use_Drivers("dummy", "dummy");
    Sound().music_on = 1;
    Sound().effects_on = 1;
  }
  void TearDown() override {
    // Sound stops before the folder goes, as the disk driver may have its output file there. This
    // also runs after tests that never called Init_Sound or have already shut down, so
    // Shut_Down_Sound must bear both.
    Shut_Down_Sound();
    Game_Folder_Test::TearDown();
  }
  void Write_Every_File() {
    for (const char* file : every_sound_file) Write(file, Tumbleweave::Testing::Sine_Wave(0.02));
  }
  std::vector<std::string> Slot_Files() {
    return std::vector<std::string>(Sound().slot_files.begin(), Sound().slot_files.end());
  }
};

// The menu set fills eight of the ten slots; the last two must end with an empty name and a null
// buffer. For the game set, argument 1 puts 2_1pl.wav at index 1 and argument 2 puts 2.wav there.
TEST_F(Sound_Test, Slot_Sets_Follow_The_Tables) {
  Write_Every_File();
  ASSERT_TRUE(Init_Sound());
  Load_Menu_Sounds();
  EXPECT_THAT(Slot_Files(),
              testing::ElementsAre("GameSfx/menu1.wav", "GameSfx/menu2.wav", "GameSfx/menu3.wav",
                                   "GameSfx/menu4.wav", "GameSfx/menu5.wav", "GameSfx/menu6.wav",
                                   "GameSfx/8.wav", "GameSfx/9.wav", "", ""));
  EXPECT_EQ(Sound().slots[8], nullptr);
  Load_Game_Sounds(1);
  EXPECT_THAT(Slot_Files(),
              testing::ElementsAre("GameSfx/1.wav", "GameSfx/2_1pl.wav", "GameSfx/3.wav", "GameSfx/4.wav",
                                   "GameSfx/5.wav", "GameSfx/6.wav", "GameSfx/7.wav", "GameSfx/8.wav",
                                   "GameSfx/9.wav", "GameSfx/10.wav"));
  Load_Game_Sounds(2);
  EXPECT_EQ(Sound().slot_files[1], "GameSfx/2.wav");
  for (const auto& slot : Sound().slots) EXPECT_NE(slot, nullptr);
}

// Slot numbers start at 1 here, which leaves 0 free to mean that an event has no sound.
TEST_F(Sound_Test, Game_Sound_Events_Map_To_Slots) {
  const int expected[] = {5, 7, 4, 3, 6, 2, 8, 9, 1, 10};
  for (int event = 0; event < 10; ++event) EXPECT_EQ(Game_Sound_Slot(event), expected[event]) << event;
  EXPECT_EQ(Game_Sound_Slot(10), 0);
  EXPECT_EQ(Game_Sound_Slot(-1), 0);
}

// Slot n sounds on channel n - 1: event 0 maps to slot 5 and so to channel 4, and menu sound 3 is
// heard on channel 2.
TEST_F(Sound_Test, Plays_Slots_On_Their_Channels_When_Effects_Are_On) {
  Write_Every_File();
  ASSERT_TRUE(Init_Sound());
  Load_Game_Sounds(2);
  Play_Game_Sound(0);  // slot 5
  EXPECT_TRUE(Platform::Channel_Is_Playing(4));
  Play_Menu_Sound(3);
  EXPECT_TRUE(Platform::Channel_Is_Playing(2));
  // Both channels are silenced first; otherwise a sound left over from above could still be
  // playing when the checks below expect silence.
  Platform::Stop_Channel(4);
  Platform::Stop_Channel(2);
  Sound().effects_on = 0;
  Play_Game_Sound(0);
  Play_Menu_Sound(3);
  EXPECT_FALSE(Platform::Channel_Is_Playing(4));
  EXPECT_FALSE(Platform::Channel_Is_Playing(2));
  Play_Slot(nullptr, 1, false);  // an empty slot plays nothing
}

TEST_F(Sound_Test, Effects_Off_Loads_Nothing_And_Switching_On_Loads_The_Front_End_Set) {
  Write_Every_File();
  ASSERT_TRUE(Init_Sound());
  // Set directly, so that Switch_Effects plays no part yet. The files exist and the device is
  // open, which leaves this switch as the reason for the null slots.
  Sound().effects_on = 0;
  Load_Menu_Sounds();
  Load_Game_Sounds(1);
  for (const auto& slot : Sound().slots) EXPECT_EQ(slot, nullptr);
  Switch_Effects(true);
  EXPECT_EQ(Sound().slot_files[0], "GameSfx/menu1.wav");
}

TEST_F(Sound_Test, Music_Rules) {
  Write_Every_File();
  ASSERT_TRUE(Init_Sound());
  // This 10 is the number of the title track, while the 10 given to Channel_Is_Playing is a mixer
  // channel.
  Set_Music(10);
  EXPECT_EQ(Sound().music_loaded, 1);
  Start_Music();
  EXPECT_TRUE(Platform::Channel_Is_Playing(10));
  // The track has 441 samples at 22050 Hz, or 20 ms, so a single pass would be over well before
  // the check.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));  // longer than the track: it loops
  EXPECT_TRUE(Platform::Channel_Is_Playing(10));
  Stop_Music();
  EXPECT_FALSE(Platform::Channel_Is_Playing(10));

  Set_Music(5);  // no such track: the old one is released, silence
  EXPECT_EQ(Sound().music_loaded, 0);
  EXPECT_EQ(Sound().music, nullptr);
  Start_Music();
  EXPECT_FALSE(Platform::Channel_Is_Playing(10));

  Set_Music(3);  // the stage 3 track lives under a sprite file's name
  EXPECT_EQ(Sound().music_track, 3);
  Start_Music();
  Switch_Music(false);  // stops, keeps the track
  EXPECT_FALSE(Platform::Channel_Is_Playing(10));
  EXPECT_EQ(Sound().music_loaded, 1);
  Set_Music(1);  // music off: nothing changes
  EXPECT_EQ(Sound().music_track, 3);
  // Switching on does not resume the stage 3 track that was kept.
  Switch_Music(true);  // loads and starts the title track
  EXPECT_EQ(Sound().music_track, 10);
  EXPECT_TRUE(Platform::Channel_Is_Playing(10));
}

TEST_F(Sound_Test, Unreadable_Files_Leave_Slots_As_They_Were) {
  Write("GameSfx/good.wav", Tumbleweave::Testing::Sine_Wave(0.01));
  // The RIFF size of 4 covers just the WAVE tag, so the header is well formed but no chunk
  // follows.
  Write("GameSfx/bad.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'});
  ASSERT_TRUE(Init_Sound());
  std::unique_ptr<Platform::Sound_Buffer> buffer;
  ASSERT_TRUE(Load_Sound("GAMESFX/GOOD.WAV", buffer));  // found in spite of the case
  // The same address afterwards shows that a failed load neither frees nor replaces the buffer.
  const Platform::Sound_Buffer* before = buffer.get();
  EXPECT_FALSE(Load_Sound("GameSfx/bad.wav", buffer));
  EXPECT_FALSE(Load_Sound("GameSfx/missing.wav", buffer));
  EXPECT_EQ(buffer.get(), before);
  Load_Menu_Sounds();  // no menu files at all: every slot empty, nothing breaks
  for (const auto& slot : Sound().slots) EXPECT_EQ(slot, nullptr);
  Play_Menu_Sound(1);
}

// The files are all present, so the empty results come from the device not being opened.
TEST_F(Sound_Test, Without_A_Device_Everything_Stays_Silent) {
  Write_Every_File();
  // No Init_Sound: loading fails quietly and playing does nothing.
  Load_Menu_Sounds();
  Set_Music(10);
  Start_Music();
  EXPECT_EQ(Sound().music_loaded, 0);
  EXPECT_EQ(Sound().slots[0], nullptr);
}

// The disk driver writes what the mixer produced: a playing slot and the music leave real samples.
TEST_F(Sound_Test, Samples_Are_Mixed_Into_The_Output) {
  Write_Every_File();
  std::string output = (folder_ / "mixed.raw").string();
  // Replaces the fixture's dummy audio driver, which works only because Init_Sound has not run
  // yet.
  Platform::Use_Drivers("dummy", "disk", output);
  ASSERT_TRUE(Init_Sound());
  Load_Game_Sounds(1);
  Set_Music(10);
  Start_Music();
  Play_Game_Sound(2);
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  // Shutting down closes the output file, so the read below sees all that was written.
  Shut_Down_Sound();
  std::ifstream in(output, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 2000u);
  int loud = 0;
  // Joins two bytes into a sample, low byte first: 0x34 and 0x12 give 0x1234, or 4660, which
  // counts as loud. The casts to uint8_t keep a low byte above 0x7f from being sign-extended over
  // the high byte.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    int16_t sample = int16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8));
    loud += std::abs(sample) > 4000;
  }
  EXPECT_GT(loud, 500) << "the output holds " << bytes.size() << " bytes, almost all silent";
}

}  // namespace
