// The five best one-player results and the ranking screen's rules: which place a score earns,
// inserting a result, and the name entry on the letter grid with the screen's input each frame.
// No device, file or drawing code here (Game_Files keeps the file, Ranking_Screen draws it).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/pad/Control_Pad.h"
#include "game/rules/Match_Shell.h"

namespace Tumbleweave {

constexpr int32_t ranking_size = 5;
constexpr size_t name_entry_limit = 12;  // characters a name may get on the grid
constexpr const char* every_level_name = "mq vastelo";
constexpr const char* empty_name_text = "mystery guest";

// The grid: row 0 "a".."m" then delete; row 1 "n".."z", space, end.
constexpr int32_t grid_letter_columns = 13;
constexpr int32_t grid_delete_column = 13;
constexpr int32_t grid_space_column = 13;
constexpr int32_t grid_end_column = 14;

struct Ranking_Entry {
  std::string name;
  int32_t score = 0;
  int32_t level = 0;  // the level the game ended on
  bool operator==(const Ranking_Entry&) const = default;
};

using Ranking_Entries = std::array<Ranking_Entry, ranking_size>;

// The table used when Ranking.dat is missing.
Ranking_Entries Default_Ranking_Entries();

struct Ranking_Table {
  Ranking_Entries entries = Default_Ranking_Entries();  // best first
  bool dirty = false;                                   // a result was inserted since the file was written
  int32_t ranking_place = no_ranking_place;             // the result being entered, 0..4, or 666
  bool editing = false;                                 // a name is being entered
  bool finished = false;                                // the screen may be left
  bool first_frame = false;  // the guard: no button acts on the screen's first frame
  int32_t cursor_row = 0, cursor_column = 0;
};

// The first place whose stored score is strictly lower than `score`; 666 when there is none.
int32_t Ranking_Place_Of(const Ranking_Table& table, int32_t score);

// Moves the entries from `place` down one (the fifth drops out) and stores the result at `place`;
// nothing for a place outside 0..4.
void Insert_Result(Ranking_Table& table, int32_t place, const std::string& name, int32_t score,
                   int32_t level);

// Showing the ranking: editing and finished cleared, the cursor on the first letter, the guard set.
void Prepare_Ranking(Ranking_Table& table);

// Name entry for the result at `table.ranking_place`: the screen prepared, an entry with an empty
// name inserted there (dirty set) and editing set. False, and nothing changed, without a place.
bool Begin_Name_Entry(Ranking_Table& table, int32_t score, int32_t level);

// What a button or a frame of input did, for the caller to show or apply.
struct Name_Entry_Outcome {
  bool sparkle = false;             // the sparkle restarts at the cursor
  bool every_level_opened = false;  // the entry ended with the name that opens every level
  bool leave = false;               // the screen is left: save the ranking and show the menus
};

// One button on the ranking screen (pad indices: 2 up, 3 right, 4 down, 5 left, 6 action). The
// name that opens every level sets `highest_level` to 10.
Name_Entry_Outcome Name_Entry_Button(Ranking_Table& table, int32_t button, int32_t& highest_level);

// The ranking screen's input of one frame: the pure directions and action of either pad go to
// Name_Entry_Button; once finished, any button on either pad leaves. Nothing acts on the first
// frame, whose presses may be buttons still held from the screen before.
Name_Entry_Outcome Ranking_Table_Input(Ranking_Table& table, const Control_Pad& pad_one,
                                       const Control_Pad& pad_two, int32_t& highest_level);

}  // namespace Tumbleweave
