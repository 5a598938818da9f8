// The link commands (Create_Shortcut, Create_Menuitem, Create_Uninstaller), on the installer's link
// services. Links are desktop entries here: where a ".lnk" file would go, a ".desktop" file goes,
// in the uninstall log too.
#pragma once

#include <string>

#include "Setup/Install.h"

// The link file of `description` in `folder`: folder + "\" + description + the link suffix.
std::string Link_Path(const std::string& folder, const std::string& description);

// Puts a link to an installed program on the user's desktop.
class Parser_Create_Shortcut : public Command_Parser_Base {
 public:
  Parser_Create_Shortcut();
  int Run(std::istream& stream) override;

  std::string workfolder;
  std::string progname;
  std::string description;
  std::string parameters;
};

// Puts a link to an installed program into the product's program group.
class Parser_Create_Menu_Shortcut : public Command_Parser_Base {
 public:
  Parser_Create_Menu_Shortcut();
  int Run(std::istream& stream) override;

  std::string workfolder;
  std::string progname;
  std::string parameters;
  std::string description;
};

// Copies the uninstaller into the installation folder, links it into the program group, queues
// the log header with the uninstaller's texts and writes the log.
class Parser_Set_Uninstaller : public Command_Parser_Base {
 public:
  Parser_Set_Uninstaller();
  int Run(std::istream& stream) override;

  std::string cancelled_text = "Program was not removed";
  std::string text = "This will uninstall the program. Continue?";
  std::string after_text = "You have succesfully removed the program.";
  std::string title = "Uninstalling the program";
  std::string ok_text = "Ok";
  std::string cancel_text = "Cancel";
  std::string description = "Uninstall";
};
