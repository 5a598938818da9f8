#include "Setup/commands/Command_Table.h"

#include <gtest/gtest.h>

#include <typeindex>

#include "Setup/Error.h"
#include "Setup/commands/Files.h"
#include "Setup/commands/Links.h"
#include "Setup/commands/Options.h"
#include "Setup/commands/Paths.h"
#include "Setup/commands/Questions.h"
#include "Setup/commands/System_Dll.h"
#include "tests/setup_commands/Command_Test_Support.h"

namespace {

struct Expected_Command {
  std::string_view keyword;
  std::type_index type;
};

const Expected_Command expected_commands[] = {
    {"Ask_Yes_No", typeid(Parser_Yes_No)},
    {"Ask_Path", typeid(Parser_Ask_Path)},
    {"Show_Text", typeid(Parser_Show_Info)},
    {"Create_Shortcut", typeid(Parser_Create_Shortcut)},
    {"Create_Menuitem", typeid(Parser_Create_Menu_Shortcut)},
    {"Create_Uninstaller", typeid(Parser_Set_Uninstaller)},
    {"Get_Path_For_Patch", typeid(Parser_Get_Path_For_Patch)},
    {"Execute", typeid(Parser_Execute)},
    {"Install_Mfs", typeid(Parser_Mfs_Install)},
    {"Install_System_Dll", typeid(Parser_Install_System_Dll)},
    {"Install_System_Dll2", typeid(Parser_Install_System_Dll_2)},
    {"Confirm_Path", typeid(Parser_Confirm_Path)},
    {"Show_Picture", typeid(Parser_Show_Picture)},
    {"Options", typeid(Parser_Get_Options)},
    {"Language", typeid(Parser_Get_Language)},
    {"Copy", typeid(Parser_Copy_File)},
    {"Ensure", typeid(Parser_Ensure_Path)},
    {"DirectX", typeid(Parser_DX)},
};

TEST(Command_Table, EveryKeywordMakesItsOwnCommandInTheDriversOrder) {
  Command_Table table = Main_Command_Table();
  ASSERT_EQ(table.size(), std::size(expected_commands));
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].keyword, expected_commands[i].keyword) << i;
    std::unique_ptr<Command_Parser_Base> command = table[i].make();
    EXPECT_EQ(std::type_index(typeid(*command)), expected_commands[i].type) << table[i].keyword;
  }
  Parser_Main parser(table);
  std::istringstream empty;
  parser.Run(empty);
  ASSERT_EQ(parser.commands.size(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i)
    EXPECT_EQ(parser.commands[i].first, expected_commands[i].keyword);
  EXPECT_EQ(parser.Find_Command("ask_yes_no"), nullptr);
}

// The item reader's error for `block` as the block of `keyword` (inside Values for Ask_Yes_No),
// or a note that there was none.
std::string Error_Of_Block(const std::string& keyword, const std::string& block) {
  Script_Run run;
  try {
    run.Run(keyword == "Ask_Yes_No" ? "Ask_Yes_No { Values { " + block + " }; };"
                                    : keyword + " { " + block + " };");
  } catch (const Parse_Error& error) {
    return error.What();
  }
  return "no error";
}

// Each command reads its block first: a malformed line raises the item reader's error before the
// command does anything, whichever command it is. A command that did nothing would not. The two
// that never read their block (Get_Path_For_Patch has no items, Ensure is accepted and ignored)
// report nothing.
TEST(Command_Table, AMalformedBlockOfEveryCommandRaisesTheItemError) {
  for (const Expected_Command& command : expected_commands) {
    std::string keyword(command.keyword);
    bool reads_block = keyword != "Get_Path_For_Patch" && keyword != "Ensure";
    EXPECT_EQ(Error_Of_Block(keyword, "File \"x\";"), reads_block ? "name = \"File\"" : "no error")
        << keyword;
    EXPECT_EQ(
        Error_Of_Block(keyword, "Unknown = 1"),
        reads_block ? "name = \"Unknown\", is.peek() = -1 (config line must end with semicolon)" : "no error")
        << keyword;
  }
}

}  // namespace
