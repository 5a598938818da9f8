/*
 * Joins the front end, the logos and the credits to the rest of the game. One object of each kind
 * lives behind an accessor function, and the frame loop's calls are passed on to them. Requests in
 * the other direction go through Front_End_Shell, which is implemented here with the game's
 * sounds, files, pads and matches. Each draw function sets up a target over the processor for the
 * length of its call.
 */
#include "game/shell/Front_End_Link.h"

#include "game/draw/Draw_Front_End.h"
#include "game/draw/Draw_Target.h"
#include "game/draw/Match_Presentation.h"
#include "game/media/Sound.h"
#include "game/media/Sprite_Tables.h"
#include "game/shell/Game_Shell.h"
#include "game/shell/Input_Devices.h"
#include "game/shell/Match_Link.h"
#include "game/shell/Ranking_Screen.h"
#include "game/shell/Shell_State.h"

namespace Tumbleweave {
namespace {

using Velvetcrane::PXL::Processor;

// Where a method shares its name with a free function, the Tumbleweave:: prefix is essential:
// without it the name would find the method itself, which would call itself without end.
class Game_Side final : public Front_End_Shell {
 public:
  void Play_Menu_Sound(int32_t slot) override { Tumbleweave::Play_Menu_Sound(slot); }
  void Stop_Music() override { Tumbleweave::Stop_Music(); }
  void Switch_Music(bool on) override { Tumbleweave::Switch_Music(on); }
  void Switch_Effects(bool on) override { Tumbleweave::Switch_Effects(on); }
  void Set_Up_Devices(int32_t pl1_device) override { Tumbleweave::Set_Up_Devices(pl1_device); }
  void Clear_Pads() override {
    Pad_Clear(Input().pad_one);
    Pad_Clear(Input().pad_two);
  }
  void Save_Settings() override { Save_Settings_File(); }
  void Save_Game_Files() override { Tumbleweave::Save_Game_Files(); }
  void Go_To_Credits() override { Tumbleweave::Go_To_Credits(); }
  void Release_Front_End_Graphics() override { Tumbleweave::Release_Front_End_Graphics(); }
  void Start_Match(const Match_Setup& setup) override { Start_Match_From_Front_End(setup); }
  void Show_Ranking() override { Show_Ranking_Screen(); }
  void Start_Name_Entry() override { Start_Name_Entry_Screen(); }
  bool Has_Ranking_Place() override { return Ranking_Place_Earned(); }
  void Ranking_Input(const Control_Pad& pad_one, const Control_Pad& pad_two) override {
    Ranking_Screen_Input(pad_one, pad_two);
  }
  void Update_Ranking(float dt) override { Update_Ranking_Screen(dt); }
  void Start_Ending_Debris() override { Shell_Presentation().Start_Ending_Spawner(); }
  void Stop_Ending_Debris() override { Shell_Presentation().spawner.Turn_Off(); }
  void Advance_Ending_Debris(float dt) override {
    Match_Presentation& presentation = Shell_Presentation();
    // The spawner goes first, so pieces it adds to the debris are already moved by this frame's
    // dt.
    presentation.spawner.Update(dt, presentation.debris, presentation.Random());
    presentation.debris.Update(dt);
  }
};

}  // namespace

Front_End& The_Front_End() {
  static Front_End front_end;
  return front_end;
}

Front_End_Shell& Game_Front_End_Shell() {
  static Game_Side shell;
  return shell;
}

Front_End_Control& Front_End_Controls() {
  // The arguments are evaluated on the first call only. The front end and the shell are thus
  // complete before the control and, as function statics, are destroyed after it.
  static Front_End_Control control(The_Front_End(), The_Match(), Game_Settings(), Game_Front_End_Shell());
  return control;
}

Logo_Sequence& Logos() {
  static Logo_Sequence logos;
  return logos;
}

Credits_Roll& Credits() {
  static Credits_Roll credits;
  return credits;
}

void Enter_Front_End() {
  // The loading is handed over as a callable, so Enter decides at which point it runs.
  Front_End_Controls().Enter([] { Acquire_Front_End_Graphics(); });
}

void Front_End_Input(const Control_Pad& pad_one, const Control_Pad& pad_two) {
  Front_End_Controls().Input(pad_one, pad_two);
}

void Front_End_Update(float dt) {
  Front_End_Controls().Update(dt);
}

void Draw_Front_End(Processor& processor) {
  Processor_Target target(processor);
  // Declared after the target, so the scope ends before the target it refers to is destroyed.
  Scoped_Target scoped(target);
  // The ranking screen has its own drawing and replaces the ordinary front-end picture.
  if (The_Front_End().screen == Screen_Ranking) {
    Draw_Ranking_Screen();
    return;
  }
  Draw_Front_End_Screen(Front_End_Controls(), The_Match().setup, Shell_Presentation().debris,
                        Current_Front_End_Pictures());
}

void Start_Logo_Sequence() {
  shell_state = State_Logos;
  // Requests a fresh time stamp, so the time spent acquiring the pictures is not counted as logo
  // time.
  clock_reset = 1;
  Logos().Start();
  Acquire_Logo_Graphics();
  // Set only once the pictures are acquired; Update_Logo_Sequence clears it again after releasing
  // them.
  Logos().ready = 1;
}

void Update_Logo_Sequence(float dt) {
  Logos().Update(dt, Game_Front_End_Shell());
  if (!Logos().Finished()) return;
  Release_Logo_Graphics();
  Logos().ready = 0;
  Return_To_Title();
}

void Draw_Logo_Sequence(Processor& processor) {
  Processor_Target target(processor);
  Scoped_Target scoped(target);
  Draw_Logo_Screen(Logos(), Current_Front_End_Pictures());
}

void Prepare_Credits_Roll() {
  Acquire_Credits_Graphics();
  Credits().Start();
}

void Update_Credits_Roll(float dt) {
  Credits().Update(dt);
}

void Draw_Credits_Roll(Processor& processor) {
  Processor_Target target(processor);
  Scoped_Target scoped(target);
  Draw_Credits_Screen(Credits(), Current_Front_End_Pictures());
}

}  // namespace Tumbleweave
