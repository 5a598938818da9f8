// The game's sound output on SDL2_mixer: one mixer at a fixed format, static sound buffers, and a
// fixed channel for each buffer slot (the game uses 0..9 for its effect slots and 10 for the music).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform {

struct Wave_Format {
  int channels = 1;
  int sample_rate = 22050;
  int bits = 16;  // 8 (unsigned), 16, 24, 32 (signed), or 32 with is_float
  bool is_float = false;
};

constexpr int audio_channel_count = 11;

// Opens the sound device with the given output format; false with `error` when there is none.
bool Open_Audio(const Wave_Format& output, std::string& error);
void Close_Audio();
bool Audio_Is_Open();

// A static buffer of sound data, converted once to the device's format.
class Sound_Buffer {
 public:
  // nullptr with `error` when the format is unsupported or no device is open.
  static std::unique_ptr<Sound_Buffer> Create(const Wave_Format& format, std::span<const uint8_t> data,
                                              std::string& error);
  ~Sound_Buffer();
  Sound_Buffer(const Sound_Buffer&) = delete;
  Sound_Buffer& operator=(const Sound_Buffer&) = delete;

  // Stops whatever plays on `channel` and plays this buffer there from its start.
  void Play(int channel, bool looping) const;

  struct Parts;

 private:
  Sound_Buffer() = default;
  std::vector<uint8_t> samples_;
  std::unique_ptr<Parts> parts_;
};

void Stop_Channel(int channel);
bool Channel_Is_Playing(int channel);

}  // namespace Platform

namespace Platform {
// Chooses SDL's video and audio drivers for runs without a screen or a sound card ("dummy",
// "disk", ...; empty keeps the default). With the disk driver, `disk_file` receives the mixed samples.
void Use_Drivers(const std::string& video_driver, const std::string& audio_driver,
                 const std::string& disk_file = {});
}  // namespace Platform
