// The Options command: a panel of up to twenty check boxes whose labels and states the script
// sets; what the user ticked goes into the installer's option table. Nothing in the installer
// reads the chosen flags.
#pragma once

#include <array>
#include <string>

#include "Setup/Install.h"

class Parser_Get_Options : public Command_Parser_Base {
 public:
  Parser_Get_Options();
  int Run(std::istream& stream) override;

  std::string text = "Something to choose for is there?";
  std::string title = "Choose Options";
  std::string ready_text = "Ready";
  std::array<std::string, option_count> item_names;  // "item 1" .. "item 20"
  std::array<int, option_count> item_states;         // 99: hidden
};
