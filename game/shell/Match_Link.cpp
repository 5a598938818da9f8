/*
 * Connects the match rules to the rest of the game. The frame loop and the front end call in
 * through free functions, which hand on the match from The_Match() together with one shared shell
 * object and one shared presentation. The match calls back through Shell_Side, which turns its
 * requests into shell state, music, graphics and replay recording. The random source and
 * background clock of the presentation are part of what a replay repeats, so they are set before a
 * match starts and passed to the recorder when it is entered.
 */
#include "game/shell/Match_Link.h"

#include "game/draw/Match_Pictures.h"
#include "game/draw/Match_Presentation.h"
#include "game/media/Sound.h"
#include "game/media/Sprite_Tables.h"
#include "game/pad/Match_Controls.h"
#include "game/shell/Computer_Link.h"
#include "game/shell/Front_End_Link.h"
#include "game/shell/Game_Shell.h"
#include "game/shell/Input_Devices.h"
#include "game/shell/Ranking_Screen.h"
#include "game/shell/Replay_Recorder.h"
#include "game/shell/Shell_State.h"

namespace Tumbleweave {
namespace {

using Velvetcrane::PXL::Processor;

Match_Presentation& Game_Presentation() {
  static Match_Presentation presentation(The_Match());
  return presentation;
}

// The presentation calls go to the match presentation (the base class); the rest is the shell's.
class Shell_Side final : public Presenting_Match_Shell {
 public:
  Shell_Side() : Presenting_Match_Shell(Game_Presentation()) {}
  // The qualified name is needed: inside the class the plain name finds this member, which would
  // call itself without end.
  void Play_Game_Sound(int32_t event) override { Tumbleweave::Play_Game_Sound(event); }
  void Stop_Music() override { Tumbleweave::Stop_Music(); }
  void Enter_Match() override {
    Release_Front_End_Graphics();
    The_Front_End().ready = 0;
    shell_state = State_Match;
    Match_Presentation& presentation = Game_Presentation();
    // Outside a running frame the last flag but one is true, which tells the recorder that the
    // first frame's pads are still to be read.
    Recorder().Match_Started(The_Match(), Input().pad_one, Input().pad_two, presentation.Random().State(),
                             presentation.background_clock, !Frame_Running(), frame_step);
    // Set at every match start, so a strength from an earlier match does not linger. Two players
    // with computer_two and level 3 give 3; a one-player match gives 0 even if computer_two is
    // set.
    Recorder().Set_Computer(The_Match().setup.two_players && The_Match().setup.computer_two
                                ? The_Match().setup.level_player_two
                                : 0);
    Reset_Computer();
  }
  void Return_To_Title(bool keep) override {
    keep_music = keep ? 1 : 0;
    Tumbleweave::Return_To_Title();
  }
  void Set_Clock_Reset() override { clock_reset = 1; }
  void Start_Stage_Intro(int32_t stage) override { Front_End_Controls().Start_Stage_Intro(stage); }
  int32_t Record_Result(int32_t score, int32_t level) override { return Record_Ranking_Result(score, level); }
  void Start_Name_Entry() override {
    // Both pads are emptied first, so that presses left from the match do not act on the name
    // entry.
    Pad_Clear(Input().pad_one);
    Pad_Clear(Input().pad_two);
    The_Front_End().screen = Screen_Ranking;
    Start_Name_Entry_Screen();
  }
  void Show_Ending_Text() override { Front_End_Controls().Show_Ending_Text(); }
  void Load_Match_Graphics(int32_t stage, int32_t players) override {
    Acquire_Match_Graphics(stage, players);
    Set_Character_Picture(1, The_Match().setup.character_player_one);
    // A one-player match sets picture 0, the placeholder, for player two, so no character of an
    // earlier match stays there.
    Set_Character_Picture(2, players == 2 ? The_Match().setup.character_player_two : 0);
    Load_Game_Sounds(players);
    // Raised last, once graphics, pictures and sounds have all been requested.
    match_ready = 1;
  }
  // The stage number is itself the track number: stage 3 plays track 3.
  void Start_Stage_Music(int32_t stage) override { Play_Track(stage); }
  void Start_Game_Over_Music() override { Play_Track(20); }
  void Start_Round_End_Music() override { Play_Track(30); }
  void Clear_Pads() override {
    Pad_Clear(Input().pad_one);
    Pad_Clear(Input().pad_two);
  }

 private:
  static void Play_Track(int track) {
    Set_Music(track);
    Start_Music();
  }
};

}  // namespace

Match_Shell& Game_Match_Shell() {
  static Shell_Side shell;
  return shell;
}

Match_Presentation& Shell_Presentation() {
  return Game_Presentation();
}

void Start_Match_From_Front_End(const Match_Setup& setup) {
  Start_Match(The_Match(), Game_Match_Shell(), setup.stage, setup.two_players, setup.level_player_one,
              setup.level_player_two);
  // Comes after Start_Match, so that neither the previous match nor the start itself leaves
  // particles behind.
  Game_Presentation().Clear_Particles();
}

void Match_Input() {
  Match_Controls(The_Match(), Game_Match_Shell(), Input().pad_one, Input().pad_two,
                 Input().pl1_device == Device_Joystick);
}

void Update_Match_Screen(float dt) {
  Update_Match(The_Match(), Game_Match_Shell(), dt);
}

void Advance_Running_Clocks(float dt) {
  Advance_Match_Clocks(The_Match(), Game_Match_Shell(), dt);
}

void Draw_Match_Screen(Processor& processor) {
  Draw_Match_Frame(processor, The_Match(), Game_Presentation());
}

void Start_Match_From_Command_Line(const Direct_Start& start) {
  The_Match().setup = start.setup;
  // The presentation's random source follows the match's seed, so a replayed run repeats its
  // particles and characters too.
  Game_Presentation().Random().Seed(The_Match().random.State());
  Front_End_Controls().Start_Match_Now();
}

void Start_Match_From_Replay(const Replay_Start& start) {
  Match_Presentation& presentation = Game_Presentation();
  // The random state and the clock are restored before the match starts, so that whatever the
  // start takes from them repeats the recorded run.
  presentation.Random().Seed(start.presentation_random_state);
  presentation.background_clock = start.background_clock;
  Start_Replayed_Match(The_Match(), Game_Match_Shell(), start);
  presentation.Clear_Particles();
}

void Release_Character_Pictures() {
  Set_Character_Picture(1, 0);
  Set_Character_Picture(2, 0);
}

}  // namespace Tumbleweave
