#include "game/shell/Game_Options.h"

#include <charconv>
#include <sstream>

namespace Tumbleweave {

const char* const game_usage =
    "usage: tumbleweave [--window] [--rgb555] [--seed N] [--fixed-step SECONDS] [--replay FILE]\n"
    "                   [--frames N] [--screenshot FILE.png] [--window-screenshot FILE.png]\n"
    "                   [--data FOLDER]\n"
    "                   [--one-player LEVEL | --two-players LEVEL1:LEVEL2] [--rounds N]\n"
    "                   [--characters A:B] [--stage S]\n";

namespace {

template <typename Number>
bool Parse_Number(const std::string& text, Number& value) {
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

std::variant<Game_Options, Option_Error> Parse_Game_Options(const std::vector<std::string>& arguments) {
  Game_Options options;
  Direct_Start_Result direct = Parse_Direct_Start(arguments);
  if (!direct.error.empty()) return Option_Error{direct.error};
  options.direct_start = direct.start;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (Is_Direct_Start_Option(option)) {
      ++i;  // its value was read above
      continue;
    }
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size()) return false;
      out = arguments[++i];
      return true;
    };
    std::string text;
    if (option == "--window") {
      options.windowed = true;
    } else if (option == "--rgb555") {
      options.rgb555 = true;
    } else if (option == "--seed") {
      uint32_t seed = 0;
      if (!value(text) || !Parse_Number(text, seed)) return Option_Error{"--seed needs a whole number from 0 to 4294967295"};
      options.seed = seed;
    } else if (option == "--fixed-step") {
      float step = 0;
      if (!value(text) || !Parse_Number(text, step) || step < 0 || step > 10)
        return Option_Error{"--fixed-step needs a number of seconds from 0 to 10"};
      options.fixed_step = step;
    } else if (option == "--frames") {
      long frames = 0;
      if (!value(text) || !Parse_Number(text, frames) || frames < 0) return Option_Error{"--frames needs a number of frames"};
      options.frames = frames;
    } else if (option == "--replay") {
      if (!value(options.replay_file)) return Option_Error{"--replay needs a file"};
    } else if (option == "--screenshot") {
      if (!value(options.screenshot_file)) return Option_Error{"--screenshot needs a file"};
    } else if (option == "--window-screenshot") {
      if (!value(options.window_screenshot_file)) return Option_Error{"--window-screenshot needs a file"};
    } else if (option == "--data") {
      if (!value(options.data_folder)) return Option_Error{"--data needs a folder"};
    } else {
      return Option_Error{"unknown option " + option};
    }
  }
  return options;
}

std::variant<std::vector<Replay_Frame>, Option_Error> Read_Replay(const std::string& text) {
  std::vector<Replay_Frame> frames;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (size_t comment = line.find('#'); comment != std::string::npos) line.erase(comment);
    std::istringstream words(line);
    std::string first, second, extra;
    if (!(words >> first)) continue;
    Replay_Frame frame;
    auto parse = [](const std::string& word, uint16_t& mask) {
      unsigned value = 0;
      auto result = std::from_chars(word.data(), word.data() + word.size(), value, 16);
      if (result.ec != std::errc() || result.ptr != word.data() + word.size() || value > 0x7fff) return false;
      mask = uint16_t(value);
      return true;
    };
    if (!(words >> second) || (words >> extra) || !parse(first, frame.pad_one) || !parse(second, frame.pad_two))
      return Option_Error{"replay line " + std::to_string(number) + ": expected two hexadecimal button masks (0 to 7fff)"};
    frames.push_back(frame);
  }
  return frames;
}

}  // namespace Tumbleweave
