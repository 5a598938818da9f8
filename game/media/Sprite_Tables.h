// Every picture file of the game: the permanent set loaded at start-up, the explosion pieces held
// for the whole run, and the groups that screens acquire and release through handle slots. Built
// once at start-up, after the data folder was found, and kept until exit.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/media/Sprite_Resource.h"
#include "game/outside/Processor.h"

namespace Tumbleweave {

using Velvetcrane::PXL::Sprite_Data;

enum Front_End_Picture {
  Title_Press_Any,
  Title_Back,
  Title_Back1,
  Title_Back2,
  Title_Back3,
  Title_Back4,
  Title_Back5,
  Title_Logo_Tumb,
  Title_Logo_Weav,
  Title_Logo_Fram,
  Menu_Pattern1,
  Menu_Pattern2,
  Menu_Cursor1,
  Menu_Arrow1,
  Menu_Abc_Box,
  Menu_Rank_Cursor,
  Menu_Level_Pics,
  Text_Congra,
  Menu_Rank_Logo,
  Menu_Imprint,
  front_end_picture_count
};
enum Match_Picture {
  Arena_Cloud,
  Arena_Cloud_Flash,
  Arena_Win_Icon,
  Text_Round_Level,
  Text_Combo,
  match_picture_count
};
enum One_Player_Picture {
  Hud_Score,
  Hud_Next_Level,
  Hud_Time_Bonus,
  Hud_Level,
  Hud_Completed,
  one_player_picture_count
};
enum Stage_Picture { Stage_Back_Animation, Stage_One_Player_Board, Stage_Arena_Borders, stage_picture_count };
enum Logo_Picture { Logo_Blast, Logo_Ward, logo_picture_count };
enum Credits_Picture { Credits_Text, Credits_Back, credits_picture_count };
enum Block_Colour { Colour_Red, Colour_Green, Colour_Blue, Colour_Yellow, colour_count };

constexpr int stage_count = 4;
constexpr int character_count = 4;
constexpr int game_over_letter_count = 8;

struct Sprite_Tables {
  Sprite_Tables();

  // Loaded at start-up for the whole run.
  std::array<std::unique_ptr<Sprite_Data>, 5> fonts;
  std::array<std::unique_ptr<Sprite_Data>, colour_count> blocks, blasts;
  std::unique_ptr<Sprite_Data> cursor, ghost_blocks, shadow_block, drop_timer, chain_text, win_text,
      lose_text;
  std::array<std::unique_ptr<Sprite_Data>, 3> stars;
  std::unique_ptr<Sprite_Data> eyes, fadeout;

  // Resources, one per file.
  std::array<std::unique_ptr<Sprite_Resource>, colour_count * 2>
      explosion_resources;  // part1, part2 per colour
  std::array<std::unique_ptr<Sprite_Resource>, logo_picture_count> logo_resources;
  std::array<std::unique_ptr<Sprite_Resource>, front_end_picture_count> front_end_resources;
  std::array<std::unique_ptr<Sprite_Resource>, credits_picture_count> credits_resources;
  std::array<std::unique_ptr<Sprite_Resource>, match_picture_count> match_resources;
  std::array<std::unique_ptr<Sprite_Resource>, one_player_picture_count> one_player_resources;
  std::array<std::unique_ptr<Sprite_Resource>, game_over_letter_count>
      game_over_resources;  // G A M E O V E R
  std::array<std::array<std::unique_ptr<Sprite_Resource>, stage_picture_count>, stage_count> stage_resources;
  std::array<std::unique_ptr<Sprite_Resource>, character_count>
      character_resources;  // porto, lola, como, pisa
  // Declared but acquired by no screen (stage numbers 5 and 6 and an unused game-over scene).
  std::array<std::unique_ptr<Sprite_Resource>, 11> unused_resources;

  // Handle slots; every slot starts with the placeholder.
  std::array<Sprite_Handle, colour_count * 2> explosion_pieces;  // held for the whole run
  std::array<Sprite_Handle, logo_picture_count> logos;
  std::array<Sprite_Handle, front_end_picture_count> front_end;
  std::array<Sprite_Handle, credits_picture_count> credits;
  std::array<Sprite_Handle, match_picture_count> match;
  std::array<Sprite_Handle, one_player_picture_count> one_player;
  std::array<Sprite_Handle, game_over_letter_count> game_over_letters;
  std::array<Sprite_Handle, stage_picture_count> stage;  // the pictures of the stage being played
  std::array<Sprite_Handle, 2> characters;               // one per player
};

// The path of every picture file the tables name, the placeholder's first.
std::vector<std::string> Picture_Files();

// Builds the tables (loading the permanent set); the program does this once, at start-up.
void Create_Sprite_Tables();
void Destroy_Sprite_Tables();
Sprite_Tables& Sprites();

// The groups, acquired and released by the screens.
void Acquire_Logo_Graphics();
void Release_Logo_Graphics();
bool Logo_Graphics_Acquired();
void Acquire_Front_End_Graphics();
void Release_Front_End_Graphics();
void Acquire_Credits_Graphics();
// The pictures of every match, of a one-player match when `players` is 1, and of `stage` (1..4).
void Acquire_Match_Graphics(int stage, int players);
// Every stage and HUD picture of the match (the game-over letters with them).
void Release_Match_Graphics();
void Release_Game_Over_Letters();
// Character `character` (1..4) for `player` (1 or 2); 0 puts the placeholder back.
void Set_Character_Picture(int player, int character);

}  // namespace Tumbleweave
