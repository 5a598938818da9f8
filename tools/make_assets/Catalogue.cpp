#include "tools/make_assets/Catalogue.h"

#include <algorithm>
#include <cctype>

#include "tools/make_assets/Art.h"
#include "tools/make_assets/Wave.h"

namespace Assets {

std::string Folder_Spelling::Apply(const std::string& path) {
  std::string result;
  size_t start = 0;
  for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start)) {
    std::string prefix = result + path.substr(start, slash - start);
    std::string lower = prefix;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto known = std::find_if(known_.begin(), known_.end(), [&](const auto& entry) { return entry.first == lower; });
    if (known == known_.end()) {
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

class Catalogue {
 public:
  void Sprite(const std::string& path, std::function<Sheet_Art()> draw) {
    jobs_.push_back({spelling_.Apply(path), Asset_Kind::Sprite,
                     [draw] { return Velvetcrane::PXL::Encode_Sprite_Sheet(Quantise_Sheet(draw())); }});
  }
  void Sound(const std::string& path, std::function<std::vector<float>()> synthesise) {
    jobs_.push_back({spelling_.Apply(path), Asset_Kind::Sound, [synthesise] { return Encode_Wave(synthesise()); }});
  }
  std::vector<Asset_Job> Take() { return std::move(jobs_); }

 private:
  Folder_Spelling spelling_;
  std::vector<Asset_Job> jobs_;
};

void Add_Permanent(Catalogue& c) {
  for (int font = 1; font <= 5; ++font)
    c.Sprite("GAMEGFX/fonts/fontset" + std::to_string(font) + ".s8", [font] { return Font_Sheet(font); });
  const char* block_files[4] = {"redblock", "greenblock", "blueblock", "yellowblock"};
  const char* blast_files[4] = {"RedBlast", "GreenBlast", "BlueBlast", "YellowBlast"};
  for (int i = 0; i < 4; ++i)
    c.Sprite(std::string("GAMEGFX/Blocks/") + block_files[i] + ".s8", [i] { return Block_Sheet(block_colours[i]); });
  for (int i = 0; i < 4; ++i)
    c.Sprite(std::string("GAMEGFX/Blocks/Blast/") + blast_files[i] + ".s8",
             [i] { return Blast_Sheet(block_colours[i]); });
  c.Sprite("GAMEGFX/cursor.s8", Cursor_Sheet);
  c.Sprite("GAMEGFX/blocks/ghostblocks.s8", Ghost_Blocks_Sheet);
  c.Sprite("GAMEGFX/shadowblock.s8", Shadow_Block_Sheet);
  c.Sprite("GAMEGFX/droptimer.s8", Drop_Timer_Sheet);
  c.Sprite("GAMEGFX/text/chain2.s8", Chain_Sheet);
  c.Sprite("GAMEGFX/text/wintext.s8", Win_Text_Sheet);
  c.Sprite("GAMEGFX/text/losetext.s8", Lose_Text_Sheet);
  for (int star = 1; star <= 3; ++star)
    c.Sprite("GAMEGFX/star" + std::to_string(star) + ".s8", [star] { return Star_Sheet(star); });
  c.Sprite("GAMEGFX/eyes/eyes.s8", Eyes_Sheet);
  for (int i = 0; i < 4; ++i)
    for (int piece = 1; piece <= 2; ++piece)
      c.Sprite("GAMEGFX/blocks/expl/part" + std::to_string(piece) + Name_Of(block_colours[i]) + ".s8",
               [i, piece] { return Explosion_Piece_Sheet(block_colours[i], piece); });
}

void Add_Screens(Catalogue& c) {
  c.Sprite("GAMEGFX/blastlogo.s8", Blast_Logo_Sheet);
  c.Sprite("GAMEGFX/wardlogo.s8", Ward_Logo_Sheet);
  c.Sprite("GAMEGFX/Title/pressany.s8", Press_Any_Key_Sheet);
  c.Sprite("GAMEGFX/Title/back.s8", [] { return Title_Layer_Sheet(0); });
  for (int layer = 1; layer <= 5; ++layer)
    c.Sprite("GAMEGFX/Title/back" + std::to_string(layer) + ".s8", [layer] { return Title_Layer_Sheet(layer); });
  c.Sprite("GAMEGFX/Title/logotumb.s8", [] { return Title_Word_Sheet(0); });
  c.Sprite("GAMEGFX/Title/logoweav.s8", [] { return Title_Word_Sheet(1); });
  c.Sprite("GAMEGFX/Title/logofram.s8", Title_Frame_Sheet);
  c.Sprite("GAMEGFX/Menu/pattern1.s8", [] { return Menu_Pattern_Sheet(1); });
  c.Sprite("GAMEGFX/Menu/pattern2.s8", [] { return Menu_Pattern_Sheet(2); });
  c.Sprite("GAMEGFX/Menu/cursor1.s8", Menu_Cursor_Sheet);
  c.Sprite("GAMEGFX/Menu/arrow1.s8", Menu_Arrow_Sheet);
  c.Sprite("GAMEGFX/Menu/abcbox.s8", Letter_Grid_Sheet);
  c.Sprite("GAMEGFX/Menu/rankcursor.s8", Rank_Cursor_Sheet);
  c.Sprite("GAMEGFX/Menu/levelpics.s8", Level_Pictures_Sheet);
  c.Sprite("GAMEGFX/text/congra.s8", Congratulations_Sheet);
  c.Sprite("GAMEGFX/menu/ranklogo.s8", Rank_Logo_Sheet);
  c.Sprite("GAMEGFX/menu/imprint.s8", Imprint_Sheet);
  c.Sprite("GAMEGFX/credits/credits.s8", Credits_Sheet);
  c.Sprite("GAMEGFX/credits/credback.s8", Credits_Back_Sheet);
}

void Add_Match(Catalogue& c) {
  c.Sprite("GAMEGFX/arena/cloud.s8", Cloud_Sheet);
  c.Sprite("GAMEGFX/arena/cloudflash.s8", Cloud_Flash_Sheet);
  c.Sprite("GAMEGFX/arena/winicon.s8", Win_Icon_Sheet);
  c.Sprite("GAMEGFX/text/roundlevel.s8", Round_Level_Sheet);
  c.Sprite("GAMEGFX/text/combo.s8", Combo_Sheet);
  for (const char* label : {"score", "nextlevel", "timebonus", "level"})
    c.Sprite(std::string("GAMEGFX/arena/1pl/") + label + ".s8", [label] { return Hud_Label_Sheet(label); });
  c.Sprite("GAMEGFX/arena/completed.s8", Level_Completed_Sheet);
  const char* letters[8] = {"game_g", "game_a", "game_m", "game_e", "over_o", "over_v", "over_e", "over_r"};
  for (int i = 0; i < 8; ++i)
    c.Sprite(std::string("GAMEGFX/GameOver/") + letters[i] + ".s8",
             [i, letters] { return Game_Over_Letter_Sheet(letters[i][5], i); });
  // Stage folders as the tables spell them: the background names LEVELn first.
  for (int stage = 1; stage <= 4; ++stage) {
    std::string n = std::to_string(stage);
    c.Sprite("GAMEGFX/LEVEL" + n + "/back/backanm" + n + ".s8", [stage] { return Stage_Background_Sheet(stage); });
    c.Sprite("GAMEGFX/level" + n + "/back/1plboard.s8", [stage] { return One_Player_Board_Sheet(stage); });
    c.Sprite("GAMEGFX/level" + n + "/back/arena_borders.s8", [stage] { return Stage_Borders_Sheet(stage); });
  }
  for (const char* name : {"porto", "lola", "como", "pisa"})
    c.Sprite(std::string("GAMEGFX/characters/") + name + ".s8", [name] { return Character_Sheet(name); });
}

void Add_Unused(Catalogue& c) {
  c.Sprite("GAMEGFX/sprite_none.s8", Placeholder_Sheet);
  c.Sprite("GAMEGFX/fadeout1.s8", Fadeout_Sheet);
  c.Sprite("GAMEGFX/GameOver/back.s8", Game_Over_Back_Sheet);
  c.Sprite("GAMEGFX/GameOver/car.s8", Game_Over_Car_Sheet);
  c.Sprite("GAMEGFX/Level_Puzzle1/Back/back1.s8", [] { return Spare_Background_Sheet(0); });
  c.Sprite("GAMEGFX/LEVEL2/back/arena_border1.s8", [] { return Spare_Border_Sheet(0, false); });
  c.Sprite("GAMEGFX/LEVEL2/back/arena_top_border1.s8", [] { return Spare_Border_Sheet(0, true); });
  c.Sprite("GAMEGFX/level2/back/topborder.s8", [] { return Spare_Border_Sheet(2, true); });
  c.Sprite("GAMEGFX/Level_Trick/Back/back1.s8", [] { return Spare_Background_Sheet(1); });
  c.Sprite("GAMEGFX/Level_Trick/Back/arena_back_default1.s8", [] { return Spare_Background_Sheet(2); });
  c.Sprite("GAMEGFX/Level_Trick/Back/arena_border1.s8", [] { return Spare_Border_Sheet(1, false); });
  c.Sprite("GAMEGFX/Level_Trick/Back/arena_top_border1.s8", [] { return Spare_Border_Sheet(1, true); });
  c.Sprite("GAMEGFX/Level_Trick/Back/topborder.s8", [] { return Spare_Border_Sheet(3, true); });
}

void Add_Sounds(Catalogue& c) {
  for (const char* name : {"1", "2_1pl", "2", "3", "4", "5", "6", "7", "8", "9", "10", "menu1", "menu2", "menu3",
                           "menu4", "menu5", "menu6"})
    c.Sound(std::string("GameSfx/") + name + ".wav", [name] { return Effect_Sound(name); });
  c.Sound("GameMUSIC/level1.wav", [] { return Music_Track(1); });
  c.Sound("GameMUSIC/level2.wav", [] { return Music_Track(2); });
  // Track 3 lives under this name in the picture folder, as the game's table has it.
  c.Sound("GameGFX/level1/back/arena_data1.s8", [] { return Music_Track(3); });
  c.Sound("GameMUSIC/level4.wav", [] { return Music_Track(4); });
  c.Sound("GameMUSIC/title.wav", [] { return Music_Track(10); });
  c.Sound("GameMUSIC/GameOver.wav", [] { return Music_Track(20); });
  c.Sound("GameMUSIC/fanfare.wav", [] { return Music_Track(30); });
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
    return a.kind == Asset_Kind::Sound && b.kind != Asset_Kind::Sound;
  });
  return jobs;
}

}  // namespace Assets
