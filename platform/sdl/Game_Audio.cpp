/*
 * Opens one SDL_mixer device for the process and plays sounds on its fixed channels. The flag
 * audio_open ties the functions together: Open_Audio sets it, Close_Audio clears it, and without
 * it no buffer can be created or played. Each sound is converted to the device's format once, at
 * creation, so that playing it needs only a channel number.
 */
#include "platform/sdl/Game_Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

namespace Platform {
namespace {

bool audio_open = false;

bool Sdl_Format_Of(const Wave_Format& format, SDL_AudioFormat& sdl) {
  if (format.is_float) {
    if (format.bits != 32) return false;
    sdl = AUDIO_F32LSB;
    return true;
  }
  switch (format.bits) {
    case 8:
      sdl = AUDIO_U8;
      return true;
    case 16:
      sdl = AUDIO_S16LSB;
      return true;
    case 24:  // widened to 32 bits before conversion
    case 32:
      sdl = AUDIO_S32LSB;
      return true;
    default:
      return false;
  }
}

// The new zero byte becomes the lowest one, so a little-endian sample keeps its loudness on the
// 32-bit scale: 56 34 12 (0x123456) becomes 00 56 34 12 (0x12345600). One or two bytes left over
// at the end are dropped.
std::vector<uint8_t> Widen_24_To_32(std::span<const uint8_t> data) {
  std::vector<uint8_t> wide;
  wide.reserve(data.size() / 3 * 4);
  for (size_t i = 0; i + 2 < data.size(); i += 3) {
    wide.push_back(0);
    wide.push_back(data[i]);
    wide.push_back(data[i + 1]);
    wide.push_back(data[i + 2]);
  }
  return wide;
}

}  // namespace

bool Open_Audio(const Wave_Format& output, std::string& error) {
  // A second call succeeds without looking at `output`; the first format stays until Close_Audio.
  if (audio_open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("cannot start the sound system: ") + SDL_GetError();
    return false;
  }
  SDL_AudioFormat format = AUDIO_S16LSB;
  // 24 bits passes Sdl_Format_Of only because source data is widened first; as an output format it
  // falls back to 16 bits, like the unsupported ones.
  if (!Sdl_Format_Of(output, format) || output.bits == 24) format = AUDIO_S16LSB;
  if (Mix_OpenAudio(output.sample_rate, format, output.channels, 1024) != 0) {
    error = std::string("cannot open the sound device: ") + Mix_GetError();
    // Close_Audio does nothing while audio_open is false, so the subsystem must be released here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(audio_channel_count);
  Mix_ReserveChannels(audio_channel_count);
  audio_open = true;
  return true;
}

void Close_Audio() {
  if (!audio_open) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio_open = false;
}

bool Audio_Is_Open() {
  return audio_open;
}

struct Sound_Buffer::Parts {
  Mix_Chunk* chunk = nullptr;
};

std::unique_ptr<Sound_Buffer> Sound_Buffer::Create(const Wave_Format& format, std::span<const uint8_t> data,
                                                   std::string& error) {
  if (!audio_open) {
    error = "no sound device is open";
    return nullptr;
  }
  SDL_AudioFormat source_format;
  if (!Sdl_Format_Of(format, source_format) || format.channels < 1 || format.channels > 8 ||
      format.sample_rate < 1000 || format.sample_rate > 384000) {
    error = "unsupported sound format (" + std::to_string(format.channels) + " channels, " +
            std::to_string(format.sample_rate) + " Hz, " + std::to_string(format.bits) + " bits)";
    return nullptr;
  }
  std::vector<uint8_t> source =
      format.bits == 24 ? Widen_24_To_32(data) : std::vector<uint8_t>(data.begin(), data.end());
  int device_rate = 0, device_channels = 0;
  Uint16 device_format = 0;
  // The mixer is asked for its real format, which may differ from the one requested in Open_Audio.
  Mix_QuerySpec(&device_rate, &device_format, &device_channels);
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, source_format, Uint8(format.channels), format.sample_rate, device_format,
                        Uint8(device_channels), device_rate) < 0) {
    error = std::string("cannot convert the sound: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Sound_Buffer> buffer(new Sound_Buffer);
  buffer->parts_ = std::make_unique<Parts>();
  // Counted after widening, so 24-bit stereo has frames of 8 bytes. A partial last frame is cut
  // off: 10 bytes of 16-bit stereo become 8.
  int frame_bytes = SDL_AUDIO_BITSIZE(source_format) / 8 * format.channels;
  source.resize(source.size() / size_t(frame_bytes) * size_t(frame_bytes));
  cvt.len = int(source.size());
  // SDL converts in place, so the buffer must have room for the largest intermediate size, len *
  // len_mult, and not just for the source.
  buffer->samples_.assign(size_t(cvt.len) * size_t(cvt.len_mult) + 16, 0);
  if (!source.empty()) std::memcpy(buffer->samples_.data(), source.data(), source.size());
  cvt.buf = buffer->samples_.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    error = std::string("cannot convert the sound: ") + SDL_GetError();
    return nullptr;
  }
  buffer->samples_.resize(cvt.needed ? size_t(cvt.len_cvt) : source.size());
  // The chunk points into samples_ without copying, so samples_ must not be resized or reassigned
  // from here on.
  buffer->parts_->chunk = Mix_QuickLoad_RAW(buffer->samples_.data(), Uint32(buffer->samples_.size()));
  if (buffer->parts_->chunk == nullptr) {
    error = std::string("cannot make the sound buffer: ") + Mix_GetError();
    return nullptr;
  }
  return buffer;
}

// Channels still playing this chunk are halted first, because the mixer would go on reading
// samples_ after they are freed. The chunk is null when Create failed halfway.
Sound_Buffer::~Sound_Buffer() {
  if (parts_ && parts_->chunk != nullptr) {
    for (int channel = 0; channel < audio_channel_count; ++channel)
      if (Mix_GetChunk(channel) == parts_->chunk) Mix_HaltChannel(channel);
    Mix_FreeChunk(parts_->chunk);
  }
}

void Sound_Buffer::Play(int channel, bool looping) const {
  if (!audio_open || channel < 0 || channel >= audio_channel_count) return;
  Mix_HaltChannel(channel);
  Mix_PlayChannel(channel, parts_->chunk, looping ? -1 : 0);
}

void Stop_Channel(int channel) {
  if (audio_open && channel >= 0 && channel < audio_channel_count) Mix_HaltChannel(channel);
}

bool Channel_Is_Playing(int channel) {
  return audio_open && channel >= 0 && channel < audio_channel_count && Mix_Playing(channel) != 0;
}

}  // namespace Platform

namespace Platform {
// SDL reads these variables when a subsystem starts, so this must run before Open_Audio and
// Game_Window::Create. Values already in the environment are replaced.
void Use_Drivers(const std::string& video_driver, const std::string& audio_driver,
                 const std::string& disk_file) {
  if (!video_driver.empty()) SDL_setenv("SDL_VIDEODRIVER", video_driver.c_str(), 1);
  if (!audio_driver.empty()) SDL_setenv("SDL_AUDIODRIVER", audio_driver.c_str(), 1);
  if (!disk_file.empty()) SDL_setenv("SDL_DISKAUDIOFILE", disk_file.c_str(), 1);
}
}  // namespace Platform
