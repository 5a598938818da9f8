// What a board hands to presentation: sound cues, texts, particles, background effects and the
// loss of a board. The shell implements it (sound, drawing); tests and the scenario tool record it.
// Cells are given as well coordinates (column, row); the receiver turns them into pixels.
// Every call has an empty default so that a receiver implements only what it shows.
#pragma once

#include <cstdint>

namespace Tumbleweave {

struct Player_Board;

// Game sound events of the rules, as numbered for Play_Game_Sound.
enum Game_Sound : int32_t {
  Sound_Swap = 0,
  Sound_Drop = 1,
  Sound_Cursor = 2,  // cursor move; also each time-bonus tick
  Sound_Removed = 3,
  Sound_Chain = 4,
  Sound_End = 5,  // level complete; a board lost in a two-player round
  Sound_Landing = 6,
  Sound_Removed_Too = 7,
  Sound_Combo = 8,
};

class Board_Events {
 public:
  virtual ~Board_Events() = default;

  virtual void Play_Game_Sound(int32_t /*event*/) {}
  virtual void Stop_Music() {}
  // Chain text for a chain of 2 or more (shown 3.0 s).
  virtual void Chain_Text(const Player_Board&, int32_t /*chain*/) {}
  // Combo text when 2 or more Blast blocks triggered in one step (shown 2.3 s).
  virtual void Combo_Text(const Player_Board&, int32_t /*blast_trigger_count*/) {}
  // Explosion pieces of `colour` (1 red, 2 green, 3 blue, 4 yellow) at a removed block.
  virtual void Explosion_Particles(const Player_Board&, int32_t /*column*/, int32_t /*row*/,
                                   int32_t /*colour*/) {}
  // A puff of dust where a block's bounce ended.
  virtual void Dust(const Player_Board&, int32_t /*column*/, int32_t /*row*/) {}
  // A burst at a Blast block that triggered, as its explosion begins.
  virtual void Blast_Burst(const Player_Board&, int32_t /*column*/, int32_t /*row*/) {}
  // One of the four background-effect variants (0..3), chosen by the rules for a chain of 2 or more.
  virtual void Background_Effect(const Player_Board&, int32_t /*variant*/) {}
  // The board overflowed and lost (its `alive` is now 0); the match's round is over from now on.
  virtual void Board_Lost(const Player_Board&) {}
  // Start_Board ran: background effect and round-win icon animations start afresh.
  virtual void Reset_Board_Presentation(const Player_Board&) {}
  // Step 5 of Update_Board: chain and combo texts advance by `dt`.
  virtual void Advance_Texts(const Player_Board&, float /*dt*/) {}
  // Step 10 of Update_Board: round-win icons, background effect, character animation and, in a
  // finished two-player round, the result text advance by `dt`. Drawing work; the rules keep no state for it.
  virtual void Advance_Board_Presentation(const Player_Board&, float /*dt*/) {}
};

// A receiver that shows nothing.
class Silent_Board_Events final : public Board_Events {};

}  // namespace Tumbleweave
