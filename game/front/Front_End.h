// The front end: the title, the menu pages in which the players choose mode, levels, rounds,
// characters and stage, the options, the quit question, the stage intro before every match and
// the ending text after the last level. The choices go into the match's Match_Setup, which follows
// the highlighted item at once. Pure logic: what it needs of the game (sounds, music, pictures,
// devices, files, the match start) goes through a Front_End_Shell.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/front/Screen_States.h"
#include "game/front/Settings.h"
#include "game/pad/Control_Pad.h"
#include "game/rules/Match.h"

namespace Tumbleweave {

enum Front_End_Screen : int32_t {
  Screen_Title = 0,
  Screen_Menus = 1,
  Screen_Ranking = 2,  // ranking and name entry
  Screen_Stage_Intro = 3,
  Screen_Ending_Text = 4,
};

enum Menu_Page : int32_t {
  Page_Main = 1,
  Page_Stage = 2,
  Page_Level = 3,
  Page_Level_Two = 4,
  Page_Rounds = 5,
  Page_Character = 6,
  Page_Character_Two = 7,
  Page_Options = 20,
  Page_Quit = 100,
};

// Menu_Button's buttons (the pad's indices).
enum Menu_Button_Value : int32_t {
  Menu_Up = 2,
  Menu_Right = 3,
  Menu_Down = 4,
  Menu_Left = 5,
  Menu_Action = 6
};

constexpr float stage_intro_length = 2.8f;
constexpr float ending_text_wait = 2.0f;
constexpr int quit_no_item = 1;
// Page 1's item below "quit": a two-player game with the computer as player two.
constexpr int main_computer_item = 5;

// One page's list: moving stops at both ends.
struct Menu_List {
  int32_t count = 1;
  float spacing = 35.0f;
  float first = 150.0f;
  int32_t selected = 0;  // 0-based

  void Up() {
    if (selected > 0) --selected;
  }
  void Down() {
    if (selected < count - 1) ++selected;
  }
};

struct Front_End {
  int32_t screen = Screen_Title;
  int32_t page = Page_Main;
  uint8_t ready = 0;          // its graphics are acquired; nothing is drawn until then
  uint8_t start_match = 0;    // the stage intro may end
  uint8_t release_latch = 0;  // navigation waits until action is up on both pads
  float pattern_x = 0.0f, pattern_y = 0.0f;
  float cursor_frame = 0.0f, cursor_speed = 25.0f;
  float intro_clock = 0.0f, ending_clock = 0.0f;  // the title keeps its own clock
  int32_t intro_stage = 1;
  Title_Screen title;
  Ending_Text ending;

  Menu_List main{6, 35, 150}, stage{3, 35, 200}, level{10, 25, 160}, level_two{10, 25, 400},
      rounds{4, 35, 280}, character{4, 35, 150}, character_two{4, 35, 150}, options{4, 35, 140},
      quit{2, 35, 150};

  Menu_List& List(int32_t page);
  const Menu_List& List(int32_t page) const;
};

// What the front end asks of the game. The game's shell does the real work; tests and the
// scenario tool record the calls.
class Front_End_Shell : public Menu_Sound_Player {
 public:
  void Play_Menu_Sound(int32_t) override {}
  virtual void Stop_Music() {}
  // The options' switches: off stops the music; on loads and starts the title music.
  virtual void Switch_Music(bool /*on*/) {}
  // Off silences the effects; on loads the front end's sound set.
  virtual void Switch_Effects(bool /*on*/) {}
  virtual void Set_Up_Devices(int32_t /*pl1_device*/) {}
  virtual void Clear_Pads() {}
  virtual void Save_Settings() {}
  // The settings and the ranking files (the quit page's "yes").
  virtual void Save_Game_Files() {}
  virtual void Go_To_Credits() {}
  virtual void Release_Front_End_Graphics() {}
  // The match with `setup`'s stage, mode and levels (the series reset has been done).
  virtual void Start_Match(const Match_Setup& /*setup*/) {}
  // The ranking screen from the menu, the name entry of a new result, and whether the finished
  // one-player game earned a place.
  virtual void Show_Ranking() {}
  virtual void Start_Name_Entry() {}
  virtual bool Has_Ranking_Place() { return false; }
  // The ranking screen's own input and update (front-end screen 2).
  virtual void Ranking_Input(const Control_Pad& /*pad_one*/, const Control_Pad& /*pad_two*/) {}
  virtual void Update_Ranking(float /*dt*/) {}
  // The ending text's debris, and the debris' advance each frame while it is shown.
  virtual void Start_Ending_Debris() {}
  virtual void Stop_Ending_Debris() {}
  virtual void Advance_Ending_Debris(float /*dt*/) {}
};

// The rules of the front end over its record, the match's choices and the settings.
class Front_End_Control {
 public:
  Front_End_Control(Front_End& front_end, Match_State& match, Settings& settings, Front_End_Shell& shell)
      : fe_(front_end), match_(match), settings_(settings), shell_(shell) {}

  // Entering from the way back to the title: page 1, the title screen, the stage list's length.
  // `acquire` runs between clearing and setting the ready flag (the graphics are loaded there).
  template <typename Acquire>
  void Enter(Acquire acquire) {
    fe_.ready = 0;
    acquire();
    fe_.ready = 1;
    Enter_Title();
  }
  void Set_Stage_List_Length();
  void Menu_Refresh(bool confirm);
  void Menu_Button(int32_t button);
  void Input(const Control_Pad& pad_one, const Control_Pad& pad_two);
  void Update(float dt);
  void Start_Stage_Intro(int32_t stage);
  void Start_Match_Now();
  // Escape on the title, the menus or the ranking: the quit page with "no" selected.
  void Show_Quit_Confirmation();
  void Show_Ending_Text();

  // The page right (next) or left (previous) leads to from the current one, or 0 for none.
  int32_t Next_Page() const;
  int32_t Previous_Page() const;
  // Whether level item `item` (0-based) of page 3 can be chosen.
  bool Level_Selectable(int32_t item) const;
  bool Two_Players() const { return match_.setup.two_players != 0; }

  const Front_End& State() const { return fe_; }
  const Settings& Current_Settings() const { return settings_; }

 private:
  void Enter_Title();
  void Go_To_Page(int32_t page);
  void Apply_Selection();
  void Confirm();
  void Confirm_Options(int32_t item);
  void Navigate(const Control_Pad& pad_one, const Control_Pad& pad_two);
  void Update_Menus(float dt);

  Front_End& fe_;
  Match_State& match_;
  Settings& settings_;
  Front_End_Shell& shell_;
};

// The texts of the pages: the heading, and item `item` of `page` as it is shown now.
const char* Page_Heading(int32_t page);
std::string Menu_Item_Text(int32_t page, int32_t item, const Settings& settings);
// The stored values behind the items.
constexpr std::array<int32_t, 4> stage_items{1, 4, 2, 3};  // winter, caribbean, underwater, themepark
constexpr std::array<int32_t, 4> rounds_items{1, 3, 5, 7};
constexpr std::array<int32_t, 4> character_items{1, 3, 4, 2};  // porto, como, lola, pisa

}  // namespace Tumbleweave
