// The ranking's rules: places, inserting results, the name entry on the grid and the screen's
// input each frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/files/Ranking.h"

namespace Tumbleweave {
namespace {

// Follows a result through the ranking: the score gives a place, the place receives an entry, the
// grid buttons fill in its name, and an action leaves the screen. The rules are first called
// directly, then again through two pads and Ranking_Table_Input, which adds the press and
// first-frame handling. The table carries the state between calls, including the cursor and the
// editing and finished flags. A case that enters a name therefore sets ranking_place before
// Begin_Name_Entry, and sets the cursor by hand only after it, because that call resets the
// cursor.
std::vector<std::string> Names(const Ranking_Table& table) {
  std::vector<std::string> names;
  for (const Ranking_Entry& entry : table.entries) names.push_back(entry.name);
  return names;
}

TEST(Ranking_Table, StartsWithTheDefaultTable) {
  const Ranking_Table table;
  const Ranking_Entries expected{{{"bramo", 300000, 10},
                                  {"tesk", 200000, 9},
                                  {"wilbo", 80000, 8},
                                  {"rund", 70000, 7},
                                  {"pelvi", 60000, 6}}};
  EXPECT_EQ(table.entries, expected);
  EXPECT_FALSE(table.dirty);
  EXPECT_EQ(table.ranking_place, no_ranking_place);
}

TEST(Ranking_Place_Of, OnlyAStrictlyHigherScoreDisplaces) {
  // Places count from 0. 70001 beats only the entries from 70000 down, so it takes place 3; 80000
  // ties with the third entry and also lands at place 3, below it.
  const struct {
    int32_t score, place;
  } cases[] = {
      {300001, 0},
      {300000, 1},
      {200001, 1},
      {200000, 2},
      {80000, 3},
      {70001, 3},
      {60001, 4},
      {60000, no_ranking_place},  // equal to the fifth: no place
      {59999, no_ranking_place},
      {0, no_ranking_place},
      {-5, no_ranking_place},
  };
  const Ranking_Table table;
  for (const auto& c : cases) EXPECT_EQ(Ranking_Place_Of(table, c.score), c.place) << c.score;
}

TEST(Insert_Result, MovesTheLowerPlacesDownAndDropsTheFifth) {
  // Valid places are 0 to 4. Place 2 pushes wilbo to 3 and rund to 4, and pelvi falls out; 5, -1
  // and no_ranking_place must leave the table as it was.
  const struct {
    int32_t place;
    std::vector<std::string> names;
  } cases[] = {
      {0, {"new", "bramo", "tesk", "wilbo", "rund"}},
      {2, {"bramo", "tesk", "new", "wilbo", "rund"}},
      {4, {"bramo", "tesk", "wilbo", "rund", "new"}},
      {5, {"bramo", "tesk", "wilbo", "rund", "pelvi"}},
      {no_ranking_place, {"bramo", "tesk", "wilbo", "rund", "pelvi"}},
      {-1, {"bramo", "tesk", "wilbo", "rund", "pelvi"}},
  };
  for (const auto& c : cases) {
    // The insert changes the table, so each case needs a new one with the default entries.
    Ranking_Table table;
    Insert_Result(table, c.place, "new", 400000, 3);
    EXPECT_EQ(Names(table), c.names) << "place " << c.place;
    // The rejected places run through the same loop, and using -1 or 5 as an index here would read
    // outside the five entries.
    if (c.place >= 0 && c.place < 5) {
      EXPECT_EQ(table.entries[size_t(c.place)], (Ranking_Entry{"new", 400000, 3}));
    }
  }
  Ranking_Table table;
  Insert_Result(table, 0, "best", 999999, 10);
  EXPECT_EQ(table.entries[1], (Ranking_Entry{"bramo", 300000, 10}))
      << "the entries move with their scores and levels";
  EXPECT_EQ(table.entries[4], (Ranking_Entry{"rund", 70000, 7}));
}

TEST(Begin_Name_Entry, InsertsAnEmptyNameAtThePlaceAndStartsEditing) {
  Ranking_Table table;
  table.ranking_place = Ranking_Place_Of(table, 90000);
  // Leftovers of an earlier visit: the call has to put the cursor back to the first cell and clear
  // finished, which fresh values could not show.
  table.cursor_row = 1;
  table.cursor_column = 7;
  table.finished = true;
  ASSERT_TRUE(Begin_Name_Entry(table, 90000, 4));
  EXPECT_EQ(table.ranking_place, 2);
  EXPECT_EQ(table.entries[2], (Ranking_Entry{"", 90000, 4}));
  EXPECT_EQ(Names(table), (std::vector<std::string>{"bramo", "tesk", "", "wilbo", "rund"}));
  EXPECT_TRUE(table.dirty);
  EXPECT_TRUE(table.editing);
  EXPECT_FALSE(table.finished);
  EXPECT_TRUE(table.first_frame);
  EXPECT_EQ(table.cursor_row, 0);
  EXPECT_EQ(table.cursor_column, 0);

  // This table was never given a place, so the start is refused and must not touch the entries or
  // mark the table dirty.
  Ranking_Table unplaced;
  EXPECT_FALSE(Begin_Name_Entry(unplaced, 60000, 6));
  EXPECT_FALSE(unplaced.dirty);
  EXPECT_FALSE(unplaced.editing);
  EXPECT_EQ(unplaced.entries, Default_Ranking_Entries());
}

// Button words of the cases below: u r d l for the directions, a for action, and a number in front
// repeats (13r is right 13 times).
std::vector<int32_t> Buttons(const std::string& text) {
  std::vector<int32_t> buttons;
  int repeat = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      // Builds the count digit by digit: "13r" gives 1, then 1 * 10 + 3 = 13.
      repeat = repeat * 10 + (c - '0');
      continue;
    }
    // Any character other than u, r, d and l becomes action here, the space included, so the check
    // for a space has to come before the push.
    int32_t button = c == 'u'   ? Pad_Up
                     : c == 'r' ? Pad_Right
                     : c == 'd' ? Pad_Down
                     : c == 'l' ? Pad_Left
                                : Pad_Action;
    if (c == ' ') continue;
    // A count of 0 means that no number was written, which stands for one press.
    for (int i = 0; i < (repeat ? repeat : 1); ++i) buttons.push_back(button);
    repeat = 0;
  }
  return buttons;
}

// Plays a whole button text into a name entry at place 0 as soon as it is constructed, so a test
// only looks at the result. It calls Name_Entry_Button directly, without pads, so neither the
// first-frame guard nor held buttons play a part.
struct Entry_Run {
  Ranking_Table table;
  // Neither 0 nor 10, so a test can tell a level that was left alone from one that was raised.
  int32_t highest_level = 3;
  bool every_level_opened = false;

  explicit Entry_Run(const std::string& buttons) {
    table.ranking_place = 0;
    Begin_Name_Entry(table, 500000, 5);
    // The call stands to the left of ||, so it runs for every button. With the operands swapped,
    // the buttons after the first true outcome would be skipped.
    for (int32_t button : Buttons(buttons))
      every_level_opened =
          Name_Entry_Button(table, button, highest_level).every_level_opened || every_level_opened;
  }
  const std::string& Name() const { return table.entries[0].name; }
};

TEST(Name_Entry_Button, TheGridsCells) {
  // The upper row holds a to m and then delete, the lower row n to z, then space and end. Typing
  // leaves the cursor where it is, so in "a r a 2r a" it goes from column 0 to 1 to 3 and gives
  // "abd".
  const struct {
    const char* buttons;
    const char* name;
    bool editing;
  } cases[] = {
      {"a", "a", true},
      {"12r a", "m", true},
      {"d a", "n", true},
      {"d 12r a", "z", true},
      {"a r a 2r a", "abd", true},
      {"13r a", "", true},          // delete on an empty name
      {"a a 13r a", "a", true},     // delete the last character
      {"d 13r a a", "  ", true},    // space
      {"d 14r a", "", false},       // end: the name may stay empty
      {"a d 14r a a", "a", false},  // after the end, action only finishes
      {"d 14r u a", "", true},      // up from the end cell lands on delete
  };
  for (const auto& c : cases) {
    Entry_Run run(c.buttons);
    EXPECT_EQ(run.Name(), c.name) << c.buttons;
    EXPECT_EQ(run.table.editing, c.editing) << c.buttons;
  }
}

TEST(Name_Entry_Button, TheCursorStaysOnTheGrid) {
  // The upper row ends at column 13 and the lower one at 14. Moves past an edge are dropped, not
  // saved up: "20r d" stops at 13 and goes down from there.
  const struct {
    const char* buttons;
    int32_t row, column;
  } cases[] = {
      {"", 0, 0},         {"l", 0, 0},      {"u", 0, 0},   {"20r", 0, 13},   {"d 20r", 1, 14},
      {"d 20r u", 0, 13}, {"d 5r u", 0, 5}, {"d d", 1, 0}, {"20r d", 1, 13}, {"d 20r 20l", 1, 0},
  };
  for (const auto& c : cases) {
    Entry_Run run(c.buttons);
    EXPECT_EQ(run.table.cursor_row, c.row) << c.buttons;
    EXPECT_EQ(run.table.cursor_column, c.column) << c.buttons;
  }
}

TEST(Name_Entry_Button, AtTwelveCharactersActionEndsTheEntryWhereverTheCursorIs) {
  // Each ending aims at another kind of cell: a letter, delete, space, end and a letter of the
  // lower row. The name must keep its 12 characters, so delete does not act here either.
  for (const char* last : {"a", "13r a", "d 13r a", "d 14r a", "d 4r a"}) {
    Entry_Run run(std::string("12a ") + last);
    EXPECT_EQ(run.Name(), std::string(12, 'a')) << last;
    EXPECT_FALSE(run.table.editing) << last;
  }
  Entry_Run eleven("11a 13r a");
  EXPECT_EQ(eleven.Name(), std::string(10, 'a')) << "below 12 the delete cell still deletes";
  EXPECT_TRUE(eleven.table.editing);
}

// The buttons that walk the cursor from (row, column) to each character's cell and press action,
// then walk to the end cell and press action.
std::string Typing(const std::string& text) {
  std::string buttons;
  int row = 0, column = 0;
  // Moves between the rows first and then along the row, keeping its own copy of the cursor. For
  // "mq" it writes "12r a" and then "d 9l a", since q is letter 16 and sits at row 1, column 3.
  auto walk_to = [&](int to_row, int to_column) {
    if (to_row != row) buttons += to_row > row ? "d " : "u ";
    // Follows the grid's own rule that column 14 exists only in the lower row; without it the next
    // sideways count could be one too many.
    if (to_row < row) column = std::min(column, 13);
    row = to_row;
    if (to_column != column)
      buttons += std::to_string(std::abs(to_column - column)) + (to_column > column ? "r " : "l ");
    column = to_column;
    buttons += "a ";
  };
  // Takes lower-case letters and spaces only; other characters have no cell to walk to.
  for (char c : text) {
    if (c == ' ')
      walk_to(1, 13);
    else
      walk_to((c - 'a') / 13, (c - 'a') % 13);
  }
  walk_to(1, 14);
  return buttons;
}

TEST(Name_Entry_Button, TheNameThatOpensEveryLevel) {
  // Only the exact text counts: a missing letter, an extra space at the end or no space in the
  // middle all leave the level at 3.
  const struct {
    const char* name;
    bool opened;
  } cases[] = {
      {"mq vastelo", true}, {"mq vastel", false}, {"mq vastelo ", false}, {"mqvastelo", false}, {"", false},
  };
  for (const auto& c : cases) {
    Entry_Run run(Typing(c.name));
    EXPECT_EQ(run.Name(), c.name);
    EXPECT_FALSE(run.table.editing) << c.name;
    EXPECT_EQ(run.every_level_opened, c.opened) << c.name;
    EXPECT_EQ(run.highest_level, c.opened ? 10 : 3) << c.name;
  }
}

TEST(Name_Entry_Button, OnlyTheFiveButtonsActAndEachRestartsTheSparkle) {
  for (int32_t button = 0; button < pad_button_count; ++button) {
    Ranking_Table table;
    table.ranking_place = 1;
    Begin_Name_Entry(table, 250000, 9);
    table.cursor_row = 1;
    table.cursor_column = 5;
    int32_t highest = 0;
    // Relies on the four directions and action having consecutive numbers, from Pad_Up to
    // Pad_Action.
    const bool acts = button >= Pad_Up && button <= Pad_Action;
    EXPECT_EQ(Name_Entry_Button(table, button, highest).sparkle, acts) << button;
    if (!acts) {
      EXPECT_EQ(table.cursor_row, 1);
      EXPECT_EQ(table.cursor_column, 5);
      EXPECT_EQ(table.entries[1].name, "");
    }
  }
}

TEST(Name_Entry_Button, ActionWithoutANameToEnterFinishes) {
  Ranking_Table table;
  // Opens the ranking without a new result, so there is no name to edit and the first action
  // finishes the screen at once.
  Prepare_Ranking(table);
  int32_t highest = 0;
  Name_Entry_Button(table, Pad_Right, highest);
  EXPECT_FALSE(table.finished);
  Name_Entry_Button(table, Pad_Action, highest);
  EXPECT_TRUE(table.finished);
  EXPECT_EQ(table.entries, Default_Ranking_Entries());
}

// ---- The screen's input each frame ----

struct Pads {
  Control_Pad one, two;
  // One frame with `down` held on `pad` (1 or 2) and every other button up.
  void Frame(int pad, std::vector<int32_t> down) {
    // Updates every button of both pads, so a button that is not listed is released, and a frame
    // for one pad lets go of everything on the other.
    for (int32_t index = 0; index < pad_button_count; ++index) {
      const bool held = std::find(down.begin(), down.end(), index) != down.end();
      Pad_Update(one, index, pad == 1 && held, 1.0f / 60.0f);
      Pad_Update(two, index, pad == 2 && held, 1.0f / 60.0f);
    }
  }
};

TEST(Ranking_Table_Input, TheFirstFrameGuardKeepsTheOpeningPressFromLeaving) {
  Ranking_Table table;
  Prepare_Ranking(table);
  Pads pads;
  int32_t highest = 0;
  // To the pads this is a new press, so only first_frame stops it; the first call ignores it and
  // clears the flag.
  pads.Frame(1, {Pad_Action});  // still held from the screen before (the pads were cleared)
  EXPECT_FALSE(Ranking_Table_Input(table, pads.one, pads.two, highest).leave);
  EXPECT_FALSE(table.finished);
  EXPECT_FALSE(table.first_frame);
  pads.Frame(1, {Pad_Action});  // held: no new press
  EXPECT_FALSE(Ranking_Table_Input(table, pads.one, pads.two, highest).leave);
  EXPECT_FALSE(table.finished);
  pads.Frame(1, {});
  pads.Frame(2, {Pad_Action});
  EXPECT_TRUE(Ranking_Table_Input(table, pads.one, pads.two, highest).leave);
}

TEST(Ranking_Table_Input, AButtonHeldIntoTheNameEntryTypesNothing) {
  Ranking_Table table;
  table.ranking_place = 0;
  Begin_Name_Entry(table, 400000, 7);
  Pads pads;
  int32_t highest = 0;
  for (int frame = 0; frame < 30; ++frame) {  // the continue press, held for half a second
    pads.Frame(1, {Pad_Action});
    Ranking_Table_Input(table, pads.one, pads.two, highest);
  }
  EXPECT_EQ(table.entries[0].name, "");
  // The button has to be seen up once before it counts as a new press; the cursor still stands on
  // the first cell, so that press types "a".
  pads.Frame(1, {});
  Ranking_Table_Input(table, pads.one, pads.two, highest);
  pads.Frame(1, {Pad_Action});
  Ranking_Table_Input(table, pads.one, pads.two, highest);
  EXPECT_EQ(table.entries[0].name, "a");
}

TEST(Ranking_Table_Input, WithoutANameToEnterOneActionLeaves) {
  Ranking_Table table;
  Prepare_Ranking(table);
  Pads pads;
  int32_t highest = 0;
  pads.Frame(1, {});
  EXPECT_FALSE(Ranking_Table_Input(table, pads.one, pads.two, highest).leave);
  pads.Frame(1, {Pad_Down});
  EXPECT_FALSE(Ranking_Table_Input(table, pads.one, pads.two, highest).leave) << "not finished yet";
  pads.Frame(2, {Pad_Action});
  EXPECT_TRUE(Ranking_Table_Input(table, pads.one, pads.two, highest).leave);
}

TEST(Ranking_Table_Input, BothPadsEnterTheNameAndDiagonalsDoNothing) {
  Ranking_Table table;
  table.ranking_place = 0;
  Begin_Name_Entry(table, 400000, 7);
  Pads pads;
  int32_t highest = 0;
  // Right moves to "b" at column 1, down reaches "o" at the same column of the lower row. The last
  // action types a second "o", which shows that neither diagonal moved the cursor.
  const struct {
    int pad;
    std::vector<int32_t> down;
  } frames[] = {
      {1, {}},  // the first frame
      {1, {Pad_Right}},
      {1, {}},
      {2, {Pad_Action}},
      {2, {}},  // "b" from pad two
      {2, {Pad_Down}},
      {2, {}},
      {1, {Pad_Action}},
      {1, {}},  // "o" from pad one
      {1, {Pad_Down, Pad_Right}},
      {1, {}},  // a diagonal moves nothing
      {1, {Pad_Up, Pad_Left}},
      {1, {}},
      {1, {Pad_Action}},
  };
  for (const auto& frame : frames) {
    pads.Frame(frame.pad, frame.down);
    EXPECT_FALSE(Ranking_Table_Input(table, pads.one, pads.two, highest).leave);
  }
  EXPECT_EQ(table.entries[0].name, "boo");
  EXPECT_TRUE(table.editing);
  EXPECT_FALSE(table.finished);
}

TEST(Ranking_Table_Input, AfterTheEntryEndsTheNextActionLeaves) {
  Ranking_Table table;
  table.ranking_place = 3;
  Begin_Name_Entry(table, 75000, 2);
  // Puts the cursor straight on the end cell, so the first action ends the entry with an empty
  // name.
  table.cursor_row = 1;
  table.cursor_column = 14;
  Pads pads;
  int32_t highest = 0;
  pads.Frame(1, {});
  Ranking_Table_Input(table, pads.one, pads.two, highest);
  pads.Frame(1, {Pad_Action});
  Name_Entry_Outcome outcome = Ranking_Table_Input(table, pads.one, pads.two, highest);
  EXPECT_FALSE(outcome.leave);
  EXPECT_TRUE(outcome.sparkle);
  EXPECT_FALSE(table.editing);
  // The action that ended the entry must not leave as well; it takes a release and a second press
  // to do that.
  pads.Frame(1, {});
  Ranking_Table_Input(table, pads.one, pads.two, highest);
  pads.Frame(1, {Pad_Action});
  EXPECT_TRUE(Ranking_Table_Input(table, pads.one, pads.two, highest).leave);
  EXPECT_EQ(table.entries[3], (Ranking_Entry{"", 75000, 2}));
}

}  // namespace
}  // namespace Tumbleweave
