// The installer's dialog templates as data: the main dialog 102 and the panels the requests open,
// in dialog units (common/Dialog_Template.h). A front end that draws them builds its widgets from
// these; the options panel's record-to-box mapping lives here too, so it is tested without widgets.
#pragma once

#include <string>

#include "common/Dialog_Template.h"

// Controls of the templates the front ends address by number.
enum Dialog_Control_Id : int {
  quit_button = 1059,
  picture_control = 1024,
  text_box = 1002,  // panels 129 and 131
  show_text_ok = 1001,
  yes_button = 1003,
  no_button = 1004,
  language_list = 1005,
  language_ok = 1006,
  language_cancel = 1007,
  path_text = 1008,
  path_ok = 1009,
  path_field = 1007,
  browse_button = 1010,
  free_space_line = 1054,
  mfs_main_text = 1013,
  mfs_group = 1023,
  mfs_file_name = 1016,
  mfs_file_bar = 1017,
  mfs_overall_bar = 1014,
  init_bar = 1025,
  options_text = 1026,
  options_ok = 1047,
};

constexpr int program_icon = 128;
constexpr int built_in_picture = 147;
constexpr int main_dialog = 102;

// The template of `dialog_id`, or null for a number no template has.
const Dialog_Template* Find_Dialog_Template(int dialog_id);

// Where a panel goes in the main dialog's client area, in pixels before scaling: (0, 165), the
// language panel (0, 155).
struct Pixel_Point {
  int x = 0, y = 0;
};
Pixel_Point Panel_Position(int dialog_id);

// The options panel: the control id of the box that shows record `index` (0..19). How a
// record's state shows is Option_Box_For (Setup/Installer_Interface.h).
int Option_Control_Id(int index);

// The new text of the path field after the folder browser picked `picked`: the picked folder,
// except that a drive root ("X:\", three characters) keeps the old text's folder part after its
// first three characters, which moves the same folder to the other drive.
std::string Browsed_Path(const std::string& old_text, const std::string& picked);

// The text of the main dialog's unknown-id message.
constexpr const char* unknown_dialog_text =
    "Someone asked setupdlg to create a dialog with unknown dialog_id";
constexpr const char* unknown_dialog_caption = "Error:";
constexpr const char* quit_question = "This will quit the installation, sure?";
constexpr const char* quit_caption = "VelvetcraneInstaller";
constexpr const char* installer_caption = "Velvetcrane Installer";
