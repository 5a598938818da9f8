/*
 * Runs a match without a window and supplies a computer player whose button masks can drive it.
 * Step turns one frame's masks into pad state, lets the match controls act, then moves the rules
 * and clocks on by the fixed step; Record and Render draw the state Step left behind. The nested
 * shell answers the match's requests, and a request to clear the pads waits there until the next
 * Step. Computer_Player keeps its target column and waiting time between calls, so each player
 * needs its own object.
 */
#include "game/draw/Scripted_Match.h"

#include "game/draw/Draw_Match.h"
#include "game/draw/Draw_Target.h"
#include "game/media/Sprite_Tables.h"
#include "game/outside/Processor.h"
#include "game/pad/Match_Controls.h"

namespace Tumbleweave {

struct Scripted_Match::Shell final : Presenting_Match_Shell {
  Shell(Match_Presentation& presentation, const Match_State& match, bool sprite_tables)
      : Presenting_Match_Shell(presentation), match_(match), sprite_tables_(sprite_tables) {}
  void Load_Match_Graphics(int32_t stage, int32_t players) override {
    // The destructor releases the graphics under the same flag, so loading and releasing stay
    // paired.
    if (!sprite_tables_) return;
    Acquire_Match_Graphics(stage, players);
    Set_Character_Picture(1, match_.setup.character_player_one);
    Set_Character_Picture(2, players == 2 ? match_.setup.character_player_two : 0);
  }
  void Clear_Pads() override { clear_pads = true; }
  bool clear_pads = false;

 private:
  const Match_State& match_;
  bool sprite_tables_;
};

Scripted_Match::Scripted_Match(uint32_t seed, const Direct_Start& start, float step, bool sprite_tables)
    : shell_(new Shell(presentation, match, sprite_tables)), step_(step), sprite_tables_(sprite_tables) {
  // Seeded before the match starts, so random draws made during the start repeat as well.
  match.random.Seed(seed);
  if (sprite_tables_) Use_Sprite_Table_Fonts();
  Start_Direct_Match(match, *shell_, start, &presentation);
}

Scripted_Match::~Scripted_Match() {
  if (sprite_tables_) {
    Release_Match_Graphics();
    Set_Character_Picture(1, 0);
    Set_Character_Picture(2, 0);
  }
  delete shell_;
}

void Scripted_Match::Step(Pad_Masks masks) {
  if (shell_->clear_pads) {
    Pad_Clear(pad_one_);
    Pad_Clear(pad_two_);
    shell_->clear_pads = false;
  }
  for (int32_t button = 0; button < pad_button_count; ++button) {
    Pad_Update(pad_one_, button, (masks.one >> button) & 1, step_);
    Pad_Update(pad_two_, button, (masks.two >> button) & 1, step_);
  }
  // The controls get the pads even while the match is paused; only the update and the clocks stand
  // still, and the frame is still counted.
  Match_Controls(match, *shell_, pad_one_, pad_two_, false);
  if (!match.paused) {
    Update_Match(match, *shell_, step_);
    Advance_Match_Clocks(match, *shell_, step_);
  }
  ++frames_;
}

void Scripted_Match::Record(const Match_Pictures* pictures) const {
  const Match_Pictures pictures_now = pictures ? *pictures : Current_Match_Pictures();
  Draw_Match(match, presentation, pictures_now);
}

void Scripted_Match::Render(std::vector<uint16_t>& pixels, const Match_Pictures* pictures) const {
  // Built on the first call and shared by every Scripted_Match, so two threads must not render at
  // once.
  static Velvetcrane::PXL::Processor processor(640, 480, 10000, 2);
  pixels.assign(640 * 480, 0);
  Processor_Target target(processor);
  Scoped_Target scoped(target);
  Record(pictures);
  processor.Process(pixels.data(), 640 * 2, Velvetcrane::PXL::Pixel_Format_565,
                    Velvetcrane::PXL::Buffering_Single, 0, 0, Velvetcrane::PXL::Stretch_None);
}

namespace {

// Counts up from the bottom row and stops at the first empty cell, so blocks above a gap are left
// out.
int32_t Column_Height(const Player_Board& board, int32_t column) {
  int32_t height = 0;
  for (int32_t row = board.rows - 1; row >= 0 && board.Kind_At(column, row) != Empty; --row) ++height;
  return height;
}

int32_t Top_Kind(const Player_Board& board, int32_t column) {
  for (int32_t row = 0; row < board.rows; ++row)
    if (board.Kind_At(column, row) != Empty) return board.Kind_At(column, row);
  return Empty;
}

// How well a block fits on a column: a Blast block on its colour is best, a colour on its own
// colour good.
int32_t Fit(const Player_Board& board, int32_t kind, int32_t column) {
  const int32_t below = Top_Kind(board, column);
  if (Is_Blast(kind) && Colour_Of(below) == Colour_Of(kind)) return 40;
  if (Is_Normal(kind) && below == kind) return 6;
  if (Is_Normal(kind) && Is_Blast(below) && Colour_Of(below) == kind) return 30;
  return 0;
}

}  // namespace

// Scores each pair of neighbouring columns by both fits minus twice their summed heights: a fit of
// 40 over heights 3 and 4 gives 40 - 14 = 26. A column within two rows of the top costs 100 more.
// On equal scores the leftmost pair stays chosen.
int32_t Computer_Player::Choose_Column(const Player_Board& board) const {
  if (careless_) return 0;
  int32_t best = 2, best_score = -1000;
  for (int32_t column = 0; column + 1 < board.columns; ++column) {
    const int32_t left = board.Supply_Kind_At(column, board.cursor_row);
    const int32_t right = board.Supply_Kind_At(column + 1, board.cursor_row);
    const int32_t height = Column_Height(board, column) + Column_Height(board, column + 1);
    int32_t score = Fit(board, left, column) + Fit(board, right, column + 1) - 2 * height;
    if (Column_Height(board, column) >= board.rows - 2 || Column_Height(board, column + 1) >= board.rows - 2)
      score -= 100;
    if (score > best_score) {
      best_score = score;
      best = column;
    }
  }
  return best;
}

uint16_t Computer_Player::Buttons(const Match_State& match, int32_t player) {
  const Player_Board& board = match.Player(player);
  if (match.round_over) {
    // One press, then a second up, so the next round starts only after the result was seen.
    if (player != 1 || !Can_Continue(match) || match.round_over_time < 3.0f || ++wait_ < 60) return 0;
    // wait_ counts up after a round and down during play, so it must return to 0 here.
    wait_ = 0;
    return 1u << Pad_Action;
  }
  // A press is one frame down and at least one frame up.
  if (wait_ > 0) {
    --wait_;
    return 0;
  }
  // The target is forgotten while the board resolves, so the next choice is made from the settled
  // well.
  if (!board.can_drop || board.resolve_state != Idle) {
    target_ = -1;
    return 0;
  }
  if (target_ < 0) target_ = Choose_Column(board);
  // Three idle calls follow a press: with the cursor at 2 and the target at 4, Right goes out on
  // calls 1 and 5 and Down on call 9.
  wait_ = 3;
  if (board.cursor_column < target_) return 1u << Pad_Right;
  if (board.cursor_column > target_) return 1u << Pad_Left;
  target_ = -1;
  wait_ = 8;
  return 1u << Pad_Down;
}

std::vector<Pad_Masks> Replay_Masks(const Replay& replay) {
  std::vector<Pad_Masks> masks;
  masks.reserve(replay.frames.size());
  for (const Replay_Frame& frame : replay.frames) masks.push_back({frame.pad_one, frame.pad_two});
  return masks;
}

}  // namespace Tumbleweave
