/*
 * Keeps the sound effects in numbered slots and one music track beside them, all in the single
 * state that Sound() returns. The menus and the match share the slots, so loading one set replaces
 * the other, and a play call sounds whatever set is loaded. Files pass through Read_File and
 * Read_Wave before they become buffers. The effects_on and music_on switches are tested both when
 * loading and when playing, so a switch has to be on before its sounds are loaded.
 */
#include "game/media/Sound.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/media/Wave_File.h"
#include "platform/files/File_System.h"
#include "platform/files/Native_Path.h"
#include "platform/sdl/Debug_Output.h"

namespace Tumbleweave {
namespace {

// Lies just above channels 0..9, which slots 1..10 use, so an effect does not take the music's
// channel.
constexpr int music_channel = 10;
// Indexed by game event, giving a 1-based slot: event 0 plays slot 5 and event 9 plays slot 10.
constexpr std::array<int, 10> game_sound_slots = {5, 7, 4, 3, 6, 2, 8, 9, 1, 10};

const char* const match_set[sound_slot_count] = {
    "GameSfx/1.wav", "GameSfx/2.wav", "GameSfx/3.wav", "GameSfx/4.wav", "GameSfx/5.wav",
    "GameSfx/6.wav", "GameSfx/7.wav", "GameSfx/8.wav", "GameSfx/9.wav", "GameSfx/10.wav"};
const char* const front_end_set[8] = {"GameSfx/menu1.wav", "GameSfx/menu2.wav", "GameSfx/menu3.wav",
                                      "GameSfx/menu4.wav", "GameSfx/menu5.wav", "GameSfx/menu6.wav",
                                      "GameSfx/8.wav",     "GameSfx/9.wav"};
const char* const one_player_slot_two = "GameSfx/2_1pl.wav";

// Only a regular file is read: a FIFO or a device in its place could block or never end.
bool Read_File(const std::string& path, std::vector<uint8_t>& bytes) {
  std::optional<std::string> native = Platform::Resolve_Existing_Path(path);
  if (!native || !Platform::Regular_File_Exists(*native)) return false;
  // Opened at the end so that tellg gives the size before anything is read into memory.
  std::ifstream in(*native, std::ios::binary | std::ios::ate);
  if (!in) return false;
  // A whole track of ten minutes in CD quality is about 100 MB; nothing the game plays is larger.
  constexpr std::streamoff largest_file = std::streamoff(256) << 20;
  if (in.tellg() > largest_file) return false;
  in.seekg(0);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

void Release_Slot(int slot) {
  Sound().slots[slot - 1].reset();
  Sound().slot_files[slot - 1].clear();
}

// The file name is noted only after a successful load. A failed load leaves the slot's buffer as
// it was, so callers release the slot first; it then stays silent instead of keeping the earlier
// set's sound.
void Load_Slot(int slot, const char* path) {
  if (Load_Sound(path, Sound().slots[slot - 1])) Sound().slot_files[slot - 1] = path;
}

}  // namespace

// Built on the first call, and the same object is returned from then on.
Sound_State& Sound() {
  static Sound_State state;
  return state;
}

bool Init_Sound() {
  std::string error;
  Sound().device_open = Platform::Open_Audio(Platform::Wave_Format{1, 22050, 16, false}, error);
  if (!Sound().device_open) Platform::Debug_Output("Sound: " + error);
  return Sound().device_open;
}

void Shut_Down_Sound() {
  // The buffers are released before the audio device is closed.
  for (auto& slot : Sound().slots) slot.reset();
  Sound().music.reset();
  Sound().music_loaded = 0;
  Platform::Close_Audio();
  Sound().device_open = false;
}

// The caller's buffer is replaced only in the last step, so a missing file, a bad wave or a failed
// creation leaves it untouched. Each failure is written to the debug output and returned as false.
bool Load_Sound(const std::string& path, std::unique_ptr<Platform::Sound_Buffer>& buffer) {
  std::vector<uint8_t> bytes;
  if (!Read_File(path, bytes)) {
    Platform::Debug_Output("Cannot open sound file " + path);
    return false;
  }
  auto wave = Read_Wave(bytes);
  if (auto* error = std::get_if<Failure>(&wave)) {
    Platform::Debug_Output("Sound file " + path + ": " + error->message);
    return false;
  }
  const Wave_Data& data = std::get<Wave_Data>(wave);
  std::string error;
  std::unique_ptr<Platform::Sound_Buffer> loaded =
      Platform::Sound_Buffer::Create(data.format, data.samples, error);
  if (!loaded) {
    Platform::Debug_Output("Sound file " + path + ": " + error);
    return false;
  }
  buffer = std::move(loaded);
  return true;
}

// SDL's buffers are never lost, so the restore-and-reload path of a lost buffer has nothing to do.
void Play_Slot(const Platform::Sound_Buffer* buffer, int id, bool looping) {
  // An empty slot has no buffer and is passed over in silence, so a sound that failed to load does
  // not disturb the game.
  if (buffer == nullptr) return;
  int channel = id == music_id ? music_channel : id - 1;
  if (channel < 0 || channel > music_channel) return;
  buffer->Play(channel, looping);
}

void Play_Menu_Sound(int slot) {
  if (!Sound().effects_on || slot < 1 || slot > sound_slot_count) return;
  Play_Slot(Sound().slots[slot - 1].get(), slot, false);
}

// Gives 0 for an event outside 0..9; as slots count from 1, Play_Game_Sound takes 0 as nothing to
// play.
int Game_Sound_Slot(int event) {
  return event >= 0 && event < 10 ? game_sound_slots[event] : 0;
}

void Play_Game_Sound(int event) {
  int slot = Game_Sound_Slot(event);
  if (!Sound().effects_on || slot == 0) return;
  Play_Slot(Sound().slots[slot - 1].get(), slot, false);
}

void Load_Game_Sounds(int players) {
  if (!Sound().effects_on) return;
  for (int slot = 1; slot <= sound_slot_count; ++slot) {
    Release_Slot(slot);
    Load_Slot(slot, match_set[slot - 1]);
  }
  // Slot 2 depends on the number of players, so the loop's choice is dropped and the fitting file
  // loaded in its place.
  Release_Slot(2);
  Load_Slot(2, players == 1 ? one_player_slot_two : "GameSfx/2.wav");
}

std::vector<std::string> Sound_Files() {
  std::vector<std::string> files(std::begin(match_set), std::end(match_set));
  files.insert(files.end(), std::begin(front_end_set), std::end(front_end_set));
  files.push_back(one_player_slot_two);
  // Each number here needs a case in Music_File: a null pointer must not be turned into a
  // std::string.
  for (int track : {1, 2, 3, 4, 10, 20, 30}) files.push_back(Music_File(track));
  // Both sets name 8.wav and 9.wav. Sorting brings equal names together, which unique needs to
  // drop them, so the 26 entries become 24 files to check.
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

// Decodes the file without creating a buffer, so it does not depend on Init_Sound. The kind of
// file is tested before reading so that the player gets the precise reason; an empty result means
// no problem.
std::string Check_Sound_File(const std::string& path) {
  std::optional<std::string> native = Platform::Resolve_Existing_Path(path);
  if (!native) return "the file is missing";
  if (std::string problem = Platform::File_Kind_Problem(*native); !problem.empty()) return problem;
  std::vector<uint8_t> bytes;
  if (!Read_File(path, bytes)) return "cannot read the file";
  auto wave = Read_Wave(bytes);
  if (auto* error = std::get_if<Failure>(&wave)) return error->message;
  return {};
}

void Load_Menu_Sounds() {
  if (!Sound().effects_on) return;
  // All ten slots are emptied although this set fills eight, so no match sound stays behind in
  // slots 9 and 10.
  for (int slot = 1; slot <= sound_slot_count; ++slot) Release_Slot(slot);
  for (int slot = 1; slot <= 8; ++slot) Load_Slot(slot, front_end_set[slot - 1]);
}

const char* Music_File(int track) {
  switch (track) {
    case 1:
      return "GameMUSIC/level1.wav";
    case 2:
      return "GameMUSIC/level2.wav";
    case 3:
      return "GameGFX/level1/back/arena_data1.s8";  // a WAVE file under this name
    case 4:
      return "GameMUSIC/level4.wav";
    case 10:
      return "GameMUSIC/title.wav";
    case 20:
      return "GameMUSIC/GameOver.wav";
    case 30:
      return "GameMUSIC/fanfare.wav";
    default:
      return nullptr;
  }
}

// Loads without playing; Start_Music does that. The old track goes first, so an unknown number or
// a failed load leaves no music, and Start_Music then does nothing. With music off the loaded
// track is kept.
void Set_Music(int track) {
  Sound_State& sound = Sound();
  if (!sound.music_on) return;
  if (sound.music_loaded) {
    sound.music.reset();
    sound.music_loaded = 0;
    sound.music_track = 0;
  }
  const char* file = Music_File(track);
  if (file == nullptr) return;
  if (Load_Sound(file, sound.music)) {
    sound.music_loaded = 1;
    sound.music_track = track;
  }
}

void Start_Music() {
  if (Sound().music_on && Sound().music_loaded) Play_Slot(Sound().music.get(), music_id, true);
}

void Stop_Music() {
  if (Sound().music_on && Sound().music_loaded) Platform::Stop_Channel(music_channel);
}

void Switch_Music(bool on) {
  if (!on) {
    // Stops the channel directly and keeps the loaded track in memory.
    Platform::Stop_Channel(music_channel);
    Sound().music_on = 0;
    return;
  }
  // Set before the two calls below, which both return without effect while music is off.
  Sound().music_on = 1;
  Set_Music(10);
  Start_Music();
}

void Switch_Effects(bool on) {
  // Set before loading, because Load_Menu_Sounds does nothing while effects are off. Switching off
  // keeps the buffers; the play functions test the flag.
  Sound().effects_on = on ? 1 : 0;
  if (on) Load_Menu_Sounds();
}

}  // namespace Tumbleweave
