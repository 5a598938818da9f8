/*
 * Runs the flow around the boards: starting a match, advancing it each frame, detecting its end
 * and moving on to the next level, the next round or the title. Update_Match moves the boards
 * first and then looks at `round_over`, which a lost board or a completed level sets. One-shot
 * flags such as `level_completed` and `result_shown` keep the end-of-round work from repeating,
 * and Start_Match clears them. `round_over_time` restarts when an end is handled and holds back
 * Continue_Match until the delay has passed.
 */
#include "game/rules/Match.h"

#include <algorithm>
#include <cmath>

namespace Tumbleweave {

namespace {

constexpr float continue_delay = 2.0f;
constexpr float clear_all_delay = 1.0f;
constexpr float bonus_wait = 2.0f;
constexpr float result_countdown_start = 6.0f;

// Gives both players the same supply, and the same well too if `copy_well` is set. The loops use
// the size of `from`, so `to` must be at least as large. Frames are computed last, once every
// block is in place.
void Copy_Board_Start(Player_Board& from, Player_Board& to, bool copy_well) {
  to.supply_cells = from.supply_cells;
  Refresh_Pair(to);
  if (!copy_well) return;
  for (int32_t y = 0; y < from.rows; ++y)
    for (int32_t x = 0; x < from.columns; ++x) to.Put_Kind(x, y, from.Kind_At(x, y));
  Compute_Frames(to);
}

// ---- Time bonus --------------------------------------------------------------------------------

void Start_Time_Bonus(Player_Board& board) {
  board.bonus_phase = 1;
  board.bonus_phase_timer = 0.0f;
  board.bonus_tick_timer = 0.0f;
  board.bonus_shown = 0;
  board.bonus_total = 0;
  // Only whole seconds count: with 42.7 s left and 10 points per second, the bonus is 420.
  board.bonus_seconds = static_cast<int32_t>(std::trunc(board.time_left));
  if (board.time_left > 0.0f) {
    board.bonus_total = board.bonus_per_second * board.bonus_seconds;
    // The full bonus enters the score at once. The ticks in Advance_Time_Bonus only count up
    // `bonus_shown` and never touch the score.
    board.score += board.bonus_total;
  }
}

void Advance_Time_Bonus(Player_Board& board, Match_Shell& shell, float dt) {
  board.bonus_phase_timer += dt;
  if (board.bonus_phase == 1) {
    if (board.bonus_phase_timer > bonus_wait) board.bonus_phase = 2;
    return;
  }
  if (board.bonus_phase != 2) return;
  board.bonus_tick_timer += dt;
  if (board.bonus_tick_timer < board.bonus_tick_interval) return;
  // Subtracting the interval instead of zeroing the timer keeps the remainder, so the tick rate
  // does not drift with the frame time. At most one tick happens per call; a surplus is worked off
  // in later frames.
  board.bonus_tick_timer -= board.bonus_tick_interval;
  if (board.bonus_seconds <= 0) return;
  board.bonus_seconds -= 1;
  board.bonus_shown += board.bonus_per_second;
  shell.Play_Game_Sound(Sound_Cursor);
}

// ---- One player --------------------------------------------------------------------------------

void Complete_Level(Match_State& match, Match_Shell& shell) {
  Player_Board& board = match.Player(1);
  match.level_completed = 1;
  // Ending the round also stops Advance_Match_Clocks from lowering `time_left`, from which the
  // bonus below is taken.
  match.round_over = 1;
  shell.Stop_Music();
  shell.Play_Game_Sound(Sound_End);
  match.round_over_time = 0.0f;
  shell.Start_End_Of_Level_Texts();
  Start_Time_Bonus(board);
  match.highest_level = std::max(match.highest_level, board.level);
}

void One_Player_Flow(Match_State& match, Match_Shell& shell, float dt) {
  Player_Board& board = match.Player(1);
  // Tested before the loss branch, so a target reached in the very frame the board overflows still
  // counts as a completed level.
  if (!match.level_completed && board.score >= board.target_score) Complete_Level(match, shell);
  if (match.level_completed) {
    if (!match.inputs_reset) {
      match.inputs_reset = 1;
      shell.Clear_Pads();
    }
    // The well is cleared only after more than a second, measured from the reset of
    // `round_over_time` in Complete_Level.
    if (!match.clear_started && match.round_over_time > clear_all_delay) {
      match.clear_started = 1;
      board.resolve_state = Clear_All;
      shell.Set_Character_State(1, Character_Win);
    }
    Advance_Time_Bonus(board, shell, dt);
  } else if (match.round_over) {
    shell.Advance_Game_Over(dt);
    if (!match.game_over_started) {
      match.game_over_started = 1;
      shell.Start_Game_Over_Music();
      shell.Set_Clock_Reset();
      // The delay before a button continues counts from here.
      match.round_over_time = 0.0f;
      shell.Set_Character_State(1, Character_Lose);
    }
  }
}

// ---- Two players -------------------------------------------------------------------------------

int32_t Wins_Needed(int32_t rounds_to_play) {
  switch (rounds_to_play) {
    case 1:
      return 1;
    case 3:
      return 2;
    case 5:
      return 3;
    case 7:
      return 4;
    default:
      return rounds_to_play / 2 + 1;
  }
}

// Runs once per round, guarded by `result_shown` in Update_Match, which calls it after both boards
// have moved so that both `alive` flags are settled.
void Round_Result(Match_State& match, Match_Shell& shell) {
  Player_Board& one = match.Player(1);
  Player_Board& two = match.Player(2);
  match.result_shown = 1;
  shell.Clear_Pads();
  match.result_countdown = result_countdown_start;
  match.round_over_time = 0.0f;
  // `round_number` is raised only in Continue_Two_Players, so it still names the round just
  // played: in a series of 3, round 3 gives 4 > 3 and ends the series.
  if (match.round_number + 1 > match.Rounds_To_Play()) match.series_over = 1;
  // Equal flags mean a draw, and nobody is credited with the round. If the last round is drawn,
  // the series can end with `series_winner` still 0.
  if (one.alive != two.alive) {
    Player_Board& winner = one.alive ? one : two;
    winner.rounds_won += 1;
    shell.Round_Win_Burst(winner.player);
  }
  const int32_t needed = Wins_Needed(match.Rounds_To_Play());
  // Equality is enough, since a player gains at most one win per round and the series ends as soon
  // as the number is reached.
  if (one.rounds_won == needed) {
    match.series_winner = 1;
    match.series_over = 1;
  }
  if (two.rounds_won == needed) {
    match.series_winner = 2;
    match.series_over = 1;
  }
  shell.Set_Character_State(1, one.alive ? Character_Win : Character_Lose);
  shell.Set_Character_State(2, two.alive ? Character_Win : Character_Lose);
  const Player_Board& background_board = one.alive ? one : two;
  shell.Background_Effect(background_board, match.series_over ? Background_Series_Won : Background_Round_Won);
  if (one.alive) one.resolve_state = Clear_All;
  if (two.alive) two.resolve_state = Clear_All;
  shell.Start_Result_Texts();
  shell.Start_Round_End_Music();
  shell.Set_Clock_Reset();
}

void Continue_One_Player(Match_State& match, Match_Shell& shell) {
  Player_Board& board = match.Player(1);
  if (!match.level_completed) {
    // A lost game ends here; the name entry opens only if the score earned a ranking place.
    shell.Return_To_Title(false);
    const int32_t place = shell.Record_Result(board.score, board.level);
    if (place != no_ranking_place) shell.Start_Name_Entry();
    return;
  }
  if (board.level >= 10) {
    shell.Record_Result(board.score, 10);
    shell.Return_To_Title(false);
    shell.Show_Ending_Text();
    return;
  }
  const int32_t next_level = std::min(board.level + 1, 10);
  board.level = next_level;
  // The score carries over into the next level. Series_Reset sets the flag again for a new game.
  match.reset_score_at_start = 0;
  // These are the levels where `level_stage` changes stage: 1 to 4, 4 to 2 and 2 to 3. They pass
  // through the front end's stage intro, so level and stage are left in `setup` and `continuing`
  // is set; a series reset would wipe the score. Other levels start directly on the current stage.
  if (next_level == 4 || next_level == 7 || next_level == 10) {
    shell.Return_To_Title(true);
    match.continuing = 1;
    match.setup.level_player_one = next_level;
    match.setup.stage = level_stage[next_level];
    shell.Start_Stage_Intro(match.setup.stage);
    return;
  }
  Start_Match(match, shell, match.stage, match.mode, board.level, match.Player(2).level);
}

void Continue_Two_Players(Match_State& match, Match_Shell& shell) {
  if (match.series_over) {
    shell.Return_To_Title(false);
    return;
  }
  match.round_number = std::min(match.round_number + 1, match.Rounds_To_Play());
  match.reset_score_at_start = 0;
  Start_Match(match, shell, match.stage, match.mode, match.Player(1).level, match.Player(2).level);
}

}  // namespace

void Series_Reset(Match_State& match) {
  match.round_number = 1;
  match.series_over = 0;
  match.series_winner = 0;
  match.boards[0].rounds_won = 0;
  match.boards[1].rounds_won = 0;
  match.reset_score_at_start = 1;
}

// `round_over_time` is not cleared here. That is harmless, because Can_Continue also needs
// `round_over`, and the flow zeroes the time in the same update in which it first handles the end.
void Start_Match(Match_State& match, Match_Shell& shell, int32_t stage, int32_t mode, int32_t level_one,
                 int32_t level_two) {
  match.paused = 0;
  match.result_shown = 0;
  match.result_countdown = 0.0f;
  match.game_over_started = match.inputs_reset = match.clear_started = match.level_completed = 0;
  match.round_over = 0;
  shell.Enter_Match();
  // Any mode other than 1 becomes a one-player game, and the stage is forced into 1..4.
  match.mode = mode == 1 ? 1 : 0;
  match.stage = std::clamp(stage, 1, 4);
  const bool two_player = match.mode == 1;

  Player_Board& one = match.Player(1);
  Player_Board& two = match.Player(2);
  Start_Board(one, Make_Board_Setup(1, match.stage, level_one, two_player), match.reset_score_at_start, shell,
              match.random);
  if (!two_player) one.hud_anchors = {397, -39, 136, 214};
  Start_Board(two, Make_Board_Setup(2, match.stage, level_two, two_player), match.reset_score_at_start, shell,
              match.random);
  shell.Load_Match_Graphics(match.stage, two_player ? 2 : 1);
  // Must follow both Start_Board calls, because it replaces what player two was just given. Levels
  // 5 and 5 share supply and well; levels 5 and 7 share only the supply.
  if (two_player) Copy_Board_Start(one, two, one.level == two.level);

  shell.Start_Background_Effect(one, match.stage);
  if (two_player) shell.Start_Background_Effect(two, match.stage);
  shell.Start_Stage_Music(match.stage);
  shell.Set_Character_State(1, Character_Normal);
  if (two_player) shell.Set_Character_State(2, Character_Normal);
}

void Update_Match(Match_State& match, Match_Shell& shell, float dt) {
  // The context refers to the match's own `round_over`, so a loss on the first board is already
  // visible to the second in the same frame.
  Board_Context context = match.Context(shell);
  Update_Board(match.Player(1), dt, match.Player(2), context);
  if (match.mode == 1) Update_Board(match.Player(2), dt, match.Player(1), context);
  if (match.round_over) match.round_over_time += dt;
  if (match.mode == 0)
    One_Player_Flow(match, shell, dt);
  else if (match.round_over && !match.result_shown)
    Round_Result(match, shell);
  shell.Advance_Match_Presentation(dt);
}

void Advance_Match_Clocks(Match_State& match, Match_Shell& shell, float dt) {
  Player_Board& one = match.Player(1);
  if (match.mode == 0 && !match.round_over) one.time_left = std::max(0.0f, one.time_left - dt);
  // The countdown stops at exactly 0, which fails this test from then on, so the fireworks start
  // once per round.
  if (match.mode == 1 && match.result_shown && match.result_countdown > 0.0f) {
    match.result_countdown -= dt;
    if (match.result_countdown <= 0.0f) {
      match.result_countdown = 0.0f;
      shell.Start_Fireworks(one.alive ? 1 : 2);
    }
  }
}

bool Can_Continue(const Match_State& match) {
  return match.round_over && match.round_over_time > continue_delay;
}

void Continue_Match(Match_State& match, Match_Shell& shell) {
  // Presses that come too early are ignored. After a restart `round_over` is 0 again, so a second
  // call cannot skip a round.
  if (!Can_Continue(match)) return;
  if (match.mode == 1)
    Continue_Two_Players(match, shell);
  else
    Continue_One_Player(match, shell);
}

}  // namespace Tumbleweave
