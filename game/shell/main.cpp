// tumbleweave: the game.
#include <cstdio>
#include <string>
#include <vector>

#include "game/shell/Game_Options.h"
#include "game/shell/Game_Shell.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // Help is recognised only as the sole argument; beside other words, `--help` goes to the option
  // parser.
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::fputs(Tumbleweave::game_usage, stdout);
    std::fputs(Tumbleweave::game_help, stdout);
    return 0;
  }
  auto options = Tumbleweave::Parse_Game_Options(arguments);
  if (auto* error = std::get_if<Failure>(&options)) {
    std::fprintf(stderr, "tumbleweave: %s\n%s", error->message.c_str(), Tumbleweave::game_usage);
    // A usage error ends with status 2 and text on stderr, while help goes to stdout with status
    // 0.
    return 2;
  }
  return Tumbleweave::Game_Main(std::get<Tumbleweave::Game_Options>(options));
}
