// Reads RIFF WAVE files: the "fmt " chunk (PCM, IEEE float or WAVE_FORMAT_EXTENSIBLE with either
// subformat, extra format bytes allowed) and the "data" chunk; other chunks (LIST, fact, ...) are
// skipped wherever they stand. Every size is checked against the file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/Result.h"
#include "platform/sdl/Game_Audio.h"

namespace Tumbleweave {

struct Wave_Data {
  Platform::Wave_Format format;
  std::span<const uint8_t> samples;  // whole sample frames, inside the bytes given to the reader
};

Result<Wave_Data> Read_Wave(std::span<const uint8_t> bytes);

}  // namespace Tumbleweave
