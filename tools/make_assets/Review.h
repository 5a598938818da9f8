// Reading written sprite files back for review (contact sheets and mock screens).
#pragma once

#include <filesystem>

#include "game/outside/Sprite_File.h"
#include "tools/make_assets/Picture.h"

namespace Assets {

// The decoded sheet of a written file; a bad file is an error naming it.
Velvetcrane::PXL::Sprite_Sheet Load_Written_Sheet(const std::filesystem::path& path);
// Whether the file starts like a sprite file (music track 3 is a WAVE file with a sprite name).
bool Is_Sprite_File(const std::filesystem::path& path);
// A frame as an opaque-or-transparent Cairo surface.
Surface_Pointer Frame_Surface(const Velvetcrane::PXL::Sprite_Sheet& sheet,
                              const Velvetcrane::PXL::Sprite_Frame& frame);

}  // namespace Assets
