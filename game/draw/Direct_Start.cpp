/*
 * Turns command-line options into a match setup and starts a match from it without the menus.
 * Parse_Direct_Start walks the arguments, hands each known option and its value to Apply, and
 * settles the stage once all of them are read. Start_Direct_Match then copies the setup into the
 * match and starts it. Arguments that are not direct-start options are skipped here, and
 * Without_Direct_Start_Options returns just those.
 */
#include "game/draw/Direct_Start.h"

#include <array>
#include <charconv>

#include "game/draw/Match_Presentation.h"

namespace Tumbleweave {

namespace {

// Each name here needs a branch in Apply; without one, the option and its value would be accepted
// and have no effect.
constexpr std::array<const char*, 5> option_names{"--one-player", "--two-players", "--rounds", "--characters",
                                                  "--stage"};

std::optional<int> Whole_Number(const std::string& text, int low, int high) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [rest, failure] = std::from_chars(text.data(), end, value);
  // The number must fill the whole text: "7x", " 7", "+7" and an empty text fail, as does a value
  // too large for int.
  if (failure != std::errc() || rest != end || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<int> Named_Or_Number(const std::string& text, const std::array<const char*, 4>& names) {
  // Names count from 1, so "como" at index 2 gives 3, the same as the text "3". The comparison is
  // case-sensitive.
  for (size_t i = 0; i < names.size(); ++i)
    if (text == names[i]) return static_cast<int>(i) + 1;
  return Whole_Number(text, 1, 4);
}

// Character numbers as the menus store them: 1 porto, 2 pisa, 3 como, 4 lola.
std::optional<int> Character_Number(const std::string& text) {
  return Named_Or_Number(text, {"porto", "pisa", "como", "lola"});
}

std::optional<int> Stage_Number(const std::string& text) {
  return Named_Or_Number(text, {"winter", "underwater", "themepark", "caribbean"});
}

std::optional<std::pair<std::string, std::string>> Split_Pair(const std::string& text) {
  const size_t colon = text.find(':');
  // Both halves must be non-empty, so "5:" and ":5" fail. Only the first colon splits: "1:2:3"
  // becomes "1" and "2:3", and the second half then fails as a number or name.
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return std::nullopt;
  return std::pair{text.substr(0, colon), text.substr(colon + 1)};
}

// Applies one option with its value; answers an error text or an empty one.
std::string Apply(Direct_Start& start, const std::string& option, const std::string& value) {
  Match_Setup& setup = start.setup;
  const std::string bad = "bad value \"" + value + "\" for " + option;
  if (option == "--one-player") {
    auto level = Whole_Number(value, 1, 10);
    if (!level) return bad + " (a level from 1 to 10)";
    start.requested = true;
    setup.two_players = 0;
    setup.level_player_one = *level;
    setup.stage = level_stage[*level];
  } else if (option == "--two-players") {
    auto levels = Split_Pair(value);
    // A failed split passes on as two empty optionals, so one check below covers a missing colon
    // and a bad level. Nothing is stored until both levels are valid.
    auto one = levels ? Whole_Number(levels->first, 1, 10) : std::nullopt;
    auto two = levels ? Whole_Number(levels->second, 1, 10) : std::nullopt;
    if (!one || !two) return bad + " (two levels from 1 to 10, as LEVEL1:LEVEL2)";
    start.requested = true;
    setup.two_players = 1;
    setup.level_player_one = *one;
    setup.level_player_two = *two;
  } else if (option == "--rounds") {
    auto rounds = Whole_Number(value, 1, 7);
    if (!rounds || *rounds % 2 == 0) return bad + " (1, 3, 5 or 7)";
    setup.rounds_to_play = *rounds;
  } else if (option == "--characters") {
    auto names = Split_Pair(value);
    auto one = names ? Character_Number(names->first) : std::nullopt;
    auto two = names ? Character_Number(names->second) : std::nullopt;
    if (!one || !two) return bad + " (two of porto, pisa, como, lola, as A:B)";
    setup.character_player_one = *one;
    setup.character_player_two = *two;
  } else if (option == "--stage") {
    auto stage = Stage_Number(value);
    if (!stage) return bad + " (1 to 4, or winter, underwater, themepark, caribbean)";
    setup.stage = *stage;
  }
  return {};
}

}  // namespace

bool Is_Direct_Start_Option(const std::string& argument) {
  for (const char* name : option_names)
    if (argument == name) return true;
  return false;
}

std::vector<std::string> Without_Direct_Start_Options(const std::vector<std::string>& arguments) {
  std::vector<std::string> rest;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (Is_Direct_Start_Option(arguments[i])) {
      // Skips the option's value too. If the option comes last, this steps past the end and the
      // loop stops.
      ++i;
      continue;
    }
    rest.push_back(arguments[i]);
  }
  return rest;
}

Result<Direct_Start> Parse_Direct_Start(const std::vector<std::string>& arguments) {
  Direct_Start start;
  std::optional<int> stage_for_two;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (!Is_Direct_Start_Option(option)) continue;
    if (i + 1 >= arguments.size()) return Failure{option + " needs a value"};
    // The next argument is taken as the value even if it is an option name, so "--rounds --stage
    // 2" fails with a bad value for --rounds.
    const std::string& value = arguments[++i];
    std::string error = Apply(start, option, value);
    if (!error.empty()) return Failure{error};
    // Remembered apart from the setup because a later --one-player overwrites setup.stage. With
    // "--stage 2 --one-player 5 --two-players 3:4" the last mode wins and stage 2 is put back
    // below.
    if (option == "--stage") stage_for_two = start.setup.stage;
  }
  // One player always plays the stage of its level, whatever order the options came in.
  Match_Setup& setup = start.setup;
  if (start.requested && setup.two_players == 0)
    setup.stage = level_stage[setup.level_player_one];
  else if (stage_for_two)
    setup.stage = *stage_for_two;
  // Success does not mean a match was asked for: "--rounds 3" alone parses but leaves requested as
  // it was, so callers must check that field.
  return start;
}

void Start_Direct_Match(Match_State& match, Match_Shell& shell, const Direct_Start& start,
                        Match_Presentation* presentation) {
  match.setup = start.setup;
  // The presentation's own random source follows the match's seed, so a replayed run repeats its
  // particles and characters too.
  if (presentation != nullptr) presentation->Random().Seed(match.random.State());
  // A continued series skips the reset once; clearing the flag makes the next direct start reset
  // again unless it is set anew.
  if (!match.continuing) Series_Reset(match);
  match.continuing = 0;
  const Match_Setup& setup = match.setup;
  Start_Match(match, shell, setup.stage, setup.two_players, setup.level_player_one, setup.level_player_two);
  if (presentation != nullptr) presentation->Clear_Particles();
}

}  // namespace Tumbleweave
