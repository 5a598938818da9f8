// The front end's rules through its pads, as a player's buttons drive them: the pages and their
// orders, what the highlight stores, the level limit, the stage list, the options, the quit page,
// the stage intro and the ending text; and the timed screens around the menus.
#include "game/front/Front_End.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Tumbleweave {
namespace {

// Drives the front end with held buttons, frame by frame, and checks the pages, the stored choices
// and the requests it makes to its shell. The recording shell does nothing but note those
// requests, so order and number can be compared. Front_End, Match_State and Settings are shared
// with the control: tests set them up directly and read back what the buttons changed. Every frame
// updates both pads, then runs the input, then the update, so time that passes in an update is
// noticed by the input of the next frame. The timed screens at the end need no pads and are
// stepped by their own Update.
class Recording_Front_Shell final : public Front_End_Shell {
 public:
  std::vector<std::string> calls;
  // The answer to Has_Ranking_Place; a test sets it to choose where the ending text leads.
  bool place = false;
  int matches = 0;
  Match_Setup started;

  void Play_Menu_Sound(int32_t slot) override { calls.push_back("sound " + std::to_string(slot)); }
  void Stop_Music() override { calls.push_back("stop music"); }
  void Switch_Music(bool on) override { calls.push_back(on ? "music on" : "music off"); }
  void Switch_Effects(bool on) override { calls.push_back(on ? "effects on" : "effects off"); }
  void Set_Up_Devices(int32_t device) override { calls.push_back("devices " + std::to_string(device)); }
  void Save_Settings() override { calls.push_back("save settings"); }
  void Save_Game_Files() override { calls.push_back("save files"); }
  void Go_To_Credits() override { calls.push_back("credits"); }
  void Start_Match(const Match_Setup& setup) override {
    // A match start is kept as a count and a copy of the setup, not as a line in calls, so
    // comparisons of the call list do not see it.
    ++matches;
    started = setup;
  }
  void Start_Name_Entry() override { calls.push_back("name entry"); }
  bool Has_Ranking_Place() override { return place; }
  // Compares whole strings, so a count of "sound 1" does not include "sound 10".
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
};

constexpr float frame = 1.0f / 60.0f;

class Front_End_Test : public testing::Test {
 protected:
  Front_End front_end;
  Match_State match;
  Settings settings;
  Recording_Front_Shell shell;
  // Has to stay below the four members it is built from, because members are initialised in the
  // order of their declaration.
  Front_End_Control control{front_end, match, settings, shell};
  Control_Pad pad_one, pad_two;
  // What the player holds at the moment. Frame only reads these, so a button stays down over many
  // frames until a test clears it.
  std::array<bool, pad_button_count> held_one{}, held_two{};

  void Enter() {
    control.Enter([] {});
  }
  // One frame of the loop: the pads from the held buttons, the front end's input, its update.
  void Frame(float dt = frame) {
    // Both pads are brought up to date before the input runs, so it sees a button pressed on both
    // as happening in the same frame.
    for (int32_t i = 0; i < pad_button_count; ++i) {
      Pad_Update(pad_one, i, held_one[static_cast<size_t>(i)], dt);
      Pad_Update(pad_two, i, held_two[static_cast<size_t>(i)], dt);
    }
    control.Input(pad_one, pad_two);
    control.Update(dt);
  }
  void Frames(int count, float dt = frame) {
    for (int i = 0; i < count; ++i) Frame(dt);
  }
  // A press of one frame and its release, on pad 1 (or 2).
  void Press(int32_t button, int pad = 1) {
    auto& held = pad == 1 ? held_one : held_two;
    // The second frame, with the button up, is what makes the next press of the same button a new
    // one. A press therefore takes two frames, which counts in the tests that measure time.
    held[static_cast<size_t>(button)] = true;
    Frame();
    held[static_cast<size_t>(button)] = false;
    Frame();
  }
  void Presses(std::initializer_list<int32_t> buttons) {
    for (int32_t button : buttons) Press(button);
  }
  // From the title to the menus' page 1.
  void To_Menus() {
    Enter();
    Press(Pad_Action);
    // A failed ASSERT in a helper only returns from the helper; the test that called it carries
    // on.
    ASSERT_EQ(front_end.screen, Screen_Menus);
  }
  int32_t Selected() const { return front_end.List(front_end.page).selected; }
};

TEST_F(Front_End_Test, Entering_Shows_The_Title_On_Page_One_And_Any_Button_Opens_The_Menus) {
  // A page left over from before, so that the return to page one is really the work of Enter.
  front_end.page = Page_Options;
  Enter();
  EXPECT_EQ(front_end.ready, 1);
  EXPECT_EQ(front_end.screen, Screen_Title);
  EXPECT_EQ(front_end.page, Page_Main);
  Press(Pad_Second, 2);
  EXPECT_EQ(front_end.screen, Screen_Menus);
  EXPECT_EQ(front_end.page, Page_Main);
  EXPECT_EQ(Selected(), 0);  // the press that left the title did not also navigate
}

TEST_F(Front_End_Test, A_Button_Pressed_On_Both_Pads_At_Once_Is_One_Step) {
  To_Menus();
  // The arrow keys feed both pads while one player plays.
  held_one[Pad_Down] = held_two[Pad_Down] = true;
  Frame();
  held_one[Pad_Down] = held_two[Pad_Down] = false;
  Frame();
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(shell.Count("sound 1"), 1);
  held_one[Pad_Action] = held_two[Pad_Action] = true;
  Frame();
  EXPECT_EQ(front_end.page, Page_Level);
  EXPECT_EQ(Selected(), 0) << "the level page was not confirmed by the second pad";
}

TEST_F(Front_End_Test, Two_Players_Walk_Stores_Every_Choice_And_Starts_The_Stage_Intro) {
  To_Menus();
  // 2player game; levels 3 and 6; 5 rounds; como and lola; underwater.
  Presses({Pad_Down, Pad_Action, Pad_Down, Pad_Down, Pad_Action});
  // The level page starts at level 1, so two downs chose level 3 before the action went on.
  EXPECT_EQ(front_end.page, Page_Level_Two);
  Presses({Pad_Down, Pad_Down, Pad_Down, Pad_Down, Pad_Down, Pad_Action, Pad_Down, Pad_Down, Pad_Action});
  EXPECT_EQ(front_end.page, Page_Character);
  Presses({Pad_Down, Pad_Action, Pad_Down, Pad_Down, Pad_Action});
  EXPECT_EQ(front_end.page, Page_Stage);
  Presses({Pad_Down, Pad_Down});
  // A reference to the live setup, read after the last highlight moved but before the stage is
  // confirmed.
  const Match_Setup& setup = match.setup;
  EXPECT_EQ(setup.two_players, 1);
  EXPECT_EQ(setup.level_player_one, 3);
  EXPECT_EQ(setup.level_player_two, 6);
  EXPECT_EQ(setup.rounds_to_play, 5);
  // The numbers of the characters do not follow the list: one down is como with 3, two downs lola
  // with 4, and three downs pisa with 2.
  EXPECT_EQ(setup.character_player_one, 3);  // como
  EXPECT_EQ(setup.character_player_two, 4);  // lola
  EXPECT_EQ(setup.stage, 2);                 // underwater
  // Drops the sounds of the walk, so the comparison below holds just what confirming the stage
  // asks for, in order.
  shell.calls.clear();
  Press(Pad_Action);
  EXPECT_EQ(front_end.screen, Screen_Stage_Intro);
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"sound 1", "stop music", "sound 3"}));
}

TEST_F(Front_End_Test, One_Player_Plays_The_Stage_Of_Its_Level) {
  // Opens levels up to 7, enough to reach level 5 on the one-player list.
  settings.highest_level = 6;
  To_Menus();
  Presses({Pad_Action});  // 1player game
  EXPECT_EQ(front_end.page, Page_Level);
  Presses({Pad_Down, Pad_Down, Pad_Down, Pad_Down, Pad_Action});  // level 5
  EXPECT_EQ(front_end.page, Page_Character);
  Presses({Pad_Down, Pad_Down, Pad_Down, Pad_Action});  // pisa
  EXPECT_EQ(match.setup.two_players, 0);
  EXPECT_EQ(match.setup.level_player_one, 5);
  EXPECT_EQ(match.setup.character_player_one, 2);
  // One player never sees the stage page; confirming the character goes straight to the intro,
  // with the stage looked up by level.
  EXPECT_EQ(match.setup.stage, level_stage[5]);
  EXPECT_EQ(front_end.screen, Screen_Stage_Intro);
  EXPECT_EQ(front_end.intro_stage, 4);
}

TEST_F(Front_End_Test, The_Level_Limit_Follows_The_Highest_Level_Completed) {
  struct Case {
    int32_t highest_level;
    int32_t last_level;  // the last level down reaches
  };
  // The limit is one above the highest level completed and stops at 10: 5 opens level 6, and both
  // 9 and 10 open level 10.
  for (Case c : {Case{0, 1}, Case{1, 2}, Case{5, 6}, Case{9, 10}, Case{10, 10}}) {
    SCOPED_TRACE("highest_level " + std::to_string(c.highest_level));
    settings.highest_level = c.highest_level;
    front_end = Front_End{};
    To_Menus();
    Press(Pad_Action);
    held_one[Pad_Down] = true;  // held: the auto-repeat runs down the list and stops
    // Two seconds, long enough for the repeat to run to the last open level; the highlight must
    // then stay there.
    Frames(120);
    held_one[Pad_Down] = false;
    Frame();
    EXPECT_EQ(match.setup.level_player_one, c.last_level);
    // Items count from 0 and levels from 1, so with a highest level of 5 the items 0 to 5 can be
    // chosen and item 6 cannot.
    for (int32_t item = 0; item < 10; ++item)
      EXPECT_EQ(control.Level_Selectable(item), item < c.last_level) << "item " << item;
    // Leaving and coming back to the page starts it at level 1 again.
    Presses({Pad_Left, Pad_Right});
    EXPECT_EQ(front_end.page, Page_Level);
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(match.setup.level_player_one, 1);
  }
}

TEST_F(Front_End_Test, Two_Players_Choose_Any_Level_Whatever_The_Highest_Level) {
  To_Menus();
  Presses({Pad_Down, Pad_Action});
  held_one[Pad_Down] = true;
  Frames(120);
  held_one[Pad_Down] = false;
  Frame();
  EXPECT_EQ(match.setup.level_player_one, 10);
}

TEST_F(Front_End_Test, Holding_Up_Or_Down_Stops_At_The_Ends_Of_Each_List) {
  To_Menus();
  struct Case {
    int32_t page;
    int32_t count;
  };
  // The pages of a two-player walk, reached with right.
  Press(Pad_Down);
  for (Case c : {Case{Page_Main, 6}, Case{Page_Level, 10}, Case{Page_Level_Two, 10}, Case{Page_Rounds, 4},
                 Case{Page_Character, 4}, Case{Page_Character_Two, 4}, Case{Page_Stage, 3}}) {
    SCOPED_TRACE("page " + std::to_string(c.page));
    // The pages are reached by one press of right each, so a wrong page would make the rest of the
    // walk meaningless; the test stops there.
    ASSERT_EQ(front_end.page, c.page);
    held_one[Pad_Down] = true;
    // 90 frames are 1.5 seconds, more than the longest list of 10 items needs. Resting on the last
    // item also shows that the list does not wrap round.
    Frames(90);
    held_one[Pad_Down] = false;
    Frame();
    EXPECT_EQ(Selected(), c.count - 1);
    held_one[Pad_Up] = true;
    Frames(90);
    held_one[Pad_Up] = false;
    Frame();
    EXPECT_EQ(Selected(), 0);
    if (c.page == Page_Main) Press(Pad_Down);  // back on "2player game" to leave page 1 with right
    Press(Pad_Right);
  }
}

TEST_F(Front_End_Test, Right_And_Left_On_Page_One_By_Item_And_By_The_Last_Player_Choice) {
  struct Case {
    int32_t last_player_item;  // 0 "1player game" or 1 "2player game", highlighted before
    int32_t item;              // then highlighted
    int32_t after_right;
  };
  // Right opens the level page from the two player items whatever was stored. From items 2 to 4 it
  // does so only when one player was the last choice.
  const std::vector<Case> cases{
      {0, 0, Page_Level}, {0, 1, Page_Level}, {0, 2, Page_Level}, {0, 3, Page_Level}, {0, 4, Page_Level},
      {1, 0, Page_Level}, {1, 1, Page_Level}, {1, 2, Page_Main},  {1, 3, Page_Main},  {1, 4, Page_Main},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("last " + std::to_string(c.last_player_item) + ", item " + std::to_string(c.item));
    front_end = Front_End{};
    To_Menus();
    // The stored choice is the last of the first two items highlighted; going down to an item
    // below passes "2player game", so the case is set up directly.
    match.setup.two_players = c.last_player_item;
    front_end.main.selected = c.item;
    // Moving away and back makes the highlight store its item: from item 0 it passes item 1 and
    // returns, which leaves two_players at 0 even if it was 1.
    if (c.item <= 1) Presses({Pad_Down, Pad_Up});  // the highlight comes to rest on it
    EXPECT_EQ(match.setup.two_players, c.item <= 1 ? c.item : c.last_player_item);
    Press(Pad_Left);
    EXPECT_EQ(front_end.page, Page_Main) << "left on page 1 does nothing";
    Press(Pad_Right);
    EXPECT_EQ(front_end.page, c.after_right);
  }
}

TEST_F(Front_End_Test, The_Item_Below_Quit_Makes_The_Computer_Player_Two_Until_A_Player_Item_Is_Chosen) {
  To_Menus();
  for (int i = 0; i < 5; ++i) Press(Pad_Down);
  EXPECT_EQ(Menu_Item_Text(Page_Main, Selected(), settings), "vs computer");
  EXPECT_EQ(match.setup.two_players, 1);
  EXPECT_EQ(match.setup.computer_two, 1);
  // The item above the computer item changes nothing, so computer_two is still set when the
  // highlight goes through it.
  Press(Pad_Up);  // "quit" keeps the choice
  EXPECT_EQ(match.setup.computer_two, 1);
  Press(Pad_Down);
  Press(Pad_Action);
  EXPECT_EQ(front_end.page, Page_Level);
  EXPECT_EQ(control.Next_Page(), Page_Level_Two) << "the walk of two players, the computer's level on page 4";
  Press(Pad_Left);
  Press(Pad_Right);
  EXPECT_EQ(front_end.page, Page_Level) << "right leaves page 1 from the computer item";
  Press(Pad_Left);
  // The order matters, since the loop below only moves up: first to item 1, then to item 0. For
  // these two items the item number is also the value of two_players.
  for (int32_t item : {1, 0}) {
    while (Selected() > item) Press(Pad_Up);
    EXPECT_EQ(match.setup.computer_two, 0) << "item " << item;
    EXPECT_EQ(match.setup.two_players, item);
  }
}

TEST_F(Front_End_Test, Page_Orders_With_Right_And_Left) {
  struct Case {
    int32_t two_players;
    std::vector<int32_t> right, left;
  };
  // Each list names the page seen before each press. The last page appears twice to show that one
  // more press does nothing there, and the way left begins where the way right ended.
  const std::vector<Case> cases{
      {1,
       {Page_Main, Page_Level, Page_Level_Two, Page_Rounds, Page_Character, Page_Character_Two, Page_Stage,
        Page_Stage},
       {Page_Stage, Page_Character_Two, Page_Character, Page_Rounds, Page_Level_Two, Page_Level, Page_Main,
        Page_Main}},
      {0,
       {Page_Main, Page_Level, Page_Character, Page_Character},
       {Page_Character, Page_Level, Page_Main, Page_Main}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("two players " + std::to_string(c.two_players));
    front_end = Front_End{};
    To_Menus();
    // The match is not reset between the cases, so the second one still finds two players stored;
    // the highlight on the first item has to set it back. Up at the top of the list moves nothing.
    Press(c.two_players ? Pad_Down : Pad_Up);  // the highlight stores the number of players
    for (size_t i = 0; i < c.right.size(); ++i) {
      EXPECT_EQ(front_end.page, c.right[i]) << "right " << i;
      Press(Pad_Right);
    }
    for (size_t i = 0; i < c.left.size(); ++i) {
      EXPECT_EQ(front_end.page, c.left[i]) << "left " << i;
      Press(Pad_Left);
    }
  }
  front_end = Front_End{};
  To_Menus();
  Presses({Pad_Down, Pad_Down, Pad_Action});
  ASSERT_EQ(front_end.page, Page_Options);
  Press(Pad_Right);
  EXPECT_EQ(front_end.page, Page_Options);
  Press(Pad_Left);
  EXPECT_EQ(front_end.page, Page_Main);
}

TEST_F(Front_End_Test, The_Highlight_Stores_The_Choice_Without_Confirming) {
  // After this only directions are pressed, so whatever ends up in the setup was stored by the
  // highlight alone.
  To_Menus();
  Presses({Pad_Down, Pad_Right});            // 2player game, then the level page with right
  Presses({Pad_Down, Pad_Down, Pad_Right});  // level 3, left with right
  EXPECT_EQ(match.setup.level_player_one, 3);
  Presses({Pad_Down, Pad_Right, Pad_Down, Pad_Down, Pad_Down, Pad_Right});  // level 2; 7 rounds
  EXPECT_EQ(match.setup.level_player_two, 2);
  EXPECT_EQ(match.setup.rounds_to_play, 7);
  Presses(
      {Pad_Down, Pad_Down, Pad_Right, Pad_Down, Pad_Down, Pad_Down, Pad_Left});  // lola; pisa, left with left
  EXPECT_EQ(match.setup.character_player_one, 4);
  EXPECT_EQ(match.setup.character_player_two, 2);
  EXPECT_EQ(front_end.page, Page_Character);
  EXPECT_EQ(front_end.screen, Screen_Menus);
}

TEST_F(Front_End_Test, The_Stage_List_Has_The_Fourth_Stage_Only_Above_Level_8) {
  for (auto [highest, count] : {std::pair{0, 3}, std::pair{8, 3}, std::pair{9, 4}, std::pair{10, 4}}) {
    SCOPED_TRACE("highest_level " + std::to_string(highest));
    settings.highest_level = highest;
    // The length of the stage list is settled on entering, so a changed highest level shows only
    // after this call.
    Enter();
    EXPECT_EQ(front_end.stage.count, count);
  }
  // The match's record of a level above 8 opens it at the next way back to the title.
  settings.highest_level = 0;
  // Settings start at 0 here, so the 9 they hold afterwards can only have come from the match.
  match.highest_level = 9;
  Enter();
  EXPECT_EQ(settings.highest_level, 9);
  EXPECT_EQ(front_end.stage.count, 4);
  EXPECT_EQ(Menu_Item_Text(Page_Stage, 3, settings), "themepark");
}

TEST_F(Front_End_Test, The_Input_Option_Toggles_Once_Per_Press_Even_When_The_New_Device_Sees_Action_Down) {
  To_Menus();
  Presses({Pad_Down, Pad_Down, Pad_Action});
  ASSERT_EQ(front_end.page, Page_Options);
  EXPECT_EQ(Menu_Item_Text(Page_Options, 0, settings), "pl1 keyboard");
  // Held by hand instead of with Press, because the button has to stay down while the devices
  // change.
  held_one[Pad_Action] = true;
  Frame();
  EXPECT_EQ(settings.pl1_device, 2);
  EXPECT_EQ(front_end.release_latch, 1);
  // The rebuilt devices feed the held key to the other pad as a fresh press.
  held_two[Pad_Action] = true;
  // Half a second with action down on both pads: the latch set by the first toggle must keep the
  // second pad's fresh press from toggling again.
  Frames(30);
  EXPECT_EQ(settings.pl1_device, 2);
  EXPECT_EQ(shell.Count("devices 2"), 1);
  // With both pads released the latch opens, and the next press switches the device back from 2 to
  // 0.
  held_one[Pad_Action] = held_two[Pad_Action] = false;
  Frame();
  EXPECT_EQ(front_end.release_latch, 0);
  EXPECT_EQ(Menu_Item_Text(Page_Options, 0, settings), "pl1 joystick");
  Press(Pad_Action);
  EXPECT_EQ(settings.pl1_device, 0);
  EXPECT_EQ(shell.Count("devices 0"), 1);
}

TEST_F(Front_End_Test, Music_And_Effects_Options_Switch_And_Back_Returns_To_Page_One) {
  To_Menus();
  // Opens the options and goes one item down to the music; the effects follow at item 2 and the
  // way back at item 3.
  Presses({Pad_Down, Pad_Down, Pad_Action, Pad_Down, Pad_Action});
  EXPECT_EQ(settings.music_on, 0);
  EXPECT_EQ(Menu_Item_Text(Page_Options, 1, settings), "music off");
  Press(Pad_Action);
  EXPECT_EQ(settings.music_on, 1);
  Presses({Pad_Down, Pad_Action});
  EXPECT_EQ(settings.effects_on, 0);
  EXPECT_EQ(Menu_Item_Text(Page_Options, 2, settings), "sound effects off");
  Press(Pad_Action);
  EXPECT_EQ(shell.Count("music off"), 1);
  EXPECT_EQ(shell.Count("music on"), 1);
  EXPECT_EQ(shell.Count("effects off"), 1);
  EXPECT_EQ(shell.Count("effects on"), 1);
  Presses({Pad_Down, Pad_Action});
  EXPECT_EQ(front_end.page, Page_Main);
}

TEST_F(Front_End_Test, Quit_Page_Starts_On_No_And_Yes_Saves_Then_Rolls_The_Credits) {
  To_Menus();
  for (int i = 0; i < 4; ++i) Press(Pad_Down);
  Press(Pad_Action);
  ASSERT_EQ(front_end.page, Page_Quit);
  // Quitting takes a deliberate move up to "yes"; an action pressed twice by mistake just returns
  // to page one.
  EXPECT_EQ(Selected(), quit_no_item);
  Press(Pad_Action);
  EXPECT_EQ(front_end.page, Page_Main);
  EXPECT_EQ(shell.Count("credits"), 0);
  control.Show_Quit_Confirmation();  // as Escape does
  Presses({Pad_Up, Pad_Action});
  // Makes sure that size() - 2 below cannot wrap round, as it is unsigned.
  ASSERT_GE(shell.calls.size(), 2u);
  // The files have to be saved before the credits are asked for, so the order of the last two
  // calls is checked and not just their presence.
  EXPECT_EQ(shell.calls[shell.calls.size() - 2], "save files");
  EXPECT_EQ(shell.calls.back(), "credits");
}

TEST_F(Front_End_Test, The_Stage_Intro_Ignores_Buttons_And_Starts_The_Match_At_2_8_Seconds) {
  To_Menus();
  match.setup.two_players = 1;
  control.Start_Stage_Intro(3);
  shell.calls.clear();
  int frames = 0;
  // The limit of 400 frames ends the loop if the match never starts; the count below then fails
  // instead of the test hanging.
  while (shell.matches == 0 && frames < 400) {
    held_one[static_cast<size_t>(frames % pad_button_count)] = frames % 2 == 0;  // any button, on and off
    held_two[Pad_Action] = frames % 3 == 0;
    Frame();
    ++frames;
  }
  // 2.8 s at 60 frames a second is passed in frame 169; the match starts in the next frame's input.
  EXPECT_EQ(frames, 170);
  EXPECT_EQ(shell.Count("sound 1"), 0);
  EXPECT_EQ(front_end.screen, Screen_Stage_Intro);
  EXPECT_EQ(shell.started.stage, match.setup.stage);
  EXPECT_EQ(front_end.ready, 0);
}

TEST_F(Front_End_Test, Starting_A_Match_Resets_The_Series_Unless_Continuing) {
  match.round_number = 3;
  // The flag serves one start: the first keeps round 3 and clears it, so the second start, made in
  // the same way, goes back to round 1.
  match.continuing = 1;
  control.Start_Match_Now();
  EXPECT_EQ(match.round_number, 3);
  EXPECT_EQ(match.continuing, 0);
  control.Start_Match_Now();
  EXPECT_EQ(match.round_number, 1);
  EXPECT_EQ(shell.Count("save settings"), 2);
  EXPECT_EQ(shell.matches, 2);
}

TEST_F(Front_End_Test, The_Ending_Text_Waits_2_Seconds_Then_Leads_To_Name_Entry_Or_The_Menus) {
  // The case without a place comes first because the call list is not cleared in between; the
  // other way round, its count of name entries would not be 0.
  for (bool place : {false, true}) {
    SCOPED_TRACE(place ? "a ranking place" : "no place");
    shell.place = place;
    Enter();
    control.Show_Ending_Text();
    Press(Pad_Action);
    // With the press before it this makes 102 frames. The two presses that follow bring it to 106,
    // still under 2 s, and the 20 frames after them to 126, or 2.1 s, when an action counts.
    Frames(100);  // 1.7 s
    Press(Pad_Action);
    Press(Pad_Down);
    EXPECT_EQ(front_end.screen, Screen_Ending_Text);
    Frames(20);
    Press(Pad_Action);
    // The recording shell only notes the name entry, so the change to the ranking screen has to
    // come from the front end itself.
    EXPECT_EQ(front_end.screen, place ? Screen_Ranking : Screen_Menus);
    EXPECT_EQ(shell.Count("name entry"), place ? 1 : 0);
  }
}

TEST_F(Front_End_Test, The_Menu_Pattern_Scrolls_And_Wraps_And_The_Cursor_Turns) {
  To_Menus();
  Frames(80);
  // The offset runs from 0 down towards -160 across and -120 down without reaching them, since it
  // wraps first.
  EXPECT_GT(front_end.pattern_x, -160.0f);
  EXPECT_LE(front_end.pattern_x, 0.0f);
  EXPECT_GT(front_end.pattern_y, -120.0f);
  EXPECT_LE(front_end.pattern_y, 0.0f);
  EXPECT_GE(front_end.cursor_frame, 0.0f);
  EXPECT_LT(front_end.cursor_frame, 27.0f);
}

// ---- Timed screens -----------------------------------------------------------------------------

class Sound_Log final : public Menu_Sound_Player {
 public:
  std::vector<int32_t> slots;
  void Play_Menu_Sound(int32_t slot) override { slots.push_back(slot); }
};

TEST(Timed_Screens, The_Logo_Sequence_Takes_9_Seconds_With_Its_Two_Logos) {
  struct Moment {
    float time;
    int visible, logo;
  };
  Logo_Sequence logos;
  Sound_Log sounds;
  logos.Start();
  int frames = 0;
  // The times must rise, because the clock only runs forward from one moment to the next. At 5.2 s
  // the second logo is already chosen but not yet visible: the change happens while nothing is
  // shown.
  const std::vector<Moment> moments{{0.5f, 0, 0}, {1.5f, 1, 0}, {4.9f, 1, 0}, {5.2f, 0, 1},
                                    {5.7f, 1, 1}, {7.9f, 1, 1}, {8.5f, 0, 1}};
  for (const Moment& moment : moments) {
    while (logos.clock < moment.time) {
      logos.Update(frame, sounds);
      ++frames;
    }
    EXPECT_EQ(logos.visible, moment.visible) << moment.time;
    EXPECT_EQ(logos.logo, moment.logo) << moment.time;
  }
  while (!logos.Finished()) {
    logos.Update(frame, sounds);
    ++frames;
  }
  // 9 s at 60 frames a second are 540 frames; one frame either way allows for rounding as the
  // steps are added up.
  EXPECT_NEAR(frames, 540, 1);
  EXPECT_EQ(sounds.slots, std::vector<int32_t>{6});
}

TEST(Timed_Screens, The_Title_Words_Fall_In_Land_With_Their_Sounds_And_The_Press_Picture_Bobs) {
  Title_Screen title;
  Sound_Log sounds;
  title.Start();
  EXPECT_LT(title.Word_Y(0) + 100 + 130, 0) << "tumble starts above the screen";
  EXPECT_GT(title.Word_Y(1) + 205, 480) << "weave starts below it";
  int frames = 0;
  // Gives up after 10 s, so words that never land fail the check below instead of looping for
  // ever.
  while (!title.landed && frames < 600) {
    title.Update(frame, sounds);
    ++frames;
  }
  ASSERT_TRUE(title.landed);
  EXPECT_EQ(sounds.slots, (std::vector<int32_t>{8, 7}));
  EXPECT_NEAR(title.Word_Y(0), -70, 8);
  EXPECT_GT(title.Word_Y(1), -70) << "weave, from further away, is still rising";
  for (int i = 0; i < 15; ++i) title.Update(frame, sounds);
  EXPECT_NEAR(title.Word_Y(1), -70, 8);
  // The frame animation plays once on landing, then at each phase change of the cycle.
  for (int i = 0; i < 60; ++i) title.Update(frame, sounds);
  EXPECT_EQ(title.Word_Frame(0), 9);
  for (int i = 0; i < 200; ++i) title.Update(frame, sounds);
  EXPECT_EQ(title.cycle_phase, 2);
  // Start values outside the expected ranges, so the first frame replaces all four.
  int lowest = 1000, highest = -1000, low_frame = 99, high_frame = 0;
  for (int i = 0; i < 120; ++i) {
    title.Update(frame, sounds);
    lowest = std::min(lowest, title.Press_Y());
    highest = std::max(highest, title.Press_Y());
    low_frame = std::min(low_frame, title.Press_Frame());
    high_frame = std::max(high_frame, title.Press_Frame());
  }
  EXPECT_GE(lowest, 260 - 6);
  EXPECT_LE(highest, 260 + 6);
  // These are exact, unlike the height limits above: within the 2 s the picture has to reach both
  // its first and its last frame.
  EXPECT_EQ(low_frame, 1);
  EXPECT_EQ(high_frame, 19);
}

TEST(Timed_Screens, The_Ending_Text_Turns_Its_Pages_Every_6_Seconds_And_Sweeps_The_Highlight_Once) {
  Ending_Text ending;
  ending.Start();
  EXPECT_EQ(std::string(ending.Line_Text(0)), "you completed");
  EXPECT_GT(ending.Line_Y(2), 480);
  std::vector<int32_t> highlights;
  for (int i = 0; i < 60; ++i) {
    ending.Update(frame);
    // Notes a highlight only when it changes, so the list shows the order and not how long each
    // lasted. The check for an empty list must come first, as back() needs an element.
    if (highlights.empty() || highlights.back() != ending.highlighted)
      highlights.push_back(ending.highlighted);
  }
  EXPECT_EQ(highlights, (std::vector<int32_t>{0, 1, 2, 3, 0}));
  for (int i = 0; i < 240; ++i) ending.Update(frame);
  EXPECT_EQ(ending.Line_Y(0), 175);
  EXPECT_EQ(ending.Line_Y(2), 245);
  const std::vector<std::string> firsts{"i hope you are", "watch out for more", "you completed"};
  for (const std::string& first : firsts) {
    // 300 frames have passed before this loop, so the pages are read at 11, 17 and 23 s. That is 5
    // s into each 6 s page, well away from the turns, and the third reading is the first page
    // again.
    for (int i = 0; i < 360; ++i) ending.Update(frame);
    EXPECT_EQ(ending.Line_Text(0), first);
  }
  EXPECT_EQ(std::string(ending.Line_Text(2)), "level 10");
}

TEST(Timed_Screens, The_Credits_Roll_Shows_Its_Pages_In_Turn_And_Never_Ends) {
  Credits_Roll credits;
  credits.Start();
  std::vector<std::pair<int, int>> shown;  // (page, frames shown)
  bool was_visible = false;
  for (int i = 0; i < 60 * 200; ++i) {  // 200 s
    credits.Update(frame);
    // A page is entered when it becomes visible, and its frames are counted only after that, so
    // its first frame is included and back() has something to refer to.
    if (credits.visible && !was_visible) shown.push_back({credits.page, 0});
    if (credits.visible) ++shown.back().second;
    was_visible = credits.visible;
  }
  ASSERT_GE(shown.size(), 8u);
  for (int page = 0; page < credits_page_count; ++page) {
    EXPECT_EQ(shown[static_cast<size_t>(page)].first, page);
    // Page 7 stays for 6 s, or 360 frames, and the others for 4 s, or 240.
    EXPECT_NEAR(shown[static_cast<size_t>(page)].second, page == 7 ? 360 : 240, 2) << "page " << page;
  }
  // One round is 0.3 + 7 x 5 + 6 + 6 = 47.3 s: after 200 s the fifth round runs.
  EXPECT_GT(shown.size(), 32u);
  EXPECT_EQ(shown[8].first, 0);
}

}  // namespace
}  // namespace Tumbleweave
