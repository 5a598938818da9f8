/*
 * Builds the list of picture paths once and makes two things from it: sprites that stay loaded as
 * long as the tables exist, and counted resources whose files are read only when a handle takes
 * them. A screen's group is acquired by putting a handle of each resource into its slot, and
 * released by putting the placeholder back, which drops the data once no other handle holds it.
 * The tables are one process-wide object, so Create_Sprite_Tables must run before anything that
 * goes through Sprites. Picture_Files needs only the paths and the placeholder resource, so it
 * also works without the tables.
 */
#include "game/media/Sprite_Tables.h"

#include <optional>
#include <string>
#include <vector>

namespace Tumbleweave {
namespace {

// Empty until Create_Sprite_Tables fills it, and empty again after Destroy_Sprite_Tables.
std::optional<Sprite_Tables>& Tables() {
  static std::optional<Sprite_Tables> tables;
  return tables;
}

// Sprites made here have no use count: they are owned by the tables directly and live until those
// are destroyed.
std::unique_ptr<Sprite_Data> Load(const char* path) {
  return std::make_unique<Sprite_Data>(path);
}
// Stores the path only; the file is read when the first handle acquires the resource.
std::unique_ptr<Sprite_Resource> Resource(std::string path) {
  return std::make_unique<Sprite_Resource>(std::move(path));
}

// Both arrays share one count, so a path list and a resource array of different lengths do not
// compile.
template <size_t count>
void Fill(std::array<std::unique_ptr<Sprite_Resource>, count>& resources,
          const std::array<std::string, count>& paths) {
  for (size_t i = 0; i < count; ++i) resources[i] = Resource(paths[i]);
}

// The temporary handle loads the file (count 1), the assignment takes a second use (2) and the
// temporary's end gives one back (1), so the file is read once. A slot that already holds this
// resource keeps its count, and one that held another picture releases it.
template <size_t count>
void Acquire_All(std::array<Sprite_Handle, count>& slots,
                 std::array<std::unique_ptr<Sprite_Resource>, count>& resources) {
  for (size_t i = 0; i < count; ++i) slots[i] = Sprite_Handle(*resources[i]);
}

// The assignment lets go of the slot's old resource. A slot that already holds the placeholder is
// left as it is, so releasing a group twice, or one never acquired, changes nothing.
template <size_t count>
void Release_All(std::array<Sprite_Handle, count>& slots) {
  for (Sprite_Handle& slot : slots) slot = Placeholder();
}

// The path of every picture, in the shape of the tables; the one list both the loading and the
// start-up check read.
struct Picture_Paths {
  std::array<std::string, 5> fonts;
  std::array<std::string, colour_count> blocks, blasts;
  std::string cursor = "GAMEGFX/cursor.s8", ghost_blocks = "GAMEGFX/blocks/ghostblocks.s8",
              shadow_block = "GAMEGFX/shadowblock.s8", drop_timer = "GAMEGFX/droptimer.s8",
              chain_text = "GAMEGFX/text/chain2.s8", win_text = "GAMEGFX/text/wintext.s8",
              lose_text = "GAMEGFX/text/losetext.s8";
  std::array<std::string, 3> stars;
  std::string eyes = "GAMEGFX/eyes/eyes.s8", fadeout = "GAMEGFX/fadeout1.s8";
  // Two entries per colour: those of colour c are at c * 2 and c * 2 + 1, so blue (2) has 4 and 5.
  std::array<std::string, colour_count * 2> explosion;
  std::array<std::string, logo_picture_count> logos{"GAMEGFX/blastlogo.s8", "GAMEGFX/wardlogo.s8"};
  // The position in this list is the Front_End_Picture value, so both must change together. An
  // entry left out still compiles: the later paths move up and the last one becomes empty. The
  // other lists sized by an enum's count follow the same rule.
  std::array<std::string, front_end_picture_count> front_end{
      "GAMEGFX/Title/pressany.s8",  "GAMEGFX/Title/back.s8",     "GAMEGFX/Title/back1.s8",
      "GAMEGFX/Title/back2.s8",     "GAMEGFX/Title/back3.s8",    "GAMEGFX/Title/back4.s8",
      "GAMEGFX/Title/back5.s8",     "GAMEGFX/Title/logotumb.s8", "GAMEGFX/Title/logoweav.s8",
      "GAMEGFX/Title/logofram.s8",  "GAMEGFX/Menu/pattern1.s8",  "GAMEGFX/Menu/pattern2.s8",
      "GAMEGFX/Menu/cursor1.s8",    "GAMEGFX/Menu/arrow1.s8",    "GAMEGFX/Menu/abcbox.s8",
      "GAMEGFX/Menu/rankcursor.s8", "GAMEGFX/Menu/levelpics.s8", "GAMEGFX/text/congra.s8",
      "GAMEGFX/menu/ranklogo.s8",   "GAMEGFX/menu/imprint.s8"};
  std::array<std::string, credits_picture_count> credits{"GAMEGFX/credits/credits.s8",
                                                         "GAMEGFX/credits/credback.s8"};
  std::array<std::string, match_picture_count> match{"GAMEGFX/arena/cloud.s8", "GAMEGFX/arena/cloudflash.s8",
                                                     "GAMEGFX/arena/winicon.s8", "GAMEGFX/text/roundlevel.s8",
                                                     "GAMEGFX/text/combo.s8"};
  std::array<std::string, one_player_picture_count> one_player{
      "GAMEGFX/arena/1pl/score.s8", "GAMEGFX/arena/1pl/nextlevel.s8", "GAMEGFX/arena/1pl/timebonus.s8",
      "GAMEGFX/arena/1pl/level.s8", "GAMEGFX/arena/completed.s8"};
  std::array<std::string, game_over_letter_count> game_over{
      "GAMEGFX/GameOver/game_g.s8", "GAMEGFX/GameOver/game_a.s8", "GAMEGFX/GameOver/game_m.s8",
      "GAMEGFX/GameOver/game_e.s8", "GAMEGFX/GameOver/over_o.s8", "GAMEGFX/GameOver/over_v.s8",
      "GAMEGFX/GameOver/over_e.s8", "GAMEGFX/GameOver/over_r.s8"};
  // Indexed by stage number less one, then by Stage_Picture.
  std::array<std::array<std::string, stage_picture_count>, stage_count> stages;
  std::array<std::string, character_count> characters{
      "GAMEGFX/characters/porto.s8", "GAMEGFX/characters/lola.s8", "GAMEGFX/characters/como.s8",
      "GAMEGFX/characters/pisa.s8"};
  std::array<std::string, 11> unused{"GAMEGFX/GameOver/back.s8",
                                     "GAMEGFX/GameOver/car.s8",
                                     "GAMEGFX/Level_Puzzle1/Back/back1.s8",
                                     "GAMEGFX/LEVEL2/back/arena_border1.s8",
                                     "GAMEGFX/LEVEL2/back/arena_top_border1.s8",
                                     "GAMEGFX/level2/back/topborder.s8",
                                     "GAMEGFX/Level_Trick/Back/back1.s8",
                                     "GAMEGFX/Level_Trick/Back/arena_back_default1.s8",
                                     "GAMEGFX/Level_Trick/Back/arena_border1.s8",
                                     "GAMEGFX/Level_Trick/Back/arena_top_border1.s8",
                                     "GAMEGFX/Level_Trick/Back/topborder.s8"};

  Picture_Paths() {
    // Both name lists are in Block_Colour order; they differ only in the capitals the file names
    // are spelled with.
    const char* colour_names[colour_count] = {"red", "green", "blue", "yellow"};
    const char* blast_names[colour_count] = {"Red", "Green", "Blue", "Yellow"};
    for (int i = 0; i < 5; ++i) fonts[i] = "GAMEGFX/fonts/fontset" + std::to_string(i + 1) + ".s8";
    for (int c = 0; c < colour_count; ++c) {
      blocks[c] = "GAMEGFX/Blocks/" + std::string(colour_names[c]) + "block.s8";
      blasts[c] = "GAMEGFX/Blocks/Blast/" + std::string(blast_names[c]) + "Blast.s8";
      for (int part = 0; part < 2; ++part)
        explosion[c * 2 + part] =
            "GAMEGFX/blocks/expl/part" + std::to_string(part + 1) + colour_names[c] + ".s8";
    }
    for (int i = 0; i < 3; ++i) stars[i] = "GAMEGFX/star" + std::to_string(i + 1) + ".s8";
    stages[0] = {"GAMEGFX/LEVEL1/back/backanm1.s8", "GAMEGFX/level1/back/1plboard.s8",
                 "GAMEGFX/level1/back/arena_borders.s8"};
    // The stage number goes into the folder name and, for the animation, into the file name too:
    // stage 3 fills stages[2] with "GAMEGFX/LEVEL3/back/backanm3.s8" first.
    for (int stage = 2; stage <= stage_count; ++stage) {
      std::string s = std::to_string(stage);
      stages[stage - 1][Stage_Back_Animation] = "GAMEGFX/LEVEL" + s + "/back/backanm" + s + ".s8";
      stages[stage - 1][Stage_One_Player_Board] = "GAMEGFX/level" + s + "/back/1plboard.s8";
      stages[stage - 1][Stage_Arena_Borders] = "GAMEGFX/level" + s + "/back/arena_borders.s8";
    }
  }
};

// Built on the first call and constant from then on, so the loader and the file list cannot
// disagree about a path.
const Picture_Paths& Paths() {
  static const Picture_Paths paths;
  return paths;
}

template <typename Strings>
void Append(std::vector<std::string>& list, const Strings& strings) {
  list.insert(list.end(), strings.begin(), strings.end());
}

}  // namespace

// Each member of Picture_Paths is appended by hand, so a new member must be added here as well or
// its files will be missing from the list.
std::vector<std::string> Picture_Files() {
  const Picture_Paths& p = Paths();
  std::vector<std::string> files{Placeholder_Resource().Path()};
  Append(files, p.fonts);
  Append(files, p.blocks);
  Append(files, p.blasts);
  // The single paths are gathered into a temporary array so that Append can take them like the
  // other groups.
  Append(files, std::array{p.cursor, p.ghost_blocks, p.shadow_block, p.drop_timer, p.chain_text, p.win_text,
                           p.lose_text, p.eyes, p.fadeout});
  Append(files, p.stars);
  Append(files, p.explosion);
  Append(files, p.logos);
  Append(files, p.front_end);
  Append(files, p.credits);
  Append(files, p.match);
  Append(files, p.one_player);
  Append(files, p.game_over);
  Append(files, p.characters);
  Append(files, p.unused);
  for (const auto& stage : p.stages) Append(files, stage);
  return files;
}

// The handle slots are members, so they already hold the placeholder when this body starts. Load
// reads its files here, while Fill only records paths.
Sprite_Tables::Sprite_Tables() {
  const Picture_Paths& p = Paths();
  for (int i = 0; i < 5; ++i) fonts[i] = Load(p.fonts[i].c_str());
  for (int c = 0; c < colour_count; ++c) {
    blocks[c] = Load(p.blocks[c].c_str());
    blasts[c] = Load(p.blasts[c].c_str());
  }
  cursor = Load(p.cursor.c_str());
  ghost_blocks = Load(p.ghost_blocks.c_str());
  shadow_block = Load(p.shadow_block.c_str());
  drop_timer = Load(p.drop_timer.c_str());
  chain_text = Load(p.chain_text.c_str());
  win_text = Load(p.win_text.c_str());
  lose_text = Load(p.lose_text.c_str());
  for (int i = 0; i < 3; ++i) stars[i] = Load(p.stars[i].c_str());
  eyes = Load(p.eyes.c_str());
  fadeout = Load(p.fadeout.c_str());

  Fill(explosion_resources, p.explosion);
  Fill(logo_resources, p.logos);
  Fill(front_end_resources, p.front_end);
  Fill(credits_resources, p.credits);
  Fill(match_resources, p.match);
  Fill(one_player_resources, p.one_player);
  Fill(game_over_resources, p.game_over);
  for (int stage = 0; stage < stage_count; ++stage) Fill(stage_resources[stage], p.stages[stage]);
  Fill(character_resources, p.characters);
  Fill(unused_resources, p.unused);
  // Must follow the Fill of explosion_resources, because Acquire_All dereferences each resource
  // pointer.
  Acquire_All(explosion_pieces, explosion_resources);
}

// A second call keeps the existing tables, and with them every handle the screens hold.
void Create_Sprite_Tables() {
  if (!Tables()) Tables().emplace();
}

// Members are destroyed in reverse order of declaration, so the handle slots release their uses
// while the resources, declared before them, still exist. Keep that order in the struct.
void Destroy_Sprite_Tables() {
  Tables().reset();
}

// Requires existing tables: the optional is dereferenced without a check.
Sprite_Tables& Sprites() {
  return *Tables();
}

void Acquire_Logo_Graphics() {
  Acquire_All(Sprites().logos, Sprites().logo_resources);
}
void Release_Logo_Graphics() {
  Release_All(Sprites().logos);
}
// Looks at the first slot only, which is enough because the logo slots are acquired and released
// together.
bool Logo_Graphics_Acquired() {
  return &Sprites().logos[0].Resource() == Sprites().logo_resources[0].get();
}
void Acquire_Front_End_Graphics() {
  Acquire_All(Sprites().front_end, Sprites().front_end_resources);
}
void Release_Front_End_Graphics() {
  Release_All(Sprites().front_end);
}
void Acquire_Credits_Graphics() {
  Acquire_All(Sprites().credits, Sprites().credits_resources);
}

// With a player count other than 1, the one-player and game-over slots keep what they hold, and a
// stage outside 1..4 leaves the stage slots alone. Going from stage 2 to stage 3 without a release
// in between is handled by the assignments, which let go of stage 2's pictures slot by slot.
void Acquire_Match_Graphics(int stage, int players) {
  Sprite_Tables& tables = Sprites();
  Acquire_All(tables.match, tables.match_resources);
  if (players == 1) {
    Acquire_All(tables.one_player, tables.one_player_resources);
    Acquire_All(tables.game_over_letters, tables.game_over_resources);
  }
  if (stage >= 1 && stage <= stage_count) Acquire_All(tables.stage, tables.stage_resources[stage - 1]);
}

// Needs no stage or player count, since slots that were never acquired hold the placeholder and
// stay unchanged. The character slots are not part of this; Set_Character_Picture clears them.
void Release_Match_Graphics() {
  Sprite_Tables& tables = Sprites();
  Release_All(tables.match);
  Release_All(tables.one_player);
  Release_All(tables.game_over_letters);
  Release_All(tables.stage);
}

// Lets the letters go while the rest of the match stays loaded; a later Release_Match_Graphics
// then finds placeholders in their slots.
void Release_Game_Over_Letters() {
  Release_All(Sprites().game_over_letters);
}

// A player other than 1 or 2 is ignored, while a character outside 1..4 puts the placeholder in
// the slot.
void Set_Character_Picture(int player, int character) {
  if (player < 1 || player > 2) return;
  Sprite_Handle& slot = Sprites().characters[player - 1];
  // The resources are listed porto, lola, como, pisa; characters are numbered porto 1, pisa 2,
  // como 3, lola 4.
  constexpr int resource_of_character[character_count] = {0, 3, 2, 1};
  // Character 2 reads entry 1 of the map, which is 3, the resource of pisa.
  if (character >= 1 && character <= character_count)
    slot = Sprite_Handle(*Sprites().character_resources[resource_of_character[character - 1]]);
  else
    slot = Placeholder();
}

}  // namespace Tumbleweave
