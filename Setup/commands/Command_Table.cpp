/*
 * Maps each script keyword to a function that creates the parser object for it. Main_Command_Table
 * hands out this fixed table; nothing is created until a factory is called.
 */
#include "Setup/commands/Command_Table.h"

#include <array>

#include "Setup/commands/Files.h"
#include "Setup/commands/Links.h"
#include "Setup/commands/Options.h"
#include "Setup/commands/Paths.h"
#include "Setup/commands/Questions.h"
#include "Setup/commands/System_Dll.h"

namespace {

// Gives all factories the same signature by returning the base type, so they fit in one table.
// Each call creates a new object.
template <class Command>
std::unique_ptr<Command_Parser_Base> Make() {
  return std::make_unique<Command>();
}

// The size is written out: an extra entry does not compile, but a missing one would leave an empty
// entry at the end.
constexpr std::array<Command_Entry, 18> main_commands = {{
    {"Ask_Yes_No", Make<Parser_Yes_No>},
    {"Ask_Path", Make<Parser_Ask_Path>},
    {"Show_Text", Make<Parser_Show_Info>},
    {"Create_Shortcut", Make<Parser_Create_Shortcut>},
    {"Create_Menuitem", Make<Parser_Create_Menu_Shortcut>},
    {"Create_Uninstaller", Make<Parser_Set_Uninstaller>},
    {"Get_Path_For_Patch", Make<Parser_Get_Path_For_Patch>},
    {"Execute", Make<Parser_Execute>},
    {"Install_Mfs", Make<Parser_Mfs_Install>},
    {"Install_System_Dll", Make<Parser_Install_System_Dll>},
    {"Install_System_Dll2", Make<Parser_Install_System_Dll_2>},
    {"Confirm_Path", Make<Parser_Confirm_Path>},
    {"Show_Picture", Make<Parser_Show_Picture>},
    {"Options", Make<Parser_Get_Options>},
    {"Language", Make<Parser_Get_Language>},
    {"Copy", Make<Parser_Copy_File>},
    {"Ensure", Make<Parser_Ensure_Path>},
    {"DirectX", Make<Parser_DX>},
}};

}  // namespace

Command_Table Main_Command_Table() {
  return main_commands;
}
