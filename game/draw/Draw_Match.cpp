/*
 * Builds one frame of a match from two sources that it only reads: the boards of Match_State give
 * cells, positions and counts, and Match_Presentation adds the animation around them. Draw_Match
 * calls the parts from back to front, so the order of its calls decides what covers what. The
 * match mode sets how many boards are drawn and which display goes with them. Positions are mostly
 * offsets from each board's arena or Supply corner, so moving a board moves its blocks, texts and
 * cursor with it.
 */
#include "game/draw/Draw_Match.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/draw/Draw_Target.h"
#include "game/draw/Text_Drawing.h"

namespace Tumbleweave {

namespace {

constexpr int stage_background_x = 216;
constexpr int border_offset_x = 0, border_offset_y = 0;  // the border pictures carry their own placement
constexpr int drop_timer_seconds = 4;
constexpr float chain_rise = 50.0f, text_rise_time = 0.5f;
// The pending count inside the garbage warning, from the warning's position: centred over the well
// and, once the warning has slid in, just inside the top of the screen (the warning itself sits
// 115 pixels above the Supply, so the cloud shows only its lower part).
constexpr int warning_count_x = 167, warning_count_y = 110;
// The time-bonus picture below "level completed!", and the count inside it.
constexpr int time_bonus_y = 100, time_bonus_count_y = 30;
constexpr int winner_plate_frame = 9;  // of the win-icon picture

// Mode 1 is the two-player game; every other value draws one board.
int Number_Of_Boards(const Match_State& match) {
  return match.mode == 1 ? 2 : 1;
}

// The longest int, -2147483648, takes 11 characters and the terminator, so 16 is enough.
std::string Decimal(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  return text;
}

// Relies on the kinds being numbered consecutively from Red and from Red_Blast, in the order of
// the picture arrays. Any other kind has no picture, and Draw_Cell then skips the cell.
const Sprite_Data* Cell_Picture(int32_t kind, const Match_Pictures& pictures) {
  if (Is_Normal(kind)) return pictures.blocks[kind - Red];
  if (Is_Blast(kind)) return pictures.blasts[kind - Red_Blast];
  return nullptr;
}

void Draw_Cell(const Arena_Cell& cell, int x, int y, const Match_Pictures& pictures) {
  if (cell.kind == Empty || !cell.visible) return;
  const Sprite_Data* picture = Cell_Picture(cell.kind, pictures);
  if (picture == nullptr) return;
  uint16_t colour = 0;
  // A blinking cell is drawn only in phase 1, and then tinted; in the other phases it is left out,
  // which makes it flash. A blink time of exactly 0 means the cell is not blinking.
  if (cell.blink_time != 0.0f) {
    if (cell.blink_phase != 1) return;
    colour = blink_tint;
  }
  Record_Sprite(picture, static_cast<int>(cell.frame), x, y, colour);
}

// The rise grows evenly and then holds: a time of 0.25 gives 25 pixels, and 0.5 or later gives 50.
float Rise_Of(const Flying_Text& text) {
  return chain_rise * std::min(1.0f, text.time / text_rise_time);
}

void Draw_Board_Texts(const Player_Board& board, const Board_Presentation& presentation,
                      const Match_Pictures& pictures) {
  // The middle of the well: 6 columns of 32 pixels would put it 96 to the right of arena_x.
  const int centre_x = board.arena_x + board.columns * board.cell_width / 2;
  // The combo text climbs from 270 to 220 below the arena's top.
  if (presentation.combo_text.active)
    Record_Sprite(pictures.combo, 0, centre_x,
                  board.arena_y + 270 - static_cast<int>(Rise_Of(presentation.combo_text)));
  const Flying_Text& chain = presentation.chain_text;
  // A chain of 1 is a single clear and gets no text. The combo text is already recorded by now, so
  // this return does not affect it.
  if (!chain.active || chain.value <= 1) return;
  const int x = centre_x - 16, y = board.arena_y + 190 - static_cast<int>(Rise_Of(chain));
  const int style = Chain_Style(chain.value);
  // Each style starts 6 frames after the one before, and the first four are used: style 1 takes
  // frames 6 to 9, all recorded at the same point.
  for (int piece = 0; piece < 4; ++piece) Record_Sprite(pictures.chain_text, 6 * style + piece, x, y);
  Draw_Text(Decimal(chain.value), x + 40, y - 14, 3, 1, 0);
}

void Draw_Characters(const Match_State& match, const Match_Presentation& presentation,
                     const Match_Pictures& pictures) {
  // Players count from 1 and the character pictures from 0. A player without a character is
  // skipped and the other is still drawn.
  for (int player = 1; player <= Number_Of_Boards(match); ++player) {
    const Character_Animation& character = presentation.Board(player).character;
    if (character.character == No_Character) continue;
    Record_Sprite(pictures.characters[player - 1], static_cast<int>(character.shown_frame),
                  player == 1 ? 130 : 260, 290);
  }
}

void Draw_Floating_Items(const Match_State& match, const Match_Presentation& presentation,
                         const Match_Pictures& pictures) {
  for (int player = 1; player <= Number_Of_Boards(match); ++player) {
    const Floating_Item& item = presentation.Board(player).eyes;
    // An item still waiting out its delay is active but not yet shown.
    if (!item.active || item.kind != eyes_kind || item.delay > 0) continue;
    Record_Sprite(pictures.eyes, static_cast<int>(item.frame), static_cast<int>(item.x),
                  static_cast<int>(item.y));
  }
}

}  // namespace

int Drop_Timer_Frame(const Player_Board& board) {
  // With 3.5 seconds left the result is 4 - 1 - 3 = 0, and with 0.5 left it is 3. At 4 seconds or
  // more, and once the timer has reached 0, there is nothing to show.
  if (board.drop_timer <= 0.0f || board.drop_timer >= drop_timer_seconds) return -1;
  return std::clamp(drop_timer_seconds - 1 - static_cast<int>(board.drop_timer), 0, 3);
}

int Chain_Style(int32_t chain) {
  // A chain of 2 gives style 0, 3 gives 1, and 4 or more gives 2.
  return std::clamp(chain - 2, 0, 2);
}

namespace {

// A row must not be wider than the stride, or it would run into the next row, and all rows
// together must fit in the room. No rows or no columns also pass, and then nothing is read.
bool Fits(int32_t rows, int32_t columns, int32_t stride, int32_t room) {
  return rows >= 0 && columns >= 0 && columns <= stride && rows * stride <= room;
}

}  // namespace

void Draw_Cells(const Player_Board& board, const Board_Presentation& presentation,
                const Match_Pictures& pictures) {
  // A board larger than its cell storage is not supported; it draws no cells rather than read past them.
  if (!Fits(board.rows + 1, board.columns, board.row_stride, max_well_cells) ||
      !Fits(board.supply_rows, board.supply_columns, board.supply_stride, max_supply_cells))
    return;
  // One row more than board.rows is drawn, the one below the well's floor, which scrolls into view
  // as scroll_offset grows. That is why the check above asks for rows + 1.
  for (int32_t row = 0; row <= board.rows; ++row) {
    for (int32_t column = 0; column < board.columns; ++column) {
      const Arena_Cell& cell = board.Cell(column, row);
      const int x = board.cell_width * column + board.arena_x;
      // A moving cell has its own pixel height in anim_y instead of its row's. Both count from the
      // top of the well before scrolling, so the scroll offset is taken off either way: row 3 at
      // height 32 with an offset of 10 is drawn at 86 below arena_y.
      const float top = cell.animating ? cell.anim_y : static_cast<float>(board.cell_height * row);
      Draw_Cell(cell, x, static_cast<int>(top) - board.scroll_offset + board.arena_y, pictures);
    }
  }
  // The shadow has the same position as the extra row and scrolls with it. It must follow the
  // cells, or those blocks would cover it.
  for (int32_t column = 0; column < board.columns; ++column)
    Record_Sprite(pictures.shadow_block, 0, board.cell_width * column + board.arena_x,
                  board.cell_height * board.rows - board.scroll_offset + board.arena_y);
  // The Supply has its own corner and does not scroll with the well.
  for (int32_t row = 0; row < board.supply_rows; ++row)
    for (int32_t column = 0; column < board.supply_columns; ++column)
      Draw_Cell(board.Supply_Cell(column, row), board.cell_width * column + board.supply_x,
                board.cell_height * row + board.supply_y, pictures);
  Draw_Board_Texts(board, presentation, pictures);
}

void Draw_Garbage_Warning(const Player_Board& board, const Match_Pictures& pictures) {
  if (!board.warning_visible) return;
  const int x = static_cast<int>(board.warning_x);
  // The resting height, the slide and the bob are added first and cut to a whole pixel once, so
  // the cloud and its count always move by the same amount.
  const int y = static_cast<int>(board.warning_y + board.warning_slide + board.warning_bob);
  // While the warning is lit, its flicker phase serves as the frame of the flash picture.
  if (board.warning_lit)
    Record_Sprite(pictures.cloud_flash, static_cast<int>(board.warning_flicker_phase), x, y);
  else
    Record_Sprite(pictures.cloud, 0, x, y);
  Draw_Number(board.pending_garbage, x + warning_count_x, y + warning_count_y);
}

void Draw_One_Player_Display(const Match_State& match, const Match_Pictures& pictures) {
  const Player_Board& board = match.Player(1);
  // The first two anchors are the display's corner, and the next two are the score's offset from
  // it. The target score has its own offset in bonus_panel_x and bonus_panel_y.
  const int origin_x = board.hud_anchors[0], origin_y = board.hud_anchors[1];
  const int score_x = origin_x + board.hud_anchors[2], score_y = origin_y + board.hud_anchors[3];
  const int target_x = origin_x + board.bonus_panel_x, target_y = origin_y + board.bonus_panel_y;
  Draw_Number(board.score, score_x, score_y);
  for (const Sprite_Data* label : {pictures.label_score, pictures.label_next_level, pictures.label_level})
    Record_Sprite(label, 0, origin_x, origin_y);
  Draw_Text(Decimal(board.target_score), target_x, target_y, 3, 0, 0);
  // The time is cut to whole seconds, so during the last fraction of a second it shows as 0; "no
  // bonus" appears only when nothing is left.
  if (board.time_left > 0.0f)
    Draw_Time(static_cast<int32_t>(board.time_left), origin_x + 136, origin_y + 307);
  else
    Draw_Text("no bonus", origin_x + 136, origin_y + 307, 2, 0, 0);
  Draw_Text(Decimal(board.level), score_x, origin_y + 413, 3, 0, 0);
}

void Draw_Two_Player_Display(const Match_State& match, const Match_Presentation& presentation,
                             const Match_Pictures& pictures) {
  // The win-icon picture has several uses: frame 0 here, the icon's own frames from 1 up to the
  // settled one, and the winner's plate.
  Record_Sprite(pictures.win_icon, 0, 0, 0);
  Draw_Number(match.round_number, 383, 71);
  Draw_Number(match.Player(1).level, 273, 94);
  Draw_Number(match.Player(2).level, 381, 95);
  for (int player = 1; player <= 2; ++player) {
    const Player_Board& board = match.Player(player);
    const Board_Presentation& p = presentation.Board(player);
    for (int32_t icon = 0; icon < board.rounds_won; ++icon) {
      int frame = win_icon_settled_frame;
      // Only the newly won icon animates, at 16 frames per unit of icon_time: 0.25 gives frame 5,
      // unless the settled frame comes first. When popping_icon matches no icon, all of them are
      // settled.
      if (icon == p.popping_icon)
        frame = std::clamp(1 + static_cast<int>(p.icon_time * 16.0f), 1, win_icon_settled_frame);
      const Icon_Place place = Win_Icon_Place(board, icon);
      Record_Sprite(pictures.win_icon, frame, place.x, place.y);
    }
  }
  // The round can be over for a while before result_shown allows the texts. Each board picks win
  // or lose from its own alive flag.
  if (match.round_over && match.result_shown) {
    for (int player = 1; player <= 2; ++player) {
      const Player_Board& board = match.Player(player);
      const Board_Presentation& p = presentation.Board(player);
      // Without result_text the slide is 0, which leaves the text at its resting place, 130 below
      // the arena's top.
      const int slide = p.result_text ? static_cast<int>(p.result_motion.Position()) : 0;
      Record_Sprite(board.alive ? pictures.win_text : pictures.lose_text, 0, board.arena_x - 5,
                    board.arena_y + 130 + slide);
    }
  }
  // On its plate and in two lines, so it stays between the wells.
  if (match.series_over && match.series_winner != 0) {
    Record_Sprite(pictures.win_icon, winner_plate_frame, 320, 195);
    Draw_Text("player " + Decimal(match.series_winner), 320, 163, 2, 0, 0);
    Draw_Text("wins", 320, 195, 2, 0, 0);
  }
}

void Draw_Cursor(const Player_Board& board, bool round_over, const Match_Pictures& pictures) {
  const int x = board.supply_x + board.cell_width * board.cursor_column;
  const int y = board.supply_y + board.cell_height * board.cursor_row;
  Record_Sprite(pictures.cursor, 0, x + board.cursor_offset_x, y + board.cursor_offset_y);
  // Once the round is over the timer is hidden, whatever value it stopped at.
  const int frame = round_over ? -1 : Drop_Timer_Frame(board);
  // Placed from the cursor's cell, not from the cursor picture, so cursor_offset_x and
  // cursor_offset_y do not move it.
  if (frame >= 0)
    Record_Sprite(pictures.drop_timer, frame, board.cell_width * board.cursor_column - 17 + board.supply_x,
                  board.cell_height * board.cursor_row - 24 + board.supply_y);
}

void Draw_Round_End(const Match_State& match, const Match_Presentation& presentation,
                    const Match_Pictures& pictures) {
  // The two-player result is drawn by Draw_Two_Player_Display instead.
  if (match.mode != 0 || !match.round_over) return;
  // The round ended without the level being completed, so the game is over: each of the eight
  // letters follows its own motion, and the texts for a completed level are skipped.
  if (!match.level_completed) {
    for (int i = 0; i < 8; ++i) {
      const Bounce_Motion& letter = presentation.game_over_letters[i];
      Record_Sprite(pictures.game_over_letters[i], static_cast<int>(letter.Frame()),
                    static_cast<int>(letter.X()), static_cast<int>(letter.Position()));
    }
    return;
  }
  const Player_Board& board = match.Player(1);
  const int centre_x = board.arena_x + board.columns * board.cell_width / 2;
  // The picture rests 110 below the arena's top; the motion adds to that only while
  // end_of_level_texts is set. The bonus label and count are placed from this y, so they move
  // along.
  const int y =
      board.arena_y + 110 +
      (presentation.end_of_level_texts ? static_cast<int>(presentation.completed_motion.Position()) : 0);
  Record_Sprite(pictures.completed, 0, centre_x, y);
  // The time bonus under it: its label, then the count as it runs (or "no bonus" when time ran out).
  Record_Sprite(pictures.label_time_bonus, 0, centre_x, y + time_bonus_y);
  // The total decides between number and text, not the running count, so a count that stands at 0
  // is still drawn as a number.
  if (board.bonus_total > 0)
    Draw_Number(board.bonus_shown, centre_x, y + time_bonus_y + time_bonus_count_y);
  else
    Draw_Text("no bonus", centre_x, y + time_bonus_y + time_bonus_count_y, 2, 0, 0);
}

void Draw_Match(const Match_State& match, const Match_Presentation& presentation,
                const Match_Pictures& pictures) {
  const int boards = Number_Of_Boards(match);
  // The frame count is also the divisor below, so an empty picture has to be ruled out as well as
  // a missing one. With 12 frames a clock of 25.7 shows frame 25 % 12 = 1.
  if (pictures.stage_background != nullptr && pictures.stage_background->Frame_Count() > 0)
    Record_Sprite(pictures.stage_background,
                  static_cast<int>(presentation.background_clock) %
                      static_cast<int>(pictures.stage_background->Frame_Count()),
                  stage_background_x, 0);
  for (int player = 1; player <= boards; ++player) {
    const Player_Board& board = match.Player(player);
    presentation.Board(player).background.Draw(board.arena_x, board.arena_y - 1, background_width,
                                               background_height);
  }
  for (int player = 1; player <= boards; ++player)
    Draw_Cells(match.Player(player), presentation.Board(player), pictures);
  const Player_Board& one = match.Player(1);
  // Board two is read in a one-player match too, because its arena position places the one-player
  // panel.
  const Player_Board& two = match.Player(2);
  // The borders follow the cells, so they cover blocks that reach past the edge of the well.
  Record_Sprite(pictures.stage_borders, 0, one.arena_x + border_offset_x, one.arena_y + border_offset_y);
  if (boards == 2)
    Record_Sprite(pictures.stage_borders, 0, two.arena_x + border_offset_x, two.arena_y + border_offset_y);
  else
    Record_Sprite(pictures.one_player_board, 0, two.arena_x + border_offset_x, two.arena_y + border_offset_y);
  // After the borders, so that the clouds hang in front of them.
  for (int player = 1; player <= boards; ++player) Draw_Garbage_Warning(match.Player(player), pictures);
  if (boards == 1)
    Draw_One_Player_Display(match, pictures);
  else
    Draw_Two_Player_Display(match, presentation, pictures);
  for (int player = 1; player <= boards; ++player)
    Draw_Cursor(match.Player(player), match.round_over, pictures);
  Draw_Floating_Items(match, presentation, pictures);
  presentation.rings.Draw(pictures.stars);
  presentation.debris.Draw(pictures.explosion_pieces);
  Draw_Characters(match, presentation, pictures);
  Draw_Round_End(match, presentation, pictures);
  // Recorded last, so nothing in the frame covers the notice.
  if (match.paused) Draw_Text("paused", 320, 180, 4, 0, 0);
}

}  // namespace Tumbleweave
