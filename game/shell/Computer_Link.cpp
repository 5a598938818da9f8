/*
 * Holds the computer opponent and turns its choices into input on pad two. Reset_Computer builds
 * or removes it for a match, and Feed_Computer_Pad asks it for buttons on each call.
 */
#include "game/shell/Computer_Link.h"

#include <memory>

#include "game/ai/Computer_Opponent.h"
#include "game/shell/Shell_State.h"

namespace Tumbleweave {

namespace {

std::unique_ptr<Computer_Opponent>& Computer() {
  static std::unique_ptr<Computer_Opponent> computer;
  return computer;
}

}  // namespace

bool Computer_Plays_Two() {
  const Match_State& match = The_Match();
  return shell_state == State_Match && match.mode == 1 && match.setup.computer_two;
}

void Reset_Computer() {
  const Match_State& match = The_Match();
  Computer().reset();
  // The seed is derived from State(), which draws nothing, so the match's own random sequence
  // stays the same.
  if (match.setup.two_players && match.setup.computer_two)
    Computer() =
        std::make_unique<Computer_Opponent>(match.setup.level_player_two, match.random.State() ^ 0x5eedu);
}

void Feed_Computer_Pad(Control_Pad& pad_two, const Control_Pad& before, float step) {
  if (!Computer()) Reset_Computer();
  pad_two = before;
  const Match_State& match = The_Match();
  const bool playing = !match.round_over && !match.paused;
  const uint16_t buttons =
      Computer() ? Computer()->Buttons(See_Board(match.Player(2), match.Player(1), playing), step) : 0;
  // Bit n drives button n, and clear bits are passed on too, so released buttons are updated.
  for (int32_t button = 0; button < pad_button_count; ++button)
    Pad_Update(pad_two, button, (buttons >> button) & 1, step);
}

}  // namespace Tumbleweave
