// The game's sound: ten numbered effect slots whose contents change between the front end and the
// match, and one looping music buffer that holds one whole track at a time. Every operation checks
// its setting first; a file that cannot be read leaves its slot empty, and an empty slot plays nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdl/Game_Audio.h"

namespace Tumbleweave {

constexpr int sound_slot_count = 10;
constexpr int music_id = 65000;

struct Sound_State {
  uint8_t music_on = 1;  // settings (the options menu and the settings file switch them)
  uint8_t effects_on = 1;
  bool device_open = false;
  std::array<std::unique_ptr<Platform::Sound_Buffer>, sound_slot_count> slots;  // slot n at n - 1
  std::array<std::string, sound_slot_count> slot_files;  // the file each slot holds, for reports
  std::unique_ptr<Platform::Sound_Buffer> music;
  uint8_t music_loaded = 0;
  int music_track = 0;
};

// The process-wide sound state.
Sound_State& Sound();

// Opens the sound device: 22050 Hz, mono, 16 bits. False when there is no device.
bool Init_Sound();
void Shut_Down_Sound();

// Reads the WAVE file `path` (resolved case-insensitively) into `buffer`. On any failure `buffer`
// stays as it was and the answer is false; the reason goes to the debug output.
bool Load_Sound(const std::string& path, std::unique_ptr<Platform::Sound_Buffer>& buffer);

// Stops `buffer`, rewinds it and plays it (slot `id` 1..10, or music_id for the music). An empty
// buffer plays nothing.
void Play_Slot(const Platform::Sound_Buffer* buffer, int id, bool looping);
void Play_Menu_Sound(int slot);
void Play_Game_Sound(int event);
// The slot a game sound event plays (events 0..9), 0 for none.
int Game_Sound_Slot(int event);

void Load_Game_Sounds(int players);
void Load_Menu_Sounds();
void Set_Music(int track);
void Start_Music();
void Stop_Music();
// The file of a music track, or nullptr for a number with no track.
const char* Music_File(int track);

// Every sound and music file the game plays, each once.
std::vector<std::string> Sound_Files();
// Reads and decodes a WAVE file without playing it: empty when it is sound, else what is wrong.
std::string Check_Sound_File(const std::string& path);

// The options menu's switches: music on loads and starts the title track, off stops the music
// (keeping it loaded); effects on loads the front-end set at once.
void Switch_Music(bool on);
void Switch_Effects(bool on);

}  // namespace Tumbleweave
