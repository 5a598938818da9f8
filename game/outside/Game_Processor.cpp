/*
 * Defines the one shared processor, whose constructor reserves the record storage.
 */
#include "game/outside/Game_Processor.h"

namespace Velvetcrane::PXL {

Processor game_processor(640, 480, 10000, 2);

}  // namespace Velvetcrane::PXL
