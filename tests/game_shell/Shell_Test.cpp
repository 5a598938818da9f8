// The frame loop with SDL's dummy drivers: start-up order, the Escape table, pause, activation.
#include "game/shell/Game_Shell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "game/media/Sound.h"
#include "game/media/Sprite_Tables.h"
#include "game/outside/Sprite_File.h"
#include "game/shell/Front_End_Link.h"
#include "game/shell/Input_Devices.h"
#include "game/shell/Match_Link.h"
#include "game/shell/Shell_State.h"
#include "platform/sdl/Game_Audio.h"
#include "tests/game_shell/Shell_Reset.h"

namespace {

using namespace Tumbleweave;
using Platform::Game_Event;
using Platform::Game_Event_Kind;

// Runs the real shell in a temporary data folder with dummy video and audio. The shell's state is
// global, so TearDown resets it after each test. Tests call Start first and then move the shell on
// with Run_Pass or with events given straight to the window procedure.
class Shell_Test : public testing::Test {
 protected:
  void SetUp() override {
    // The working folder is remembered because starting the shell may change it. It is restored
    // before the temporary folder is deleted, so the process does not stand in a folder that is
    // being removed.
    previous_ = std::filesystem::current_path();
    // The random number keeps test processes running side by side out of each other's folders.
    folder_ = std::filesystem::temp_directory_path() / ("tw_shell_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder_ / "GAMEGFX");
    Platform::Use_Drivers("dummy", "dummy");
  }
  void TearDown() override {
    Reset_Shell_After_Test();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  void Start(bool rgb555 = false) {
    // Each reading of the clock is 50 ms after the one before.
    auto now = std::make_shared<double>(100.0);
    // The counter is held by a shared pointer because the clock outlives this function and may be
    // copied; the copies must go on counting from the same value.
    Set_Frame_Clock(Frame_Clock([now] { return Velvetcrane::Kernel::Time::From_Seconds(*now += 0.05); }));
    Game_Options options;
    options.data_folder = folder_.string();
    options.rgb555 = rgb555;
    options.windowed = true;     // the dummy driver's full-screen picture is scaled slowly in software
    options.check_data = false;  // the folder holds only what each test needs
    ASSERT_EQ(Start_Up(options), Start_Result::Started);
  }
  // Calls the window procedure directly, so the key has taken effect when this returns and no pass
  // is needed.
  void Key(int virtual_key) { Window_Procedure(Game_Event{Game_Event_Kind::Key_Down, virtual_key}); }
  void Run_Until_Title() {
    // 400 passes are 20 s of the test clock, well beyond the 9 s of logos, so a shell that gets
    // stuck fails instead of looping forever.
    for (int i = 0; i < 400 && shell_state != State_Front_End; ++i) ASSERT_TRUE(Run_Pass());
    ASSERT_EQ(shell_state, State_Front_End);
  }
  std::filesystem::path folder_, previous_;
};

TEST_F(Shell_Test, Starts_With_The_Logos_And_Reaches_The_Title_After_9_Seconds) {
  Start();
  EXPECT_EQ(shell_state, State_Logos);
  EXPECT_EQ(clock_reset, 1);
  EXPECT_TRUE(Logo_Graphics_Acquired());
  EXPECT_EQ(pixel_format, 1);
  long frames_before = Frames_Run();
  Run_Until_Title();
  // 50 ms a frame: the logo clock passes 9.0 s after 180 frames (181 if the float sum falls short).
  EXPECT_NEAR(double(Frames_Run() - frames_before), 180.5, 0.6);
  // The logo pictures must be given back once the title is reached.
  EXPECT_FALSE(Logo_Graphics_Acquired());
  EXPECT_EQ(The_Front_End().screen, Screen_Title);
  EXPECT_EQ(The_Front_End().ready, 1);
  EXPECT_EQ(clock_reset, 1);
}

TEST_F(Shell_Test, A_5_5_5_Display_Is_Drawn_With_Format_0) {
  Start(true);
  EXPECT_EQ(pixel_format, 2);
  ASSERT_TRUE(Run_Pass());
}

// Walks one running shell through its states, so the order matters: each part starts from where
// the one before left it.
TEST_F(Shell_Test, Escape_In_Each_State) {
  Start();
  Run_Until_Title();
  Key(Platform::Virtual_Key::Escape);  // title: the quit confirmation with "no" selected
  EXPECT_EQ(The_Front_End().screen, Screen_Menus);
  EXPECT_EQ(The_Front_End().page, Page_Quit);
  EXPECT_EQ(The_Front_End().quit.selected, quit_no_item);

  The_Front_End().screen = Screen_Stage_Intro;
  // The page is put back from the quit page, so that the later check for Page_Quit can be met only
  // by the Escape on the ranking screen.
  The_Front_End().page = Page_Main;
  Key(Platform::Virtual_Key::Escape);  // nothing on the stage intro
  EXPECT_EQ(The_Front_End().screen, Screen_Stage_Intro);
  The_Front_End().screen = Screen_Ending_Text;
  Key(Platform::Virtual_Key::Escape);
  EXPECT_EQ(The_Front_End().screen, Screen_Ending_Text);
  The_Front_End().screen = Screen_Ranking;
  Key(Platform::Virtual_Key::Escape);
  EXPECT_EQ(The_Front_End().page, Page_Quit);

  // Starts a match directly, without going through the menus.
  Front_End_Controls().Start_Match_Now();
  EXPECT_EQ(shell_state, State_Match);
  EXPECT_EQ(match_ready, 1);
  ASSERT_TRUE(Run_Pass());
  Key(Platform::Virtual_Key::Escape);  // the match: back to the title, the match's pictures released
  EXPECT_EQ(shell_state, State_Front_End);
  EXPECT_EQ(The_Front_End().screen, Screen_Title);
  EXPECT_EQ(match_ready, 0);
  // A use count of 0 for each stage picture shows that leaving the match gave back what starting
  // it took.
  for (auto& stage : Sprites().stage_resources)
    for (auto& resource : stage) EXPECT_EQ(resource->Use_Count(), 0);

  Go_To_Credits();
  EXPECT_EQ(shell_state, State_Credits);
  EXPECT_EQ(The_Front_End().ready, 0);
  // The credits clock is set by hand on both sides of the 1.5 s limit instead of running the
  // passes; the single pass between adds only 0.05 s.
  Credits().total_clock = 1.0f;
  Key(Platform::Virtual_Key::Escape);  // within 1.5 s: nothing
  ASSERT_TRUE(Run_Pass());
  Credits().total_clock = 1.6f;
  Key(Platform::Virtual_Key::Escape);  // the window closes
  // Run_Pass returns false when the loop is to end.
  EXPECT_FALSE(Run_Pass());
}

TEST_F(Shell_Test, Space_And_P_Toggle_The_Pause_In_Every_State) {
  Start();
  auto toggles = [&] {
    // Cleared first, so that the checks can tell entering the pause, which leaves it at 0, from
    // leaving it, which sets it to 1. Either key does both; Space pauses here and P resumes.
    clock_reset = 0;
    Key(Platform::Virtual_Key::Space);
    EXPECT_EQ(Paused(), 1) << "state " << shell_state;
    EXPECT_EQ(clock_reset, 0);
    Key(Platform::Virtual_Key::P);
    EXPECT_EQ(Paused(), 0) << "state " << shell_state;
    EXPECT_EQ(clock_reset, 1);  // the first step after the pause counts from its end
  };
  toggles();  // logos
  Run_Until_Title();
  toggles();
  // The pause is left on at the title on purpose, to show that the match does not start paused.
  Key(Platform::Virtual_Key::P);
  Front_End_Controls().Start_Match_Now();
  EXPECT_EQ(Paused(), 0);  // starting a match clears the pause
  toggles();
  Go_To_Credits();
  toggles();
}

TEST_F(Shell_Test, Pause_Stops_The_Match_And_Its_Clocks) {
  Start();
  Run_Until_Title();
  The_Match().setup.two_players = 0;  // the time left runs in a one-player game
  Front_End_Controls().Start_Match_Now();
  ASSERT_TRUE(Run_Pass());
  float time_left = The_Match().Player(1).time_left;
  Key(Platform::Virtual_Key::P);
  // The test clock still moves on by 50 ms a reading during these passes, so an unchanged time
  // left shows that the pause holds it, not a standing clock.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(Run_Pass());
  EXPECT_FLOAT_EQ(The_Match().Player(1).time_left, time_left);
  Key(Platform::Virtual_Key::P);
  ASSERT_TRUE(Run_Pass());
  // After resuming, a single pass is enough to take time off again.
  EXPECT_LT(The_Match().Player(1).time_left, time_left);
}

TEST_F(Shell_Test, Deactivation_Stops_Updates_And_Drawing_And_Activation_Acquires_The_Devices) {
  Start();
  ASSERT_TRUE(Run_Pass());
  long frames = Frames_Run();
  float logo_clock = Logos().clock;
  Window_Procedure(Game_Event{Game_Event_Kind::Activation, 0});
  EXPECT_EQ(app_active, 0);
  Input().slot_a.acquired = 0;  // as when the system takes the keyboard away
  // While inactive a pass waits for the next message and runs no frame.
  auto post_later = [](Game_Event event) {
    // Run_Pass blocks this thread while the game is inactive, so the message that wakes it has to
    // come from another thread. The event is captured by value because the parameter is gone by
    // the time the thread has slept.
    return std::thread([event] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      Platform::Post_Game_Event(event);
    });
  };
  std::thread key = post_later(Game_Event{Game_Event_Kind::Key_Down, 'X'});
  ASSERT_TRUE(Run_Pass());
  key.join();
  // The key message ended the wait but did not cause a frame, and the logo clock did not move.
  EXPECT_EQ(Frames_Run(), frames);
  EXPECT_FLOAT_EQ(Logos().clock, logo_clock);
  std::thread activation = post_later(Game_Event{Game_Event_Kind::Activation, 1});
  ASSERT_TRUE(Run_Pass());
  activation.join();
  EXPECT_EQ(app_active, 1);
  EXPECT_EQ(Input().slot_a.acquired, 1);
  // The pass that handles the activation takes the keyboard back but runs no frame itself; the
  // next pass does.
  EXPECT_EQ(Frames_Run(), frames);
  ASSERT_TRUE(Run_Pass());
  EXPECT_EQ(Frames_Run(), frames + 1);
}

TEST_F(Shell_Test, A_Missing_Data_Folder_Ends_With_A_Message) {
  Game_Options options;
  options.data_folder = (folder_ / "nowhere").string();
  testing::internal::CaptureStderr();
  // The missing folder is reported by the return value as well as on standard error, with the path
  // that was tried.
  EXPECT_EQ(Start_Up(options), Start_Result::No_Data);
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::HasSubstr("data folder GAMEGFX was not found in " + options.data_folder));
}

// GAMEGFX exists but is empty, and check_data keeps its default here, unlike in Start, so the
// files are checked. The null window at the end shows that start-up stopped before opening one.
TEST_F(Shell_Test, A_Damaged_Data_Folder_Names_Its_Files_And_Loads_Nothing) {
  Game_Options options;
  options.data_folder = folder_.string();
  options.frames = 1;
  testing::internal::CaptureStderr();
  EXPECT_EQ(Start_Up(options), Start_Result::Damaged_Data);
  const std::string output = testing::internal::GetCapturedStderr();
  EXPECT_THAT(output, testing::HasSubstr("of the game's files are missing or damaged"));
  EXPECT_THAT(output, testing::HasSubstr("GAMEGFX/sprite_none.s8: the file is missing"));
  EXPECT_THAT(output, testing::HasSubstr("Please reinstall Tumbleweave."));
  EXPECT_EQ(Window(), nullptr);
}

TEST_F(Shell_Test, Return_To_Title_Keeps_The_Music_Only_When_Asked) {
  std::filesystem::create_directories(folder_ / "GameMUSIC");
  // Both tracks are copies of one small sound file, since the test looks only at the track number:
  // 10 for the title and 1 for the first level.
  std::filesystem::copy_file(std::filesystem::path(TW_SOURCE_DIR) / "fuzz/corpus/wav/plain.wav",
                             folder_ / "GameMUSIC/title.wav");
  std::filesystem::copy_file(std::filesystem::path(TW_SOURCE_DIR) / "fuzz/corpus/wav/plain.wav",
                             folder_ / "GameMUSIC/level1.wav");
  Start();
  Run_Until_Title();
  EXPECT_EQ(Sound().music_track, 10);
  Front_End_Controls().Start_Match_Now();
  EXPECT_EQ(Sound().music_track, 1);
  Game_Match_Shell().Return_To_Title(true);  // the match leaves for a stage intro
  EXPECT_EQ(Sound().music_track, 1);
  // The request to keep the music is used up by this one return, so the next return to the title
  // is free to change the track.
  EXPECT_EQ(keep_music, 0);
  Front_End_Controls().Start_Match_Now();
  Game_Match_Shell().Return_To_Title(false);
  EXPECT_EQ(Sound().music_track, 10);
}

// Buttons of pad 1 as the devices would feed them, one frame down and one frame up.
void Press_In_Game(int32_t button) {
  // Calls the menu input directly, without passes, so no time goes by between presses. Each round
  // ends with the buttons up; without that, two Pad_Down in a row would count as one held button.
  for (bool down : {true, false}) {
    Pad_Update(Input().pad_one, button, down, 1.0f / 60.0f);
    Front_End_Input(Input().pad_one, Input().pad_two);
    for (int32_t i = 0; i < pad_button_count; ++i) Pad_Update(Input().pad_one, i, false, 1.0f / 60.0f);
  }
}

TEST_F(Shell_Test, The_Music_Option_Really_Stops_And_Restarts_The_Music) {
  std::filesystem::create_directories(folder_ / "GameMUSIC");
  std::filesystem::copy_file(std::filesystem::path(TW_SOURCE_DIR) / "fuzz/corpus/wav/plain.wav",
                             folder_ / "GameMUSIC/title.wav");
  Start();
  Run_Until_Title();
  // This is a sound channel and not the title's track number, which happens to be 10 as well.
  constexpr int music_channel = 10;
  // Asks the audio layer itself, because the music_on flags could change without the sound
  // stopping.
  EXPECT_TRUE(Platform::Channel_Is_Playing(music_channel));
  Front_End_Controls().Show_Quit_Confirmation();
  Press_In_Game(Pad_Action);  // "no": page 1
  for (int32_t button : {Pad_Down, Pad_Down, Pad_Action, Pad_Down}) Press_In_Game(button);
  // Two steps down and the action opened this page; the last step down put the selection on the
  // music item, which the action now switches off and later on again.
  ASSERT_EQ(The_Front_End().page, Page_Options);
  Press_In_Game(Pad_Action);
  EXPECT_EQ(Game_Settings().music_on, 0);
  EXPECT_EQ(Sound().music_on, 0);
  EXPECT_FALSE(Platform::Channel_Is_Playing(music_channel));
  Press_In_Game(Pad_Action);
  EXPECT_EQ(Game_Settings().music_on, 1);
  EXPECT_TRUE(Platform::Channel_Is_Playing(music_channel));
  EXPECT_EQ(Sound().music_track, 10);
}

TEST_F(Shell_Test, A_Two_Player_Series_Chosen_In_The_Menus_Starts_After_The_Stage_Intro) {
  Start();
  Run_Until_Title();
  Press_In_Game(Pad_Second);  // any button leaves the title
  // 2player game, levels 2 and 1, 3 rounds, lola and pisa, caribbean.
  for (int32_t button :
       {Pad_Down, Pad_Action, Pad_Down, Pad_Action, Pad_Action, Pad_Down, Pad_Action, Pad_Down, Pad_Down,
        Pad_Action, Pad_Down, Pad_Down, Pad_Down, Pad_Action, Pad_Down, Pad_Action})
    Press_In_Game(button);
  ASSERT_EQ(The_Front_End().screen, Screen_Stage_Intro);
  // At most 80 passes, 4 s of the test clock, for the stage intro to run out.
  for (int i = 0; i < 80 && shell_state != State_Match; ++i) ASSERT_TRUE(Run_Pass());  // 50 ms a frame
  ASSERT_EQ(shell_state, State_Match);
  const Match_State& match = The_Match();
  EXPECT_EQ(match.mode, 1);
  EXPECT_EQ(match.stage, 4);
  EXPECT_EQ(match.Rounds_To_Play(), 3);
  EXPECT_EQ(match.Player(1).level, 2);
  EXPECT_EQ(match.Player(2).level, 1);
  // The stored numbers do not follow the steps taken in the menu: two steps down chose character 4
  // and three steps down chose character 2.
  EXPECT_EQ(match.setup.character_player_one, 4);
  EXPECT_EQ(match.setup.character_player_two, 2);
  EXPECT_EQ(The_Front_End().ready, 0);
  EXPECT_EQ(match_ready, 1);
}

}  // namespace

namespace {

// Counts the cells that are not Empty; each comparison adds 0 or 1.
int32_t Well_Blocks(const Tumbleweave::Player_Board& board) {
  int32_t count = 0;
  for (int32_t y = 0; y < board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x) count += board.Kind_At(x, y) != Tumbleweave::Empty;
  return count;
}

TEST_F(Shell_Test, Vs_Computer_Chosen_In_The_Menus_Lets_The_Computer_Play_Player_Two_Through_Its_Pad) {
  Start();
  Run_Until_Title();
  Press_In_Game(Pad_Second);
  // "vs computer", both levels 1, then the first item of every page to the stage intro.
  for (int32_t button : {Pad_Down, Pad_Down, Pad_Down, Pad_Down, Pad_Down, Pad_Action, Pad_Action, Pad_Action,
                         Pad_Action, Pad_Action, Pad_Action, Pad_Action})
    Press_In_Game(button);
  ASSERT_EQ(The_Front_End().screen, Screen_Stage_Intro);
  for (int i = 0; i < 80 && shell_state != State_Match; ++i) ASSERT_TRUE(Run_Pass());
  ASSERT_EQ(shell_state, State_Match);
  const Match_State& match = The_Match();
  ASSERT_EQ(match.mode, 1);
  // A match against the computer has the same mode as one between two players; only this field
  // tells them apart.
  EXPECT_EQ(match.setup.computer_two, 1);
  // Counted before the first match pass of this test, so that only blocks added while the computer
  // plays make a difference.
  const int32_t one_before = Well_Blocks(match.Player(1)), two_before = Well_Blocks(match.Player(2));
  int presses = 0;
  bool held = false;
  for (int i = 0; i < 200; ++i) {  // 10 s at 50 ms a frame
    ASSERT_TRUE(Run_Pass());
    bool any = false;
    for (const Button_State& button : Input().pad_two.buttons) any = any || button.down;
    // Counts only the change from no button to some button, so a button held over several frames
    // is one press. The presses are read from pad two, which shows that the computer plays through
    // the pad.
    presses += any && !held;
    held = any;
  }
  EXPECT_GE(presses, 5);
  EXPECT_GT(Well_Blocks(match.Player(2)), two_before) << "the computer dropped pairs";
  EXPECT_EQ(Well_Blocks(match.Player(1)), one_before) << "nobody played player one";
}

}  // namespace
