// The commands that only talk to the user: Ask_Yes_No (with its nested Values, Yes and No
// blocks), Show_Text, Show_Picture and Language.
#pragma once

#include <string>

#include "Setup/Install.h"

// `Values` inside Ask_Yes_No: reads the question's texts and asks it.
class Parser_Yes_No_Text : public Command_Parser_Base {
 public:
  Parser_Yes_No_Text();
  int Run(std::istream& stream) override;

  std::string text = "Do you want to?";
  std::string title = "A question";
  std::string yes_text = "Ok";
  std::string no_text = "Cancel";
  bool answer = false;
};

// `Ask_Yes_No`: asks when its `Values` block is reached, then runs the `Yes` or the `No` blocks
// that follow by the answer. Blocks before `Values` are skipped.
class Parser_Yes_No : public Command_Parser_Base {
 public:
  int Run(std::istream& stream) override;

  bool asked = false;
  bool answer = false;
};

// `Show_Text`: a message with one button.
class Parser_Show_Info : public Command_Parser_Base {
 public:
  Parser_Show_Info();
  int Run(std::istream& stream) override;

  std::string text = "Did you got this?";
  std::string title = "Information";
  std::string ok_text = "Ok";
};

// `Show_Picture`: a bitmap file as the main window's picture; with Script, the file is in the
// temporary folder.
class Parser_Show_Picture : public Command_Parser_Base {
 public:
  Parser_Show_Picture();
  int Run(std::istream& stream) override;

  std::string file = "bgr.bmp";
  bool script = false;
};

// `Language`: reads its number and does nothing else.
class Parser_Get_Language : public Command_Parser_Base {
 public:
  Parser_Get_Language();
  int Run(std::istream& stream) override;

  int language = 0;
};
