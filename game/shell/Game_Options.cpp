/*
 * Turns the command line into a Game_Options record or a Failure with a message for the user.
 * Parse_Game_Options lets Parse_Direct_Start read the match options from the full list first, then
 * walks the same list for the others and skips those already handled. The first error ends the
 * parsing, and requirements between options are checked after the walk. Anchor_Relative_Paths is a
 * separate step that ties file names to a given folder.
 */
#include "game/shell/Game_Options.h"

#include <charconv>
#include <filesystem>

namespace Tumbleweave {

// Plain text that is not generated from the parser: an option added or changed in
// Parse_Game_Options must be edited here and in game_help as well.
const char* const game_usage =
    "usage: tumbleweave [--window] [--scale sharp|nearest|integer] [--rgb555] [--seed N]\n"
    "                   [--fixed-step SECONDS] [--replay FILE]\n"
    "                   [--frames N] [--screenshot FILE.png] [--window-screenshot FILE.png]\n"
    "                   [--data FOLDER]\n"
    "                   [--one-player LEVEL | --two-players LEVEL1:LEVEL2] [--rounds N]\n"
    "                   [--characters A:B] [--stage S] [--computer]\n";

const char* const game_help =
    "\n"
    "  --window              play in a 640 x 480 window (default: full screen; Alt+Enter toggles)\n"
    "  --scale MODE          how the picture fills a larger screen: sharp (default: whole\n"
    "                        factors with sharp pixels, the rest smoothed), nearest (uneven\n"
    "                        pixels), integer (whole factors only, with borders)\n"
    "  --rgb555              present through a 5-5-5 texture instead of 5-6-5\n"
    "  --data FOLDER         where GAMEGFX, GameSfx and GameMUSIC are (default: the current\n"
    "                        folder, then the program's folder)\n"
    "  --one-player LEVEL    start a one-player match at LEVEL (1-10) at once\n"
    "  --two-players A:B     start a two-player match with these levels at once\n"
    "  --rounds N, --characters A:B, --stage S   set up the two-player match\n"
    "  --computer            player two is the computer, as strong as its level (1-10)\n"
    "\n"
    "For tests and demos:\n"
    "  --seed N              seed of the game's one random source\n"
    "  --fixed-step SECONDS  a constant frame time instead of the clock\n"
    "  --replay FILE         play a kept replay back at its recorded pace (as fast as it\n"
    "                        goes with --frames), or pad buttons per frame, two\n"
    "                        hexadecimal masks a line, from the start\n"
    "  --frames N            stop after N frames\n"
    "  --screenshot FILE     write the last frame's 640 x 480 picture as PNG\n"
    "  --window-screenshot FILE  write the window as shown, borders included\n"
    "\n"
    "Keys: player one S and F move, Left Ctrl swaps, D drops (alone, also the arrows and Right\n"
    "Ctrl); player two the arrows, Right Ctrl swaps, Down drops. P or Space pauses, Escape leaves.\n"
    "Every finished match is kept as a replay in $XDG_DATA_HOME/tumbleweave/replays (the newest 50).\n"
    "TUMBLEWEAVE_DEBUG=1 prints the debug lines to standard error.\n";

namespace {

// Succeeds only if the whole text is one number in range. "12x" stops at the x and fails, as do an
// empty text, a leading plus sign and, for an unsigned type, "-1".
template <typename Number>
bool Parse_Number(const std::string& text, Number& value) {
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

Result<Game_Options> Parse_Game_Options(const std::vector<std::string>& arguments) {
  Game_Options options;
  Result<Direct_Start> direct = Parse_Direct_Start(arguments);
  if (const Failure* failure = std::get_if<Failure>(&direct)) return *failure;
  // Must come before the loop, because --computer writes into this same record and would otherwise
  // be overwritten.
  options.direct_start = std::get<Direct_Start>(direct);
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (Is_Direct_Start_Option(option)) {
      // The skip relies on each of these options taking exactly one word as its value.
      ++i;  // its value was read above
      continue;
    }
    // A value is the next word unless that is an option itself ("--screenshot --frames 9").
    auto value = [&](std::string& out) {
      // The bounds test comes first, so the next word is read only if it exists. On failure
      // neither i nor out changes. Only a double dash marks an option, so "-5" still counts as a
      // value and is left to the number checks.
      if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("--")) return false;
      out = arguments[++i];
      return true;
    };
    std::string text;
    if (option == "--window") {
      options.windowed = true;
    } else if (option == "--rgb555") {
      options.rgb555 = true;
    } else if (option == "--scale") {
      if (!value(text) || (text != "sharp" && text != "nearest" && text != "integer"))
        return Failure{"--scale needs sharp, nearest or integer"};
      // The test above admits just three words, so the last case can only be integer.
      options.scaling = text == "sharp"     ? Platform::Scaling::Sharp
                        : text == "nearest" ? Platform::Scaling::Nearest
                                            : Platform::Scaling::Integer;
    } else if (option == "--seed") {
      uint32_t seed = 0;
      if (!value(text) || !Parse_Number(text, seed))
        return Failure{"--seed needs a whole number from 0 to 4294967295"};
      options.seed = seed;
    } else if (option == "--fixed-step") {
      float step = 0;
      // The range is written as a negated "inside" test so that "nan", which from_chars accepts,
      // is refused: both comparisons are false for it, and the negation turns that into a failure.
      // Zero is allowed.
      if (!value(text) || !Parse_Number(text, step) || !(step >= 0 && step <= 10))
        return Failure{"--fixed-step needs a number of seconds from 0 to 10"};
      options.fixed_step = step;
    } else if (option == "--frames") {
      long frames = 0;
      // Zero is accepted; a negative count parses as a long and is turned away by the last test.
      if (!value(text) || !Parse_Number(text, frames) || frames < 0)
        return Failure{"--frames needs a number of frames"};
      options.frames = frames;
    } else if (option == "--replay") {
      if (!value(options.replay_file)) return Failure{"--replay needs a file"};
    } else if (option == "--screenshot") {
      if (!value(options.screenshot_file)) return Failure{"--screenshot needs a file"};
    } else if (option == "--window-screenshot") {
      if (!value(options.window_screenshot_file)) return Failure{"--window-screenshot needs a file"};
    } else if (option == "--computer") {
      // Only noted here; whether a two-player start was asked for is checked after the loop.
      options.direct_start.setup.computer_two = 1;
    } else if (option == "--data") {
      if (!value(options.data_folder)) return Failure{"--data needs a folder"};
    } else {
      // Stray words without dashes end up here too, since values are consumed along with their
      // options.
      return Failure{"unknown option " + option};
    }
  }
  // Waiting until all words are read makes the order irrelevant: "--computer --two-players 3:5"
  // passes just like the reverse, while --computer with --one-player fails.
  if (options.direct_start.setup.computer_two &&
      !(options.direct_start.requested && options.direct_start.setup.two_players))
    return Failure{"--computer needs --two-players LEVEL1:LEVEL2 (the computer plays player two at LEVEL2)"};
  return options;
}

// Works on its own copy of the options, so the caller's record changes only if the result is
// assigned back. With the folder "/work", "shots/a.png" becomes "/work/shots/a.png", while an
// absolute path stays as it is. An empty name stays empty instead of turning into the folder
// itself. data_folder is not among the paths treated.
Game_Options Anchor_Relative_Paths(Game_Options options, const std::string& folder) {
  for (std::string* path : {&options.replay_file, &options.screenshot_file, &options.window_screenshot_file})
    if (!path->empty() && std::filesystem::path(*path).is_relative())
      *path = (std::filesystem::path(folder) / *path).string();
  return options;
}

}  // namespace Tumbleweave
