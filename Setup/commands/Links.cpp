/*
 * Creates the desktop, menu and uninstaller links a script asks for. A constructor ties script
 * keys to fields, Run fills those fields from the block, and a shared helper turns names relative
 * to the installation folder into full paths. What gets created is queued as #FILE: lines for the
 * uninstall log, which the uninstaller command then writes. The installation folder has to be set
 * before these commands run, since targets are built from it.
 */
#include "Setup/commands/Links.h"

#include <memory>

#include "platform/desktop/Desktop_Entry.h"

namespace {

// The link of an installed program: target and working folder inside the installation folder.
void Link_Installed_Program(const std::string& link, const std::string& progname,
                            const std::string& workfolder, const std::string& parameters,
                            const std::string& description) {
  const std::string& folder = installer->install_folder;
  std::string target = folder + "\\" + progname;
  // The payload keeps no permissions; the program a link starts must be runnable.
  Platform::Make_Executable(target);
  // An empty `workfolder` leaves the installation folder itself, with a trailing separator, as the
  // working folder.
  installer->Create_Link(link, target, folder + "\\" + workfolder, parameters, description);
}

}  // namespace

// The description doubles as the file name, so two links with the same description in one folder
// get the same path.
std::string Link_Path(const std::string& folder, const std::string& description) {
  return folder + "\\" + description + Platform::link_suffix;
}

Parser_Create_Shortcut::Parser_Create_Shortcut() {
  new String_Item("Workfolder", items, &workfolder);
  new String_Item("Progname", items, &progname);
  new String_Item("Description", items, &description);
  new String_Item("Parameters", items, &parameters);
}

int Parser_Create_Shortcut::Run(std::istream& stream) {
  Read_Config_Items(stream, items);
  std::string desktop = installer->Desktop_Folder();
  std::string link = Link_Path(desktop, description);
  Link_Installed_Program(link, progname, workfolder, parameters, description);
  // Queued only once Create_Link has returned, and with the same path string, so the log names the
  // file that was asked for.
  installer->Queue_Log_Line("#FILE:" + link + "\n");
  return 0;
}

Parser_Create_Menu_Shortcut::Parser_Create_Menu_Shortcut() {
  new String_Item("Workfolder", items, &workfolder);
  new String_Item("Progname", items, &progname);
  new String_Item("Parameters", items, &parameters);
  new String_Item("Description", items, &description);
}

int Parser_Create_Menu_Shortcut::Run(std::istream& stream) {
  Read_Config_Items(stream, items);
  std::string group = installer->Programs_Group_Folder();
  std::string link = Link_Path(group, description);
  Link_Installed_Program(link, progname, workfolder, parameters, description);
  // The group folder is logged as well as the link, folder first; the desktop command logs its
  // link alone.
  installer->Queue_Log_Line("#FILE:" + group + "\n");
  installer->Queue_Log_Line("#FILE:" + link + "\n");
  return 0;
}

Parser_Set_Uninstaller::Parser_Set_Uninstaller() {
  new String_Item("Cancelled_Text", items, &cancelled_text);
  new String_Item("Text", items, &text);
  new String_Item("After_Text", items, &after_text);
  new String_Item("Title", items, &title);
  new String_Item("Ok_Text", items, &ok_text);
  new String_Item("Cancel_Text", items, &cancel_text);
  new String_Item("Description", items, &description);
}

int Parser_Set_Uninstaller::Run(std::istream& stream) {
  Read_Config_Items(stream, items);
  const std::string& folder = installer->install_folder;
  // The copy has to exist before it can be made executable and before a link points at it.
  installer->Copy_Into(folder, ".", uninstaller_file_name);
  // The copy keeps the unpacked file's permissions, which need not include running it.
  std::string uninstaller = folder + "\\" + uninstaller_file_name;
  Platform::Make_Executable(uninstaller);
  std::string group = installer->Programs_Group_Folder();
  std::string link = Link_Path(group, description);
  // The link starts the copied program with "-uninstall" as its parameter.
  installer->Create_Link(link, uninstaller, folder + "\\", "-uninstall", description);
  for (const std::string& line :
       {"#FILE:" + group, "#FILE:" + link, "#CANCELEDTEXT:" + cancelled_text, "#DONETEXT:" + after_text,
        "#ASKTEXT:" + text, "#CANCEL:" + cancel_text, "#OK:" + ok_text, "#TITLE:" + title})
    installer->Queue_Log_Line(line + "\n");
  // Comes last so that the texts and #FILE: lines queued above are already in the queue when the
  // log is written.
  installer->Write_Log();
  return 0;
}
