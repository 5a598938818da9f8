/*
 * Builds the installer's dialogs as plain data: small helpers make and adjust single controls, one
 * function per dialog assembles them, and a list built on first use holds the results. Front ends
 * look a dialog up by number and get a pointer into that list, which is never changed afterwards.
 * The options panel differs in that its check boxes come from a table, which also answers which
 * control belongs to which record. The remaining functions compute a panel's position and the path
 * text after browsing.
 */
#include "Setup/Dialog_Templates.h"

#include <array>

#include "Setup/Installer_Interface.h"

namespace {

using Kind = Control_Kind;

// An id of -1 marks controls that are not addressed by number, such as icons and fixed labels, so
// it may occur several times in one template.
Dialog_Control Control(int id, Kind kind, std::string text, Dialog_Rect place) {
  Dialog_Control control;
  control.id = id;
  control.kind = kind;
  control.text = std::move(text);
  control.place = place;
  return control;
}

// Takes the control by value and returns the changed copy, as Multi_Line does, so the calls can be
// nested inside an initializer list.
Dialog_Control Default(Dialog_Control control) {
  control.default_button = true;
  return control;
}

Dialog_Control Multi_Line(Dialog_Control control, bool centred) {
  control.multi_line = true;
  control.centred = centred;
  return control;
}

Dialog_Control Icon(int resource, int x, int y) {
  Dialog_Control control = Control(-1, Kind::Icon, "", {x, y, 21, 20});
  control.resource = resource;
  return control;
}

Dialog_Template Main_Dialog() {
  // The default button of this dialog is the hidden one, so the visible Quit button is not marked
  // as the default.
  Dialog_Control hidden = Default(Control(-1, Kind::Button, "", {7, 104, 6, 6}));
  hidden.hidden = true;
  Dialog_Control picture = Control(picture_control, Kind::Picture, "", {7, 8, 240, 185});
  picture.resource = built_in_picture;
  return {main_dialog,
          installer_caption,
          {0, 0, 262, 236},
          {hidden, picture, Control(quit_button, Kind::Button, "Quit", {211, 215, 44, 14})}};
}

Dialog_Template Show_Text_Panel() {
  return {129,
          "",
          {0, 0, 257, 65},
          {Icon(128, 5, 5), Multi_Line(Control(text_box, Kind::Text_Box, "", {30, 7, 215, 38}), true),
           Default(Control(show_text_ok, Kind::Button, "OK", {111, 50, 50, 14}))}};
}

Dialog_Template Yes_No_Panel() {
  return {131,
          "",
          {0, 0, 258, 63},
          {Icon(141, 5, 5), Multi_Line(Control(text_box, Kind::Text_Box, "", {35, 5, 205, 32}), true),
           Default(Control(yes_button, Kind::Button, "Yes", {82, 42, 50, 14})),
           Control(no_button, Kind::Button, "No", {138, 42, 50, 14})}};
}

// The prompt is two labels that meet exactly: the first starts at 46 and is 49 wide, and the
// second starts at 95. Moving or widening one means adjusting the other.
Dialog_Template Language_Panel() {
  return {132,
          "",
          {0, 0, 257, 111},
          {Icon(140, 7, 7), Control(-1, Kind::Text, "Please select ", {46, 18, 49, 8}),
           Control(-1, Kind::Text, "installation language", {95, 18, 100, 8}),
           Control(language_list, Kind::List, "", {7, 33, 243, 53}),
           Default(Control(language_ok, Kind::Button, "OK", {7, 94, 60, 12})),
           Control(language_cancel, Kind::Button, "Cancel", {190, 94, 60, 12})}};
}

// path_field has the same number, 1007, as language_cancel in panel 132. Control ids are therefore
// unique only within one template, and a lookup has to know the dialog as well.
Dialog_Template Path_Panel() {
  return {133,
          "",
          {0, 0, 257, 73},
          {Icon(142, 7, 7), Multi_Line(Control(path_text, Kind::Text_Box, "", {40, 7, 167, 20}), false),
           Default(Control(path_ok, Kind::Button, "Ok", {209, 7, 41, 13})),
           Control(path_field, Kind::Edit, "", {7, 33, 221, 12}),
           Control(browse_button, Kind::Button, ">>", {231, 33, 19, 12}),
           Control(free_space_line, Kind::Text, "0 bytes needed / 0 bytes free  ", {7, 50, 185, 15})}};
}

Dialog_Template Mfs_Status_Panel() {
  return {135,
          "",
          {0, 0, 257, 105},
          {Icon(138, 7, 7), Multi_Line(Control(mfs_main_text, Kind::Text_Box, "", {32, 7, 174, 19}), false),
           Control(mfs_group, Kind::Group_Box, "Installing file:", {7, 30, 235, 50}),
           Control(mfs_file_name, Kind::Text_Box, "", {15, 43, 218, 12}),
           Control(mfs_file_bar, Kind::Progress, "", {15, 62, 218, 10}),
           Control(mfs_overall_bar, Kind::Progress, "", {7, 85, 235, 14})}};
}

// The initialisation panel has no template of its own to follow: a line of text over one bar,
// in the width of the other panels.
Dialog_Template Init_Status_Panel() {
  return {143,
          "",
          {0, 0, 257, 40},
          {Control(-1, Kind::Text, "Please wait while setup is initializing...", {7, 7, 243, 10}),
           Control(init_bar, Kind::Progress, "", {7, 21, 243, 12})}};
}

// Ties a check box to its place; the boxes share a height of 10, so that is not stored.
struct Option_Place {
  int id, x, y, width;
};
// Records 1..20 in order.
constexpr std::array<Option_Place, 20> option_places = {{
    {1027, 7, 23, 90},   {1028, 7, 33, 90},   {1029, 7, 42, 90},   {1031, 7, 53, 90},   {1030, 7, 63, 90},
    {1032, 7, 73, 90},   {1033, 178, 41, 28}, {1034, 178, 50, 28}, {1035, 178, 61, 28}, {1036, 178, 71, 28},
    {1040, 102, 23, 85}, {1041, 102, 33, 85}, {1042, 102, 42, 85}, {1043, 102, 53, 85}, {1044, 102, 63, 85},
    {1045, 102, 73, 85}, {1046, 211, 40, 28}, {1039, 211, 50, 28}, {1038, 211, 60, 28}, {1037, 211, 70, 28},
}};

// The text and OK button come first and the 20 boxes are appended in record order, so a box's
// position in `controls` is its record index plus 2.
Dialog_Template Options_Panel() {
  Dialog_Template panel{148,
                        "",
                        {0, 0, 246, 89},
                        {Control(options_text, Kind::Text, "", {7, 7, 229, 13}),
                         Default(Control(options_ok, Kind::Button, "OK", {190, 22, 50, 14}))}};
  for (int index = 0; index < 20; ++index) {
    const Option_Place& place = option_places[static_cast<size_t>(index)];
    Dialog_Control box = Control(place.id, Kind::Check_Box, "", {place.x, place.y, place.width, 10});
    // Option_Template_Disabled counts records from 1 and the table from 0, so index 0 asks about
    // record 1. A box switched off there is both hidden and disabled.
    box.hidden = box.disabled = Option_Template_Disabled(index + 1);
    panel.controls.push_back(box);
  }
  return panel;
}

// The static vector is built once, on the first call, and lives until the program ends, so
// pointers into it stay valid.
const std::vector<Dialog_Template>& All_Templates() {
  static const std::vector<Dialog_Template> templates = {
      Main_Dialog(), Show_Text_Panel(),  Yes_No_Panel(),      Language_Panel(),
      Path_Panel(),  Mfs_Status_Panel(), Init_Status_Panel(), Options_Panel()};
  return templates;
}

}  // namespace

const Dialog_Template* Find_Dialog_Template(int dialog_id) {
  for (const Dialog_Template& dialog : All_Templates())
    if (dialog.id == dialog_id) return &dialog;
  return nullptr;
}

Pixel_Point Panel_Position(int dialog_id) {
  // The language panel is the tallest of the panels, at 111 units, and sits 10 pixels higher.
  // Unknown numbers get the common position too.
  return {0, dialog_id == 132 ? 155 : 165};
}

// The ids do not follow the index: index 3 gives 1031 and index 4 gives 1030. An index outside 0
// to 19, negative ones included, makes at() throw std::out_of_range.
int Option_Control_Id(int index) {
  return option_places.at(static_cast<size_t>(index)).id;
}

std::string Browsed_Path(const std::string& old_text, const std::string& picked) {
  bool drive_root = picked.size() == 3 && picked[1] == ':';
  // With old text "C:\Games\Foo" and "D:\" picked, the result is "D:\" plus "Games\Foo". Old text
  // of three characters or fewer has no folder part to keep, so the picked root is returned alone.
  if (drive_root && old_text.size() > 3) return picked + old_text.substr(3);
  return picked;
}
