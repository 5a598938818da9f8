/*
 * Runs Options commands as script text and checks both the request the front end receives and the
 * choices left in the driver's table. A script gives records a name and a state; the state and the
 * record's template box decide whether the box is shown, ticked and enabled, and the answer then
 * settles the chosen flag. The recording front end copies the table before it answers, so a
 * recorded request holds the unanswered table while run.driver.options holds the answered one. Two
 * tests also hand a table to Text_Interface, fed and read through string streams.
 */
#include "Setup/commands/Options.h"

#include <gtest/gtest.h>

#include "Setup/Text_Interface.h"
#include "tests/setup_commands/Command_Test_Support.h"

namespace {

// Checks the mapping directly, without a script. Records count from 1 here, while the option
// tables in the later tests are indexed from 0.
TEST(Option_Box, EachStateShowsTheTemplatesBoxAsTheTableSays) {
  struct Case {
    int record, state;
    // The rows put the limit for hiding between 89, still shown, and 90, hidden. Negative states
    // count as shown and unticked. Record and state work together: state 1 gives an enabled box
    // for record 1 but a disabled one for record 8.
    Option_Box box;  // shown, ticked, enabled
  } cases[] = {
      {1, 0, {true, false, true}},
      {1, 1, {true, true, true}},
      {1, 2, {true, false, false}},
      {3, 3, {true, true, false}},
      {5, 5, {true, false, true}},
      {6, 89, {true, false, true}},
      {2, -1, {true, false, true}},
      {4, -90, {true, false, true}},
      {1, 90, {false, false, false}},
      {16, 99, {false, false, false}},
      {11, 1, {true, true, true}},
      {16, 0, {true, false, true}},
      // The template's disabled boxes stay disabled whatever the state.
      {7, 0, {true, false, false}},
      {8, 1, {true, true, false}},
      {10, 5, {true, false, false}},
      {17, 1, {true, true, false}},
      {20, 0, {true, false, false}},
      {20, 90, {false, false, false}},
  };
  for (const Case& c : cases) {
    Option_Box box = Option_Box_For(c.record, c.state);
    EXPECT_EQ(box.shown, c.box.shown) << "record " << c.record << " state " << c.state;
    EXPECT_EQ(box.ticked, c.box.ticked) << "record " << c.record << " state " << c.state;
    EXPECT_EQ(box.enabled, c.box.enabled) << "record " << c.record << " state " << c.state;
  }
}

TEST(Options, DefaultsHideEveryItemAndShowOnlyTextAndReady) {
  Script_Run run;
  run.Run("Options { };");
  ASSERT_EQ(run.gui.options_requests.size(), 1u);
  const auto& request = run.gui.options_requests[0];
  EXPECT_EQ(request.text, "Something to choose for is there?");
  EXPECT_EQ(request.title, "Choose Options");
  EXPECT_EQ(request.ready_text, "Ready");
  for (int i = 0; i < option_count; ++i) {
    EXPECT_EQ(request.table[i].name, "item " + std::to_string(i + 1));
    EXPECT_EQ(request.table[i].state, 99);
    EXPECT_FALSE(run.driver.options[i].chosen);
  }
  // With every box hidden there is nothing to answer, so the list after the equals sign is empty.
  EXPECT_EQ(run.output.str(), "Ask_Options \"Something to choose for is there?\" = \n");

  // The single blank line is the Enter that accepts the dialog. Hidden records are left out of the
  // listing, so the prompt follows the text directly.
  std::istringstream in("\n");
  std::ostringstream out;
  Text_Interface text(in, out, false);
  text.Ask_Options(request.text, request.title, request.ready_text, run.driver.options);
  EXPECT_EQ(out.str(),
            "\n== Choose Options ==\nSomething to choose for is there?\n"
            "Number to tick or untick, Enter for Ready: ");
}

// The answers file ticks the shown boxes in order; a user cannot change a disabled one.
TEST(Options, TheChosenFlagsFollowStatesTemplateAndAnswers) {
  Script_Run run("Ask_Options = 0 0 1 0 0\n");
  run.Run(R"(Options {
    Text = "Parts"; Title = "Choose"; Ready_Text = "Go";
    Item1_Name = "Music"; Item1_State = 0;
    Item3_Name = "Levels"; Item3_State = 3;
    Item5_Name = "Template"; Item5_State = 5;
    Item8_Name = "Right column"; Item8_State = 1;
    Item11_Name = "Middle"; Item11_State = 1;
  };)");
  const Option_Table& options = run.driver.options;
  EXPECT_EQ(options[0].name, "Music");
  EXPECT_EQ(options[2].state, 3);
  // Shown in order: 1 (answered 0), 3 (disabled, ticked by its state), 5 (answered 1), 8 (disabled
  // by the template, ticked by its state), 11 (answered 0).
  bool chosen[option_count] = {};
  chosen[2] = true, chosen[4] = true, chosen[7] = true;
  for (int i = 0; i < option_count; ++i) EXPECT_EQ(options[i].chosen, chosen[i]) << "record " << i + 1;
  // The output shows the resulting flags, not the digits that were read: 0 0 1 0 0 goes in and 0 1
  // 1 1 0 comes out, because disabled records 3 and 8 use up a digit but keep their ticks.
  EXPECT_EQ(run.output.str(), "Ask_Options \"Parts\" = 0 1 1 1 0\n");
}

TEST(Options, ALaterOptionsOfTheBlockKeepsTheEarlierValuesAndRewritesEveryRecord) {
  // The requests take one answers line each, in order. The second line has two digits, for records
  // 1 and 4, since record 2 is hidden by then.
  Script_Run run("Ask_Options = 0\nAsk_Options = 0 0\n");
  run.Run(R"(Options { Text = "First"; Item1_Name = "Music"; Item1_State = 1; Item2_State = 0; };
             Options { Item2_State = 99; Item4_State = 0; };)");
  ASSERT_EQ(run.gui.options_requests.size(), 2u);
  const auto& second = run.gui.options_requests[1];
  EXPECT_EQ(second.text, "First");
  EXPECT_EQ(second.table[0].name, "Music");
  EXPECT_EQ(second.table[0].state, 1);
  EXPECT_EQ(second.table[1].state, 99);
  EXPECT_EQ(second.table[3].state, 0);
  EXPECT_FALSE(run.driver.options[0].chosen);
  EXPECT_FALSE(run.driver.options[1].chosen) << "hidden by the second command";

  // A nested block has a dispatcher of its own, so its Options starts from the defaults.
  Script_Run nested;
  // No answers are supplied, yet the question goes on into its Yes block; that is what brings
  // about the second request.
  nested.Run(R"(Options { Text = "Outer"; Item1_State = 1; };
                Ask_Yes_No { Values { Text = "More?"; }; Yes { Options { Item2_State = 0; }; }; };)");
  ASSERT_EQ(nested.gui.options_requests.size(), 2u);
  EXPECT_EQ(nested.gui.options_requests[1].text, "Something to choose for is there?");
  EXPECT_EQ(nested.gui.options_requests[1].table[0].state, 99);
}

TEST(Options, TheTextFrontEndTogglesOnlyEnabledBoxes) {
  Script_Run run;
  run.Run(R"(Options { Item1_Name = "Music"; Item1_State = 1; Item3_Name = "Levels"; Item3_State = 3;
                       Item8_Name = "Right"; Item8_State = 0; Item12_Name = "Middle"; Item12_State = 7; };)");
  // A copy of the table as it was before the unattended front end answered, so the ticks start
  // from the states alone.
  Option_Table options = run.gui.options_requests[0].table;
  // Typed numbers are record numbers, not positions in the list: 1 unticks, 3 and 8 are refused,
  // 12 ticks, 21 is past the last record, and the blank line accepts.
  std::istringstream in("1\n3\n8\n12\n21\n\n");
  std::ostringstream out;
  Text_Interface text(in, out, false);
  text.Ask_Options("Parts", "Choose", "Go", options);
  EXPECT_FALSE(options[0].chosen);
  EXPECT_TRUE(options[2].chosen);
  EXPECT_FALSE(options[7].chosen);
  EXPECT_TRUE(options[11].chosen);
  const std::string shown = out.str();
  // This is the listing from before the first toggle, so Music is still ticked and Middle is not.
  EXPECT_NE(shown.find("  1. [x] Music\n  3. [x] Levels (fixed)\n  8. [ ] Right (fixed)\n  12. [ ] Middle\n"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("No such choice: 21"), std::string::npos) << shown;
  EXPECT_NE(shown.find("3 cannot be changed.\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("8 cannot be changed.\n"), std::string::npos) << shown;
}

}  // namespace
