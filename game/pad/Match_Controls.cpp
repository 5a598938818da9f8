/*
 * Applies one frame of pad events to the match. Continuing a finished round comes first and uses
 * up the frame, then the pause toggle, then each board's moves. Player two's pad moves a board
 * only in mode 1.
 */
#include "game/pad/Match_Controls.h"

namespace Tumbleweave {

namespace {

struct Direction_Indices {
  int32_t right, left, down;
};

constexpr Direction_Indices keyboard_indices{Pad_Right, Pad_Left, Pad_Down};
constexpr Direction_Indices joystick_indices{Pad_Only_Right, Pad_Only_Left, Pad_Only_Down};

void Player_Controls(Match_State& match, Match_Shell& shell, Player_Board& board, const Control_Pad& pad,
                     const Direction_Indices& indices) {
  if (Pad_Query(pad, indices.right)) {
    Move_Cursor_Right(board);
    shell.Play_Game_Sound(Sound_Cursor);
  }
  if (Pad_Query(pad, indices.left)) {
    Move_Cursor_Left(board);
    shell.Play_Game_Sound(Sound_Cursor);
  }
  // A drop comes only from a real press of down, never from its auto-repeat.
  if (Pad_Query(pad, indices.down) && pad.buttons[Pad_Down].repeat_pulse == 0) {
    Board_Context context = match.Context(shell);
    Drop_Pair(board, context);
  }
  if (Pad_Query(pad, Pad_Action)) {
    Swap_Pair(board);
    shell.Play_Game_Sound(Sound_Swap);
  }
}

}  // namespace

void Match_Controls(Match_State& match, Match_Shell& shell, Control_Pad& pad_one, Control_Pad& pad_two,
                    bool player_one_joystick) {
  // Pad_Any also answers to auto-repeats, so a direction that is merely held can continue the
  // match.
  if (!match.paused && Can_Continue(match) && (Pad_Query(pad_one, Pad_Any) || Pad_Query(pad_two, Pad_Any))) {
    Continue_Match(match, shell);
    return;
  }
  if (Pad_Query(pad_one, Pad_Pause)) {
    if (match.paused) {
      match.paused = 0;
      shell.Set_Clock_Reset();
    } else {
      match.paused = 1;
    }
  }
  // Unpausing falls through to here, so other buttons pressed on that same frame still act; on the
  // frame that pauses they do not.
  if (match.paused || match.round_over) return;
  Player_Controls(match, shell, match.Player(1), pad_one,
                  player_one_joystick ? joystick_indices : keyboard_indices);
  if (match.mode == 1) Player_Controls(match, shell, match.Player(2), pad_two, keyboard_indices);
}

}  // namespace Tumbleweave
