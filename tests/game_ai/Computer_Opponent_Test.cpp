// The computer opponent: its quick resolution agrees with the rules, it plays like a person through
// the pad, it repeats itself for a seed, and its strength shows in its choices and its results.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "game/ai/Computer_Opponent.h"
#include "game/pad/Control_Pad.h"
#include "game/pad/Match_Controls.h"
#include "game/replay/Replay_File.h"
#include "game/rules/Match.h"

namespace Tumbleweave {
namespace {

// ---- The quick resolution against the rules ------------------------------------------------------

// A random well of settled columns: mostly normal blocks, some Blast blocks.
Well_Grid Random_Well(Random_Source& random) {
  Well_Grid well{};
  for (int32_t x = 0; x < view_columns; ++x) {
    const int32_t height = random.Below(view_rows - 1);
    for (int32_t k = 0; k < height; ++k) {
      const int32_t colour = 1 + random.Below(4);
      const int32_t kind = random.Below(6) == 0 ? colour + 9 : colour;
      well[static_cast<size_t>((view_rows - 1 - k) * view_columns + x)] = static_cast<int8_t>(kind);
    }
  }
  return well;
}

// The well resolved by the rules themselves, frame by frame; answers the board's attack value.
int32_t Resolve_By_The_Rules(const Well_Grid& well, Well_Grid& after) {
  Player_Board board, opponent;
  Silent_Board_Events events;
  Random_Source random(3);
  uint8_t round_over = 0;
  Board_Context context{random, events, round_over, false};
  Start_Board(board, Make_Board_Setup(1, 1, 1, false), true, events, random);
  board.rise_interval = board.drop_period = board.drop_timer = 1.0e9f;
  for (int32_t y = 0; y < view_rows; ++y)
    for (int32_t x = 0; x < view_columns; ++x) {
      board.Clear_Cell(x, y);
      board.Put_Kind(x, y, well[static_cast<size_t>(y * view_columns + x)]);
    }
  board.resolve_state = Check;
  for (int frame = 0; frame < 20000 && !(board.resolve_state == Idle && Board_Is_Quiet(board)); ++frame)
    Update_Board(board, 1.0f / 60.0f, opponent, context);
  for (int32_t y = 0; y < view_rows; ++y)
    for (int32_t x = 0; x < view_columns; ++x)
      after[static_cast<size_t>(y * view_columns + x)] = static_cast<int8_t>(board.Kind_At(x, y));
  return board.last_attack;
}

TEST(Computer_Opponent, Resolves_A_Well_As_The_Rules_Do) {
  Random_Source random(11);
  int chains = 0;
  for (int sample = 0; sample < 300; ++sample) {
    const Well_Grid well = Random_Well(random);
    Well_Grid by_rules{}, quick = well;
    const int32_t attack = Resolve_By_The_Rules(well, by_rules);
    const Resolution_Outcome outcome = Resolve_Well(quick);
    ASSERT_EQ(quick, by_rules) << "sample " << sample;
    ASSERT_EQ(Attack_Value(outcome.cleared, outcome.chain, outcome.last_triggers), attack)
        << "sample " << sample;
    chains += outcome.chain >= 2;
  }
  EXPECT_GT(chains, 10) << "the samples should hold chains";
}

// ---- Playing through the pad like a person -------------------------------------------------------

struct Press {
  int32_t button;
  double start, end;  // seconds of the game
};

struct Played_Round {
  std::vector<std::vector<Press>> presses{2};
  std::vector<std::vector<double>> quiet_since{2};  // when the well became quiet after a drop, per player
  uint64_t digest = 0;
  int32_t winner = 0;
  long frames = 0;
};

void Feed(Control_Pad& pad, uint16_t mask, float step) {
  for (int32_t button = 0; button < pad_button_count; ++button)
    Pad_Update(pad, button, (mask >> button) & 1, step);
}

// A two-player round between two opponents, with frame times that vary from 1/90 to 1/30 s; a
// strength of 0 stands for a player who never presses.
Played_Round Play_Round(int32_t strength_one, int32_t strength_two, int32_t level, uint32_t seed,
                        float game_seconds = 300.0f) {
  Match_State match;
  Silent_Match_Shell shell;
  match.random.Seed(seed);
  match.setup.rounds_to_play = 1;
  Series_Reset(match);
  Start_Match(match, shell, 1, 1, level, level);
  std::array<Computer_Opponent, 2> players{Computer_Opponent(strength_one, seed + 1),
                                           Computer_Opponent(strength_two, seed + 2)};
  std::array<Control_Pad, 2> pads{};
  std::array<uint16_t, 2> held{};
  std::array<bool, 2> was_busy{true, true};
  Random_Source jitter(seed);
  Played_Round round;
  double clock = 0;
  float step = 1.0f / 60.0f;
  for (; clock < game_seconds && !match.round_over; ++round.frames) {
    for (size_t p = 0; p < 2; ++p) {
      const int32_t player = static_cast<int32_t>(p) + 1;
      const Board_View view = See_Board(match.Player(player), match.Player(3 - player), true);
      if (was_busy[p] && !view.busy) round.quiet_since[p].push_back(clock);
      if (view.busy && !round.presses[p].empty() && round.presses[p].back().button == Pad_Down)
        was_busy[p] = true;
      if (!view.busy) was_busy[p] = false;
      const bool passive = (p == 0 ? strength_one : strength_two) == 0;
      const uint16_t buttons = passive ? uint16_t{0} : players[p].Buttons(view, step);
      if (buttons != held[p]) {
        if (held[p] != 0) round.presses[p].back().end = clock;
        if (buttons != 0) round.presses[p].push_back({std::countr_zero(buttons), clock, -1});
        if (buttons != 0 && std::popcount(buttons) != 1) ADD_FAILURE() << "two buttons at once: " << buttons;
        held[p] = buttons;
      }
      Feed(pads[p], buttons, step);
    }
    Match_Controls(match, shell, pads[0], pads[1], false);
    step = (1.0f / 90.0f) + static_cast<float>(jitter.Below(1000)) * (1.0f / 30.0f - 1.0f / 90.0f) / 1000.0f;
    Update_Match(match, shell, step);
    Advance_Match_Clocks(match, shell, step);
    clock += step;
  }
  round.digest = Match_Digest(match);
  round.winner = !match.round_over ? 0 : match.Player(1).alive ? 1 : 2;
  return round;
}

TEST(Computer_Opponent, Presses_One_Button_At_A_Time_At_A_Person_s_Pace) {
  for (int32_t strength : {1, 5, 10}) {
    const Played_Round round = Play_Round(strength, strength, 5, 40 + static_cast<uint32_t>(strength), 90.0f);
    const Opponent_Style& style = Style_Of_Strength(strength);
    for (size_t p = 0; p < 2; ++p) {
      const std::vector<Press>& presses = round.presses[p];
      ASSERT_GT(presses.size(), 20u) << "strength " << strength << " should play";
      for (size_t i = 0; i < presses.size(); ++i) {
        const Press& press = presses[i];
        EXPECT_NE(press.button, Pad_Pause);
        EXPECT_TRUE(press.button == Pad_Left || press.button == Pad_Right || press.button == Pad_Action ||
                    press.button == Pad_Down);
        if (press.end >= 0) {
          EXPECT_LT(press.end - press.start, pad_repeat_delay) << "held long enough to repeat";
        }
        if (i > 0) {
          EXPECT_GE(press.start - presses[i - 1].start, 0.85 * style.press_interval - 1e-6);
        }
      }
      // Between the well becoming quiet and the next press lies at least most of the reaction time.
      for (double quiet : round.quiet_since[p]) {
        auto next =
            std::find_if(presses.begin(), presses.end(), [&](const Press& x) { return x.start >= quiet; });
        if (next != presses.end()) {
          EXPECT_GE(next->start - quiet, 0.85 * style.reaction_time - 1.0 / 30);
        }
      }
    }
  }
}

TEST(Computer_Opponent, Repeats_Itself_For_A_Seed) {
  const Played_Round first = Play_Round(7, 4, 6, 5, 60.0f), second = Play_Round(7, 4, 6, 5, 60.0f);
  EXPECT_EQ(first.digest, second.digest);
  EXPECT_EQ(first.presses[0].size(), second.presses[0].size());
  EXPECT_NE(Play_Round(7, 4, 6, 6, 60.0f).digest, first.digest);
}

TEST(Computer_Opponent, The_Strongest_Beats_The_Weakest) {
  int strong_wins = 0;
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    const bool strong_first = seed % 2 == 0;
    const Played_Round round = strong_first ? Play_Round(10, 1, 5, seed) : Play_Round(1, 10, 5, seed);
    strong_wins += round.winner == (strong_first ? 1 : 2);
  }
  EXPECT_GE(strong_wins, 9);
}

// A player who never presses loses only to its rising well; the strongest outlasts it even where the
// well rises fastest, by leaving drops that clear nothing to the drop timer.
TEST(Computer_Opponent, The_Strongest_Outlasts_A_Player_Who_Never_Presses) {
  for (int32_t level : {6, 9, 10}) {
    int strong_wins = 0;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
      const bool strong_first = seed % 2 == 0;
      const Played_Round round =
          strong_first ? Play_Round(10, 0, level, seed) : Play_Round(0, 10, level, seed);
      strong_wins += round.winner == (strong_first ? 1 : 2);
    }
    EXPECT_GE(strong_wins, 10) << "game level " << level;
  }
}

// ---- Choices -------------------------------------------------------------------------------------

// The view of a quiet well from text rows, bottom row last ('.' empty, r g b y normal, R G B Y Blast).
Board_View View_Of(const std::vector<std::string>& rows, const std::string& supply_top,
                   const std::string& supply_bottom) {
  auto kind_of = [](char letter) -> int8_t {
    const std::string letters = ".rgby.....RGBY";
    const size_t at = letters.find(letter);
    return at == std::string::npos ? 0 : static_cast<int8_t>(at);
  };
  Board_View view;
  const size_t first = static_cast<size_t>(view_rows) - rows.size();
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      view.well[(first + y) * view_columns + x] = kind_of(rows[y][x]);
  for (size_t x = 0; x < 6; ++x) {
    view.supply[x] = kind_of(supply_top[x]);
    view.supply[6 + x] = kind_of(supply_bottom[x]);
  }
  return view;
}

struct Drop_Made {
  int32_t column;
  int8_t left, right;
};

// Shows `view` to the opponent until it drops, moving the cursor and swapping as its presses ask.
Drop_Made Drop_Of(Computer_Opponent& opponent, Board_View view) {
  uint16_t before = 0;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    const uint16_t buttons = opponent.Buttons(view, 1.0f / 60.0f);
    const uint16_t pressed = buttons & ~before;
    before = buttons;
    if (pressed & (1u << Pad_Right)) view.cursor_column = std::min(view.cursor_column + 1, view_columns - 2);
    if (pressed & (1u << Pad_Left)) view.cursor_column = std::max(view.cursor_column - 1, 0);
    if (pressed & (1u << Pad_Action))
      std::swap(view.supply[static_cast<size_t>(6 + view.cursor_column)],
                view.supply[static_cast<size_t>(7 + view.cursor_column)]);
    if (pressed & (1u << Pad_Down))
      return {view.cursor_column, view.supply[static_cast<size_t>(6 + view.cursor_column)],
              view.supply[static_cast<size_t>(7 + view.cursor_column)]};
  }
  ADD_FAILURE() << "no drop in 20 s";
  return {-1, 0, 0};
}

// A red Blast block next to a single red block clears two blocks: a waste on a low stack, but it
// cancels two announced garbage blocks.
TEST(Computer_Opponent, Keeps_A_Blast_Block_For_More_Unless_It_Cancels_Garbage) {
  const std::vector<std::string> well{"....gb", "r...bg"};
  Board_View view = View_Of(well, "gbgbgb", "Rgbggb");
  view.cursor_column = 2;
  Computer_Opponent keeper(10, 1);
  const Drop_Made kept = Drop_Of(keeper, view);
  EXPECT_FALSE(kept.column == 0 && kept.left == Red_Blast) << "the Blast block went on the single red block";

  view.pending_garbage = 2;
  Computer_Opponent canceller(10, 1);
  const Drop_Made cancelling = Drop_Of(canceller, view);
  EXPECT_EQ(cancelling.column, 0);
  EXPECT_EQ(cancelling.left, Red_Blast);
}

// Shows `view` to the opponent frame by frame, `change` adjusting it at each second of the clock,
// until it drops; answers the seconds to the drop, or -1 for none in `limit` seconds.
template <typename Change>
double Seconds_To_Drop(Computer_Opponent& opponent, Board_View view, double limit, Change change) {
  uint16_t before = 0;
  for (int frame = 0; frame < 60 * limit; ++frame) {
    change(view, frame / 60.0);
    const uint16_t buttons = opponent.Buttons(view, 1.0f / 60.0f);
    const uint16_t pressed = buttons & ~before;
    before = buttons;
    if (pressed & (1u << Pad_Right)) view.cursor_column = std::min(view.cursor_column + 1, view_columns - 2);
    if (pressed & (1u << Pad_Left)) view.cursor_column = std::max(view.cursor_column - 1, 0);
    if (pressed & (1u << Pad_Action))
      std::swap(view.supply[static_cast<size_t>(6 + view.cursor_column)],
                view.supply[static_cast<size_t>(7 + view.cursor_column)]);
    if (pressed & (1u << Pad_Down)) return frame / 60.0;
  }
  return -1;
}

// Against a player who pressed nothing for a while, a drop that clears nothing waits for the timer's
// last second; one that clears is taken at once, and a player who presses gets no such wait.
TEST(Computer_Opponent, Leaves_A_Drop_That_Clears_Nothing_To_The_Timer_Only_Against_A_Still_Player) {
  Board_View quiet = View_Of({"....gb", "r...bg"}, "gbgbgb", "gbgbyb");
  quiet.opponent.shown = true;
  // Three seconds of falling blocks first, in which the other player presses nothing or moves.
  auto still = [](Board_View& view, double t) { view.busy = t < 3; };
  auto timer_after = [](Board_View& view, double t) {
    view.busy = t < 3;
    view.drop_seconds = t < 5 ? 0 : std::max(1, 9 - static_cast<int>(t));
  };
  auto pressing = [](Board_View& view, double t) {
    view.busy = t < 3;
    view.opponent.cursor_column = static_cast<int32_t>(t) % 5;
  };
  Computer_Opponent waiting(10, 1);
  EXPECT_EQ(Seconds_To_Drop(waiting, quiet, 10.0, still), -1) << "no drop before the timer";
  Computer_Opponent timed(10, 1);
  const double at_timer = Seconds_To_Drop(timed, quiet, 10.0, timer_after);
  EXPECT_GE(at_timer, 8.0);
  EXPECT_LT(at_timer, 9.0) << "dropped in the timer's last second";
  Computer_Opponent against_a_player(10, 1);
  const double at_once = Seconds_To_Drop(against_a_player, quiet, 10.0, pressing);
  EXPECT_GT(at_once, 3.0);
  EXPECT_LT(at_once, 5.0);
  Computer_Opponent below_strength(9, 1);
  const double unwaiting = Seconds_To_Drop(below_strength, quiet, 10.0, still);
  EXPECT_TRUE(unwaiting > 3.0 && unwaiting < 5.0) << "only the strongest waits: " << unwaiting;

  Board_View clearing = View_Of({"r.....", "r.....", "r...gb", "rrr.bg"}, "gbgbgb", "Rgbgyb");
  clearing.opponent.shown = true;
  Computer_Opponent clearer(10, 1);
  const double clearing_drop = Seconds_To_Drop(clearer, clearing, 10.0, still);
  EXPECT_TRUE(clearing_drop > 3.0 && clearing_drop < 5.0) << clearing_drop;
}

TEST(Computer_Opponent, Sees_The_Other_Board_And_The_Drop_Timer_As_The_Screen_Shows_Them) {
  Player_Board board, other;
  Silent_Board_Events events;
  Random_Source random(1);
  Start_Board(board, Make_Board_Setup(2, 1, 5, true), true, events, random);
  Start_Board(other, Make_Board_Setup(1, 1, 5, true), true, events, random);
  other.cursor_column = 4;
  other.drop_timer = 2.5f;
  board.drop_timer = 7.0f;
  EXPECT_FALSE(See_Board(board, true).opponent.shown);
  const Board_View view = See_Board(board, other, true);
  EXPECT_TRUE(view.opponent.shown);
  EXPECT_EQ(view.opponent.cursor_column, 4);
  EXPECT_EQ(view.opponent.drop_seconds, 3);
  EXPECT_EQ(view.drop_seconds, 0) << "the countdown shows only its last four seconds";
  for (int32_t x = 0; x < view_columns; ++x)
    EXPECT_EQ(view.opponent.supply_bottom[static_cast<size_t>(x)], other.Supply_Kind_At(x, 1));
  board.drop_timer = 0.4f;
  EXPECT_EQ(See_Board(board, other, true).drop_seconds, 1);
}

TEST(Computer_Opponent, Sees_The_Garbage_Only_While_Its_Warning_Is_Shown_And_Waits_While_Blocks_Move) {
  Player_Board board;
  Silent_Board_Events events;
  Random_Source random(1);
  Start_Board(board, Make_Board_Setup(1, 1, 5, true), true, events, random);
  board.pending_garbage = 6;
  EXPECT_EQ(See_Board(board, true).pending_garbage, 0);
  board.warning_visible = 1;
  EXPECT_EQ(See_Board(board, true).pending_garbage, 6);
  EXPECT_FALSE(See_Board(board, true).busy);
  board.resolve_state = Check;
  EXPECT_TRUE(See_Board(board, true).busy);
  Computer_Opponent opponent(10, 1);
  for (int frame = 0; frame < 600; ++frame)
    ASSERT_EQ(opponent.Buttons(See_Board(board, true), 1.0f / 60.0f), 0);
}

}  // namespace
}  // namespace Tumbleweave
