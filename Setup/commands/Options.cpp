/*
 * Fills the installer's option table from a script block and hands it to the front end's panel.
 */
#include "Setup/commands/Options.h"

Parser_Get_Options::Parser_Get_Options() {
  new String_Item("Text", items, &text);
  new String_Item("Title", items, &title);
  new String_Item("Ready_Text", items, &ready_text);
  // Slots count from 0 but script keys from 1: index 0 is read from Item1_Name and Item1_State.
  for (int index = 0; index < option_count; ++index) {
    std::string number = std::to_string(index + 1);
    item_names[index] = "item " + number;
    item_states[index] = 99;
    new String_Item("Item" + number + "_Name", items, &item_names[index]);
    new Int_Item("Item" + number + "_State", items, &item_states[index]);
  }
}

int Parser_Get_Options::Run(std::istream& stream) {
  Read_Config_Items(stream, items);
  Option_Table& options = installer->options;
  // Name and state are overwritten for these slots, so an earlier Options command leaves nothing
  // behind in them.
  for (int index = 0; index < option_count; ++index) {
    options[index].name = item_names[index];
    options[index].state = item_states[index];
  }
  installer->gui->Ask_Options(text, title, ready_text, options);
  return 0;
}
