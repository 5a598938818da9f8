/*
 * Replays a game script without graphics: Run_Scenario feeds lines to one Scenario object, which
 * parses each command, changes the game state or runs frames, and prints on request. The match
 * shell and the front-end shell write to one call list, so a print shows their calls in the order
 * made. Hooks set in the Scenario constructor and in Enter_Front_End link match, menus, ranking
 * and files. Game time passes just in `step` and `settle`. A bad line throws Script_Error, which
 * ends the run.
 */
#include "tools/scenario/Scenario.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>

#include "game/files/Game_Memory.h"
#include "game/front/Front_End.h"
#include "game/pad/Control_Pad.h"
#include "game/pad/Match_Controls.h"
#include "game/rules/Arena.h"
#include "game/rules/Board.h"
#include "game/rules/Match.h"

namespace Tumbleweave {

// ---- Recording shell ---------------------------------------------------------------------------

namespace {

// Overload resolution prefers this plain function to the template when there are no values, so a
// bare name needs no stream.
std::string Line(const char* name) {
  return name;
}

// Puts one blank before each value: Line("Chain_Text", 1, 3) gives "Chain_Text 1 3". Calls_Named
// relies on this form, as it takes everything up to the first blank for the name.
template <typename... Values>
std::string Line(const char* name, Values... values) {
  std::ostringstream line;
  line << name;
  ((line << ' ' << values), ...);
  return line.str();
}

}  // namespace

// Each override from here on turns its call into one text line. Where a board is passed, just its
// player number is written, so the line tells whose board it was but nothing of the board's
// contents.
void Recording_Shell::Play_Game_Sound(int32_t event) {
  Record(Line("Play_Game_Sound", event));
}
void Recording_Shell::Stop_Music() {
  Record(Line("Stop_Music"));
}
void Recording_Shell::Chain_Text(const Player_Board& board, int32_t chain) {
  Record(Line("Chain_Text", board.player, chain));
}
void Recording_Shell::Combo_Text(const Player_Board& board, int32_t count) {
  Record(Line("Combo_Text", board.player, count));
}
// For player 1, column 3, row 11 and colour 2 the line reads "Explosion_Particles 1 3 11 2".
// Scripts' expected outputs depend on this order of values.
void Recording_Shell::Explosion_Particles(const Player_Board& board, int32_t column, int32_t row,
                                          int32_t colour) {
  Record(Line("Explosion_Particles", board.player, column, row, colour));
}
void Recording_Shell::Dust(const Player_Board& board, int32_t column, int32_t row) {
  Record(Line("Dust", board.player, column, row));
}
void Recording_Shell::Blast_Burst(const Player_Board& board, int32_t column, int32_t row) {
  Record(Line("Blast_Burst", board.player, column, row));
}
void Recording_Shell::Background_Effect(const Player_Board& board, int32_t variant) {
  Record(Line("Background_Effect", board.player, variant));
}
void Recording_Shell::Board_Lost(const Player_Board& board) {
  Record(Line("Board_Lost", board.player));
}
void Recording_Shell::Reset_Board_Presentation(const Player_Board& board) {
  Record(Line("Reset_Board_Presentation", board.player));
}
void Recording_Shell::Enter_Match() {
  Record(Line("Enter_Match"));
}
void Recording_Shell::Return_To_Title(bool keep_music) {
  Record(Line("Return_To_Title", keep_music ? 1 : 0));
}
void Recording_Shell::Set_Clock_Reset() {
  Record(Line("Set_Clock_Reset"));
}
void Recording_Shell::Start_Stage_Intro(int32_t stage) {
  Record(Line("Start_Stage_Intro", stage));
}
// The one recorded call with an answer: it returns the preset ranking_place, which the `place`
// command sets. Scenario_Match_Shell replaces that answer when its hook is set.
int32_t Recording_Shell::Record_Result(int32_t score, int32_t level) {
  Record(Line("Record_Result", score, level));
  return ranking_place;
}
void Recording_Shell::Start_Name_Entry() {
  Record(Line("Start_Name_Entry"));
}
void Recording_Shell::Show_Ending_Text() {
  Record(Line("Show_Ending_Text"));
}
void Recording_Shell::Load_Match_Graphics(int32_t stage, int32_t players) {
  Record(Line("Load_Match_Graphics", stage, players));
}
void Recording_Shell::Start_Stage_Music(int32_t stage) {
  Record(Line("Start_Stage_Music", stage));
}
void Recording_Shell::Start_Game_Over_Music() {
  Record(Line("Start_Game_Over_Music"));
}
void Recording_Shell::Start_Round_End_Music() {
  Record(Line("Start_Round_End_Music"));
}
void Recording_Shell::Clear_Pads() {
  Record(Line("Clear_Pads"));
}
void Recording_Shell::Set_Character_State(int32_t player, int32_t state) {
  Record(Line("Set_Character_State", player, state));
}
void Recording_Shell::Start_Background_Effect(const Player_Board& board, int32_t stage) {
  Record(Line("Start_Background_Effect", board.player, stage));
}
void Recording_Shell::Start_End_Of_Level_Texts() {
  Record(Line("Start_End_Of_Level_Texts"));
}
void Recording_Shell::Start_Result_Texts() {
  Record(Line("Start_Result_Texts"));
}
void Recording_Shell::Round_Win_Burst(int32_t player) {
  Record(Line("Round_Win_Burst", player));
}
void Recording_Shell::Start_Fireworks(int32_t player) {
  Record(Line("Start_Fireworks", player));
}

// Filters the record by call name, in recorded order and with duplicates kept; an empty list of
// names selects every call. Names are compared whole, so "Start_Stage" does not pick up
// "Start_Stage_Music 2".
std::vector<std::string> Recording_Shell::Calls_Named(const std::vector<std::string>& names) const {
  std::vector<std::string> result;
  for (const std::string& call : calls) {
    // For a call without values find returns npos, and substr then takes the entire line as the
    // name.
    const std::string name = call.substr(0, call.find(' '));
    if (names.empty() || std::find(names.begin(), names.end(), name) != names.end()) result.push_back(call);
  }
  return result;
}

// ---- Script ------------------------------------------------------------------------------------

const char* Scenario_Help() {
  // Nothing ties this text to the parsers below, so a changed range, default or command name has
  // to be changed in both places.
  return R"(Usage: scenario [--help] < SCRIPT

Plays a Tumbleweave board, or a whole match, headless from a script read on standard input, one
command a line, and prints what `print` asks for on standard output. Blank lines and lines starting
with '#' are ignored. A bad line stops the run with its line number on standard error (exit code 1).

Board commands (act on the board chosen by `board`, player 1 at first):
  seed N                 seed the one random source (the same seed and script replay exactly)
  level N                a fresh round of the board at level N (1..10), score 0
  clear                  empty the well (rows 0..11; the incoming row stays), resolution idle
  put COLUMN ROW KIND    put a block in the well; ROW 12 is the incoming row
  supply COLUMN ROW KIND put a block in the Supply (ROW 0 top, 1 bottom)
  resolve                start a resolution as a drop would (chain 0), to resolve a board built by `put`
  left | right | swap    move the cursor, swap the pair under it
  drop                   drop the pair (prints "drop refused" when the board does not accept it)
  step SECONDS [FRAMES]  run FRAMES frames (default 1) of SECONDS each
  settle [MAX_SECONDS]   run frames of 1/60 s until the board is idle with nothing animating
                         (default at most 60 s; prints "settle: still busy" if it is not by then)
  print                  the well and the incoming row, the Supply and cursor, the board's counters,
                         in a match the match fields, and every shell call since the last print

Match commands:
  match 1 LEVEL                         a one-player game from LEVEL, as the front end starts it
  match 2 LEVEL1 LEVEL2 ROUNDS [STAGE]  a two-player series (ROUNDS 1, 3, 5 or 7; stage 1 by default)
  board 1|2                             which board the board commands act on
  press PAD BUTTON | release PAD BUTTON hold or let go a pad button (PAD 1 or 2); buttons by name
                                        (up, right, down, left, action, second, pause) or index 0..14
  place N                               the ranking place a finished one-player game gets, in place
                                        of the one the ranking gives (0..4, or 666 for none)
  In a match every frame updates the pads, runs the match controls, then the match and its clocks.

Front-end commands:
  front                                 enter the front end as the way back to the title does: the
                                        title screen, page 1; `press`/`release`/`step` then drive it
                                        through the pads, and its matches start from its menus
  setting NAME VALUE                    highest_level 0..10, pl1_device 0|2, music_on 0|1, effects_on 0|1
  escape                                the window's Escape key
  `print` then shows the front end's fields (screen 0 title, 1 menus, 2 ranking, 3 stage intro,
  4 ending text; page; the selected item of the page, 0-based; the choices and settings;
  match_started 0 or 1, and shell_state 1 front end, 2 match, 5 credits roll); once a match has
  started, the board and match fields follow as above; then ranking_place (0..4, or 666) and the
  five rows of the ranking as `rank N NAME SCORE LEVEL` (N 1..5; an empty name shows as "").

Files: TumbleSetup.dat and Ranking.dat in the working folder are read when the script starts and
written at the game's moments: a match start and the way back to the title write the settings,
"yes" on the quit page both, and leaving the ranking screen the ranking when it has a new result.

Kinds: empty red green blue yellow red_blast green_blast blue_blast yellow_blast, their numbers
(0 1 2 3 4 10 11 12 13), or the letters `print` uses: . r g b y (normal) and R G B Y (Blast).
)";
}

namespace {

// Carries the message of a bad line up to Run_Scenario, which adds the line number. It does not
// derive from std::exception, so the parsers' catch blocks for std::exception cannot take it for a
// failed number.
struct Script_Error {
  std::string message;
};

// A fixed frame length keeps `settle` repeatable; another value could change where and when a
// board comes to rest.
constexpr float settle_frame = 1.0f / 60.0f;

// The match's shell in a scenario: records every call, and hands the calls that lead back to
// the front end to it once the script entered the front end.
class Scenario_Match_Shell final : public Recording_Shell {
 public:
  // An empty hook means the call is just recorded, so each override tests its hook first. The
  // Scenario constructor sets the save and result hooks; Enter_Front_End sets the other four.
  std::function<void(bool)> on_return_to_title;
  std::function<void(int32_t)> on_stage_intro;
  std::function<void()> on_ending_text, on_name_entry, on_save_settings;
  std::function<int32_t(int32_t, int32_t)> on_record_result;

  // The order counts: the call is recorded before anything the front end records in reply, and the
  // settings are saved before the hook enters the front end.
  void Return_To_Title(bool keep_music) override {
    Recording_Shell::Return_To_Title(keep_music);
    if (on_save_settings) on_save_settings();
    if (on_return_to_title) on_return_to_title(keep_music);
  }
  void Start_Stage_Intro(int32_t stage) override {
    Recording_Shell::Start_Stage_Intro(stage);
    if (on_stage_intro) on_stage_intro(stage);
  }
  void Show_Ending_Text() override {
    Recording_Shell::Show_Ending_Text();
    if (on_ending_text) on_ending_text();
  }
  void Start_Name_Entry() override {
    Recording_Shell::Start_Name_Entry();
    if (on_name_entry) on_name_entry();
  }
  // The base version runs even when its answer is dropped, because it writes the line into the
  // record. With a hook, the place comes from the ranking instead of the preset.
  int32_t Record_Result(int32_t score, int32_t level) override {
    const int32_t place = Recording_Shell::Record_Result(score, level);
    return on_record_result ? on_record_result(score, level) : place;
  }
};

// The front end's shell in a scenario: records the calls beside the match's and starts the match.
class Scenario_Front_Shell final : public Front_End_Shell {
 public:
  // Keeps references to both objects, so they must outlive this shell. Writing into the match
  // shell's own list is what keeps the two shells' calls in one sequence.
  Scenario_Front_Shell(Recording_Shell& record, Game_Memory& memory) : record_(record), memory_(memory) {}
  std::function<void(const Match_Setup&)> on_start_match;
  std::function<void()> on_credits;
  std::function<void(const Name_Entry_Outcome&)> on_ranking_input;

  void Play_Menu_Sound(int32_t slot) override { Record("Play_Menu_Sound " + std::to_string(slot)); }
  void Stop_Music() override { Record("Stop_Music"); }
  void Switch_Music(bool on) override { Record(on ? "Switch_Music 1" : "Switch_Music 0"); }
  void Switch_Effects(bool on) override { Record(on ? "Switch_Effects 1" : "Switch_Effects 0"); }
  void Set_Up_Devices(int32_t device) override { Record("Set_Up_Devices " + std::to_string(device)); }
  void Clear_Pads() override { Record("Clear_Pads"); }
  // Recorded and also carried out: the settings file is really written, so a script can change
  // what a later run in the same folder loads.
  void Save_Settings() override {
    Record("Save_Settings");
    memory_.Save_Settings();
  }
  // Writes both files, where Save_Settings leaves the ranking alone.
  void Save_Game_Files() override {
    Record("Save_Game_Files");
    memory_.Save_Settings();
    memory_.Save_Ranking();
  }
  void Go_To_Credits() override {
    Record("Go_To_Credits");
    if (on_credits) on_credits();
  }
  void Release_Front_End_Graphics() override { Record("Release_Front_End_Graphics"); }
  // Leaves no line of its own in the record; the match start shows through the calls that the
  // match makes on its shell.
  void Start_Match(const Match_Setup& setup) override {
    if (on_start_match) on_start_match(setup);
  }
  void Show_Ranking() override {
    Record("Show_Ranking");
    memory_.Show_Ranking();
  }
  void Start_Name_Entry() override {
    Record("Start_Name_Entry");
    memory_.Start_Name_Entry();
  }
  bool Has_Ranking_Place() override { return memory_.Has_Place(); }
  // Passes the pads to the ranking and its outcome to the hook, which decides about leaving the
  // screen. Like Has_Ranking_Place, it adds nothing to the record.
  void Ranking_Input(const Control_Pad& pad_one, const Control_Pad& pad_two) override {
    const Name_Entry_Outcome outcome = memory_.Ranking_Input(pad_one, pad_two);
    if (on_ranking_input) on_ranking_input(outcome);
  }
  void Start_Ending_Debris() override { Record("Start_Ending_Debris"); }
  void Stop_Ending_Debris() override { Record("Stop_Ending_Debris"); }

 private:
  void Record(std::string line) { record_.calls.push_back(std::move(line)); }
  Recording_Shell& record_;
  Game_Memory& memory_;
};

// Holds the whole state of one script run. The order of the members matters: memory_, front_shell_
// and control_ are built from references to members declared above them. The hooks capture `this`,
// so an object must stay where it was constructed and not be copied or moved.
class Scenario {
 public:
  Scenario(std::ostream& out, const std::string& files_folder);

  void Run_Line(const std::string& line);

 private:
  std::ostream& out_;
  Match_State match_;
  Scenario_Match_Shell shell_;
  Front_End front_end_;
  Settings settings_;
  Ranking_Table ranking_;
  Game_Memory memory_;
  // Empty until a script uses `place`, and from then on it applies to every later result.
  std::optional<int32_t> forced_place_;  // `place N`
  Scenario_Front_Shell front_shell_{shell_, memory_};
  Front_End_Control control_{front_end_, match_, settings_, front_shell_};
  Credits_Roll credits_;
  bool front_ = false;  // the script entered the front end
  // Set when a match starts from the menus and never reset, so `print` goes on showing the board
  // and match fields after the way back to the title.
  bool match_started_ = false;
  int32_t shell_state_ = 1;  // 1 front end, 2 match, 5 credits roll
  // Index of the first call not yet printed. The list itself is kept whole; moving this index is
  // what limits each `print` to new calls.
  size_t printed_calls_ = 0;
  // Selects what Frame runs, together with front_: the match when set, otherwise the front end or
  // a single board.
  bool in_match_ = false;
  // Either 1 or 2, so 3 - current_ is the other board's number.
  int32_t current_ = 1;
  // The buttons as the script last set them, indexed by pad and button. They reach pads_ through
  // Update_Pads, so a `press` followed by `release` with no frame between them goes unnoticed.
  std::array<std::array<bool, pad_button_count>, 2> held_{};
  std::array<Control_Pad, 2> pads_{};

  Player_Board& Board() { return match_.Player(current_); }
  Board_Context Context() { return match_.Context(shell_); }
  bool Board_Command(const std::string& command, std::istringstream& words);
  bool Time_Command(const std::string& command, std::istringstream& words);
  bool Match_Command(const std::string& command, std::istringstream& words);
  bool Front_Command(const std::string& command, std::istringstream& words);
  void Start_Scripted_Match(std::istringstream& words);
  void Enter_Front_End();
  void Escape();
  void Update_Pads(float dt);
  void Print_Front_End();
  void Frame(float dt);
  void Print();
  void Print_Well();
};

// Takes the next word as a whole number; `what` names the value in the messages, as in "missing
// level" or "bad level 'x'".
int32_t Parse_Int(std::istringstream& words, const char* what) {
  std::string word;
  if (!(words >> word)) throw Script_Error{std::string("missing ") + what};
  try {
    size_t used = 0;
    const long value = std::stol(word, &used);
    // stol stops at the first character it cannot use: for "12x" it returns 12 with used at 2,
    // while the word has 3 characters. The throw lands in the catch below, so this case shares its
    // message with words that hold no number at all.
    if (used != word.size()) throw std::invalid_argument(word);
    return static_cast<int32_t>(value);
  } catch (const std::exception&) {
    throw Script_Error{std::string("bad ") + what + " '" + word + "'"};
  }
}

float Parse_Float(std::istringstream& words, const char* what) {
  std::string word;
  if (!(words >> word)) throw Script_Error{std::string("missing ") + what};
  try {
    size_t used = 0;
    const float value = std::stof(word, &used);
    // Written as a negation so that "nan", which stof accepts, is refused too: a NaN fails every
    // comparison. Negative values are refused, zero is allowed.
    if (used != word.size() || !(value >= 0.0f)) throw std::invalid_argument(word);
    return value;
  } catch (const std::exception&) {
    throw Script_Error{std::string("bad ") + what + " '" + word + "'"};
  }
}

// Both bounds are included. With low 1 and high 10, the word 11 gives "level 11 is outside 1..10"
// when `what` is "level".
int32_t Parse_In_Range(std::istringstream& words, const char* what, int32_t low, int32_t high) {
  const int32_t value = Parse_Int(words, what);
  if (value < low || value > high)
    throw Script_Error{std::string(what) + " " + std::to_string(value) + " is outside " +
                       std::to_string(low) + ".." + std::to_string(high)};
  return value;
}

// The index is the kind's number, so red_blast must stay at 10. The empty strings fill the unused
// numbers 5 to 9.
constexpr std::array<const char*, 14> kind_names{
    "empty", "red", "green", "blue",      "yellow",      "",           "",
    "",      "",    "",      "red_blast", "green_blast", "blue_blast", "yellow_blast"};
// Indexed by kind like kind_names: 'r' stands at 1 and 'R' at 10. The dots at 5 to 9 are fillers,
// so these kinds would print like an empty cell.
constexpr const char* kind_letters = ".rgby.....RGBY";

bool Valid_Kind(int32_t kind) {
  return kind == Empty || Is_Normal(kind) || Is_Blast(kind);
}

// Accepts three spellings of a kind: "red_blast", "R" and "10" all return 10. Letters are
// case-sensitive, since "r" is the normal red, 1.
int32_t Parse_Kind(std::istringstream& words) {
  std::string word;
  if (!(words >> word)) throw Script_Error{"missing kind"};
  for (int32_t kind = 0; kind < 14; ++kind) {
    // Skips the gaps in the tables; without this test the words 5 to 9 would pass as kinds through
    // the number comparison below.
    if (!Valid_Kind(kind)) continue;
    if (word == kind_names[kind] || (word.size() == 1 && word[0] == kind_letters[kind]) ||
        word == std::to_string(kind))
      return kind;
  }
  throw Script_Error{"unknown kind '" + word + "'"};
}

// Tries the names first, then reads the same word as an index. An unknown name therefore ends as a
// bad number: "jump" gives "bad button 'jump'".
int32_t Parse_Button(std::istringstream& words) {
  static const std::pair<const char*, int32_t> names[] = {
      {"up", Pad_Up},         {"right", Pad_Right},   {"down", Pad_Down},  {"left", Pad_Left},
      {"action", Pad_Action}, {"second", Pad_Second}, {"pause", Pad_Pause}};
  std::string word;
  if (!(words >> word)) throw Script_Error{"missing button"};
  for (const auto& [name, index] : names)
    if (word == name) return index;
  // The word has already been taken from `words`, so it needs a stream of its own to go through
  // the range check.
  std::istringstream number(word);
  return Parse_In_Range(number, "button", 0, pad_button_count - 1);
}

const char* State_Name(int32_t state) {
  switch (state) {
    case Idle:
      return "Idle";
    case Check:
      return "Check";
    case Blink:
      return "Blink";
    case Explode:
      return "Explode";
    case Settle:
      return "Settle";
    case Clear_All:
      return "Clear_All";
    // An unknown state prints as "?" instead of stopping the run, so the rest of the board can
    // still be read.
    default:
      return "?";
  }
}

// The range test guards the index into the 14 letters; a kind outside 0..13 shows as '?'.
char Kind_Letter(int32_t kind) {
  return kind >= 0 && kind < 14 ? kind_letters[kind] : '?';
}

// Always three decimals, so 1.5 prints as "1.500" and outputs can be compared as text. snprintf
// cuts longer texts to the buffer.
std::string Seconds(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
  return text;
}

// Stops before row index board.rows, which is the incoming row and keeps its blocks.
void Clear_Well(Player_Board& board) {
  for (int32_t y = 0; y < board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x) {
      Arena_Cell& cell = board.Cell(x, y);
      // The fresh cell comes first; assigned later it would wipe the fields set below.
      cell = Arena_Cell{};
      cell.spare = 1;
      cell.visible = 1;
      cell.fall_speed = 7.0f;
      cell.blink_phase = 1;
    }
  // The board's own flags are reset together with the cells, so that no resolution begun on the
  // old blocks goes on in the empty well. can_drop is set as well, leaving the board ready for the
  // next `drop`.
  board.resolve_state = Idle;
  board.all_landed = 1;
  board.blink_done = 1;
  board.can_drop = 1;
  board.rising_blocked = 0;
  board.danger = 0;
  board.danger_time = 0.0f;
}

Scenario::Scenario(std::ostream& out, const std::string& files_folder)
    : out_(out), memory_(settings_, ranking_, match_, files_folder) {
  // Loads the files before any script line runs, so a `setting` command overrides what was stored.
  memory_.Load();
  shell_.on_save_settings = [this] { memory_.Save_Settings(); };
  shell_.on_record_result = [this](int32_t score, int32_t level) {
    memory_.Record_Result(score, level);
    // Comes after Record_Result, so the forced place wins over the one the ranking gave. It is
    // written into the table too, which is where `print` reads ranking_place from.
    if (forced_place_) ranking_.ranking_place = *forced_place_;
    return ranking_.ranking_place;
  };
  front_shell_.on_ranking_input = [this](const Name_Entry_Outcome& outcome) {
    // The two outcomes are independent: newly opened levels change the length of the stage list,
    // and leaving goes to the menus whether or not that happened.
    if (outcome.every_level_opened) control_.Set_Stage_List_Length();
    if (outcome.leave) front_end_.screen = Screen_Menus;
  };
  // A match chosen in the menus begins here. The flags are set before Start_Match, so any shell
  // call it makes already finds the scenario in its match state.
  front_shell_.on_start_match = [this](const Match_Setup& setup) {
    in_match_ = true;
    match_started_ = true;
    shell_state_ = 2;
    Start_Match(match_, shell_, setup.stage, setup.two_players, setup.level_player_one,
                setup.level_player_two);
  };
  // From here on Frame updates the credits alone, until the front end is entered again or a match
  // starts.
  front_shell_.on_credits = [this] {
    shell_state_ = 5;
    credits_.Start();
  };
}

// Serves the `front` command and also the way back from a match, through on_return_to_title.
// Before the first `front`, the hooks set here are empty and the end of a match is not followed by
// any screen.
void Scenario::Enter_Front_End() {
  front_ = true;
  in_match_ = false;
  shell_state_ = 1;
  // Clears the pads but not held_: a button the script still holds is fed in again by the next
  // Update_Pads.
  for (Control_Pad& pad : pads_) Pad_Clear(pad);
  control_.Enter([] {});
  shell_.on_return_to_title = [this](bool) { Enter_Front_End(); };
  shell_.on_stage_intro = [this](int32_t stage) { control_.Start_Stage_Intro(stage); };
  shell_.on_ending_text = [this] { control_.Show_Ending_Text(); };
  // The pads are cleared before the ranking screen gets its first input, so name entry does not
  // start from the button states of the match.
  shell_.on_name_entry = [this] {
    for (Control_Pad& pad : pads_) Pad_Clear(pad);
    front_end_.screen = Screen_Ranking;
    memory_.Start_Name_Entry();
  };
}

// The window's Escape key, in the frame loop's order of cases.
void Scenario::Escape() {
  // Goes through the match shell, so the call is recorded, the settings are saved and the front
  // end is entered if its hook is set.
  if (shell_state_ == 2 && in_match_) {
    shell_.Return_To_Title(false);
  } else if (shell_state_ == 5) {
    // Ignored until the credits have run for more than 1.5 s. Then it prints a line where a window
    // would close; the script itself goes on.
    if (credits_.total_clock > 1.5f) out_ << "window closed\n";
  } else if (front_) {
    const int32_t screen = front_end_.screen;
    // On the stage intro and the ending text the key does nothing.
    if (screen == Screen_Menus || screen == Screen_Title || screen == Screen_Ranking)
      control_.Show_Quit_Confirmation();
  }
}

// Passes every button of both pads each time, held or not, since a release has to reach Pad_Update
// just as a press does.
void Scenario::Update_Pads(float dt) {
  for (int32_t pad = 0; pad < 2; ++pad)
    for (int32_t index = 0; index < pad_button_count; ++index)
      Pad_Update(pads_[pad], index, held_[pad][index], dt);
}

// Runs one frame of one of three kinds: the front end or credits, a lone board, or a full match.
// The tests are ordered so that a running match takes precedence over the front end.
void Scenario::Frame(float dt) {
  if (front_ && !in_match_) {
    Update_Pads(dt);
    // The pads are kept up to date during the credits, but their input goes nowhere.
    if (shell_state_ == 5) {
      credits_.Update(dt);
      return;
    }
    control_.Input(pads_[0], pads_[1]);
    // Input may have just started a match through on_start_match, which sets in_match_. The test
    // is made again so the front end does not update in the same frame.
    if (!in_match_) control_.Update(dt);
    return;
  }
  // Without a match only the chosen board moves; the other one is passed as its opponent. Pads are
  // not read here, so `press` has no effect on a lone board.
  if (!in_match_) {
    Board_Context context = Context();
    Update_Board(Board(), dt, match_.Player(3 - current_), context);
    return;
  }
  Update_Pads(dt);
  Match_Controls(match_, shell_, pads_[0], pads_[1], false);
  // Comes after Match_Controls, so the pads are still read during a pause and can end it. The
  // match and its clocks stand still meanwhile.
  if (match_.paused) return;
  Update_Match(match_, shell_, dt);
  Advance_Match_Clocks(match_, shell_, dt);
}

// Every label is nine characters wide, so the Supply, the cursor and the well line up column by
// column. Keep that width when changing one of them.
void Scenario::Print_Well() {
  Player_Board& board = Board();
  out_ << "board " << board.player << "\n";
  for (int32_t y = 0; y < board.supply_rows; ++y) {
    out_ << "supply " << y << ' ';
    for (int32_t x = 0; x < board.supply_columns; ++x) out_ << Kind_Letter(board.Supply_Kind_At(x, y));
    out_ << "\n";
  }
  // The two marks cover the pair's columns: with cursor_column 2 they stand over columns 2 and 3.
  out_ << "cursor   " << std::string(board.cursor_column, ' ') << "^^\n";
  // Runs up to and including board.rows, the incoming row.
  for (int32_t y = 0; y <= board.rows; ++y) {
    char label[16];
    // "incoming " has no place for y; printf formatting ignores surplus arguments, so one call
    // serves both labels.
    std::snprintf(label, sizeof label, y < board.rows ? "row %2d   " : "incoming ", y);
    out_ << label;
    for (int32_t x = 0; x < board.columns; ++x) out_ << Kind_Letter(board.Cell(x, y).kind);
    out_ << "\n";
  }
}

void Scenario::Print_Front_End() {
  const Match_Setup& setup = match_.setup;
  // The switches go through int because they are uint8_t, which a stream would write as a
  // character instead of a number.
  out_ << "shell_state " << shell_state_ << "\n"
       << "screen " << front_end_.screen << "\n"
       << "page " << front_end_.page << "\n"
       << "selected " << front_end_.List(front_end_.page).selected << "\n"
       << "two_players " << setup.two_players << "\n"
       << "level1 " << setup.level_player_one << "\n"
       << "level2 " << setup.level_player_two << "\n"
       << "rounds " << setup.rounds_to_play << "\n"
       << "character1 " << setup.character_player_one << "\n"
       << "character2 " << setup.character_player_two << "\n"
       << "stage " << setup.stage << "\n"
       << "highest_level " << settings_.highest_level << "\n"
       << "pl1_device " << settings_.pl1_device << "\n"
       << "music_on " << int(settings_.music_on) << "\n"
       << "effects_on " << int(settings_.effects_on) << "\n"
       << "match_started " << (match_started_ ? 1 : 0) << "\n"
       << "ranking_place " << ranking_.ranking_place << "\n";
  for (size_t row = 0; row < ranking_.entries.size(); ++row) {
    const Ranking_Entry& entry = ranking_.entries[row];
    // An empty name is shown as two quotes; otherwise the line would have one word fewer, and the
    // score would be read as the name.
    out_ << "rank " << row + 1 << ' ' << (entry.name.empty() ? "\"\"" : entry.name) << ' ' << entry.score
         << ' ' << entry.level << "\n";
  }
}

// Puts the front end's fields first, then the board and match fields where they apply, and the new
// shell calls last.
void Scenario::Print() {
  if (front_) Print_Front_End();
  if (front_ && !match_started_) {
    // Advances the member itself, not a copy, which marks these calls as printed. The early return
    // would otherwise leave them to be shown again.
    for (; printed_calls_ < shell_.calls.size(); ++printed_calls_)
      out_ << "call " << shell_.calls[printed_calls_] << "\n";
    return;
  }
  Print_Well();
  Player_Board& board = Board();
  out_ << "resolve_state " << State_Name(board.resolve_state) << "\n"
       << "chain " << board.chain << "\n"
       << "score " << board.score << "\n"
       << "cleared_since_drop " << board.cleared_since_drop << "\n"
       << "exploding_count " << board.exploding_count << "\n"
       << "blast_trigger_count " << board.blast_trigger_count << "\n"
       << "last_attack " << board.last_attack << "\n"
       << "scroll_offset " << board.scroll_offset << "\n"
       << "danger " << int(board.danger) << "\n"
       << "danger_time " << Seconds(board.danger_time) << "\n"
       << "alive " << int(board.alive) << "\n"
       << "drop_timer " << Seconds(board.drop_timer) << "\n";
  // For a board set up with `level` these fields are left out, unless a match was started from the
  // menus earlier.
  if (in_match_ || match_started_) {
    const Player_Board& one = match_.Player(1);
    const Player_Board& two = match_.Player(2);
    out_ << "round_over " << int(match_.round_over) << "\n"
         << "round_over_time " << Seconds(match_.round_over_time) << "\n"
         << "level_completed " << int(match_.level_completed) << "\n"
         << "round_number " << match_.round_number << "\n"
         << "series_over " << int(match_.series_over) << "\n"
         << "series_winner " << match_.series_winner << "\n"
         << "rounds_won " << one.rounds_won << ' ' << two.rounds_won << "\n"
         << "pending_garbage " << one.pending_garbage << ' ' << two.pending_garbage << "\n"
         << "time_left " << Seconds(one.time_left) << "\n"
         << "bonus_total " << one.bonus_total << "\n";
  }
  for (; printed_calls_ < shell_.calls.size(); ++printed_calls_)
    out_ << "call " << shell_.calls[printed_calls_] << "\n";
}

// Returns false when the command is not one of its own, which lets Run_Line ask the next handler;
// the other command methods work the same way. Bad arguments throw instead of returning false.
bool Scenario::Board_Command(const std::string& command, std::istringstream& words) {
  Player_Board& board = Board();
  if (command == "seed") {
    // A negative seed is allowed and wraps around: -1 becomes 4294967295.
    match_.random.Seed(static_cast<uint32_t>(Parse_Int(words, "seed")));
  } else if (command == "level") {
    const int32_t level = Parse_In_Range(words, "level", 1, 10);
    // Leaves any running match, so that frames move just this board. round_over and mode are
    // cleared as well, because the board shares match_ with the match that ran before.
    in_match_ = false;
    match_.round_over = 0;
    match_.mode = 0;
    Start_Board(board, Make_Board_Setup(current_, 1, level, false), true, shell_, match_.random);
  } else if (command == "clear") {
    Clear_Well(board);
  } else if (command == "put") {
    const int32_t x = Parse_In_Range(words, "column", 0, board.columns - 1);
    // The upper bound is board.rows, not one less, since the incoming row can be filled too. The
    // Supply below has no such extra row.
    const int32_t y = Parse_In_Range(words, "row", 0, board.rows);
    board.Put_Kind(x, y, Parse_Kind(words));
  } else if (command == "supply") {
    const int32_t x = Parse_In_Range(words, "column", 0, board.supply_columns - 1);
    const int32_t y = Parse_In_Range(words, "row", 0, board.supply_rows - 1);
    board.Put_Supply_Kind(x, y, Parse_Kind(words));
    Refresh_Pair(board);
  } else if (command == "resolve") {
    // Just sets the starting state; the resolution runs in the frames of a later `step` or
    // `settle`.
    board.resolve_state = Check;
    board.chain = 0;
    board.cleared_since_drop = 0;
    board.rising_blocked = 1;
  } else if (command == "left") {
    Move_Cursor_Left(board);
  } else if (command == "right") {
    Move_Cursor_Right(board);
  } else if (command == "swap") {
    Swap_Pair(board);
  } else if (command == "drop") {
    Board_Context context = Context();
    // A refused drop is a result, not a script error: it goes to the normal output and the script
    // continues.
    if (!Drop_Pair(board, context)) out_ << "drop refused\n";
  } else {
    return false;
  }
  return true;
}

bool Scenario::Time_Command(const std::string& command, std::istringstream& words) {
  if (command == "step") {
    const float dt = Parse_Float(words, "seconds");
    int32_t frames = 1;
    // std::ws skips blanks and reaches the end of the line if no further word follows, so eof
    // tells whether FRAMES was given. "step 0.5" with trailing blanks still runs one frame.
    if (words >> std::ws, !words.eof()) frames = Parse_In_Range(words, "frames", 0, 100000000);
    for (int32_t i = 0; i < frames; ++i) Frame(dt);
  } else if (command == "settle") {
    float limit = 60.0f;
    if (words >> std::ws, !words.eof()) limit = Parse_Float(words, "seconds");
    float elapsed = 0.0f;
    // Watches the chosen board alone. The limit is tested before each frame, so a quiet board or a
    // limit of 0 runs none; the default of 60 s allows about 3600. Time is counted even while a
    // match is paused, so the loop always ends for an ordinary limit.
    while (!Board_Is_Quiet(Board()) && elapsed < limit) {
      Frame(settle_frame);
      elapsed += settle_frame;
    }
    // Asks the board again instead of testing the time, because it may have come to rest in the
    // very last frame.
    if (!Board_Is_Quiet(Board())) out_ << "settle: still busy after " << Seconds(limit) << " s\n";
  } else if (command == "print") {
    Print();
  } else {
    return false;
  }
  return true;
}

void Scenario::Start_Scripted_Match(std::istringstream& words) {
  const int32_t players = Parse_In_Range(words, "players", 1, 2);
  const int32_t level_one = Parse_In_Range(words, "level", 1, 10);
  // A one-player match keeps the second level already in the setup.
  int32_t level_two = match_.setup.level_player_two;
  // The level has been checked to be 1..10 before it serves as an index. A two-player match
  // replaces this stage by 1 or by the one given.
  int32_t stage = level_stage[level_one];
  if (players == 2) {
    level_two = Parse_In_Range(words, "level", 1, 10);
    const int32_t rounds = Parse_Int(words, "rounds");
    if (rounds != 1 && rounds != 3 && rounds != 5 && rounds != 7)
      throw Script_Error{"rounds must be 1, 3, 5 or 7"};
    match_.setup.rounds_to_play = rounds;
    stage = 1;
    if (words >> std::ws, !words.eof()) stage = Parse_In_Range(words, "stage", 1, 4);
  }
  match_.setup.stage = stage;
  match_.setup.two_players = players - 1;
  match_.setup.level_player_one = level_one;
  match_.setup.level_player_two = level_two;
  // A scripted match opens a new series, so the reset has to come before Start_Match.
  Series_Reset(match_);
  match_.continuing = 0;
  in_match_ = true;
  shell_state_ = 2;
  for (Control_Pad& pad : pads_) Pad_Clear(pad);
  // Writes the settings file, as the help text promises for a match start.
  memory_.Save_Settings();
  Start_Match(match_, shell_, stage, players - 1, level_one, level_two);
}

bool Scenario::Match_Command(const std::string& command, std::istringstream& words) {
  if (command == "match") {
    Start_Scripted_Match(words);
  } else if (command == "board") {
    current_ = Parse_In_Range(words, "board", 1, 2);
  } else if (command == "press" || command == "release") {
    const int32_t pad = Parse_In_Range(words, "pad", 1, 2);
    // Pads are numbered 1 and 2 in scripts but 0 and 1 in held_. Several buttons can be held at
    // once, each until its own `release`.
    held_[pad - 1][Parse_Button(words)] = command == "press";
  } else if (command == "place") {
    const int32_t place = Parse_Int(words, "place");
    if ((place < 0 || place > 4) && place != no_ranking_place)
      throw Script_Error{"place must be 0..4 or 666"};
    // Stored twice: as the shell's own preset answer and as the value that the result hook puts
    // into the ranking table.
    shell_.ranking_place = place;
    forced_place_ = place;
  } else {
    return false;
  }
  return true;
}

bool Scenario::Front_Command(const std::string& command, std::istringstream& words) {
  if (command == "front") {
    Enter_Front_End();
  } else if (command == "escape") {
    Escape();
  } else if (command == "setting") {
    std::string name;
    if (!(words >> name)) throw Script_Error{"missing setting name"};
    if (name == "highest_level") {
      // The level is held both in the settings and in the match, and the stage list depends on it,
      // so all three are brought up to date together.
      settings_.highest_level = Parse_In_Range(words, "highest_level", 0, 10);
      match_.highest_level = settings_.highest_level;
      control_.Set_Stage_List_Length();
    } else if (name == "pl1_device") {
      const int32_t device = Parse_Int(words, "pl1_device");
      if (device != 0 && device != 2) throw Script_Error{"pl1_device must be 0 or 2"};
      settings_.pl1_device = device;
    } else if (name == "music_on") {
      // Sets the field directly, so no Switch_Music call appears in the record as it would through
      // the front-end shell.
      settings_.music_on = static_cast<uint8_t>(Parse_In_Range(words, "music_on", 0, 1));
    } else if (name == "effects_on") {
      settings_.effects_on = static_cast<uint8_t>(Parse_In_Range(words, "effects_on", 0, 1));
    } else {
      throw Script_Error{"unknown setting '" + name + "'"};
    }
  } else {
    return false;
  }
  return true;
}

void Scenario::Run_Line(const std::string& line) {
  std::istringstream words(line);
  std::string command;
  if (!(words >> command) || command[0] == '#') return;
  // The handlers are asked in turn and the first that knows the command ends the search, so a name
  // used in two of them would only reach the earlier one.
  if (!Board_Command(command, words) && !Time_Command(command, words) && !Match_Command(command, words) &&
      !Front_Command(command, words))
    throw Script_Error{"unknown command '" + command + "'"};
  std::string rest;
  // Surplus words are noticed after the command has run: "clear now" empties the well and then
  // stops the script with "unexpected 'now' after clear".
  if (words >> rest) throw Script_Error{"unexpected '" + rest + "' after " + command};
}

}  // namespace

// One Scenario lives for the whole script, so state carries over from line to line. The end of the
// input returns 0, also for an empty script.
int Run_Scenario(std::istream& in, std::ostream& out, std::ostream& error, const std::string& files_folder) {
  Scenario scenario(out, files_folder);
  std::string line;
  int32_t number = 0;
  while (std::getline(in, line)) {
    // Counts blank lines and comments too, so the number in a message matches the line in the
    // script.
    ++number;
    try {
      scenario.Run_Line(line);
    } catch (const Script_Error& failure) {
      // Flushes the results first, so that they appear ahead of the error message when both
      // streams go to the same place.
      out.flush();
      error << "scenario: line " << number << ": " << failure.message << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace Tumbleweave
