/*
 * Keeps the five best results in order and runs the ranking screen's name entry. A score first
 * gets a place, Begin_Name_Entry inserts a nameless result there, and the frame input then edits
 * that entry's name directly in the table. An action ends the entry, a later one marks the screen
 * finished, and after that a button leaves it. The cursor, the editing state and the first-frame
 * guard all live in Ranking_Table, so the functions themselves keep nothing between calls.
 */
#include "game/files/Ranking.h"

#include <algorithm>

namespace Tumbleweave {
namespace {

bool Valid_Place(int32_t place) {
  return place >= 0 && place < ranking_size;
}

// The name must match in full, spaces included; the entry ends either way and the name stays in
// the table.
void End_Entry(Ranking_Table& table, const std::string& name, int32_t& highest_level,
               Name_Entry_Outcome& outcome) {
  table.editing = false;
  if (name == every_level_name) {
    highest_level = 10;
    outcome.every_level_opened = true;
  }
}

// The action on the cell under the cursor while a name of fewer than 12 characters is entered.
void Apply_Cell(Ranking_Table& table, std::string& name, int32_t& highest_level,
                Name_Entry_Outcome& outcome) {
  const int32_t column = table.cursor_column;
  if (column < grid_letter_columns) {
    // Letters run on from row to row: row 1, column 2 gives 'a' + 13 + 2, which is 'p'.
    name += char('a' + table.cursor_row * grid_letter_columns + column);
  } else if (table.cursor_row == 0) {
    if (!name.empty()) name.pop_back();
  } else if (column == grid_space_column) {
    name += ' ';
  } else {
    End_Entry(table, name, highest_level, outcome);
  }
}

void Action(Ranking_Table& table, int32_t& highest_level, Name_Entry_Outcome& outcome) {
  // With no name being entered, the action only marks the screen as ready to leave.
  if (!table.editing || !Valid_Place(table.ranking_place)) {
    table.finished = true;
    return;
  }
  std::string& name = table.entries[size_t(table.ranking_place)].name;
  // Once the name has 12 characters, the action ends the entry whatever cell the cursor is on.
  if (name.size() < name_entry_limit)
    Apply_Cell(table, name, highest_level, outcome);
  else
    End_Entry(table, name, highest_level, outcome);
}

bool Any_Pad(const Control_Pad& one, const Control_Pad& two, int32_t index) {
  return Pad_Query(one, index) || Pad_Query(two, index);
}

}  // namespace

Ranking_Entries Default_Ranking_Entries() {
  return {{{"bramo", 300000, 10},
           {"tesk", 200000, 9},
           {"wilbo", 80000, 8},
           {"rund", 70000, 7},
           {"pelvi", 60000, 6}}};
}

// A tie ranks below the older result: against the default table 80000 earns place 3 and 80001
// place 2.
int32_t Ranking_Place_Of(const Ranking_Table& table, int32_t score) {
  for (int32_t place = 0; place < ranking_size; ++place)
    if (table.entries[size_t(place)].score < score) return place;
  return no_ranking_place;
}

void Insert_Result(Ranking_Table& table, int32_t place, const std::string& name, int32_t score,
                   int32_t level) {
  if (!Valid_Place(place)) return;
  // Works from the bottom up so that each entry is copied down before it is overwritten.
  for (int32_t moving = ranking_size - 1; moving > place; --moving)
    table.entries[size_t(moving)] = table.entries[size_t(moving - 1)];
  table.entries[size_t(place)] = Ranking_Entry{name, score, level};
}

// Leaves ranking_place and dirty alone, since Begin_Name_Entry still needs the place after calling
// this.
void Prepare_Ranking(Ranking_Table& table) {
  table.editing = false;
  table.finished = false;
  table.cursor_row = 0;
  table.cursor_column = 0;
  table.first_frame = true;
}

bool Begin_Name_Entry(Ranking_Table& table, int32_t score, int32_t level) {
  if (!Valid_Place(table.ranking_place)) return false;
  Prepare_Ranking(table);
  table.dirty = true;
  Insert_Result(table, table.ranking_place, std::string(), score, level);
  // Set after Prepare_Ranking, which clears it.
  table.editing = true;
  return true;
}

Name_Entry_Outcome Name_Entry_Button(Ranking_Table& table, int32_t button, int32_t& highest_level) {
  Name_Entry_Outcome outcome;
  switch (button) {
    case Pad_Up:
      if (table.cursor_row == 1) {
        table.cursor_row = 0;
        // Row 0 is one cell shorter than row 1, so going up from the end cell at column 14 lands
        // on delete at 13.
        table.cursor_column = std::min(table.cursor_column, grid_delete_column);
      }
      break;
    case Pad_Right:
      table.cursor_column =
          std::min(table.cursor_column + 1, table.cursor_row == 0 ? grid_delete_column : grid_end_column);
      break;
    case Pad_Down:
      if (table.cursor_row == 0) table.cursor_row = 1;
      break;
    case Pad_Left:
      table.cursor_column = std::max(table.cursor_column - 1, 0);
      break;
    case Pad_Action:
      Action(table, highest_level, outcome);
      break;
    default:
      return outcome;
  }
  // Each known button restarts the sparkle, even when the cursor was already at the edge and did
  // not move.
  outcome.sparkle = true;
  return outcome;
}

Name_Entry_Outcome Ranking_Table_Input(Ranking_Table& table, const Control_Pad& pad_one,
                                       const Control_Pad& pad_two, int32_t& highest_level) {
  // Buttons pressed in the same frame act in this order, so the action applies to the cell the
  // cursor has moved to.
  static constexpr std::pair<int32_t, int32_t> buttons[] = {{Pad_Only_Up, Pad_Up},
                                                            {Pad_Only_Right, Pad_Right},
                                                            {Pad_Only_Down, Pad_Down},
                                                            {Pad_Only_Left, Pad_Left},
                                                            {Pad_Action, Pad_Action}};
  Name_Entry_Outcome frame;
  // The pads were cleared when the screen began, so a button still held from the screen before
  // reads as a new press on the first frame: that frame's buttons are left alone.
  for (const auto& [query, button] : buttons) {
    if (table.first_frame) break;
    if (!Any_Pad(pad_one, pad_two, query)) continue;
    const Name_Entry_Outcome outcome = Name_Entry_Button(table, button, highest_level);
    frame.sparkle = frame.sparkle || outcome.sparkle;
    frame.every_level_opened = frame.every_level_opened || outcome.every_level_opened;
  }
  // Tested after the buttons, so the action that sets finished can also be the press that leaves
  // in the same frame.
  frame.leave = table.finished && !table.first_frame && Any_Pad(pad_one, pad_two, Pad_Any);
  table.first_frame = false;
  return frame;
}

}  // namespace Tumbleweave
