/*
 * Holds the one settings record, created with its defaults on first use.
 */
#include "game/shell/Settings.h"

namespace Tumbleweave {

Settings& Game_Settings() {
  static Settings settings;
  return settings;
}

}  // namespace Tumbleweave
