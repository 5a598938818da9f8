/*
 * Keeps and advances what a match shows on top of the rules: calls that report an event start
 * texts, particles, bounces or background effects, and the Advance functions move them on by the
 * elapsed seconds. Each player has a Board_Presentation; particles, game-over letters and the
 * background clock are shared by both. One random source feeds characters and particles alike, so
 * the order of calls affects what later ones draw from it. The match state is held by reference
 * and must outlive this object.
 */
#include "game/draw/Match_Presentation.h"

#include <algorithm>
#include <cmath>

namespace Tumbleweave {

namespace {

constexpr float icon_frames_per_second = 16.0f;
constexpr float eyes_frames_per_second = 6.0f;
constexpr int eyes_frame_count = 8;
constexpr float background_frames_per_second = 10.0f;
constexpr float background_clock_wrap = 1680.0f;  // a whole number of loops of 16, 20, 24 and 30 frames
constexpr int32_t icon_spacing = 25;              // four and three icons of 26 pixels fit side by side

int32_t Animation_State_Of(int32_t state) {
  switch (state) {
    case Character_Win:
      return Animation_Win;
    case Character_Lose:
      return Animation_Lose;
    default:
      return Animation_Idle;
  }
}

float Cell_Centre_X(const Player_Board& board, int32_t column) {
  return static_cast<float>(board.arena_x + board.cell_width * column + board.cell_width / 2);
}
float Cell_Centre_Y(const Player_Board& board, int32_t row) {
  return static_cast<float>(board.arena_y + board.cell_height * row - board.scroll_offset +
                            board.cell_height / 2);
}

void Advance_Text(Flying_Text& text, float dt) {
  if (!text.active) return;
  text.time += dt;
  if (text.time >= text.duration) text.active = false;
}

void Start_Text(Flying_Text& text, float duration, int32_t value) {
  text.active = true;
  text.time = 0;
  text.duration = duration;
  text.value = value;
}

}  // namespace

Icon_Place Win_Icon_Place(const Player_Board& board, int32_t index) {
  // Player one's icons run right from its anchor, player two's left from its anchor.
  const int32_t step = board.player == 2 ? -icon_spacing : icon_spacing;
  // With a spacing of 25, icon 2 lies 16 + 50 = 66 to the right of player one's anchor, or 66 to
  // the left of player two's.
  return {board.win_icons_x + (board.player == 2 ? -16 : 16) + step * index, board.win_icons_y + 14};
}

Match_Presentation::Match_Presentation(const Match_State& match, uint32_t seed)
    : match_(match), random_(seed) {
  for (Board_Presentation& board : boards_) board.background.Reset(1);
}

void Match_Presentation::Clear_Particles() {
  debris.Clear();
  spawner.Turn_Off();
  rings.Clear();
}

void Match_Presentation::Start_Game_Over_Letters() {
  // Two lines of four letters, each letter starting 55 higher than the one before so that they
  // land in turn: letter 5 starts at x = 284, y = -395 and falls to 215.
  for (int i = 0; i < 8; ++i) {
    const float x = 212.0f + 72.0f * (i % 4);
    const float floor = i < 4 ? 120.0f : 215.0f;
    game_over_letters[i].Set_Up(x, -120.0f - 55.0f * i, 0.0f, 1500.0f, floor, -520.0f, 0.0f, 7.0f, 14.0f,
                                Frame_Once);
  }
}

void Match_Presentation::Reset_Board(const Player_Board& board) {
  Board_Presentation& p = Board(board.player);
  // stage_ was kept by the last Start_Background, so a reset between rounds stays on that stage.
  p.background.Reset(stage_);
  p.chain_text = {};
  p.combo_text = {};
  p.popping_icon = -1;
  p.icon_time = 0;
  p.result_text = false;
  p.eyes = {};
  if (board.player == 1) {
    // A new match or round: the game-over letters wait above the screen, the spawner stops.
    Start_Game_Over_Letters();
    end_of_level_texts = false;
    spawner.Turn_Off();
  }
}

void Match_Presentation::Start_Background(const Player_Board& board, int32_t stage) {
  stage_ = stage;
  Background_Effect& effect = Board(board.player).background;
  effect.Reset(stage);
  effect.Trigger(match_start_trigger);
}

void Match_Presentation::Background_Variant(const Player_Board& board, int32_t variant) {
  Background_Effect& effect = Board(board.player).background;
  // Variants 0 to 3 index the chain triggers; a value that matches no branch starts nothing.
  if (variant >= 0 && variant < 4)
    effect.Trigger(chain_triggers[variant]);
  else if (variant == Background_Round_Won)
    effect.Trigger(round_won_trigger);
  else if (variant == Background_Series_Won)
    effect.Trigger(series_won_trigger);
}

void Match_Presentation::Chain_Text(const Player_Board& board, int32_t chain) {
  Start_Text(Board(board.player).chain_text, chain_text_duration, chain);
}

void Match_Presentation::Combo_Text(const Player_Board& board, int32_t blast_trigger_count) {
  Start_Text(Board(board.player).combo_text, combo_text_duration, blast_trigger_count);
}

void Match_Presentation::Explosion(const Player_Board& board, int32_t column, int32_t row, int32_t colour) {
  Throw_Explosion_Pieces(debris, random_, colour, Cell_Centre_X(board, column), Cell_Centre_Y(board, row), 3);
}

// Reads the colour from the cell, so the block must still be there when this is called. A kind
// whose colour is below 1 is taken as colour 1, which keeps the picture index from going negative.
void Match_Presentation::Dust(const Player_Board& board, int32_t column, int32_t row) {
  // Two slow sparks of the block's colour at its foot.
  const int32_t colour = std::max(1, Colour_Of(board.Cell(column, row).kind));
  for (int side = -1; side <= 1; side += 2) {
    Debris_Piece puff;
    puff.picture = (colour - 1) * 2 + 1;
    puff.x = Cell_Centre_X(board, column) + side * 10.0f;
    puff.y = Cell_Centre_Y(board, row) + 12.0f;
    puff.velocity_x = side * 40.0f;
    puff.velocity_y = -30.0f;
    puff.gravity = 60.0f;
    puff.drag = 3.0f;
    puff.life = 0.35f;
    puff.frame = 4.0f;
    puff.frame_speed = 20.0f;
    debris.Start(puff);
  }
}

// Like Dust, this takes the colour from the cell, unlike Explosion, whose caller passes it; it
// throws 6 pieces rather than 3.
void Match_Presentation::Blast_Burst(const Player_Board& board, int32_t column, int32_t row) {
  const int32_t colour = std::max(1, Colour_Of(board.Cell(column, row).kind));
  Throw_Explosion_Pieces(debris, random_, colour, Cell_Centre_X(board, column), Cell_Centre_Y(board, row), 6);
}

void Match_Presentation::Advance_Texts(const Player_Board& board, float dt) {
  Board_Presentation& p = Board(board.player);
  Advance_Text(p.chain_text, dt);
  Advance_Text(p.combo_text, dt);
}

void Match_Presentation::Advance_Board(const Player_Board& board, float dt) {
  Board_Presentation& p = Board(board.player);
  if (p.popping_icon >= 0) {
    p.icon_time += dt;
    // The pop ends once the clock reaches frame 7, that is after 7 / 16 = 0.4375 s; -1 then means
    // that no icon is popping.
    if (p.icon_time * icon_frames_per_second >= win_icon_settled_frame - 1) p.popping_icon = -1;
  }
  p.background.Update(dt);
  p.character.Update(dt, random_);
  if (p.result_text) p.result_motion.Update(dt);
  if (board.danger && board.alive && !match_.round_over) {
    // Each new spell of danger starts the eyes over with a 0.4 s wait; only after it do the frames
    // run, 8 of them at 6 a second in about 1.33 s.
    if (!p.eyes.active) p.eyes = {true, eyes_kind, static_cast<float>(board.arena_x + 76), 0.0f, 0.0f, 0.4f};
    p.eyes.x = static_cast<float>(board.arena_x + 76);
    p.eyes.y = static_cast<float>(board.arena_y + 6);
    if (p.eyes.delay > 0)
      p.eyes.delay = std::max(0.0f, p.eyes.delay - dt);
    else
      p.eyes.frame =
          std::fmod(p.eyes.frame + dt * eyes_frames_per_second, static_cast<float>(eyes_frame_count));
  } else {
    p.eyes.active = false;
  }
}

void Match_Presentation::Set_Character_State(int32_t player, int32_t state) {
  Board_Presentation& p = Board(player);
  // Only the normal state reloads the character from the match setup; win and lose change the
  // animation of the character already there.
  if (state == Character_Normal) {
    const Match_Setup& setup = match_.setup;
    p.character = {};
    p.character.character = player == 2 ? setup.character_player_two : setup.character_player_one;
  }
  p.character.Set_State(Animation_State_Of(state), random_);
}

void Match_Presentation::Start_Result_Texts() {
  for (int32_t player = 1; player <= 2; ++player) {
    Board_Presentation& p = Board(player);
    p.result_text = true;
    p.result_motion.Set_Up(0.0f, -260.0f - 40.0f * player, 0.0f, 2200.0f, 0.0f, -420.0f, 0.0f, 0.0f, 0.0f,
                           Frame_None);
  }
}

void Match_Presentation::Start_End_Of_Level_Texts() {
  end_of_level_texts = true;
  completed_motion.Set_Up(0.0f, -160.0f, 0.0f, 1800.0f, 0.0f, -380.0f, 0.0f, 0.0f, 0.0f, Frame_None);
}

void Match_Presentation::Round_Win_Burst(int32_t player) {
  const Player_Board& board = Board_Of(player);
  Board_Presentation& p = Board(player);
  // Points at the icon just won, so rounds_won must already include this round; zero wins falls
  // back to icon 0.
  p.popping_icon = std::max(0, board.rounds_won - 1);
  p.icon_time = 0;
  const Icon_Place place = Win_Icon_Place(board, p.popping_icon);
  Ring_Parameters ring;
  ring.kind = Ring_Grow_Once;
  ring.star = 0;
  ring.centre_x = static_cast<float>(place.x);
  ring.centre_y = static_cast<float>(place.y);
  ring.count = 8;
  ring.radius = 6;
  ring.radius_speed = 80;
  ring.angular_speed = 2.0f;
  ring.frame_speed = 24;
  ring.life = 1.0f;
  rings.Start(ring);
}

void Match_Presentation::Start_Fireworks(int32_t player) {
  const Player_Board& board = Board_Of(player);
  // The namespace is spelled out because the member of the same name hides the free function.
  Tumbleweave::Start_Fireworks(rings, random_, board.arena_x, board.arena_y);
  // The spawner does not stop by itself; Clear_Particles or player one's Reset_Board turns it off.
  spawner.Turn_On(board.arena_x, board.arena_y, board.columns * board.cell_width,
                  (board.rows + 2) * board.cell_height);
}

void Match_Presentation::Advance_Game_Over(float dt) {
  for (Bounce_Motion& letter : game_over_letters) letter.Update(dt);
}

int Match_Presentation::Advance_Match(float dt) {
  const int sounds = rings.Update(dt);
  debris.Update(dt);
  // The spawner runs after the debris, so the pieces it throws make their first move in the next
  // call.
  spawner.Update(dt, debris, random_);
  if (end_of_level_texts) completed_motion.Update(dt);
  background_clock += dt * background_frames_per_second;
  // Subtracting, rather than setting to zero, keeps the fraction. At 10 frames a second the wrap
  // comes every 168 s, when each of the loop lengths listed above is back on its first frame.
  if (background_clock >= background_clock_wrap) background_clock -= background_clock_wrap;
  return sounds;
}

}  // namespace Tumbleweave
