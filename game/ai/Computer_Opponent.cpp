#include "game/ai/Computer_Opponent.h"

#include <algorithm>
#include <cmath>

#include "game/pad/Control_Pad.h"
#include "game/rules/Garbage.h"

namespace Tumbleweave {

namespace {

constexpr int8_t unknown_kind = -1;  // a Supply block not yet on the screen
constexpr int8_t garbage_kind = 5;   // announced garbage, of a colour not yet known: joins nothing
constexpr int32_t root_count = 10;   // five cursor columns, each as it is or swapped
constexpr int32_t impossible = -1000000;
constexpr float hold_time = 0.05f;  // seconds a button is held for one press

// The worth of a drop's resolution, in the units of Well_Value.
constexpr int32_t garbage_worth = 30;       // each garbage block sent
constexpr int32_t spent_blast_cost = 70;    // each Blast block used up while the stack is low
constexpr int32_t crowded_clear_worth = 8;  // each block cleared from a crowded well
constexpr int32_t cancel_worth = 25;        // each announced garbage block cancelled
constexpr float idle_opponent_time = 2.0f;  // seconds of a quiet well without a press: the opponent stopped
constexpr int32_t impatient_height = 11;    // from this stack height no drop waits for the timer

// Strengths 1 to 10: reaction, press interval, depth, noise, blunders, keeps Blast blocks, crowded
// height, cancels garbage, builds chains, patient. Only the strongest keeps its Blast blocks for
// large groups until its stack is nearly full.
constexpr Opponent_Style styles[10] = {
    {1.20f, 0.32f, 1, 80, 30, false, 8, false, false, false},
    {1.00f, 0.28f, 1, 50, 18, false, 8, false, false, false},
    {0.85f, 0.24f, 1, 30, 10, true, 8, false, false, false},
    {0.72f, 0.21f, 1, 15, 5, true, 8, false, true, false},
    {0.60f, 0.18f, 2, 10, 3, true, 8, false, true, false},
    {0.50f, 0.16f, 2, 5, 1, true, 8, true, true, false},
    {0.42f, 0.14f, 2, 0, 0, true, 8, true, true, false},
    {0.35f, 0.13f, 3, 8, 0, true, 8, true, true, false},
    {0.30f, 0.13f, 3, 3, 0, true, 8, true, true, false},
    {0.26f, 0.13f, 3, 0, 0, true, 11, true, true, true},
};

int8_t& At(Well_Grid& well, int32_t x, int32_t y) {
  return well[static_cast<size_t>(y * view_columns + x)];
}
int8_t At(const Well_Grid& well, int32_t x, int32_t y) {
  if (x < 0 || x >= view_columns || y < 0 || y >= view_rows) return static_cast<int8_t>(-2);
  return well[static_cast<size_t>(y * view_columns + x)];
}

// Marks the 4-connected group of exactly `kind` that holds (x, y).
void Mark_Group(const Well_Grid& well, int32_t x, int32_t y, int8_t kind,
                std::array<uint8_t, view_cells>& marked) {
  std::array<int16_t, view_cells> stack{};
  int32_t top = 0;
  marked[static_cast<size_t>(y * view_columns + x)] = 1;
  stack[static_cast<size_t>(top++)] = static_cast<int16_t>(y * view_columns + x);
  constexpr int32_t dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
  while (top > 0) {
    const int32_t cell = stack[static_cast<size_t>(--top)];
    for (int32_t d = 0; d < 4; ++d) {
      const int32_t nx = cell % view_columns + dx[d], ny = cell / view_columns + dy[d];
      if (At(well, nx, ny) != kind) continue;
      const size_t index = static_cast<size_t>(ny * view_columns + nx);
      if (marked[index]) continue;
      marked[index] = 1;
      stack[static_cast<size_t>(top++)] = static_cast<int16_t>(index);
    }
  }
}

// One explosion step: marks what explodes; answers the number of triggered Blast blocks.
int32_t Mark_Explosions(const Well_Grid& well, std::array<uint8_t, view_cells>& marked) {
  int32_t triggers = 0;
  constexpr int32_t dx[4] = {0, 0, 1, -1}, dy[4] = {-1, 1, 0, 0};
  for (int32_t y = 0; y < view_rows; ++y)
    for (int32_t x = 0; x < view_columns; ++x) {
      const int8_t kind = At(well, x, y);
      if (!Is_Blast(kind)) continue;
      bool triggered = false;
      for (int32_t d = 0; d < 4; ++d) {
        const int8_t neighbour = At(well, x + dx[d], y + dy[d]);
        if (neighbour != kind && neighbour != Colour_Of(kind)) continue;
        triggered = true;
        Mark_Group(well, x + dx[d], y + dy[d], neighbour, marked);
      }
      if (!triggered) continue;
      marked[static_cast<size_t>(y * view_columns + x)] = 1;
      ++triggers;
    }
  return triggers;
}

void Compact_Columns(Well_Grid& well) {
  for (int32_t x = 0; x < view_columns; ++x) {
    int32_t write = view_rows - 1;
    for (int32_t y = view_rows - 1; y >= 0; --y) {
      const int8_t kind = At(well, x, y);
      if (kind == Empty) continue;
      At(well, x, y) = Empty;
      At(well, x, write--) = kind;
    }
  }
}

int32_t Column_Height(const Well_Grid& well, int32_t x) {
  for (int32_t y = 0; y < view_rows; ++y)
    if (At(well, x, y) != Empty) return view_rows - y;
  return 0;
}

// Garbage fills the empty cells from the bottom row up, left to right.
void Fill_Garbage(Well_Grid& well, int32_t count) {
  for (int32_t y = view_rows - 1; y >= 0 && count > 0; --y)
    for (int32_t x = 0; x < view_columns && count > 0; ++x)
      if (At(well, x, y) == Empty) {
        At(well, x, y) = garbage_kind;
        --count;
      }
}

// What the opponent knows of the game between its drops.
struct Position {
  Well_Grid well;
  std::array<int8_t, 2 * view_columns> supply;
  int32_t pending;
};

// A well's worth for the future: low columns (a nearly full column costs much more) and blocks of
// one colour side by side, which grow the groups a Blast block takes.
int32_t Well_Value(const Well_Grid& well, const Opponent_Style& style) {
  int32_t value = 0;
  for (int32_t x = 0; x < view_columns; ++x) {
    const int32_t height = Column_Height(well, x);
    value -= height * height * (style.builds_chains ? 3 : 2);
    if (height >= view_rows - 2) value -= style.builds_chains ? 150 : 0;
    if (height >= view_rows - 1) value -= 400;
    if (height >= view_rows) value -= 1500;
  }
  const int32_t join_weight = style.builds_chains ? 7 : 3;
  for (int32_t y = 0; y < view_rows; ++y)
    for (int32_t x = 0; x < view_columns; ++x) {
      const int8_t kind = At(well, x, y);
      if (!Is_Normal(kind)) continue;
      if (At(well, x + 1, y) == kind) value += join_weight;
      if (At(well, x, y + 1) == kind) value += join_weight;
    }
  return value;
}

int32_t Stack_Height(const Well_Grid& well) {
  int32_t highest = 0;
  for (int32_t x = 0; x < view_columns; ++x) highest = std::max(highest, Column_Height(well, x));
  return highest;
}

// Drops the pair at `column` (`swap`ped or not) on `position` and resolves it; answers the drop's
// immediate worth, or `impossible` when the drop cannot be taken or its blocks are not yet known.
int32_t Play_Drop(Position& position, int32_t column, bool swap, const Opponent_Style& style,
                  int32_t* cleared) {
  int8_t* bottom = position.supply.data() + view_columns;
  int8_t pair[2] = {bottom[column], bottom[column + 1]};
  if (pair[0] == unknown_kind || pair[1] == unknown_kind) return impossible;
  if (swap) std::swap(pair[0], pair[1]);
  const int32_t height_before = Stack_Height(position.well);
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t x = column + i;
    if (At(position.well, x, 0) != Empty) return impossible;
    At(position.well, x, view_rows - 1 - Column_Height(position.well, x)) = pair[i];
  }
  for (int32_t i = 0; i < 2; ++i) {
    bottom[column + i] = position.supply[static_cast<size_t>(column + i)];
    position.supply[static_cast<size_t>(column + i)] = unknown_kind;
  }
  const Resolution_Outcome outcome = Resolve_Well(position.well);
  if (cleared != nullptr) *cleared = outcome.cleared;
  const int32_t sent = Garbage_Amount(outcome.cleared, outcome.chain, outcome.last_triggers);
  int32_t value = sent * garbage_worth;
  if (style.keeps_blasts && height_before < style.crowded_height)
    value -= outcome.blasts_spent * spent_blast_cost;
  if (height_before >= style.crowded_height) value += outcome.cleared * crowded_clear_worth;
  if (position.pending > 0) {
    const int32_t cancelled = std::min(sent, position.pending);
    position.pending -= cancelled;
    if (style.cancels_garbage) {
      value += cancelled * cancel_worth;
      Fill_Garbage(position.well, position.pending);
      position.pending = 0;
    }
  }
  return value;
}

int32_t Best_Continuation(const Position& position, int32_t depth, const Opponent_Style& style);

// The worth of a drop and of the best drops after it, `depth` drops in all; `cleared`, when given,
// gets the number of blocks the first drop clears.
int32_t Line_Value(const Position& position, int32_t column, bool swap, int32_t depth,
                   const Opponent_Style& style, int32_t* cleared = nullptr) {
  Position after = position;
  const int32_t now = Play_Drop(after, column, swap, style, cleared);
  if (now == impossible) return impossible;
  if (depth <= 1) return now + Well_Value(after.well, style);
  const int32_t later = Best_Continuation(after, depth - 1, style);
  return now + (later == impossible ? Well_Value(after.well, style) - 200 : later * 3 / 4);
}

int32_t Best_Continuation(const Position& position, int32_t depth, const Opponent_Style& style) {
  int32_t best = impossible;
  for (int32_t column = 0; column + 1 < view_columns; ++column)
    for (bool swap : {false, true}) {
      const int8_t* bottom = position.supply.data() + view_columns;
      if (swap && bottom[column] == bottom[column + 1]) continue;
      best = std::max(best, Line_Value(position, column, swap, depth, style));
    }
  return best;
}

}  // namespace

Board_View See_Board(const Player_Board& board, bool playing) {
  Board_View view;
  const int32_t columns = std::min(board.columns, view_columns), rows = std::min(board.rows, view_rows);
  const int32_t offset = view_rows - rows;  // a shorter well sits at the bottom
  for (int32_t y = 0; y < view_rows; ++y)
    for (int32_t x = 0; x < view_columns; ++x) {
      const int32_t kind = x < columns && y >= offset ? board.Kind_At(x, y - offset) : Empty;
      view.well[static_cast<size_t>(y * view_columns + x)] =
          static_cast<int8_t>(kind == Outside_Arena ? Empty : kind);
    }
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < view_columns; ++x) {
      const int32_t kind = x < columns ? board.Supply_Kind_At(x, y) : Empty;
      view.supply[static_cast<size_t>(y * view_columns + x)] =
          static_cast<int8_t>(kind == Outside_Arena ? Empty : kind);
    }
  view.cursor_column = board.cursor_column;
  view.pending_garbage = board.warning_visible ? board.pending_garbage : 0;
  if (board.drop_timer > 0.0f && board.drop_timer < 4.0f)
    view.drop_seconds = 1 + static_cast<int32_t>(board.drop_timer);
  view.busy = !board.can_drop || board.resolve_state != Idle || !Board_Is_Quiet(board);
  view.playing = playing && board.alive;
  return view;
}

Board_View See_Board(const Player_Board& board, const Player_Board& opponent, bool playing) {
  Board_View view = See_Board(board, playing);
  const Board_View other = See_Board(opponent, playing);
  view.opponent.shown = true;
  view.opponent.cursor_column = other.cursor_column;
  std::copy(other.supply.begin() + view_columns, other.supply.end(), view.opponent.supply_bottom.begin());
  view.opponent.drop_seconds = other.drop_seconds;
  view.opponent.busy = other.busy;
  return view;
}

const Opponent_Style& Style_Of_Strength(int32_t strength) {
  return styles[std::clamp(strength, 1, 10) - 1];
}

Resolution_Outcome Resolve_Well(Well_Grid& well) {
  Resolution_Outcome outcome;
  for (;;) {
    std::array<uint8_t, view_cells> marked{};
    const int32_t triggers = Mark_Explosions(well, marked);
    if (triggers == 0) break;
    ++outcome.chain;
    outcome.last_triggers = triggers;
    for (size_t cell = 0; cell < marked.size(); ++cell) {
      if (!marked[cell]) continue;
      ++outcome.cleared;
      if (Is_Blast(well[cell])) ++outcome.blasts_spent;
      well[cell] = Empty;
    }
    Compact_Columns(well);
  }
  return outcome;
}

Computer_Opponent::Computer_Opponent(int32_t strength, uint32_t seed)
    : strength_(std::clamp(strength, 1, 10)), style_(Style_Of_Strength(strength_)), random_(seed) {}

void Computer_Opponent::Start_Thinking(const Board_View& view) {
  phase_ = Phase::Thinking;
  think_start_ = clock_;
  thought_well_ = view.well;
  thought_supply_ = view.supply;
  roots_done_ = 0;
  best_ = Choice{view.cursor_column, false, impossible};
}

// Judges as many of the ten first drops as the time spent so far allows, so the work spreads over
// the reaction delay's frames.
void Computer_Opponent::Think(const Board_View& view) {
  const float span = reaction_ - think_start_;
  const float share = span > 0.0f ? std::min(1.0f, (clock_ - think_start_) / span) : 1.0f;
  const int32_t target = std::max(roots_done_ + 1, static_cast<int32_t>(std::ceil(share * root_count)));
  const Position position{thought_well_, thought_supply_, view.pending_garbage};
  for (; roots_done_ < std::min(target, root_count); ++roots_done_) {
    const int32_t column = roots_done_ / 2;
    const bool swap = roots_done_ % 2 == 1;
    int32_t cleared = 0;
    int32_t value = Line_Value(position, column, swap, style_.depth, style_, &cleared);
    if (value == impossible) continue;
    if (style_.noise > 0) value += random_.Below(2 * style_.noise + 1) - style_.noise;
    if (value > best_.value) best_ = Choice{column, swap, value, cleared > 0};
  }
  if (roots_done_ < root_count || clock_ < reaction_) return;
  plan_ = best_;
  if (style_.blunder_percent > 0 && random_.Below(100) < style_.blunder_percent) {
    const int32_t column = random_.Below(view_columns - 1);
    if (At(thought_well_, column, 0) == Empty && At(thought_well_, column + 1, 0) == Empty)
      plan_ = Choice{column, random_.Below(2) == 1, 0, false};
  }
  phase_ = Phase::Moving;
}

uint16_t Computer_Opponent::Press(int32_t button) {
  held_ = static_cast<uint16_t>(1u << button);
  release_at_ = clock_ + std::min(hold_time, style_.press_interval / 2);
  const float spread = 0.85f + 0.3f * static_cast<float>(random_.Below(101)) / 100.0f;
  next_press_ = clock_ + style_.press_interval * spread;
  return held_;
}

uint16_t Computer_Opponent::Act(const Board_View& view) {
  if (clock_ < next_press_) return 0;
  if (view.cursor_column < plan_.column) return Press(Pad_Right);
  if (view.cursor_column > plan_.column) return Press(Pad_Left);
  const int8_t* bottom = thought_supply_.data() + view_columns;
  const int8_t wanted_left = plan_.swap ? bottom[plan_.column + 1] : bottom[plan_.column];
  const int8_t left_now = view.supply[static_cast<size_t>(view_columns + plan_.column)];
  if (left_now != wanted_left) return Press(Pad_Action);
  if (Waits_For_Timer(view)) return 0;
  phase_ = Phase::Waiting;
  return Press(Pad_Down);
}

// An opponent who moves no cursor, swaps and drops no pair before its drop timer does, and announces
// no garbage has stopped playing; it can only lose to its own rising well, so a drop that clears
// nothing is better left to the drop timer.
void Computer_Opponent::Watch_Opponent(const Board_View& view, float dt) {
  const Opponent_View& now = view.opponent;
  const bool timer_drop = opponent_seen_.drop_seconds == 1;
  const bool pressed = now.cursor_column != opponent_seen_.cursor_column ||
                       (now.supply_bottom != opponent_seen_.supply_bottom && !timer_drop);
  if (!now.shown || pressed || view.pending_garbage > 0)
    opponent_still_ = 0.0f;
  else if (view.playing && !now.busy)
    opponent_still_ += dt;
  opponent_seen_ = now;
}

bool Computer_Opponent::Waits_For_Timer(const Board_View& view) const {
  if (!style_.patient || plan_.clears || opponent_still_ < idle_opponent_time) return false;
  if (Stack_Height(view.well) >= impatient_height) return false;
  return view.drop_seconds != 1;
}

uint16_t Computer_Opponent::Buttons(const Board_View& view, float dt) {
  clock_ += std::max(0.0f, dt);
  Watch_Opponent(view, std::max(0.0f, dt));
  if (held_ != 0) {
    if (clock_ < release_at_) return held_;
    held_ = 0;
    return 0;
  }
  if (!view.playing || view.busy) {
    phase_ = Phase::Waiting;
    clock_ = 0.0f;
    next_press_ = 0.0f;
    return 0;
  }
  if (phase_ == Phase::Waiting) {
    reaction_ =
        clock_ + style_.reaction_time * (0.85f + 0.3f * static_cast<float>(random_.Below(101)) / 100.0f);
    Start_Thinking(view);
  } else if (view.well != thought_well_ ||
             !std::equal(view.supply.begin(), view.supply.begin() + view_columns, thought_supply_.begin())) {
    // The stack rose or the Supply changed under the plan: think again, briefly.
    reaction_ = clock_ + 0.1f;
    Start_Thinking(view);
  }
  if (phase_ == Phase::Thinking) Think(view);
  if (phase_ == Phase::Moving) return Act(view);
  return 0;
}

}  // namespace Tumbleweave
