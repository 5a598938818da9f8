// Everything the match shows beyond the rules' own state: per board the character, the background
// effect, the chain and combo texts, the round-win icons, the result text and the eyes of a board
// in danger; for the match the particles, the game-over letters, the level-complete display and the
// stage background's clock. The rules reach it through the presentation calls of Match_Shell, which
// Presenting_Match_Shell forwards here; Draw_Match reads it.
#pragma once

#include <array>
#include <cstdint>

#include "game/draw/Background_Effect.h"
#include "game/draw/Character_Animation.h"
#include "game/draw/Motion.h"
#include "game/draw/Particles.h"
#include "game/rules/Match.h"
#include "game/rules/Match_Shell.h"
#include "game/rules/Random_Source.h"

namespace Tumbleweave {

constexpr float chain_text_duration = 3.0f;
constexpr float combo_text_duration = 2.3f;
constexpr int win_icon_settled_frame = 8;
constexpr int eyes_kind = 8;  // the only floating item that is drawn

struct Flying_Text {
  bool active = false;
  float time = 0, duration = 0;
  int32_t value = 0;  // the chain count or the number of Blast blocks
};

// A picture floating over a board: a kind, a position, a frame and a delay before it shows.
struct Floating_Item {
  bool active = false;
  int32_t kind = 0;
  float x = 0, y = 0, frame = 0, delay = 0;
};

struct Board_Presentation {
  Character_Animation character;
  Background_Effect background;
  Flying_Text chain_text, combo_text;
  int32_t popping_icon = -1;  // the round-win icon that pops in, -1 for none
  float icon_time = 0;
  bool result_text = false;
  Bounce_Motion result_motion;
  Floating_Item eyes;
};

class Match_Presentation {
 public:
  explicit Match_Presentation(const Match_State& match, uint32_t seed = 1);

  const Match_State& Match() const { return match_; }
  Board_Presentation& Board(int32_t player) { return boards_[player == 2 ? 1 : 0]; }
  const Board_Presentation& Board(int32_t player) const { return boards_[player == 2 ? 1 : 0]; }
  Random_Source& Random() { return random_; }

  // The front end's (and the direct start's) match start: no particles, no spawner.
  void Clear_Particles();

  // The presentation calls of the rules, by the board they concern.
  void Reset_Board(const Player_Board& board);
  void Start_Background(const Player_Board& board, int32_t stage);
  void Background_Variant(const Player_Board& board, int32_t variant);
  void Chain_Text(const Player_Board& board, int32_t chain);
  void Combo_Text(const Player_Board& board, int32_t blast_trigger_count);
  void Explosion(const Player_Board& board, int32_t column, int32_t row, int32_t colour);
  void Dust(const Player_Board& board, int32_t column, int32_t row);
  void Blast_Burst(const Player_Board& board, int32_t column, int32_t row);
  void Advance_Texts(const Player_Board& board, float dt);
  // Step 10 of the board update: round-win icons, background effect, character, result text.
  void Advance_Board(const Player_Board& board, float dt);

  // Character_Normal, Character_Win or Character_Lose of the rules.
  void Set_Character_State(int32_t player, int32_t state);
  void Start_Result_Texts();
  void Start_End_Of_Level_Texts();
  void Round_Win_Burst(int32_t player);
  void Start_Fireworks(int32_t player);
  void Advance_Game_Over(float dt);
  // Particles, spawner, level-complete display and the background clock; answers how many rings
  // came out of their delay (each plays game sound 9).
  int Advance_Match(float dt);
  // The ending text's spawner over (0, 0, 600, 400).
  void Start_Ending_Spawner() { spawner.Turn_On(0, 0, 600, 400); }

  Ring_Table rings;
  Debris_Table debris;
  Debris_Spawner spawner;
  std::array<Bounce_Motion, 8> game_over_letters;
  bool end_of_level_texts = false;
  Bounce_Motion completed_motion;
  float background_clock = 0;  // frames of the stage background

 private:
  const Player_Board& Board_Of(int32_t player) const { return match_.Player(player == 2 ? 2 : 1); }
  void Start_Game_Over_Letters();

  const Match_State& match_;
  Random_Source random_;
  std::array<Board_Presentation, 2> boards_{};
  int32_t stage_ = 1;
};

// Position of round-win icon `index` (0-based) of `board`, the icon's centre.
struct Icon_Place {
  int32_t x, y;
};
Icon_Place Win_Icon_Place(const Player_Board& board, int32_t index);

// A match shell that shows the match: the presentation calls go to a Match_Presentation, and the
// rings' start sound goes to Play_Game_Sound. The game's shell derives from it for the rest
// (screens, sound, music, graphics); an override of one of the calls below must call this class's.
class Presenting_Match_Shell : public Match_Shell {
 public:
  explicit Presenting_Match_Shell(Match_Presentation& presentation) : presentation_(presentation) {}
  Match_Presentation& Presentation() { return presentation_; }

  void Chain_Text(const Player_Board& board, int32_t chain) override {
    presentation_.Chain_Text(board, chain);
  }
  void Combo_Text(const Player_Board& board, int32_t count) override {
    presentation_.Combo_Text(board, count);
  }
  void Explosion_Particles(const Player_Board& board, int32_t column, int32_t row, int32_t colour) override {
    presentation_.Explosion(board, column, row, colour);
  }
  void Dust(const Player_Board& board, int32_t column, int32_t row) override {
    presentation_.Dust(board, column, row);
  }
  void Blast_Burst(const Player_Board& board, int32_t column, int32_t row) override {
    presentation_.Blast_Burst(board, column, row);
  }
  void Background_Effect(const Player_Board& board, int32_t variant) override {
    presentation_.Background_Variant(board, variant);
  }
  void Reset_Board_Presentation(const Player_Board& board) override { presentation_.Reset_Board(board); }
  void Advance_Texts(const Player_Board& board, float dt) override { presentation_.Advance_Texts(board, dt); }
  void Advance_Board_Presentation(const Player_Board& board, float dt) override {
    presentation_.Advance_Board(board, dt);
  }
  void Set_Character_State(int32_t player, int32_t state) override {
    presentation_.Set_Character_State(player, state);
  }
  void Start_Background_Effect(const Player_Board& board, int32_t stage) override {
    presentation_.Start_Background(board, stage);
  }
  void Start_End_Of_Level_Texts() override { presentation_.Start_End_Of_Level_Texts(); }
  void Start_Result_Texts() override { presentation_.Start_Result_Texts(); }
  void Round_Win_Burst(int32_t player) override { presentation_.Round_Win_Burst(player); }
  void Start_Fireworks(int32_t player) override { presentation_.Start_Fireworks(player); }
  void Advance_Game_Over(float dt) override { presentation_.Advance_Game_Over(dt); }
  void Advance_Match_Presentation(float dt) override {
    const int sounds = presentation_.Advance_Match(dt);
    for (int k = 0; k < sounds; ++k) Play_Game_Sound(ring_sound);
  }

  static constexpr int32_t ring_sound = 9;

 private:
  Match_Presentation& presentation_;
};

}  // namespace Tumbleweave
