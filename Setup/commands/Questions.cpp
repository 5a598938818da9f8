/*
 * Passes questions, messages and the background picture from the script to the front end.
 * Ask_Yes_No walks through its block segment by segment: the first Values block asks, and the
 * answer decides which of the later Yes and No blocks run.
 */
#include "Setup/commands/Questions.h"

#include "Setup/Text_File.h"

Parser_Yes_No_Text::Parser_Yes_No_Text() {
  new String_Item("Text", items, &text);
  new String_Item("Title", items, &title);
  new String_Item("Yes_Text", items, &yes_text);
  new String_Item("No_Text", items, &no_text);
}

int Parser_Yes_No_Text::Run(std::istream& stream) {
  Read_Config_Items(stream, items);
  answer = installer->gui->Ask_Question(text, title, yes_text, no_text);
  return 0;
}

int Parser_Yes_No::Run(std::istream& stream) {
  // Registering anew on each run gives the question a fresh parser with its default texts, not
  // those of an earlier question.
  commands.clear();
  Register_Command("Values", std::make_unique<Parser_Yes_No_Text>());
  Register_Command("Yes", std::make_unique<Parser_Main>(installer->command_table));
  Register_Command("No", std::make_unique<Parser_Main>(installer->command_table));
  // Each Ask_Yes_No puts its own question, also when the block holds several.
  asked = false;
  answer = false;
  if (stream.eof()) return 0;
  while (stream && !stream.eof()) {
    Segment segment(stream);
    if (!asked) {
      if (segment != "Values") continue;
      // The cast holds because "Values" was registered above with exactly this type.
      auto* values = static_cast<Parser_Yes_No_Text*>(Find_Command("Values"));
      values->Run(segment.body);
      answer = values->answer;
      // From here on a further Values block matches neither branch and is skipped, while several
      // matching Yes or No blocks run in turn.
      asked = true;
    } else if ((segment == "Yes" && answer) || (segment == "No" && !answer)) {
      Find_Command(segment)->Run(segment.body);
    }
  }
  return 0;
}

Parser_Show_Info::Parser_Show_Info() {
  new String_Item("Text", items, &text);
  new String_Item("Title", items, &title);
  new String_Item("Ok_Text", items, &ok_text);
}

int Parser_Show_Info::Run(std::istream& stream) {
  Read_Config_Items(stream, items);
  installer->gui->Show_Message(text, title, ok_text);
  return 0;
}

Parser_Show_Picture::Parser_Show_Picture() {
  new String_Item("File", items, &file);
  new Bool_Item("Script", items, &script);
}

int Parser_Show_Picture::Run(std::istream& stream) {
  Read_Config_Items(stream, items);
  // No separator is added between the two, so `temp_folder` has to end with one.
  installer->gui->Set_Background(script ? installer->temp_folder + file : file);
  return 0;
}

Parser_Get_Language::Parser_Get_Language() {
  new Int_Item("Language", items, &language);
}

int Parser_Get_Language::Run(std::istream& stream) {
  Read_Config_Items(stream, items);
  return 0;
}
