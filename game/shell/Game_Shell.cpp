#include "game/shell/Game_Shell.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "game/draw/Match_Pictures.h"
#include "game/media/Sound.h"
#include "game/media/Sprite_Tables.h"
#include "game/outside/Game_Processor.h"
#include "game/shell/Input_Devices.h"
#include "game/shell/Match_Link.h"
#include "game/shell/Front_End_Link.h"
#include "game/shell/Ranking_Seams.h"
#include "game/shell/Settings.h"
#include "game/shell/Shell_State.h"
#include "platform/files/Native_Path.h"
#include "platform/sdl/Game_Display.h"

namespace Tumbleweave {

const char* const window_text = "Tumbleweave v1.0 - a Velvetcrane game, programmed by the Velvetcrane team";
int32_t pixel_format = 1;

namespace {

struct Shell_Run {
  Game_Options options;
  std::unique_ptr<Platform::Game_Window> window;
  Frame_Clock clock;
  std::vector<Replay_Frame> replay;
  long frames = 0;
  bool quit = false;
};

Shell_Run& Run() {
  static Shell_Run run;
  return run;
}

bool Has_Data_Folder(const std::string& folder) {
  std::optional<std::string> native = Platform::Resolve_Existing_Path(folder + "/GAMEGFX");
  std::error_code error;
  return native && std::filesystem::is_directory(*native, error);
}

// Makes the folder with the game's data the working folder; false when there is none.
bool Enter_Data_Folder(const Game_Options& options) {
  std::vector<std::string> candidates;
  if (!options.data_folder.empty()) {
    candidates.push_back(options.data_folder);
  } else {
    candidates.push_back(std::filesystem::current_path().string());
    if (std::string program = Platform::Program_Folder(); !program.empty()) candidates.push_back(program);
  }
  for (const std::string& folder : candidates) {
    if (!Has_Data_Folder(folder)) continue;
    std::error_code error;
    std::filesystem::current_path(folder, error);
    if (!error) return true;
  }
  std::string where;
  for (const std::string& folder : candidates) where += (where.empty() ? "" : " or ") + folder;
  Platform::Show_Game_Message("Tumbleweave",
                              "The game's data folder GAMEGFX was not found in " + where +
                                  ". Build the game's data (make_assets) or start the game from the folder that holds "
                                  "GAMEGFX, GameSfx and GameMUSIC.",
                              true, !options.Unattended());
  return false;
}

bool Load_Replay(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Platform::Show_Game_Message("Tumbleweave", "Cannot read the replay file " + path, true, false);
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto replay = Read_Replay(text);
  if (auto* error = std::get_if<Option_Error>(&replay)) {
    Platform::Show_Game_Message("Tumbleweave", path + ": " + error->message, true, false);
    return false;
  }
  Run().replay = std::move(std::get<std::vector<Replay_Frame>>(replay));
  return true;
}

void Read_Pixel_Format() {
  pixel_format = 1;
  int green = 0, blue = 0;
  if (Run().window->Read_Pixel_Masks(green, blue)) pixel_format = (green + blue == 11 && blue == 5) ? 1 : 2;
}

bool One_Player() { return The_Match().mode == 0; }

void Poll_Devices() {
  float step = frame_step;
  bool in_match = shell_state == State_Match;
  if (!Run().options.replay_file.empty()) {
    Replay_Frame frame = Run().frames < long(Run().replay.size()) ? Run().replay[size_t(Run().frames)] : Replay_Frame{};
    for (int32_t button = 0; button < pad_button_count; ++button) {
      Pad_Update(Input().pad_one, button, (frame.pad_one >> button) & 1, step);
      Pad_Update(Input().pad_two, button, (frame.pad_two >> button) & 1, step);
    }
    return;
  }
  Poll_Player_One(One_Player(), in_match, step);
  Poll_Player_Two(One_Player(), in_match, step);
}

void Handle_Input() {
  if (shell_state == State_Match) Match_Input();
  else if (shell_state == State_Front_End) Front_End_Input(Input().pad_one, Input().pad_two);
}

void Update_By_State() {
  switch (shell_state) {
    case State_Match:
      if (!Paused()) Update_Match_Screen(frame_step);
      break;
    case State_Front_End:
      Front_End_Update(frame_step);
      break;
    case State_Logos:
      Update_Logo_Sequence(frame_step);
      break;
    case State_Credits:
      Update_Credits_Roll(frame_step);
      break;
    default:
      break;
  }
  if (!Paused()) Advance_Running_Clocks(frame_step);
}

void Draw_By_State() {
  Velvetcrane::PXL::Processor& processor = Velvetcrane::PXL::game_processor;
  bool drawn = true;
  switch (shell_state) {
    case State_Match:
      if ((drawn = match_ready)) Draw_Match_Screen(processor);
      break;
    case State_Front_End:
      if ((drawn = The_Front_End().ready)) Draw_Front_End(processor);
      break;
    case State_Logos:
      if ((drawn = Logos().ready)) Draw_Logo_Sequence(processor);
      break;
    case State_Credits:
      Draw_Credits_Roll(processor);
      break;
    default:
      drawn = false;
  }
  if (drawn) Present();
}

void Finish_Unattended_Frame() {
  const Game_Options& options = Run().options;
  if (options.frames < 0 || Run().frames < options.frames) return;
  if (!options.screenshot_file.empty() && Run().window) {
    std::string error = Run().window->Save_Screenshot(options.screenshot_file);
    if (!error.empty()) Platform::Show_Game_Message("Tumbleweave", "Screenshot: " + error, true, false);
  }
  Platform::Post_Close_Request();
}

void Escape_Key() {
  if (shell_state == State_Match) {
    Return_To_Title();
  } else if (shell_state == State_Credits) {
    if (Credits().total_clock > 1.5f) Platform::Post_Close_Request();
  } else if (shell_state == State_Front_End) {
    int32_t screen = The_Front_End().screen;
    if (screen == Screen_Menus || screen == Screen_Title || screen == Screen_Ranking)
      Front_End_Controls().Show_Quit_Confirmation();
  }
}

void Destroy_Window_Message() {
  if (Run().window) Run().window->Close_Display();
  Run().quit = true;
}

}  // namespace

Platform::Game_Window* Window() { return Run().window.get(); }
long Frames_Run() { return Run().frames; }
void Set_Frame_Clock(Frame_Clock clock) { Run().clock = std::move(clock); }
void Save_Game_Files() {
  Save_Settings_File();
  Save_Ranking_File();
}

Start_Result Start_Up(const Game_Options& options) {
  Shell_Run& run = Run();
  run.options = options;
  run.quit = false;
  run.frames = 0;
  if (!Enter_Data_Folder(options)) return Start_Result::No_Data;
  if (!options.replay_file.empty() && !Load_Replay(options.replay_file)) return Start_Result::Failed;
  Create_Sprite_Tables();
  Use_Sprite_Table_Fonts();
  run.clock.Start();

  std::string error;
  run.window = Platform::Game_Window::Create(Platform::Window_Options{window_text, options.windowed}, error);
  if (!run.window) {
    Platform::Show_Game_Message(window_text, error, true, false);
    return Start_Result::Failed;
  }
  run.window->Show();
  // FIXME: the settings and ranking files are read here once the file unit exists.
  Sound().music_on = Game_Settings().music_on;
  Sound().effects_on = Game_Settings().effects_on;
  if (!Create_Input()) {
    Platform::Show_Game_Message("Error", "Failed to initialize DirectInput.", true, !options.Unattended());
  } else {
    Set_Up_Devices(Game_Settings().pl1_device);
  }
  uint32_t seed = options.seed ? *options.seed : uint32_t(std::time(nullptr));
  std::srand(seed);
  The_Match().random.Seed(seed);
  Series_Reset(The_Match());

  Platform::Display_Options display;
  display.rgb555 = options.rgb555;
  if (!run.window->Open_Display(display, error)) {
    Platform::Show_Game_Message(window_text, "DirectDraw Init FAILED.", true, !options.Unattended());
    Platform::Show_Game_Message(window_text, error, true, false);
    run.window.reset();
    return Start_Result::Failed;
  }
  Read_Pixel_Format();
  if (!Init_Sound()) {
    Sound().music_on = Game_Settings().music_on = 0;
    Sound().effects_on = Game_Settings().effects_on = 0;
  }
  app_active = 1;
  Start_Logo_Sequence();
  if (options.direct_start.requested) {
    Release_Logo_Graphics();
    Logos().ready = 0;
    Return_To_Title();
    Start_Match_From_Command_Line(options.direct_start);
  }
  return Start_Result::Started;
}

bool Window_Procedure(const Platform::Game_Event& event) {
  using Platform::Game_Event_Kind;
  switch (event.kind) {
    case Game_Event_Kind::Key_Down:
      if (event.value == Platform::Virtual_Key::Space || event.value == Platform::Virtual_Key::P) Toggle_Pause();
      if (event.value == Platform::Virtual_Key::Escape) Escape_Key();
      return false;
    case Game_Event_Kind::Activation:
      // Unattended runs keep running whatever the focus does, so they never block.
      app_active = (event.value || Run().options.Unattended()) ? 1 : 0;
      Acquire(Input().slot_a, true);
      Acquire(Input().slot_b, true);
      return false;
    case Game_Event_Kind::Close_Request:
      Destroy_Window_Message();
      return true;
    case Game_Event_Kind::Joystick_Added:
      Joystick_Added(event.value);
      return false;
    case Game_Event_Kind::Joystick_Removed:
      Joystick_Removed(event.value);
      return false;
    default:
      return false;
  }
}

bool Run_Pass() {
  Shell_Run& run = Run();
  if (run.quit) return false;
  Platform::Game_Event event;
  while (Platform::Poll_Event(run.window.get(), event))
    if (Window_Procedure(event)) return false;
  if (!app_active) {
    if (Platform::Wait_Event(run.window.get(), event) && Window_Procedure(event)) return false;
    return true;
  }
  Poll_Devices();
  Handle_Input();
  float measured = run.clock.Next_Step(clock_reset);
  frame_step = run.options.fixed_step ? *run.options.fixed_step : measured;
  Update_By_State();
  bool last_frame = run.options.frames >= 0 && run.frames + 1 >= run.options.frames;
  if (last_frame && !run.options.window_screenshot_file.empty())
    run.window->Request_Window_Screenshot(run.options.window_screenshot_file);
  Draw_By_State();
  ++run.frames;
  Finish_Unattended_Frame();
  return true;
}

void Present() {
  Platform::Game_Window* window = Run().window.get();
  Velvetcrane::PXL::Processor& processor = Velvetcrane::PXL::game_processor;
  Platform::Locked_Buffer buffer = window ? window->Lock() : Platform::Locked_Buffer{};
  if (buffer.pixels == nullptr || (pixel_format != 1 && pixel_format != 2)) {
    processor.Process(nullptr, 0, Velvetcrane::PXL::Pixel_Format_565, Velvetcrane::PXL::Buffering_Single, 0, 0,
                      Velvetcrane::PXL::Stretch_None);  // nothing drawn; the records are dropped
    return;
  }
  processor.Process(buffer.pixels, buffer.pitch,
                    pixel_format == 1 ? Velvetcrane::PXL::Pixel_Format_565 : Velvetcrane::PXL::Pixel_Format_555,
                    Velvetcrane::PXL::Buffering_Single, 0, 0, Velvetcrane::PXL::Stretch_None);
  window->Unlock();
  // SDL keeps the texture's contents across a lost device, and each frame is uploaded whole, so
  // the flip needs no restore step.
  window->Present();
}

void Return_To_Title() {
  Stop_Music();
  Pad_Clear(Input().pad_one);
  Pad_Clear(Input().pad_two);
  Save_Settings_File();
  Release_Game_Over_Letters();
  shell_state = State_Front_End;
  The_Front_End().screen = Screen_Title;
  Release_Match_Graphics();
  Release_Character_Pictures();
  match_ready = 0;
  Enter_Front_End();  // page 1, the title and the stage list's length
  clock_reset = 1;
  Load_Menu_Sounds();
  if (!keep_music) {
    Set_Music(10);
    Start_Music();
  }
  keep_music = 0;
}

void Go_To_Credits() {
  Release_Front_End_Graphics();
  The_Front_End().ready = 0;
  Set_Music(20);
  Start_Music();
  Prepare_Credits_Roll();
  shell_state = State_Credits;
  clock_reset = 1;
}

void Shut_Down() {
  Release_Input();
  Shut_Down_Sound();
  Destroy_Sprite_Tables();
  Run().window.reset();
}

int Game_Main(const Game_Options& options) {
  int code = 0;
  try {
    switch (Start_Up(options)) {
      case Start_Result::No_Data:
        code = 1;
        break;
      case Start_Result::Failed:
        code = 0;
        break;
      case Start_Result::Started:
        while (Run_Pass()) {
        }
        break;
    }
  } catch (...) {
    Velvetcrane::Kernel::Log_Known_Exceptions();
  }
  Shut_Down();
  Platform::Stop_Sdl();
  return code;
}

}  // namespace Tumbleweave
