// The command-line match start: what each option stores, the errors, and the match it starts.
#include "game/draw/Direct_Start.h"

#include <gtest/gtest.h>

namespace Tumbleweave {
namespace {

// Characters and stages may be given by name or by number: "lola:pisa" stores 4 and 2, and
// "caribbean" stores stage 4. The options may come in any order, and options of the shell such as
// --window may stand between them.
TEST(Direct_Start, Options_Fill_The_Match_Setup) {
  struct Case {
    std::vector<std::string> arguments;
    int two_players, level_one, level_two, rounds, character_one, character_two, stage;
  };
  // A one-player start leaves the second player's level alone, so the expected value is read from
  // a fresh setup and follows a change of the default.
  const Match_Setup defaults;
  for (const Case& c : {
           Case{{"--one-player", "1"}, 0, 1, defaults.level_player_two, 3, 3, 1, 1},
           Case{{"--one-player", "8", "--stage", "1"},
                0,
                8,
                defaults.level_player_two,
                3,
                3,
                1,
                2},  // the level's stage
           Case{{"--stage", "3", "--one-player", "10"}, 0, 10, defaults.level_player_two, 3, 3, 1, 3},
           Case{{"--two-players", "3:7"}, 1, 3, 7, 3, 3, 1, 1},
           Case{
               {"--two-players", "1:1", "--rounds", "7", "--characters", "lola:pisa", "--stage", "caribbean"},
               1,
               1,
               1,
               7,
               4,
               2,
               4},
           Case{{"--window", "--two-players", "2:9", "--characters", "1:3", "--stage", "2", "--seed", "5"},
                1,
                2,
                9,
                3,
                1,
                3,
                2},
       }) {
    Result<Direct_Start> result = Parse_Direct_Start(c.arguments);
    // The message after << is evaluated only when the assertion fails. Otherwise std::get<Failure>
    // would throw here, because the result holds a Direct_Start.
    ASSERT_TRUE(std::holds_alternative<Direct_Start>(result)) << std::get<Failure>(result).message;
    // Refers into result, so it is valid only within this pass of the loop.
    const Match_Setup& s = std::get<Direct_Start>(result).setup;
    EXPECT_TRUE(std::get<Direct_Start>(result).requested);
    EXPECT_EQ(s.two_players, c.two_players);
    EXPECT_EQ(s.level_player_one, c.level_one);
    EXPECT_EQ(s.level_player_two, c.level_two);
    EXPECT_EQ(s.rounds_to_play, c.rounds);
    EXPECT_EQ(s.character_player_one, c.character_one);
    EXPECT_EQ(s.character_player_two, c.character_two);
    EXPECT_EQ(s.stage, c.stage) << c.arguments[1];
  }
}

// The values sit just outside what is accepted: levels 0 and 11 around 1 to 10, an even number of
// rounds, stage 5 after 4. Others are malformed, such as a pair with one half empty or digits
// followed by a letter.
TEST(Direct_Start, Bad_Values_Are_Reported_With_The_Option) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error_part;
  };
  for (const Case& c : {
           Case{{"--one-player"}, "--one-player needs a value"},
           Case{{"--one-player", "0"}, "bad value \"0\" for --one-player"},
           Case{{"--one-player", "11"}, "--one-player"},
           Case{{"--one-player", "3x"}, "--one-player"},
           Case{{"--two-players", "3"}, "LEVEL1:LEVEL2"},
           Case{{"--two-players", ":3"}, "--two-players"},
           Case{{"--two-players", "3:"}, "--two-players"},
           Case{{"--two-players", "3:12"}, "--two-players"},
           Case{{"--two-players", "1:1", "--rounds", "4"}, "1, 3, 5 or 7"},
           Case{{"--two-players", "1:1", "--rounds", "9"}, "--rounds"},
           Case{{"--characters", "porto:bob"}, "--characters"},
           Case{{"--characters", "porto"}, "--characters"},
           Case{{"--stage", "5"}, "--stage"},
           Case{{"--stage", "moon"}, "--stage"},
       }) {
    Result<Direct_Start> result = Parse_Direct_Start(c.arguments);
    ASSERT_TRUE(std::holds_alternative<Failure>(result)) << c.error_part;
    // error_part is a fragment of the message, so the wording around it can change without
    // breaking the case.
    EXPECT_NE(std::get<Failure>(result).message.find(c.error_part), std::string::npos)
        << std::get<Failure>(result).message;
  }
  // Options the parser does not know are no error. The result is a valid Direct_Start with
  // requested false, which tells the caller not to start a match.
  Result<Direct_Start> others = Parse_Direct_Start({"--window", "--seed", "4"});
  ASSERT_TRUE(std::holds_alternative<Direct_Start>(others));
  EXPECT_FALSE(std::get<Direct_Start>(others).requested);
}

// An option is removed together with its value, and what remains keeps its order. The final
// --rounds has no value: it must still go, without a read past the end of the list.
TEST(Direct_Start, The_Shell_Gets_The_Other_Options) {
  EXPECT_EQ(Without_Direct_Start_Options(
                {"--window", "--two-players", "1:2", "--seed", "3", "--stage", "2", "--rounds"}),
            (std::vector<std::string>{"--window", "--seed", "3"}));
}

// Records the calls of two hooks in order. Neither record is cleared between starts, so the test
// checks them after the first start, before a second one adds to them.
struct Recording_Shell final : Match_Shell {
  int entered = 0;
  std::vector<std::pair<int32_t, int32_t>> character_states;
  void Enter_Match() override { ++entered; }
  void Set_Character_State(int32_t player, int32_t state) override {
    character_states.push_back({player, state});
  }
};

TEST(Direct_Start, Starts_The_Match_Through_The_Series_Reset) {
  Match_State match;
  // Leftovers of an earlier series: without them the checks for round 1, no rounds won and score 0
  // would also pass if nothing were reset.
  match.round_number = 3;
  match.series_over = 1;
  match.Player(1).rounds_won = 2;
  match.Player(1).score = 999;
  Recording_Shell shell;
  Start_Direct_Match(match, shell,
                     std::get<Direct_Start>(Parse_Direct_Start({"--two-players", "2:6", "--stage", "3"})));
  EXPECT_EQ(shell.entered, 1);
  EXPECT_EQ(match.mode, 1);
  EXPECT_EQ(match.stage, 3);
  EXPECT_EQ(match.round_number, 1);
  EXPECT_EQ(match.series_over, 0);
  EXPECT_EQ(match.Player(1).rounds_won, 0);
  EXPECT_EQ(match.Player(1).score, 0);
  EXPECT_EQ(match.Player(1).level, 2);
  EXPECT_EQ(match.Player(2).level, 6);
  EXPECT_EQ(shell.character_states,
            (std::vector<std::pair<int32_t, int32_t>>{{1, Character_Normal}, {2, Character_Normal}}));

  // Starts again on the same match, so the two-player mode and stage 3 of the first start must be
  // replaced. No stage is given; stage 4 comes from level 5.
  Start_Direct_Match(match, shell, std::get<Direct_Start>(Parse_Direct_Start({"--one-player", "5"})));
  EXPECT_EQ(match.mode, 0);
  EXPECT_EQ(match.stage, 4);
  EXPECT_EQ(match.Player(1).level, 5);
  EXPECT_EQ(match.setup.two_players, 0);
}

}  // namespace
}  // namespace Tumbleweave
