// Starting a match straight from the command line, without the menus:
//   --one-player LEVEL             one player from LEVEL (1..10) on that level's stage
//   --two-players LEVEL1:LEVEL2    two players with their levels
//   --rounds N                     1, 3, 5 or 7 (two players; default 3)
//   --characters A:B               porto, pisa, como, lola or 1..4 (default como:porto)
//   --stage S                      1..4 or winter, underwater, themepark, caribbean (two players; default 1)
// The choices go into Match_Setup and through the same series reset and match start as the menus'.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/Result.h"
#include "game/rules/Match.h"

namespace Tumbleweave {

struct Direct_Start {
  bool requested = false;  // one of --one-player or --two-players was given
  Match_Setup setup;
};

// Reads the options above from `arguments` (the program's arguments without its name); other
// arguments are left to the shell. A bad value gives an error naming the option and the value.
Result<Direct_Start> Parse_Direct_Start(const std::vector<std::string>& arguments);

// True for the options Parse_Direct_Start reads, all of which take one value.
bool Is_Direct_Start_Option(const std::string& argument);
// `arguments` without those options and their values, for the shell's own option reader.
std::vector<std::string> Without_Direct_Start_Options(const std::vector<std::string>& arguments);

class Match_Presentation;
// Fills the match's Match_Setup, runs the series reset and starts the match, as the front end's
// match start does. With a presentation, its random source is seeded from the match's first and
// its particles are cleared after the start, as the front end's start clears them.
void Start_Direct_Match(Match_State& match, Match_Shell& shell, const Direct_Start& start,
                        Match_Presentation* presentation = nullptr);

}  // namespace Tumbleweave
