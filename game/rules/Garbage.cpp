/*
 * Turns the counters of a finished resolution into garbage, first cancelling what the attacker
 * itself still has queued and passing only the surplus to the receiver. Garbage waits in
 * `pending_garbage` until a resolution of its owner meets the conditions for letting it fall.
 * Meanwhile a warning announces it: the exchange only sets the warning's state, and
 * Animate_Warning moves it frame by frame.
 */
#include "game/rules/Garbage.h"

namespace Tumbleweave {

namespace {

// Drop_Garbage walks this table with an index kept on the board, so the cycle carries on from one
// garbage fall to the next.
constexpr int32_t garbage_colours[7] = {Red, Green, Blue, Yellow, Red, Green, Blue};

// The amount grows in steps, not in proportion: 4 cleared blocks give 2, 5 give 3, 7 give 6, and
// 12 or more give 9.
int32_t Base_Amount(int32_t cleared) {
  if (cleared <= 0) return 0;
  if (cleared == 1) return 1;
  if (cleared <= 4) return 2;
  if (cleared <= 6) return 3;
  if (cleared <= 11) return 6;
  return 9;
}

int32_t Chain_Bonus(int32_t chain) {
  if (chain == 2) return 4;
  if (chain == 3) return 12;
  if (chain >= 4) return 36;
  return 0;
}

int32_t Blast_Bonus(int32_t blast_trigger_count) {
  if (blast_trigger_count == 2) return 4;
  if (blast_trigger_count == 3) return 8;
  if (blast_trigger_count == 4) return 12;
  if (blast_trigger_count >= 5) return 20;
  return 0;
}

}  // namespace

int32_t Garbage_Amount(int32_t cleared, int32_t chain, int32_t blast_trigger_count) {
  // Without this exit a chain or Blast count would earn its bonus although nothing was cleared.
  // Otherwise the parts add up: 8 cleared, chain 3 and 2 Blast triggers give 6 + 12 + 4 = 22.
  if (cleared == 0) return 0;
  return Base_Amount(cleared) + Chain_Bonus(chain) + Blast_Bonus(blast_trigger_count);
}

void Exchange_Garbage(Player_Board& attacker, Player_Board& receiver, Board_Context& context) {
  if (!context.two_player) return;
  if (attacker.last_attack > 0) {
    int32_t sent = Garbage_Amount(attacker.cleared_since_drop, attacker.chain, attacker.blast_trigger_count);
    // The attack pays off the attacker's own queue first. With 10 pending and 6 sent, 4 stay
    // queued and nothing goes over; with 4 pending and 10 sent, the difference is -6, so 6 go over
    // and the queue is empty.
    if (attacker.pending_garbage > 0) {
      attacker.pending_garbage -= sent;
      sent = attacker.pending_garbage < 0 ? -attacker.pending_garbage : 0;
      if (attacker.pending_garbage < 0) attacker.pending_garbage = 0;
    }
    receiver.pending_garbage += sent;
    receiver.garbage_received = 1;
  }
  if (receiver.pending_garbage > 0)
    Show_Warning(receiver);
  else
    Hide_Warning(receiver);
  if (attacker.pending_garbage == 0) Hide_Warning(attacker);

  // This must come after the amount sent is computed, because Drop_Garbage zeroes `chain` and
  // `cleared_since_drop`. The hide test above has already run, so the warning stays up and
  // flickers after the fall until a later exchange hides it.
  if (attacker.pending_garbage > 0 && attacker.warning_ready_at_drop && attacker.garbage_received &&
      attacker.after_own_drop) {
    attacker.warning_flicker = 1;
    attacker.garbage_received = 0;
    Drop_Garbage(attacker, attacker.pending_garbage);
    attacker.pending_garbage = 0;
    attacker.retile_after_resolve = 0;
  }
}

void Drop_Garbage(Player_Board& board, int32_t count) {
  int32_t placed = 0;
  for (int32_t y = board.rows - 1; y >= 0 && placed < count; --y)
    for (int32_t x = 0; x < board.columns && placed < count; ++x) {
      if (board.Kind_At(x, y) != Empty) continue;
      board.Put_Kind(x, y, garbage_colours[board.garbage_colour_index]);
      board.garbage_colour_index = (board.garbage_colour_index + 1) % 7;
      // The start lies eleven cell heights above the block's own row, so blocks of different rows
      // fall equally far.
      Start_Fall(board, x, y, static_cast<float>(board.cell_height * (y - 11)), garbage_fall_speed,
                 garbage_fall_accel, false);
      ++placed;
    }
  // The player's drop is locked and the resolution restarts with fresh counters, so what the
  // garbage sets off is not added to the chain that just ended.
  board.can_drop = 0;
  board.rising_blocked = 1;
  board.resolve_state = Check;
  board.chain = 0;
  board.cleared_since_drop = 0;
  Queue_Shake(board, 2, 10.0f);
}

// `warning_slide` is left alone, so a warning already in place, or halfway out, goes on from where
// it stands.
void Show_Warning(Player_Board& board) {
  board.warning_visible = 1;
  board.warning_state = 0;
  board.warning_flicker = 0;
}

// `warning_visible` stays set until Slide has moved the warning out; clearing it here would make
// Animate_Warning return before the slide.
void Hide_Warning(Player_Board& board) {
  board.warning_state = 2;
  board.warning_ready = 0;
}

void Reset_Warning(Player_Board& board) {
  board.warning_visible = 0;
  board.warning_ready = 0;
  board.warning_ready_at_drop = 0;
  board.warning_slide = -70.0f;
  board.warning_state = 1;
  board.warning_bob = 0.0f;
  board.warning_bob_up = 1;
  board.warning_flicker = 0;
  board.warning_lit = 0;
  board.warning_flicker_timer = 0.0f;
  board.warning_flicker_interval = 0.5f;
  board.warning_flicker_phase = 0.0f;
}

namespace {

void Bob(Player_Board& board, float dt) {
  if (board.warning_bob_up) {
    board.warning_bob += 28.0f * dt;
    if (board.warning_bob >= 14.0f) {
      board.warning_bob = 14.0f;
      board.warning_bob_up = 0;
    }
  } else {
    board.warning_bob -= 40.0f * dt;
    if (board.warning_bob <= 0.0f) {
      board.warning_bob = 0.0f;
      board.warning_bob_up = 1;
    }
  }
}

void Flicker(Player_Board& board, float dt, Random_Source& random) {
  if (!board.warning_flicker) {
    board.warning_lit = 0;
    return;
  }
  board.warning_flicker_phase += 35.0f * dt;
  if (board.warning_flicker_phase >= 10.0f) board.warning_flicker_phase = 0.0f;
  board.warning_flicker_timer += dt;
  if (board.warning_flicker_timer < board.warning_flicker_interval) return;
  board.warning_flicker_timer = 0.0f;
  board.warning_lit = board.warning_lit ? 0 : 1;
  // A lit phase lasts a random number of hundredths of a second, a dark one a fixed 0.15 s. The
  // random source is drawn from only when the warning lights up.
  board.warning_flicker_interval =
      board.warning_lit ? 0.01f * static_cast<float>(random.Below(9) + 1) : 0.15f;
}

void Slide(Player_Board& board, float dt) {
  if (board.warning_state == 0) {
    if (board.warning_slide < 0.0f) board.warning_slide += 300.0f * dt;
    // Only arrival makes the warning ready, about 0.23 s after a start from -70 at 300 per second.
    if (board.warning_slide >= 0.0f) {
      board.warning_slide = 0.0f;
      board.warning_state = 1;
      board.warning_ready = 1;
    }
  } else if (board.warning_state == 2) {
    if (board.warning_slide > -80.0f) board.warning_slide -= 200.0f * dt;
    if (board.warning_slide <= -80.0f) {
      board.warning_state = 1;
      board.warning_visible = 0;
    }
  }
}

}  // namespace

void Animate_Warning(Player_Board& board, float dt, Random_Source& random) {
  board.warning_x = static_cast<float>(board.supply_x - 70);
  board.warning_y = static_cast<float>(board.supply_y - 115);
  if (!board.warning_visible) return;
  Bob(board, dt);
  Flicker(board, dt, random);
  Slide(board, dt);
}

}  // namespace Tumbleweave
