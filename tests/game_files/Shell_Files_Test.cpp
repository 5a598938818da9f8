// The game's shell with SDL's dummy drivers in a folder of its own: the files read at start-up,
// the name entry after the last level (the ending text first) and after a lost game, and the
// files the shell writes at its moments.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/front/Settings.h"
#include "game/media/Sound.h"
#include "game/shell/Front_End_Link.h"
#include "game/shell/Game_Shell.h"
#include "game/shell/Input_Devices.h"
#include "game/shell/Match_Link.h"
#include "game/shell/Ranking_Screen.h"
#include "game/shell/Shell_State.h"
#include "platform/sdl/Game_Audio.h"
#include "tests/game_files/File_Fixtures.h"
#include "tests/game_shell/Shell_Reset.h"

namespace Tumbleweave {
namespace {

namespace fs = std::filesystem;

class Shell_Files : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    fs::create_directories(folder_.Path("GAMEGFX"));
    Platform::Use_Drivers("dummy", "dummy");
  }
  void TearDown() override {
    Reset_Shell_After_Test();
    fs::current_path(previous_);
  }
  void Start() {
    auto now = std::make_shared<double>(100.0);  // each reading of the clock 50 ms after the one before
    Set_Frame_Clock(Frame_Clock([now] { return Velvetcrane::Kernel::Time::From_Seconds(*now += 0.05); }));
    Game_Options options;
    options.data_folder = folder_.folder;
    options.windowed = true;
    options.check_data = false;  // the folder holds only what each test needs
    ASSERT_EQ(Start_Up(options), Start_Result::Started);
  }
  void Run_Until_Title() {
    for (int i = 0; i < 400 && shell_state != State_Front_End; ++i) ASSERT_TRUE(Run_Pass());
    ASSERT_EQ(shell_state, State_Front_End);
  }
  // A button of pad one as the devices would feed it: one frame down, one frame up.
  static void Press(int32_t button, int times = 1) {
    for (int i = 0; i < times; ++i)
      for (bool down : {true, false}) {
        for (int32_t index = 0; index < pad_button_count; ++index)
          Pad_Update(Input().pad_one, index, down && index == button, 1.0f / 60.0f);
        Front_End_Input(Input().pad_one, Input().pad_two);
      }
  }
  // "ab" on the grid, then the end cell.
  static void Enter_Ab() {
    Press(Pad_Action);
    Press(Pad_Right);
    Press(Pad_Action);
    Press(Pad_Down);
    Press(Pad_Right, 13);
    Press(Pad_Action);
  }

  Scratch folder_;
  fs::path previous_;
};

TEST_F(Shell_Files, TheFilesAreReadAtStartUp) {
  Write_Bytes(folder_.Path("TumbleSetup.dat"), Settings_Fixture(0, 1, 0, 9));
  const std::vector<Ranking_Entry> entries{
      {"ada", 910000, 10}, {"grace", 450000, 9}, {"", 120000, 4}, {"x", 50, 1}, {"y", 40, 1}};
  Write_Bytes(folder_.Path("Ranking.dat"), Ranking_Fixture(entries));
  Start();
  EXPECT_EQ(Game_Settings().music_on, 0);
  EXPECT_EQ(Sound().music_on, 0);
  EXPECT_EQ(Game_Settings().highest_level, 9);
  EXPECT_EQ(The_Match().highest_level, 9);
  for (size_t place = 0; place < 5; ++place) EXPECT_EQ(Game_Ranking().entries[place], entries[place]);
  Run_Until_Title();
  EXPECT_EQ(The_Front_End().stage.count, 4) << "a highest level above 8 opens the fourth stage";
}

TEST_F(Shell_Files, AfterTheLastLevelTheEndingTextThenTheNameEntry) {
  Start();
  Run_Until_Title();
  Match_Shell& match = Game_Match_Shell();  // what the match does after level 10 is completed
  EXPECT_EQ(match.Record_Result(400000, 10), 0);
  match.Return_To_Title(false);
  match.Show_Ending_Text();
  ASSERT_EQ(The_Front_End().screen, Screen_Ending_Text);
  Press(Pad_Action);
  EXPECT_EQ(The_Front_End().screen, Screen_Ending_Text) << "action counts only after 2 s";
  for (int i = 0; i < 45; ++i) ASSERT_TRUE(Run_Pass());  // 50 ms a frame
  Press(Pad_Action);
  ASSERT_EQ(The_Front_End().screen, Screen_Ranking);
  EXPECT_TRUE(Game_Ranking().editing);
  EXPECT_EQ(Game_Ranking().entries[0], (Ranking_Entry{"", 400000, 10}));
  Enter_Ab();
  EXPECT_FALSE(Game_Ranking().editing);
  EXPECT_FALSE(fs::exists(folder_.Path("Ranking.dat")));
  Press(Pad_Action);  // leaves the ranking screen
  EXPECT_EQ(The_Front_End().screen, Screen_Menus);
  EXPECT_EQ(Read_Bytes(folder_.Path("Ranking.dat")), Ranking_Fixture({{"ab", 400000, 10},
                                                                      {"bramo", 300000, 10},
                                                                      {"tesk", 200000, 9},
                                                                      {"wilbo", 80000, 8},
                                                                      {"rund", 70000, 7}}));
}

TEST_F(Shell_Files, ALostGameWithAPlaceGoesStraightToTheNameEntryAndQuittingSavesBoth) {
  Start();
  Run_Until_Title();
  Match_Shell& match = Game_Match_Shell();  // what the match does after a lost one-player game
  match.Return_To_Title(false);
  clock_reset = 0;
  EXPECT_EQ(match.Record_Result(65000, 3), 4);
  match.Start_Name_Entry();
  EXPECT_EQ(The_Front_End().screen, Screen_Ranking);
  EXPECT_EQ(clock_reset, 1);
  EXPECT_EQ(Game_Ranking().entries[4], (Ranking_Entry{"", 65000, 3}));
  Front_End_Input(Input().pad_one, Input().pad_two);  // the screen's first frame, in which nothing acts
  Enter_Ab();
  Game_Settings().effects_on = 0;
  Window_Procedure(Platform::Game_Event{Platform::Game_Event_Kind::Key_Down, Platform::Virtual_Key::Escape});
  ASSERT_EQ(The_Front_End().page, Page_Quit);
  Press(Pad_Up);      // "yes"
  Press(Pad_Action);  // both files are written, then the credits
  EXPECT_EQ(shell_state, State_Credits);
  EXPECT_EQ(Read_Bytes(folder_.Path("Ranking.dat")), Ranking_Fixture({{"bramo", 300000, 10},
                                                                      {"tesk", 200000, 9},
                                                                      {"wilbo", 80000, 8},
                                                                      {"rund", 70000, 7},
                                                                      {"ab", 65000, 3}}));
  EXPECT_EQ(Read_Bytes(folder_.Path("TumbleSetup.dat")), Settings_Fixture(1, 0, 0, 0));
}

TEST_F(Shell_Files, AResultWithoutAPlaceHasNoNameEntry) {
  Start();
  Run_Until_Title();
  EXPECT_EQ(Game_Match_Shell().Record_Result(60000, 6), no_ranking_place) << "equal to the fifth: no place";
  EXPECT_FALSE(Ranking_Place_Earned());
  Game_Match_Shell().Start_Name_Entry();
  EXPECT_FALSE(Game_Ranking().editing);
  EXPECT_FALSE(Game_Ranking().dirty);
}

}  // namespace
}  // namespace Tumbleweave
