// The calls the match makes to the shell: screens, ranking, music, graphics, the frame loop's
// flags and the characters' and backgrounds' animation states. The shell implements them; tests
// and the scenario tool record them. Board presentation comes through the Board_Events base.
#pragma once

#include <cstdint>

#include "game/rules/Board_Events.h"

namespace Tumbleweave {

enum Character_State : int32_t { Character_Normal = 0, Character_Win = 1, Character_Lose = 2 };

enum Background_Variant : int32_t { Background_Round_Won = 4, Background_Series_Won = 5 };

constexpr int32_t no_ranking_place = 666;

class Match_Shell : public Board_Events {
 public:
  // The frame loop's state: the match screen is shown from now on (shell_state 2).
  virtual void Enter_Match() {}
  // Back to the title screen. With `keep_music` the running music goes on (the shell's keep_music flag).
  virtual void Return_To_Title(bool /*keep_music*/) {}
  // The next frame measures its step from the present moment (the shell's clock_reset flag).
  virtual void Set_Clock_Reset() {}
  // The front end's stage intro for `stage`, after which the front end starts the match again.
  virtual void Start_Stage_Intro(int32_t /*stage*/) {}
  // Records a finished one-player game for the ranking; answers its place 0..4, or 666 for none.
  virtual int32_t Record_Result(int32_t /*score*/, int32_t /*level*/) { return no_ranking_place; }
  virtual void Start_Name_Entry() {}
  // The ending text after level 10; the front end follows it with the name entry when there is a place.
  virtual void Show_Ending_Text() {}
  // Graphics and game sounds of a match on `stage` for `players` (1 or 2).
  virtual void Load_Match_Graphics(int32_t /*stage*/, int32_t /*players*/) {}
  virtual void Start_Stage_Music(int32_t /*stage*/) {}
  virtual void Start_Game_Over_Music() {}
  virtual void Start_Round_End_Music() {}
  // Both control pads are cleared.
  virtual void Clear_Pads() {}
  virtual void Set_Character_State(int32_t /*player*/, int32_t /*state*/) {}
  // Starts a board's background effect for the stage at the match start.
  virtual void Start_Background_Effect(const Player_Board&, int32_t /*stage*/) {}
  // The level-complete animation of the one-player HUD texts.
  virtual void Start_End_Of_Level_Texts() {}
  // The win and lose texts over the boards after a two-player round.
  virtual void Start_Result_Texts() {}
  // A burst at the round-win icon just won by `player`.
  virtual void Round_Win_Burst(int32_t /*player*/) {}
  // Fireworks over `player`'s board, 6 s after a two-player round ended.
  virtual void Start_Fireworks(int32_t /*player*/) {}
  // Per frame after a one-player loss: the game-over screen advances.
  virtual void Advance_Game_Over(float /*dt*/) {}
  // Per frame: particles, score effects, fireworks and the match's animation clock advance.
  virtual void Advance_Match_Presentation(float /*dt*/) {}
};

class Silent_Match_Shell final : public Match_Shell {};

}  // namespace Tumbleweave
