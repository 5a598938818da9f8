/*
 * Carries the program from start-up to shut-down: Game_Main calls Start_Up, repeats Run_Pass while
 * it answers true, then calls Shut_Down whatever happened before. A pass drains the window's
 * events, feeds the two pads, lets the current screen act on them, updates it by one time step,
 * then draws and presents it. shell_state picks the screen in the input, update and draw steps
 * alike. One shared Shell_Run holds the options, window, clock, replay and frame count between
 * passes. A recorded match runs through the same steps, but its pads, pause keys and time steps
 * come from the replay, so the order within a pass matters to it.
 */
#include "game/shell/Game_Shell.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>

#include "game/draw/Match_Pictures.h"
#include "game/front/Settings.h"
#include "game/media/Data_Check.h"
#include "game/media/Sound.h"
#include "game/media/Sprite_Tables.h"
#include "game/outside/Game_Processor.h"
#include "game/shell/Computer_Link.h"
#include "game/shell/Front_End_Link.h"
#include "game/shell/Input_Devices.h"
#include "game/shell/Match_Link.h"
#include "game/shell/Ranking_Screen.h"
#include "game/shell/Replay_Recorder.h"
#include "game/shell/Shell_State.h"
#include "platform/files/File_System.h"
#include "platform/files/Native_Path.h"
#include "platform/sdl/Game_Display.h"

namespace Tumbleweave {

const char* const window_text = "Tumbleweave v1.0 - a Velvetcrane game, programmed by the Velvetcrane team";
int32_t pixel_format = 1;

namespace {

// What has to last from one pass to the next. `frames` counts finished passes; a pass that waits
// because the game is inactive does not count. Playback finds its place in the recording from this
// counter.
struct Shell_Run {
  Game_Options options;
  std::unique_ptr<Platform::Game_Window> window;
  Frame_Clock clock;
  Replay replay;
  long frames = 0;
  bool quit = false;
  int exit_code = 0;
  bool in_frame = false;
  // Playing a recorded match back: from which pass its frames count, when its first frame was
  // shown (for its recorded pace) and the seconds of frames it has shown since.
  bool playing_back = false;
  long playback_first_pass = 0;
  std::chrono::steady_clock::time_point playback_started;
  double playback_seconds = 0;
};

// Built at the first call, so Set_Frame_Clock can store a clock here before Start_Up runs.
Shell_Run& Run() {
  static Shell_Run run;
  return run;
}

// Looks for GAMEGFX alone; the sound folders are not tested here. With the error code, a failed
// look at the folder counts as "no" instead of throwing.
bool Has_Data_Folder(const std::string& folder) {
  std::optional<std::string> native = Platform::Resolve_Existing_Path(folder + "/GAMEGFX");
  std::error_code error;
  return native && std::filesystem::is_directory(*native, error);
}

// Makes the folder with the game's data the working folder; false when there is none.
bool Enter_Data_Folder(const Game_Options& options) {
  // A folder named in the options is the sole candidate, with no fallback. Otherwise the current
  // folder is tried first, then the program's own.
  std::vector<std::string> candidates;
  if (!options.data_folder.empty()) {
    candidates.push_back(options.data_folder);
  } else {
    candidates.push_back(std::filesystem::current_path().string());
    if (std::string program = Platform::Program_Folder(); !program.empty()) candidates.push_back(program);
  }
  for (const std::string& folder : candidates) {
    if (!Has_Data_Folder(folder)) continue;
    // A folder that has the data but cannot be entered is passed over, and the next candidate gets
    // its turn.
    std::error_code error;
    std::filesystem::current_path(folder, error);
    if (!error) return true;
  }
  std::string where;
  // Joins the folders for the message: candidates /a and /b give "/a or /b".
  for (const std::string& folder : candidates) where += (where.empty() ? "" : " or ") + folder;
  Platform::Show_Game_Message(
      "Tumbleweave",
      "The game's data folder GAMEGFX was not found in " + where +
          ". Build the game's data (make_assets) or start the game from the folder that holds "
          "GAMEGFX, GameSfx and GameMUSIC.",
      true, !options.Unattended());
  return false;
}

// Each failure shows its own message and leaves Run().replay as it was; the replay is stored once
// it has been read, parsed and accepted by Check_Replay.
bool Load_Replay(const std::string& path) {
  // The file's kind is checked before the stream is opened, because opening a FIFO can block until
  // something writes to it.
  if (std::string problem = Platform::File_Kind_Problem(path); !problem.empty()) {
    Platform::Show_Game_Message("Tumbleweave", "Cannot read the replay file " + path + ": " + problem, true,
                                false);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Platform::Show_Game_Message(
        "Tumbleweave", "Cannot read the replay file " + path + ": " + std::strerror(errno), true, false);
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Platform::Show_Game_Message("Tumbleweave", "Cannot read the replay file " + path, true, false);
    return false;
  }
  auto replay = Read_Replay(text);
  if (auto* error = std::get_if<Failure>(&replay)) {
    Platform::Show_Game_Message("Tumbleweave", path + ": " + error->message, true, false);
    return false;
  }
  if (std::string refused = Check_Replay(std::get<Replay>(replay)); !refused.empty()) {
    Platform::Show_Game_Message("Tumbleweave", path + ": " + refused, true, false);
    return false;
  }
  Run().replay = std::move(std::get<Replay>(replay));
  return true;
}

// Every picture and sound must be there and sound before the first is loaded: a damaged file would
// otherwise draw nothing or, as a FIFO or a device, hang the game.
bool Data_Is_Whole(const Game_Options& options) {
  std::vector<Data_Problem> problems = Check_Game_Data();
  if (problems.empty()) return true;
  Platform::Show_Game_Message("Tumbleweave", Damaged_Data_Message(problems), true, !options.Unattended());
  return false;
}

// A screenshot's folder must exist, so a long unattended run does not end without its picture.
bool Screenshot_Folders_Exist(const Game_Options& options) {
  for (const std::string& file : {options.screenshot_file, options.window_screenshot_file}) {
    if (file.empty()) continue;
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    // A bare file name has an empty parent path, which needs no check.
    if (folder.empty() || Platform::Kind_Of_File(folder.string()) == Platform::File_Kind::Folder) continue;
    Platform::Show_Game_Message(
        "Tumbleweave",
        "Cannot write the screenshot " + file + ": its folder " + folder.string() + " does not exist", true,
        false);
    return false;
  }
  return true;
}

// Frames of a recorded match still to be shown; the first one counts from `playback_first_pass`.
long Playback_Frame() {
  // This is the index of the recorded frame that the current pass plays, not a number of frames
  // left: with playback_first_pass 0 and three passes done it answers 3.
  return Run().frames - Run().playback_first_pass;
}
// The first recorded frame reads the pads if the recording says it did; each later frame reads
// them.
bool Playback_Frame_Reads_Pads() {
  return Playback_Frame() > 0 || Run().replay.start.first_frame_input;
}
// With 100 recorded frames, indexes 0 to 99 are played and index 100 is over. A recording without
// frames is over at once.
bool Playback_Over() {
  return Playback_Frame() >= long(Run().replay.frames.size());
}

// Bit n of a mask is button n: mask 5 (binary 101) holds buttons 0 and 2 down. Released buttons
// are updated as well, or a pad would keep them pressed.
void Feed_Pads(uint16_t mask_one, uint16_t mask_two, float step) {
  for (int32_t button = 0; button < pad_button_count; ++button) {
    Pad_Update(Input().pad_one, button, (mask_one >> button) & 1, step);
    Pad_Update(Input().pad_two, button, (mask_two >> button) & 1, step);
  }
}

// A recorded match's frame: the pause key and the pads as they were recorded.
void Poll_Playback() {
  // Must come before the frame is fetched: once playback is over, the index lies past the end of
  // the vector.
  if (Playback_Over()) return;
  const Replay& replay = Run().replay;
  const long index = Playback_Frame();
  const Replay_Frame& frame = replay.frames[size_t(index)];
  // The pause key comes before the pad test, so it counts even on a first frame that reads no
  // pads.
  if (frame.pause_key) Toggle_Pause();
  if (!Playback_Frame_Reads_Pads()) return;
  // A live pass polls the pads before it measures its own step, so they get the step of the pass
  // before. Playback repeats this: frame 3 feeds its pads with the step of frame 2, and frame 0
  // uses the step stored with the start.
  const float step = index == 0 ? replay.start.first_pad_step : replay.frames[size_t(index - 1)].step;
  Feed_Pads(frame.pad_one, frame.pad_two, step);
}

// After its last frame a played-back match stays on the screen for two seconds, then the game goes
// to the title and on as usual.
void Finish_Playback() {
  constexpr double hold_seconds = 2.0;
  const double shown =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - Run().playback_started).count();
  // Returns instead of sleeping, so passes go on and the window keeps answering during the hold. A
  // recording of 30 seconds is left once 32 seconds have passed since playback began.
  if (shown < Run().playback_seconds + hold_seconds) return;
  Run().playing_back = false;
  Return_To_Title();
}

// True when the frames shown so far have taken longer than they took when recorded (a match
// recorded faster than this display shows frames): such a frame is played but not drawn.
bool Behind_Recorded_Pace(float step) {
  // playback_seconds does not yet include this frame, as Keep_Recorded_Pace adds it later in the
  // pass, so the step is added here. With 10 seconds shown and a step of 0.02, the frame goes
  // undrawn if more than 10.02 seconds have passed.
  const Shell_Run& run = Run();
  const auto due = run.playback_started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(run.playback_seconds + step));
  return std::chrono::steady_clock::now() > due;
}

// Waits until the frames shown so far have taken as long as they took when they were recorded.
void Keep_Recorded_Pace(float step) {
  // The due time is counted from the start of playback, not from the last frame, so a sleep that
  // runs long is made up by the next frames and the error does not grow.
  Shell_Run& run = Run();
  run.playback_seconds += step;
  const auto due = run.playback_started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(run.playback_seconds));
  if (due > std::chrono::steady_clock::now()) std::this_thread::sleep_until(due);
}

void Read_Pixel_Format() {
  pixel_format = 1;
  int green = 0, blue = 0;
  // Six green and five blue bits add up to 11 and give format 1; five and five add up to 10 and
  // give format 2. If the masks cannot be read, format 1 stays.
  if (Run().window->Read_Pixel_Masks(green, blue)) pixel_format = (green + blue == 11 && blue == 5) ? 1 : 2;
}

bool One_Player() {
  return The_Match().mode == 0;
}

// Chooses one source for the pads: a recorded match, a replay file that is a plain list of inputs,
// or the real devices. `frame_step` still holds the step of the pass before, since Run_Pass sets
// the new one after this call.
void Poll_Devices() {
  float step = frame_step;
  bool in_match = shell_state == State_Match;
  if (Run().playing_back) {
    Poll_Playback();
    return;
  }
  if (!Run().options.replay_file.empty() && !Run().replay.recorded_match) {
    const std::vector<Replay_Frame>& frames = Run().replay.frames;
    // A plain replay is indexed by the run's own frame count, from the first pass on. Past its end
    // an empty frame is fed, which releases the buttons.
    Replay_Frame frame = Run().frames < long(frames.size()) ? frames[size_t(Run().frames)] : Replay_Frame{};
    Feed_Pads(frame.pad_one, frame.pad_two, step);
    return;
  }
  // Copied before the polls change pad two, because Feed_Computer_Pad is given the pad as it stood
  // before this pass.
  const Control_Pad pad_two_before = Input().pad_two;
  Poll_Player_One(One_Player(), in_match, step);
  Poll_Player_Two(One_Player(), in_match, step);
  if (Computer_Plays_Two()) Feed_Computer_Pad(Input().pad_two, pad_two_before, step);
  // Comes last, so the recorder gets the pads as the game will use them, with the computer's part
  // included.
  Recorder().Pads_Read(Input().pad_one, Input().pad_two);
}

void Handle_Input() {
  // In these frames Poll_Playback has not fed the pads, so they still hold what an earlier step
  // left; acting on them would use old presses.
  if (Run().playing_back && (Playback_Over() || !Playback_Frame_Reads_Pads())) return;
  if (shell_state == State_Match)
    Match_Input();
  else if (shell_state == State_Front_End)
    Front_End_Input(Input().pad_one, Input().pad_two);
}

void Update_By_State() {
  // Holds the last picture of a played-back match: drawing goes on, but nothing moves and the
  // running clocks stop.
  if (Run().playing_back && Playback_Over()) return;
  switch (shell_state) {
    case State_Match:
      // Pause stops the match here; the other screens are updated regardless. The running clocks
      // below wait for the end of the pause in each state.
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
  // A screen whose pictures are not ready is not drawn, and then nothing is presented, so the
  // window keeps its last picture.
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
  // Called after the frame counter has moved, so a limit of 10 ends the run after the tenth pass.
  // A limit of 0 still lets one pass run.
  if (options.frames < 0 || Run().frames < options.frames) return;
  if (!options.screenshot_file.empty() && Run().window) {
    std::string error = Run().window->Save_Screenshot(options.screenshot_file);
    if (!error.empty()) {
      Platform::Show_Game_Message("Tumbleweave", "Screenshot: " + error, true, false);
      // A failed screenshot does not stop the ending; it changes the exit code that Game_Main
      // returns.
      Run().exit_code = 1;
    }
  }
  if (Run().window && !Run().window->Window_Screenshot_Error().empty()) {
    Platform::Show_Game_Message("Tumbleweave",
                                "Window screenshot: " + Run().window->Window_Screenshot_Error(), true, false);
    Run().exit_code = 1;
  }
  // Asks for the close through the event queue, so the run ends on the same path as a window
  // closed by the player.
  Platform::Post_Close_Request();
}

// What the key does depends on the screen: it leaves a match at once, closes the game from the
// credits after their clock has passed 1.5, and asks first on three front-end screens. Elsewhere,
// as during the logos, it does nothing.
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

// Closes the display but keeps the window object, which Shut_Down destroys later. With `quit` set,
// any further Run_Pass answers false straight away.
void Destroy_Window_Message() {
  if (Run().window) Run().window->Close_Display();
  Run().quit = true;
}

}  // namespace

// Null until Start_Up has created the window and again after Shut_Down. Run() owns it, so callers
// must not delete or keep it.
Platform::Game_Window* Window() {
  return Run().window.get();
}
bool Frame_Running() {
  return Run().in_frame;
}
long Frames_Run() {
  return Run().frames;
}
void Set_Frame_Clock(Frame_Clock clock) {
  Run().clock = std::move(clock);
}
void Save_Game_Files() {
  Save_Settings_File();
  Save_Ranking_File();
}

// The command line's files and the data are checked before the window is created, so a refused
// replay or a missing folder opens no window. Later steps depend on earlier ones: the settings
// must be loaded before sound and input use them, and the display must be open before its pixel
// format is read.
Start_Result Start_Up(const Game_Options& options) {
  Shell_Run& run = Run();
  // Files named on the command line are found from the folder the game was started in, whatever
  // the data folder is.
  run.options = Anchor_Relative_Paths(options, std::filesystem::current_path().string());
  run.quit = false;
  run.frames = 0;
  run.exit_code = 0;
  if (!run.options.replay_file.empty() && !Load_Replay(run.options.replay_file)) return Start_Result::Refused;
  if (!Screenshot_Folders_Exist(run.options)) return Start_Result::Failed;
  if (!Enter_Data_Folder(run.options)) return Start_Result::No_Data;
  if (run.options.check_data && !Data_Is_Whole(run.options)) return Start_Result::Damaged_Data;
  // A run that is fed from a replay file is not itself recorded.
  Recorder().Set_Enabled(run.options.replay_file.empty());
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
  Load_Game_Files_At_Start();
  Sound().music_on = Game_Settings().music_on;
  Sound().effects_on = Game_Settings().effects_on;
  // Without input the game still starts; the player sees a message and the device slots stay as
  // they are.
  if (!Create_Input()) {
    Platform::Show_Game_Message("Error", "Failed to initialize DirectInput.", true, !options.Unattended());
  } else {
    Set_Up_Devices(Game_Settings().pl1_device);
  }
  // The same --seed gives the same sequence from both std::rand and the match's own generator;
  // without one the time of day is used.
  uint32_t seed = options.seed ? *options.seed : uint32_t(std::time(nullptr));
  std::srand(seed);
  The_Match().random.Seed(seed);
  Series_Reset(The_Match());

  Platform::Display_Options display;
  display.rgb555 = options.rgb555;
  display.scaling = options.scaling;
  if (!run.window->Open_Display(display, error)) {
    Platform::Show_Game_Message(window_text, "DirectDraw Init FAILED.", true, !options.Unattended());
    Platform::Show_Game_Message(window_text, error, true, false);
    run.window.reset();
    return Start_Result::Failed;
  }
  Read_Pixel_Format();
  if (!Init_Sound()) {
    // When sound cannot start, the game goes on silent, with both switches off in the sound state
    // and in the settings alike.
    Sound().music_on = Game_Settings().music_on = 0;
    Sound().effects_on = Game_Settings().effects_on = 0;
  }
  app_active = 1;
  Start_Logo_Sequence();
  if (run.replay.recorded_match) {
    Release_Logo_Graphics();
    Return_To_Title();
    Start_Match_From_Replay(run.replay.start);
    // Must follow Return_To_Title, which clears this flag. The pass counter and time taken next
    // are the zero point for the frame index and the pace.
    run.playing_back = true;
    run.playback_first_pass = run.frames;
    run.playback_started = std::chrono::steady_clock::now();
    run.playback_seconds = 0;
  } else if (options.direct_start.requested) {
    Release_Logo_Graphics();
    Logos().ready = 0;
    Return_To_Title();
    Start_Match_From_Command_Line(options.direct_start);
  }
  return Start_Result::Started;
}

// Of the events handled here, the close request alone answers true, which ends the loop.
bool Window_Procedure(const Platform::Game_Event& event) {
  using Platform::Game_Event_Kind;
  switch (event.kind) {
    case Game_Event_Kind::Key_Down:
      // The player's pause key is ignored during playback, where the recorded pause keys are
      // replayed instead; an extra one would upset the match. Escape still works and ends the
      // playback through Return_To_Title.
      if ((event.value == Platform::Virtual_Key::Space || event.value == Platform::Virtual_Key::P) &&
          !Run().playing_back) {
        Toggle_Pause();
        if (shell_state == State_Match) Recorder().Pause_Key();
      }
      if (event.value == Platform::Virtual_Key::Escape) Escape_Key();
      return false;
    case Game_Event_Kind::Activation:
      // Unattended runs keep running whatever the focus does, so they never block.
      app_active = (event.value || Run().options.Unattended()) ? 1 : 0;
      // Both slots are acquired again whenever the focus changes, in either direction; an empty
      // slot ignores the call.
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
    // An inactive game sleeps until an event arrives instead of spinning. The pass ends here
    // without a frame, so neither the counter nor a recording moves on.
    if (Platform::Wait_Event(run.window.get(), event) && Window_Procedure(event)) return false;
    return true;
  }
  run.in_frame = true;
  // The pads come before the new step is measured, so they are fed with the step of the pass
  // before; Poll_Playback relies on this order.
  Poll_Devices();
  Handle_Input();
  float measured = run.clock.Next_Step(clock_reset);
  frame_step = run.options.fixed_step ? *run.options.fixed_step : measured;
  // Decided once, before the update and the counter change: asked again further down,
  // Playback_Over would already speak of the next frame.
  const bool playback_frame = run.playing_back && !Playback_Over();
  // The recorded step wins over both the measured and the fixed one, so that the match moves as it
  // did when recorded.
  if (playback_frame) frame_step = run.replay.frames[size_t(Playback_Frame())].step;
  Update_By_State();
  if (shell_state == State_Match) Recorder().Frame_Done(The_Match(), frame_step);
  // The counter has not moved yet, hence the 1: with a limit of 10, the last frame is the one that
  // starts with the counter at 9.
  bool last_frame = run.options.frames >= 0 && run.frames + 1 >= run.options.frames;
  if (last_frame && !run.options.window_screenshot_file.empty())
    run.window->Request_Window_Screenshot(run.options.window_screenshot_file);
  // With a frame limit, playback runs unpaced and skips no drawing, so a screenshot at the end
  // does not miss the last frame.
  const bool paced = playback_frame && run.options.frames < 0;
  if (!paced || !Behind_Recorded_Pace(frame_step)) Draw_By_State();
  ++run.frames;
  run.in_frame = false;
  if (paced) Keep_Recorded_Pace(frame_step);
  if (run.playing_back && Playback_Over()) Finish_Playback();
  Finish_Unattended_Frame();
  return true;
}

// Hands the frame's drawing records to the processor, which writes them into the window's locked
// buffer. Without a window or buffer the processor still runs, with a null target, so that the
// records do not pile up into the next frame.
void Present() {
  Platform::Game_Window* window = Run().window.get();
  Velvetcrane::PXL::Processor& processor = Velvetcrane::PXL::game_processor;
  Platform::Locked_Buffer buffer = window ? window->Lock() : Platform::Locked_Buffer{};
  if (buffer.pixels == nullptr || (pixel_format != 1 && pixel_format != 2)) {
    processor.Process(nullptr, 0, Velvetcrane::PXL::Pixel_Format_565, Velvetcrane::PXL::Buffering_Single, 0,
                      0,
                      Velvetcrane::PXL::Stretch_None);  // nothing drawn; the records are dropped
    return;
  }
  processor.Process(
      buffer.pixels, buffer.pitch,
      pixel_format == 1 ? Velvetcrane::PXL::Pixel_Format_565 : Velvetcrane::PXL::Pixel_Format_555,
      Velvetcrane::PXL::Buffering_Single, 0, 0, Velvetcrane::PXL::Stretch_None);
  window->Unlock();
  // SDL keeps the texture's contents across a lost device, and each frame is uploaded whole, so
  // the flip needs no restore step.
  window->Present();
}

// The common way to the title from a match, from playback and from start-up. The recorder is told
// first, while the match is still in place; match_ready is cleared along with the graphics so that
// nothing draws a match without them.
void Return_To_Title() {
  Recorder().Match_Left();
  Run().playing_back = false;
  Stop_Music();
  // Clears both pads, so that buttons held in the match do not carry over into the menus.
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
  // Run_Pass hands this flag to the clock's Next_Step, since loading can take far longer than a
  // frame.
  clock_reset = 1;
  Load_Menu_Sounds();
  // keep_music spares the playing music for one return only; it is cleared below, so the next
  // return starts the title's music again.
  if (!keep_music) {
    Set_Music(10);
    Start_Music();
  }
  keep_music = 0;
}

// Clears the front end's ready flag together with its graphics, and switches the state after the
// credits are prepared.
void Go_To_Credits() {
  Release_Front_End_Graphics();
  The_Front_End().ready = 0;
  Set_Music(20);
  Start_Music();
  Prepare_Credits_Roll();
  shell_state = State_Credits;
  clock_reset = 1;
}

// Also runs after a start-up that failed half-way, so each step has to cope with parts that were
// not created. The recorder goes first, because leaving the match can produce the error reported
// next; the window goes last.
void Shut_Down() {
  Recorder().Match_Left();
  if (!Recorder().Last_Error().empty())
    Platform::Show_Game_Message("Tumbleweave", "The replay could not be kept: " + Recorder().Last_Error(),
                                true, false);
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
      case Start_Result::Damaged_Data:
      case Start_Result::Failed:
      case Start_Result::Refused:
        code = 1;
        break;
      case Start_Result::Started:
        while (Run_Pass()) {
        }
        // Zero unless a requested screenshot could not be written.
        code = Run().exit_code;
        break;
    }
  } catch (...) {
    // Called inside the handler, where the exception is still the current one and can be examined.
    Velvetcrane::Kernel::Log_Known_Exceptions();
    code = 1;
  }
  Shut_Down();
  Platform::Stop_Sdl();
  return code;
}

}  // namespace Tumbleweave
