/*
 * Builds the list of jobs that pairs each output path with a closure returning that file's bytes.
 * Five Add_ functions feed one Catalogue, which respells each path at once and stores it with a
 * function pointer and an integer. Because all paths pass through the same Folder_Spelling, the
 * order of the calls decides which spelling a folder keeps. No drawing or synthesis happens while
 * the list is built; that work runs when a job's make is called. All_Assets reorders the jobs only
 * after the paths are settled.
 */
#include "tools/make_assets/Catalogue.h"

#include <algorithm>
#include <cctype>

#include "tools/make_assets/Art.h"
#include "tools/make_assets/Wave.h"

namespace Assets {

// Goes through the path slash by slash and leaves the file name after the last slash as given; a
// path without a slash comes back unchanged. After "GAMEGFX/Blocks/redblock.s8", the path
// "GAMEGFX/blocks/ghostblocks.s8" becomes "GAMEGFX/Blocks/ghostblocks.s8".
std::string Folder_Spelling::Apply(const std::string& path) {
  std::string result;
  size_t start = 0;
  for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start)) {
    // The key is the whole prefix, not the bare folder name, so "back" under LEVEL1 and "Back"
    // under Level_Trick are separate entries and keep their own spellings.
    std::string prefix = result + path.substr(start, slash - start);
    std::string lower = prefix;
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto known =
        std::find_if(known_.begin(), known_.end(), [&](const auto& entry) { return entry.first == lower; });
    if (known == known_.end()) {
      // A new folder is stored with its parents already respelled, so one entry never mixes two
      // spellings of a parent.
      known_.emplace_back(lower, prefix);
      result = prefix + "/";
    } else {
      result = known->second + "/";
    }
    start = slash + 1;
  }
  return result + path.substr(start);
}

namespace {

using Draw_Function = Sheet_Art (*)(int);
using Synthesise_Function = std::vector<float> (*)(int);

// Adapters, so every job is one of two small closures: a function and an integer.
template <Sheet_Art (*draw)()>
Sheet_Art Plain(int) {
  // The sheet function is a template argument, so each instance is a separate plain function that
  // fits Draw_Function; the integer is ignored.
  return draw();
}
Sheet_Art Block(int i) {
  return Block_Sheet(block_colours[i]);
}
Sheet_Art Blast(int i) {
  return Blast_Sheet(block_colours[i]);
}
// Unpacks the number packed by Add_Permanent as colour * 2 + piece - 1: 5 gives colour index 2 and
// piece 2.
Sheet_Art Explosion_Piece(int k) {
  return Explosion_Piece_Sheet(block_colours[k / 2], k % 2 + 1);
}
constexpr const char* game_over_letters[8] = {"game_g", "game_a", "game_m", "game_e",
                                              "over_o", "over_v", "over_e", "over_r"};
Sheet_Art Game_Over_Letter(int i) {
  // Four letters and an underscore come first, so character 5 is the letter to draw: 'v' in
  // "over_v". The index goes along as well and tells the two letters e apart, 3 in "game_e" and 6
  // in "over_e".
  return Game_Over_Letter_Sheet(game_over_letters[i][5], i);
}
constexpr const char* hud_labels[4] = {"score", "nextlevel", "timebonus", "level"};
Sheet_Art Hud_Label(int i) {
  return Hud_Label_Sheet(hud_labels[i]);
}
constexpr const char* characters[4] = {"porto", "lola", "como", "pisa"};
Sheet_Art Character(int i) {
  return Character_Sheet(characters[i]);
}
// The lowest bit is the flag and the rest the first argument: 5 gives 2 and true, 2 gives 1 and
// false.
Sheet_Art Spare_Border(int code) {
  return Spare_Border_Sheet(code / 2, code % 2 == 1);
}
// The index into this table picks both the file name and the sound. Add_Sounds repeats the count
// 17, so a new entry must change both places.
constexpr const char* effects[17] = {"1", "2_1pl", "2",     "3",     "4",     "5",     "6",     "7",    "8",
                                     "9", "10",    "menu1", "menu2", "menu3", "menu4", "menu5", "menu6"};
std::vector<float> Effect(int i) {
  return Effect_Sound(effects[i]);
}

class Catalogue {
 public:
  // The closure holds only copies of the pointer and the integer, so the job stays valid after the
  // catalogue is gone.
  void Sprite(const std::string& path, Draw_Function draw, int argument = 0) {
    jobs_.push_back({spelling_.Apply(path), Asset_Kind::Sprite, [draw, argument] {
                       return Velvetcrane::PXL::Encode_Sprite_Sheet(Quantise_Sheet(draw(argument)));
                     }});
  }
  void Sound(const std::string& path, Synthesise_Function synthesise, int argument) {
    jobs_.push_back({spelling_.Apply(path), Asset_Kind::Sound,
                     [synthesise, argument] { return Encode_Wave(synthesise(argument)); }});
  }
  // Moves the list out, so it is to be called once, after the last job has been added.
  std::vector<Asset_Job> Take() { return std::move(jobs_); }

 private:
  // Shared by sprites and sounds, so a spelling met in one group of files binds the groups added
  // later.
  Folder_Spelling spelling_;
  std::vector<Asset_Job> jobs_;
};

void Add_Permanent(Catalogue& c) {
  for (int font = 1; font <= 5; ++font)
    c.Sprite("GAMEGFX/fonts/fontset" + std::to_string(font) + ".s8", Font_Sheet, font);
  // Both name tables must follow the order of block_colours, since the same index picks the file
  // name here and the colour in Block and Blast.
  const char* block_files[4] = {"redblock", "greenblock", "blueblock", "yellowblock"};
  const char* blast_files[4] = {"RedBlast", "GreenBlast", "BlueBlast", "YellowBlast"};
  for (int i = 0; i < 4; ++i) c.Sprite(std::string("GAMEGFX/Blocks/") + block_files[i] + ".s8", Block, i);
  for (int i = 0; i < 4; ++i)
    c.Sprite(std::string("GAMEGFX/Blocks/Blast/") + blast_files[i] + ".s8", Blast, i);
  c.Sprite("GAMEGFX/cursor.s8", Plain<Cursor_Sheet>);
  c.Sprite("GAMEGFX/blocks/ghostblocks.s8", Plain<Ghost_Blocks_Sheet>);
  c.Sprite("GAMEGFX/shadowblock.s8", Plain<Shadow_Block_Sheet>);
  c.Sprite("GAMEGFX/droptimer.s8", Plain<Drop_Timer_Sheet>);
  c.Sprite("GAMEGFX/text/chain2.s8", Plain<Chain_Sheet>);
  c.Sprite("GAMEGFX/text/wintext.s8", Plain<Win_Text_Sheet>);
  c.Sprite("GAMEGFX/text/losetext.s8", Plain<Lose_Text_Sheet>);
  for (int star = 1; star <= 3; ++star)
    c.Sprite("GAMEGFX/star" + std::to_string(star) + ".s8", Star_Sheet, star);
  c.Sprite("GAMEGFX/eyes/eyes.s8", Plain<Eyes_Sheet>);
  for (int i = 0; i < 4; ++i)
    for (int piece = 1; piece <= 2; ++piece)
      c.Sprite("GAMEGFX/blocks/expl/part" + std::to_string(piece) + Name_Of(block_colours[i]) + ".s8",
               Explosion_Piece, i * 2 + piece - 1);
}

void Add_Screens(Catalogue& c) {
  c.Sprite("GAMEGFX/blastlogo.s8", Plain<Blast_Logo_Sheet>);
  c.Sprite("GAMEGFX/wardlogo.s8", Plain<Ward_Logo_Sheet>);
  c.Sprite("GAMEGFX/Title/pressany.s8", Plain<Press_Any_Key_Sheet>);
  c.Sprite("GAMEGFX/Title/back.s8", Title_Layer_Sheet, 0);
  for (int layer = 1; layer <= 5; ++layer)
    c.Sprite("GAMEGFX/Title/back" + std::to_string(layer) + ".s8", Title_Layer_Sheet, layer);
  c.Sprite("GAMEGFX/Title/logotumb.s8", Title_Word_Sheet, 0);
  c.Sprite("GAMEGFX/Title/logoweav.s8", Title_Word_Sheet, 1);
  c.Sprite("GAMEGFX/Title/logofram.s8", Plain<Title_Frame_Sheet>);
  c.Sprite("GAMEGFX/Menu/pattern1.s8", Menu_Pattern_Sheet, 1);
  c.Sprite("GAMEGFX/Menu/pattern2.s8", Menu_Pattern_Sheet, 2);
  c.Sprite("GAMEGFX/Menu/cursor1.s8", Plain<Menu_Cursor_Sheet>);
  c.Sprite("GAMEGFX/Menu/arrow1.s8", Plain<Menu_Arrow_Sheet>);
  c.Sprite("GAMEGFX/Menu/abcbox.s8", Plain<Letter_Grid_Sheet>);
  c.Sprite("GAMEGFX/Menu/rankcursor.s8", Plain<Rank_Cursor_Sheet>);
  c.Sprite("GAMEGFX/Menu/levelpics.s8", Plain<Level_Pictures_Sheet>);
  c.Sprite("GAMEGFX/text/congra.s8", Plain<Congratulations_Sheet>);
  // "GAMEGFX/Menu" was met first, so this file and the imprint land in that folder.
  c.Sprite("GAMEGFX/menu/ranklogo.s8", Plain<Rank_Logo_Sheet>);
  c.Sprite("GAMEGFX/menu/imprint.s8", Plain<Imprint_Sheet>);
  c.Sprite("GAMEGFX/credits/credits.s8", Plain<Credits_Sheet>);
  c.Sprite("GAMEGFX/credits/credback.s8", Plain<Credits_Back_Sheet>);
}

void Add_Match(Catalogue& c) {
  c.Sprite("GAMEGFX/arena/cloud.s8", Plain<Cloud_Sheet>);
  c.Sprite("GAMEGFX/arena/cloudflash.s8", Plain<Cloud_Flash_Sheet>);
  c.Sprite("GAMEGFX/arena/winicon.s8", Plain<Win_Icon_Sheet>);
  c.Sprite("GAMEGFX/text/roundlevel.s8", Plain<Round_Level_Sheet>);
  c.Sprite("GAMEGFX/text/combo.s8", Plain<Combo_Sheet>);
  for (int i = 0; i < 4; ++i)
    c.Sprite(std::string("GAMEGFX/arena/1pl/") + hud_labels[i] + ".s8", Hud_Label, i);
  c.Sprite("GAMEGFX/arena/completed.s8", Plain<Level_Completed_Sheet>);
  for (int i = 0; i < 8; ++i)
    c.Sprite(std::string("GAMEGFX/GameOver/") + game_over_letters[i] + ".s8", Game_Over_Letter, i);
  // Stage folders as the tables spell them: the background names LEVELn first.
  for (int stage = 1; stage <= 4; ++stage) {
    std::string n = std::to_string(stage);
    c.Sprite("GAMEGFX/LEVEL" + n + "/back/backanm" + n + ".s8", Stage_Background_Sheet, stage);
    // Respelled to the background's folder: the board of stage 2 goes to
    // "GAMEGFX/LEVEL2/back/1plboard.s8".
    c.Sprite("GAMEGFX/level" + n + "/back/1plboard.s8", One_Player_Board_Sheet, stage);
    c.Sprite("GAMEGFX/level" + n + "/back/arena_borders.s8", Stage_Borders_Sheet, stage);
  }
  for (int i = 0; i < 4; ++i)
    c.Sprite(std::string("GAMEGFX/characters/") + characters[i] + ".s8", Character, i);
}

void Add_Unused(Catalogue& c) {
  c.Sprite("GAMEGFX/sprite_none.s8", Plain<Placeholder_Sheet>);
  c.Sprite("GAMEGFX/fadeout1.s8", Plain<Fadeout_Sheet>);
  c.Sprite("GAMEGFX/GameOver/back.s8", Plain<Game_Over_Back_Sheet>);
  c.Sprite("GAMEGFX/GameOver/car.s8", Plain<Game_Over_Car_Sheet>);
  c.Sprite("GAMEGFX/Level_Puzzle1/Back/back1.s8", Spare_Background_Sheet, 0);
  c.Sprite("GAMEGFX/LEVEL2/back/arena_border1.s8", Spare_Border, 0);
  c.Sprite("GAMEGFX/LEVEL2/back/arena_top_border1.s8", Spare_Border, 1);
  // 5 unpacks to 2 and true in Spare_Border, and 7 below to 3 and true.
  c.Sprite("GAMEGFX/level2/back/topborder.s8", Spare_Border, 5);
  c.Sprite("GAMEGFX/Level_Trick/Back/back1.s8", Spare_Background_Sheet, 1);
  c.Sprite("GAMEGFX/Level_Trick/Back/arena_back_default1.s8", Spare_Background_Sheet, 2);
  c.Sprite("GAMEGFX/Level_Trick/Back/arena_border1.s8", Spare_Border, 2);
  c.Sprite("GAMEGFX/Level_Trick/Back/arena_top_border1.s8", Spare_Border, 3);
  c.Sprite("GAMEGFX/Level_Trick/Back/topborder.s8", Spare_Border, 7);
}

// The method called decides a job's kind, not the extension: "arena_data1.s8" holds wave data. Its
// folder becomes "GAMEGFX/LEVEL1/back", because Add_Match has already recorded that spelling.
void Add_Sounds(Catalogue& c) {
  for (int i = 0; i < 17; ++i) c.Sound(std::string("GameSfx/") + effects[i] + ".wav", Effect, i);
  c.Sound("GameMUSIC/level1.wav", Music_Track, 1);
  c.Sound("GameMUSIC/level2.wav", Music_Track, 2);
  // Track 3 lives under this name in the picture folder, as the game's table has it.
  c.Sound("GameGFX/level1/back/arena_data1.s8", Music_Track, 3);
  c.Sound("GameMUSIC/level4.wav", Music_Track, 4);
  c.Sound("GameMUSIC/title.wav", Music_Track, 10);
  c.Sound("GameMUSIC/GameOver.wav", Music_Track, 20);
  c.Sound("GameMUSIC/fanfare.wav", Music_Track, 30);
}

}  // namespace

std::vector<Asset_Job> All_Assets() {
  Catalogue catalogue;
  Add_Permanent(catalogue);
  Add_Screens(catalogue);
  Add_Match(catalogue);
  Add_Unused(catalogue);
  Add_Sounds(catalogue);
  std::vector<Asset_Job> jobs = catalogue.Take();
  // The longest jobs first, so the threads finish together.
  std::stable_sort(jobs.begin(), jobs.end(), [](const Asset_Job& a, const Asset_Job& b) {
    // True only for a sound against a sprite, so jobs of the same kind compare as equal and the
    // stable sort keeps their table order.
    return a.kind == Asset_Kind::Sound && b.kind != Asset_Kind::Sound;
  });
  return jobs;
}

}  // namespace Assets
