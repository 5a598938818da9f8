/*
 * Bridges the sprite tables and the drawing code: it copies out plain pointers to pictures and
 * fonts, which the tables go on owning. Draw_Match_Frame gathers the match pictures afresh for
 * each frame, while the fonts stay in Drawing() until Use_Sprite_Table_Fonts runs again, so
 * replaced font tables need another call.
 */
#include "game/draw/Match_Pictures.h"

#include "game/draw/Draw_Match.h"
#include "game/draw/Draw_Target.h"
#include "game/media/Sprite_Tables.h"

namespace Tumbleweave {

Match_Pictures Current_Match_Pictures() {
  const Sprite_Tables& tables = Sprites();
  Match_Pictures p;
  for (int c = 0; c < colour_count; ++c) {
    p.blocks[c] = tables.blocks[c].get();
    p.blasts[c] = tables.blasts[c].get();
  }
  p.cursor = tables.cursor.get();
  p.shadow_block = tables.shadow_block.get();
  p.drop_timer = tables.drop_timer.get();
  p.chain_text = tables.chain_text.get();
  p.win_text = tables.win_text.get();
  p.lose_text = tables.lose_text.get();
  for (int i = 0; i < 3; ++i) p.stars[i] = tables.stars[i].get();
  p.eyes = tables.eyes.get();
  for (int i = 0; i < 8; ++i) p.explosion_pieces[i] = tables.explosion_pieces[i].Data();
  p.stage_background = tables.stage[Stage_Back_Animation].Data();
  p.stage_borders = tables.stage[Stage_Arena_Borders].Data();
  p.one_player_board = tables.stage[Stage_One_Player_Board].Data();
  p.cloud = tables.match[Arena_Cloud].Data();
  p.cloud_flash = tables.match[Arena_Cloud_Flash].Data();
  p.win_icon = tables.match[Arena_Win_Icon].Data();
  p.round_level = tables.match[Text_Round_Level].Data();
  p.combo = tables.match[Text_Combo].Data();
  p.label_score = tables.one_player[Hud_Score].Data();
  p.label_next_level = tables.one_player[Hud_Next_Level].Data();
  p.label_time_bonus = tables.one_player[Hud_Time_Bonus].Data();
  p.label_level = tables.one_player[Hud_Level].Data();
  p.completed = tables.one_player[Hud_Completed].Data();
  for (int i = 0; i < game_over_letter_count; ++i)
    p.game_over_letters[i] = tables.game_over_letters[i].Data();
  for (int i = 0; i < 2; ++i) p.characters[i] = tables.characters[i].Data();
  return p;
}

void Use_Sprite_Table_Fonts() {
  // Text code numbers the fonts 1 to 5 but the tables count from 0, so font 3 comes from table
  // slot 2; entry 0 is left as it was.
  for (int font = 1; font <= 5; ++font) Drawing().fonts[font] = Sprites().fonts[font - 1].get();
}

void Draw_Match_Frame(Velvetcrane::PXL::Processor& processor, const Match_State& match,
                      const Match_Presentation& presentation) {
  Processor_Target target(processor);
  // Declared after the target so that it is destroyed first: the previous target is back in place
  // before this one goes away, even if drawing throws.
  Scoped_Target scoped(target);
  Draw_Match(match, presentation, Current_Match_Pictures());
}

}  // namespace Tumbleweave
