// The game's one sprite processor: 640 x 480, up to 10000 records a frame, two display buffers.
// Built before the program entry runs and destroyed at exit.
#pragma once

#include "game/outside/Processor.h"

namespace Velvetcrane::PXL {

extern Processor game_processor;

}  // namespace Velvetcrane::PXL
