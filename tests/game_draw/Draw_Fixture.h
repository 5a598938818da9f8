// Pictures made by the tests: fonts with known advances and offsets, and small solid pictures
// whose frames are told apart by their records, so a frame's drawing can be read back as a list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/draw/Draw_Target.h"
#include "game/draw/Match_Pictures.h"

namespace Tumbleweave::Test {

using Velvetcrane::PXL::Sprite_Frame;
using Velvetcrane::PXL::Sprite_Sheet;

// Glyph n of a test font: width 3 + n % 4, advance width + 1, x offset n % 2.
inline Sprite_Sheet Font_Sheet(int glyph_count) {
  Sprite_Sheet sheet;
  sheet.palette = {{0, 0, 0}, {255, 255, 255}};
  sheet.has_advances = true;
  for (int n = 0; n < glyph_count; ++n) {
    Sprite_Frame frame;
    frame.width = static_cast<uint16_t>(3 + n % 4);
    frame.height = 5;
    frame.x_offset = static_cast<int16_t>(n % 2);
    frame.advance = static_cast<uint16_t>(frame.width + 1);
    frame.pixels.assign(size_t{frame.width} * frame.height, 1);
    sheet.frames.push_back(frame);
  }
  return sheet;
}

// `frames` frames of a solid `side` x `side` square in palette colour (red, green, blue).
inline Sprite_Sheet Solid_Sheet(int frames, int side, uint8_t red, uint8_t green, uint8_t blue) {
  Sprite_Sheet sheet;
  sheet.palette = {{0, 0, 0}, {red, green, blue}};
  for (int n = 0; n < frames; ++n) {
    Sprite_Frame frame;
    frame.width = frame.height = static_cast<uint16_t>(side);
    frame.pixels.assign(size_t(side) * side, 1);
    sheet.frames.push_back(frame);
  }
  return sheet;
}

// Owns test pictures and points Drawing() and a Match_Pictures at them; records go to `records`.
struct Picture_Set {
  std::vector<std::unique_ptr<Sprite_Data>> owned;
  Match_Pictures pictures;
  Record_List records;
  Scoped_Target scoped{records};
  std::array<const Sprite_Data*, 6> previous_fonts = Drawing().fonts;

  const Sprite_Data* Make(const Sprite_Sheet& sheet) {
    owned.push_back(std::make_unique<Sprite_Data>(sheet));
    return owned.back().get();
  }

  Picture_Set() {
    for (int font = 1; font <= 5; ++font) Drawing().fonts[font] = Make(Font_Sheet(font == 3 ? 10 : 36));
    for (int c = 0; c < 4; ++c) {
      pictures.blocks[c] = Make(Solid_Sheet(47, 32, 200, 0, 0));
      pictures.blasts[c] = Make(Solid_Sheet(30, 32, 0, 200, 0));
    }
    pictures.cursor = Make(Solid_Sheet(1, 8, 255, 255, 0));
    pictures.shadow_block = Make(Solid_Sheet(1, 8, 20, 20, 20));
    pictures.drop_timer = Make(Solid_Sheet(4, 8, 255, 0, 255));
    pictures.chain_text = Make(Solid_Sheet(18, 8, 255, 128, 0));
    pictures.win_text = Make(Solid_Sheet(1, 8, 0, 255, 0));
    pictures.lose_text = Make(Solid_Sheet(1, 8, 128, 0, 0));
    for (auto& star : pictures.stars) star = Make(Solid_Sheet(16, 4, 255, 255, 255));
    pictures.eyes = Make(Solid_Sheet(8, 4, 255, 255, 255));
    for (auto& piece : pictures.explosion_pieces) piece = Make(Solid_Sheet(12, 4, 200, 200, 0));
    pictures.stage_background = Make(Solid_Sheet(16, 8, 0, 0, 80));
    pictures.stage_borders = Make(Solid_Sheet(1, 8, 90, 90, 90));
    pictures.one_player_board = Make(Solid_Sheet(1, 8, 60, 60, 60));
    pictures.cloud = Make(Solid_Sheet(1, 8, 160, 160, 200));
    pictures.cloud_flash = Make(Solid_Sheet(10, 8, 250, 250, 200));
    pictures.win_icon = Make(Solid_Sheet(9, 8, 120, 80, 200));
    pictures.round_level = Make(Solid_Sheet(3, 8, 1, 1, 1));
    pictures.combo = Make(Solid_Sheet(1, 8, 255, 160, 220));
    pictures.label_score = Make(Solid_Sheet(1, 8, 1, 2, 3));
    pictures.label_next_level = Make(Solid_Sheet(1, 8, 1, 2, 3));
    pictures.label_time_bonus = Make(Solid_Sheet(1, 8, 1, 2, 3));
    pictures.label_level = Make(Solid_Sheet(1, 8, 1, 2, 3));
    pictures.completed = Make(Solid_Sheet(1, 8, 1, 2, 3));
    for (auto& letter : pictures.game_over_letters) letter = Make(Solid_Sheet(8, 8, 255, 80, 80));
    for (auto& character : pictures.characters) character = Make(Solid_Sheet(52, 8, 90, 200, 90));
  }
  ~Picture_Set() { Drawing().fonts = previous_fonts; }

  // The sprite records of `data`, in order.
  std::vector<Sprite> Sprites_Of(const Sprite_Data* data) const {
    std::vector<Sprite> found;
    for (const auto& entry : records.entries)
      if (entry.is_sprite && entry.sprite.data == data) found.push_back(entry.sprite);
    return found;
  }
  size_t Rectangle_Count() const {
    size_t count = 0;
    for (const auto& entry : records.entries) count += !entry.is_sprite;
    return count;
  }
};

}  // namespace Tumbleweave::Test
