/*
 * Drives the screens before and between matches: title, menu pages, ranking, stage intro and
 * ending text. Input turns pad presses into menu steps, and each step writes the page's selection
 * into the match setup before a confirm moves on. Update advances the clocks and animations of the
 * current screen; when the intro has run its time it raises start_match, which the next Input
 * consumes to hand the setup to the shell. Settings and match each hold a highest level, and the
 * two are raised to the larger value when the title is entered and when a match starts.
 */
#include "game/front/Front_End.h"

#include <algorithm>
#include <iterator>

namespace Tumbleweave {

Menu_List& Front_End::List(int32_t page) {
  // Reuses the const lookup so the page table exists once; casting const away is valid because
  // this overload runs on a non-const object.
  return const_cast<Menu_List&>(static_cast<const Front_End&>(*this).List(page));
}

const Menu_List& Front_End::List(int32_t page) const {
  switch (page) {
    case Page_Stage:
      return stage;
    case Page_Level:
      return level;
    case Page_Level_Two:
      return level_two;
    case Page_Rounds:
      return rounds;
    case Page_Character:
      return character;
    case Page_Character_Two:
      return character_two;
    case Page_Options:
      return options;
    case Page_Quit:
      return quit;
    default:
      // A page without a list of its own falls back to the main menu's, so callers always get a
      // list.
      return main;
  }
}

// ---- Texts -------------------------------------------------------------------------------------

const char* Page_Heading(int32_t page) {
  switch (page) {
    case Page_Main:
      return "select";
    case Page_Stage:
      return "select stage";
    case Page_Level:
    case Page_Level_Two:
      return "select level";
    case Page_Rounds:
      return "rounds";
    case Page_Character:
    case Page_Character_Two:
      return "select character";
    case Page_Options:
      return "options";
    case Page_Quit:
      return "quit";
    default:
      return "";
  }
}

std::string Menu_Item_Text(int32_t page, int32_t item, const Settings& settings) {
  static const char* const main_items[] = {"1player game", "2player game", "options",
                                           "ranking",      "quit",         "vs computer"};
  static const char* const stage_names[] = {"winter", "caribbean", "underwater", "themepark"};
  static const char* const rounds_names[] = {"1", "3", "5", "7"};
  static const char* const character_names[] = {"porto", "como", "lola", "pisa"};
  static const char* const quit_items[] = {"yes", "no"};
  // The level pages need this check: item -1 would otherwise read "0" there, while the name tables
  // are bounded by pick.
  if (item < 0) return "";
  const auto pick = [item](const auto& names) -> std::string {
    return static_cast<size_t>(item) < std::size(names) ? names[item] : "";
  };
  switch (page) {
    case Page_Main:
      return pick(main_items);
    case Page_Stage:
      return pick(stage_names);
    case Page_Level:
    case Page_Level_Two:
      return item < 10 ? std::to_string(item + 1) : "";
    case Page_Rounds:
      return pick(rounds_names);
    case Page_Character:
    case Page_Character_Two:
      return pick(character_names);
    case Page_Quit:
      return pick(quit_items);
    case Page_Options:
      switch (item) {
        case 0:
          return settings.pl1_device ? "pl1 joystick" : "pl1 keyboard";
        case 1:
          return settings.music_on ? "music on" : "music off";
        case 2:
          return settings.effects_on ? "sound effects on" : "sound effects off";
        case 3:
          return "back";
        default:
          return "";
      }
    default:
      return "";
  }
}

// ---- Entering, pages and choices ---------------------------------------------------------------

void Front_End_Control::Enter_Title() {
  // Must come before Set_Stage_List_Length, which decides the number of stages from this value.
  settings_.highest_level = std::max(settings_.highest_level, match_.highest_level);
  fe_.page = Page_Main;
  fe_.screen = Screen_Title;
  fe_.start_match = 0;
  fe_.title.Start();
  Set_Stage_List_Length();
}

void Front_End_Control::Set_Stage_List_Length() {
  // The fourth stage is listed from a highest level of 9. If the list shrinks to three, a
  // selection of 3 is pulled back to 2 so that it still points at an item.
  fe_.stage.count = settings_.highest_level > 8 ? 4 : 3;
  fe_.stage.selected = std::min(fe_.stage.selected, fe_.stage.count - 1);
}

bool Front_End_Control::Level_Selectable(int32_t item) const {
  // Items count from 0 and levels from 1, so a highest level of 3 allows items 0..3, which are
  // levels 1..4. With two players there is no limit.
  return Two_Players() || item <= settings_.highest_level;
}

// Entering a page applies its current selection at once, so the setup is right even when the
// player passes through with left and right and confirms nothing. One player's level page always
// opens on level 1.
void Front_End_Control::Go_To_Page(int32_t page) {
  fe_.page = page;
  if (page == Page_Level && !Two_Players()) fe_.level.selected = 0;
  Menu_Refresh(false);
}

void Front_End_Control::Apply_Selection() {
  Match_Setup& setup = match_.setup;
  const int32_t item = fe_.List(fe_.page).selected;
  switch (fe_.page) {
    case Page_Main:
      // Options, ranking and quit leave the setup as it was. A game against the computer counts as
      // a two-player game with computer_two set.
      if (item <= 1 || item == main_computer_item) {
        setup.two_players = item == 0 ? 0 : 1;
        setup.computer_two = item == main_computer_item ? 1 : 0;
      }
      break;
    case Page_Stage:
      setup.stage = stage_items[static_cast<size_t>(item)];
      break;
    case Page_Level:
      setup.level_player_one = item + 1;
      break;
    case Page_Level_Two:
      setup.level_player_two = item + 1;
      break;
    case Page_Rounds:
      setup.rounds_to_play = rounds_items[static_cast<size_t>(item)];
      break;
    case Page_Character:
      setup.character_player_one = character_items[static_cast<size_t>(item)];
      break;
    case Page_Character_Two:
      setup.character_player_two = character_items[static_cast<size_t>(item)];
      break;
    default:
      break;
  }
}

void Front_End_Control::Menu_Refresh(bool confirm) {
  // Applied before the confirm, because Confirm reads the stage and level from the setup and not
  // from the lists.
  Apply_Selection();
  if (confirm) Confirm();
}

void Front_End_Control::Confirm() {
  const int32_t item = fe_.List(fe_.page).selected;
  switch (fe_.page) {
    case Page_Main:
      if (item <= 1 || item == main_computer_item) {
        Go_To_Page(Page_Level);
      } else if (item == 2) {
        Go_To_Page(Page_Options);
      } else if (item == 3) {
        // The page stays on the main menu, so that is what shows when the screen returns to the
        // menus.
        fe_.screen = Screen_Ranking;
        shell_.Show_Ranking();
      } else {
        // Quit opens on "no", so a second press of the action goes back instead of ending the
        // game.
        fe_.quit.selected = quit_no_item;
        Go_To_Page(Page_Quit);
      }
      break;
    case Page_Stage:
      Start_Stage_Intro(match_.setup.stage);
      break;
    case Page_Level:
      Go_To_Page(Two_Players() ? Page_Level_Two : Page_Character);
      break;
    case Page_Level_Two:
      Go_To_Page(Page_Rounds);
      break;
    case Page_Rounds:
      Go_To_Page(Page_Character);
      break;
    case Page_Character:
      if (Two_Players()) {
        Go_To_Page(Page_Character_Two);
      } else {
        // One player never sees the stage page: the level picks the stage, and the clamp keeps the
        // index within 1..10.
        match_.setup.stage =
            level_stage[static_cast<size_t>(std::clamp(match_.setup.level_player_one, 1, 10))];
        Start_Stage_Intro(match_.setup.stage);
      }
      break;
    case Page_Character_Two:
      Go_To_Page(Page_Stage);
      break;
    case Page_Options:
      Confirm_Options(item);
      break;
    case Page_Quit:
      if (item == 0) {
        // The files are saved before the credits take over.
        shell_.Save_Game_Files();
        shell_.Go_To_Credits();
      } else {
        Go_To_Page(Page_Main);
      }
      break;
    default:
      break;
  }
}

void Front_End_Control::Confirm_Options(int32_t item) {
  switch (item) {
    case 0:
      // Switches between 0 and 2; a nonzero device goes back to 0, the keyboard.
      settings_.pl1_device = settings_.pl1_device != 0 ? 0 : 2;
      shell_.Set_Up_Devices(settings_.pl1_device);
      // The action is probably still held while the devices change, so Input ignores navigation
      // until it is up on both pads.
      fe_.release_latch = 1;
      break;
    case 1:
      settings_.music_on = settings_.music_on ? 0 : 1;
      shell_.Switch_Music(settings_.music_on != 0);
      break;
    case 2:
      settings_.effects_on = settings_.effects_on ? 0 : 1;
      shell_.Switch_Effects(settings_.effects_on != 0);
      break;
    default:
      Go_To_Page(Page_Main);
      break;
  }
}

// ---- Navigation --------------------------------------------------------------------------------

int32_t Front_End_Control::Next_Page() const {
  const int32_t page = fe_.page;
  if (!Two_Players()) {
    if (page == Page_Main) return Page_Level;
    return page == Page_Level ? Page_Character : 0;
  }
  switch (page) {
    case Page_Main:
      return fe_.main.selected <= 1 || fe_.main.selected == main_computer_item ? Page_Level : 0;
    case Page_Level:
      return Page_Level_Two;
    case Page_Level_Two:
      return Page_Rounds;
    case Page_Rounds:
      return Page_Character;
    case Page_Character:
      return Page_Character_Two;
    case Page_Character_Two:
      return Page_Stage;
    default:
      return 0;
  }
}

// Walks the same paths backwards for the left button. Options returns to the main menu in both
// modes, and the quit page has no way back here, so it is left through its own items.
int32_t Front_End_Control::Previous_Page() const {
  const int32_t page = fe_.page;
  if (page == Page_Options) return Page_Main;
  if (!Two_Players()) {
    if (page == Page_Character) return Page_Level;
    return page == Page_Level ? Page_Main : 0;
  }
  switch (page) {
    case Page_Stage:
      return Page_Character_Two;
    case Page_Character_Two:
      return Page_Character;
    case Page_Character:
      return Page_Rounds;
    case Page_Rounds:
      return Page_Level_Two;
    case Page_Level_Two:
      return Page_Level;
    case Page_Level:
      return Page_Main;
    default:
      return 0;
  }
}

void Front_End_Control::Menu_Button(int32_t button) {
  // The action works only once the ending text has been up for longer than ending_text_wait, so a
  // press carried over from the match does not skip it.
  if (fe_.screen == Screen_Ending_Text && button == Menu_Action && fe_.ending_clock > ending_text_wait) {
    shell_.Stop_Ending_Debris();
    if (!shell_.Has_Ranking_Place()) {
      fe_.screen = Screen_Menus;
    } else {
      // Cleared so that the press that closed the ending text is not kept in the pads when the
      // name entry begins.
      shell_.Clear_Pads();
      fe_.screen = Screen_Ranking;
      shell_.Start_Name_Entry();
    }
    return;
  }
  // Input passes buttons on during these two screens as well, so they are dropped here before a
  // hidden menu page can react or a sound plays.
  if (fe_.screen == Screen_Stage_Intro || fe_.screen == Screen_Ending_Text) return;
  shell_.Play_Menu_Sound(1);
  Menu_List& list = fe_.List(fe_.page);
  switch (button) {
    case Menu_Up:
      list.Up();
      Menu_Refresh(false);
      break;
    case Menu_Down:
      // Only one player's level list is held back: with a highest level of 2 and item 2 selected,
      // item 3 is refused and the selection stays.
      if (fe_.page != Page_Level || Level_Selectable(list.selected + 1)) list.Down();
      Menu_Refresh(false);
      break;
    case Menu_Right:
      if (const int32_t next = Next_Page()) Go_To_Page(next);
      break;
    case Menu_Left:
      if (const int32_t previous = Previous_Page()) Go_To_Page(previous);
      break;
    case Menu_Action:
      Menu_Refresh(true);
      break;
    default:
      break;
  }
}

// A button pressed on either pad is one step: the arrow keys feed both pads while one player
// plays, and one press must not move twice.
void Front_End_Control::Navigate(const Control_Pad& pad_one, const Control_Pad& pad_two) {
  // The action comes last, so when it shares a frame with a direction it confirms the selection
  // after the move.
  static constexpr std::array<std::pair<int32_t, int32_t>, 5> buttons{{{Pad_Only_Up, Menu_Up},
                                                                       {Pad_Only_Right, Menu_Right},
                                                                       {Pad_Only_Down, Menu_Down},
                                                                       {Pad_Only_Left, Menu_Left},
                                                                       {Pad_Action, Menu_Action}}};
  for (const auto& [query, button] : buttons)
    if (Pad_Query(pad_one, query) || Pad_Query(pad_two, query)) Menu_Button(button);
}

void Front_End_Control::Input(const Control_Pad& pad_one, const Control_Pad& pad_two) {
  // The screen at entry is kept so that one press does not count twice: the action that opens the
  // ranking is not also given to the ranking in the same frame, and a press that leaves the title
  // does not reach the menus until the next one.
  const int32_t screen = fe_.screen;
  if (screen == Screen_Menus || screen == Screen_Stage_Intro || screen == Screen_Ending_Text) {
    const bool action_down = pad_one.buttons[Pad_Action].down || pad_two.buttons[Pad_Action].down;
    // Both pads must have the action up before the latch opens; navigation resumes in that same
    // frame.
    if (fe_.release_latch && !action_down) fe_.release_latch = 0;
    if (!fe_.release_latch) Navigate(pad_one, pad_two);
  }
  if (fe_.start_match) Start_Match_Now();
  if (fe_.screen == Screen_Title && screen == Screen_Title &&
      (Pad_Query(pad_one, Pad_Any) || Pad_Query(pad_two, Pad_Any)))
    fe_.screen = Screen_Menus;
  if (fe_.screen == Screen_Ranking && screen == Screen_Ranking) shell_.Ranking_Input(pad_one, pad_two);
}

// ---- Screens -----------------------------------------------------------------------------------

void Front_End_Control::Show_Quit_Confirmation() {
  fe_.screen = Screen_Menus;
  fe_.page = Page_Quit;
  // Page, screen and selection are set directly, without Go_To_Page; the quit page writes nothing
  // to the setup, so there is no selection to apply.
  fe_.quit.selected = quit_no_item;
}

void Front_End_Control::Show_Ending_Text() {
  fe_.screen = Screen_Ending_Text;
  // Menu_Button measures its waiting time on this clock, so it has to restart with the text.
  fe_.ending_clock = 0.0f;
  fe_.ending.Start();
  shell_.Start_Ending_Debris();
}

void Front_End_Control::Start_Stage_Intro(int32_t stage) {
  fe_.intro_clock = 0.0f;
  fe_.intro_stage = std::clamp(stage, 1, 4);
  fe_.screen = Screen_Stage_Intro;
  shell_.Stop_Music();
  // Sound 1 is the menu press, and stages 1..4 use sounds 2..5; the clamp above keeps the number
  // in that range.
  shell_.Play_Menu_Sound(1 + fe_.intro_stage);
}

void Front_End_Control::Start_Match_Now() {
  // Lowered first, so that the following Input does not start the match again.
  fe_.start_match = 0;
  shell_.Save_Settings();
  shell_.Clear_Pads();
  // A continued match keeps its series; the flag is used up here, so the next start resets unless
  // it is set again.
  if (!match_.continuing) Series_Reset(match_);
  match_.continuing = 0;
  shell_.Release_Front_End_Graphics();
  fe_.ready = 0;
  match_.highest_level = std::max(match_.highest_level, settings_.highest_level);
  // Comes last, after the settings are saved, the pads cleared and the front end's graphics
  // released.
  shell_.Start_Match(match_.setup);
}

// The pattern wraps by adding a whole 160 or 120, so the remainder is kept and the motion stays
// even: -161 becomes -1. The cursor animation instead restarts at 0 on reaching 27.
void Front_End_Control::Update_Menus(float dt) {
  // Two pixels left and one up per frame at 60 frames a second, whatever the frame rate.
  fe_.pattern_x -= 120.0f * dt;
  fe_.pattern_y -= 60.0f * dt;
  while (fe_.pattern_x <= -160.0f) fe_.pattern_x += 160.0f;
  while (fe_.pattern_y <= -120.0f) fe_.pattern_y += 120.0f;
  fe_.cursor_frame += dt * fe_.cursor_speed;
  if (fe_.cursor_frame >= 27.0f) fe_.cursor_frame = 0.0f;
}

void Front_End_Control::Update(float dt) {
  switch (fe_.screen) {
    case Screen_Title:
      fe_.title.Update(dt, shell_);
      break;
    case Screen_Menus:
      Update_Menus(dt);
      break;
    case Screen_Ranking:
      Update_Menus(dt);
      shell_.Update_Ranking(dt);
      break;
    case Screen_Stage_Intro:
      fe_.intro_clock += dt;
      // Only a flag is raised here; the match itself starts from Input, and Enter_Title drops a
      // start still waiting.
      if (fe_.intro_clock > stage_intro_length) fe_.start_match = 1;
      break;
    case Screen_Ending_Text:
      fe_.ending_clock += dt;
      fe_.ending.Update(dt);
      shell_.Advance_Ending_Debris(dt);
      break;
    default:
      break;
  }
}

}  // namespace Tumbleweave
