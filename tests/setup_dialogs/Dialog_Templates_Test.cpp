/*
 * Checks the dialog tables and the layout arithmetic without opening a window. Templates give
 * places in dialog units, To_Pixels turns them into pixels, and Panel_Position says where a panel
 * goes inside the main dialog. The tests check that these agree: controls fit their templates,
 * panels stay clear of the Quit button, and option records lead to the right check boxes. The
 * folder browser's path rule and the uninstall window are checked as well.
 */
#include <gtest/gtest.h>

#include <set>

#include "Setup/Dialog_Templates.h"
#include "Setup/Installer_Interface.h"
#include "uninstall/Uninstall_Dialog.h"

namespace {

const int all_dialogs[] = {102, 129, 131, 132, 133, 135, 143, 148};

TEST(Dialog_Units, Convert_Edges_At_One_And_A_Half_Across_And_One_And_Five_Eighths_Down) {
  // Edges are scaled and rounded, and the size is their difference. For the Quit button, 316.5 and
  // 382.5 round to 317 and 383, so the width is 66.
  EXPECT_EQ(To_Pixels({0, 0, 262, 236}), (Pixel_Rect{0, 0, 393, 384}));
  // The Quit button: edges 211..255 across and 215..229 down.
  EXPECT_EQ(To_Pixels({211, 215, 44, 14}), (Pixel_Rect{317, 349, 66, 23}));
  // The factor is applied before rounding: the edges 698.75 and 744.25 become 699 and 744, a
  // height of 45, where doubling the 23 above would give 46.
  EXPECT_EQ(To_Pixels({211, 215, 44, 14}, 2.0), (Pixel_Rect{633, 699, 132, 45}));
  // Controls that touch in units touch in pixels.
  Pixel_Rect left = To_Pixels({7, 7, 33, 10}), right = To_Pixels({40, 7, 10, 10});
  // Both edges come from unit 40 and land on 60. Scaling the width by itself would give 11 + 50 =
  // 61, an overlap of one pixel.
  EXPECT_EQ(left.Right(), right.x);
}

TEST(Dialog_Templates, Every_Control_Lies_Inside_Its_Template) {
  for (int id : all_dialogs) {
    const Dialog_Template* dialog = Find_Dialog_Template(id);
    ASSERT_NE(dialog, nullptr) << id;
    for (const Dialog_Control& control : dialog->controls) {
      EXPECT_GE(control.place.x, 0) << id << " control " << control.id;
      EXPECT_LE(control.place.x + control.place.width, dialog->size.width) << id << " control " << control.id;
      EXPECT_LE(control.place.y + control.place.height, dialog->size.height)
          << id << " control " << control.id;
    }
  }
  EXPECT_EQ(Find_Dialog_Template(999), nullptr);
  EXPECT_EQ(Find_Dialog_Template(134), nullptr);  // no request shows it
}

TEST(Dialog_Templates, Panels_Sit_Inside_The_Main_Dialog_Clear_Of_The_Quit_Button) {
  const Dialog_Template& main = *Find_Dialog_Template(main_dialog);
  EXPECT_EQ(main.caption, "Velvetcrane Installer");
  // Looks at the first control, so the hidden default button has to stay at the front of the list.
  const Dialog_Control& hidden_default = main.controls.front();
  EXPECT_TRUE(hidden_default.hidden && hidden_default.default_button);
  EXPECT_EQ(main.Control(picture_control)->resource, 147);
  Pixel_Rect window = To_Pixels(main.size);
  Pixel_Rect quit = To_Pixels(main.Control(quit_button)->place);
  for (int id : all_dialogs) {
    if (id == main_dialog) continue;
    Pixel_Point at = Panel_Position(id);
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, id == 132 ? 155 : 165);
    Pixel_Rect panel = To_Pixels(Find_Dialog_Template(id)->size);
    // The template supplies only the size; the position comes from Panel_Position and is already
    // in pixels.
    panel.x = at.x;
    panel.y = at.y;
    EXPECT_LE(panel.Right(), window.width) << id;
    EXPECT_LE(panel.Bottom(), quit.y) << id;
  }
}

TEST(Option_Boxes, Records_Map_To_The_Template_Boxes_In_Its_Columns) {
  // Listed by record, not by control id: records 4 and 5 are swapped, and the last three count
  // down.
  const int expected[20] = {1027, 1028, 1029, 1031, 1030, 1032, 1033, 1034, 1035, 1036,
                            1040, 1041, 1042, 1043, 1044, 1045, 1046, 1039, 1038, 1037};
  const Dialog_Template& panel = *Find_Dialog_Template(ask_options_dialog);
  std::set<int> seen;
  for (int index = 0; index < 20; ++index) {
    EXPECT_EQ(Option_Control_Id(index), expected[index]) << "record " << index + 1;
    // Records 7 to 10 and 17 to 20. Option_Control_Id takes the index from 0,
    // Option_Template_Disabled the record from 1.
    bool right_hand = (index >= 6 && index <= 9) || index >= 16;
    const Dialog_Control* control = panel.Control(Option_Control_Id(index));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->kind, Control_Kind::Check_Box);
    EXPECT_EQ(control->hidden && control->disabled, right_hand) << "record " << index + 1;
    EXPECT_EQ(Option_Template_Disabled(index + 1), right_hand) << "record " << index + 1;
    // Fails if two records share a box.
    EXPECT_TRUE(seen.insert(Option_Control_Id(index)).second);
  }
  // Rows run down each column in record order.
  EXPECT_EQ(panel.Control(1031)->place.y, 53);
  // Record 5 lies below record 4 although its id is the smaller one, so the swap in the list
  // follows the layout.
  EXPECT_EQ(panel.Control(1030)->place.y, 63);
  EXPECT_EQ(panel.Control(1037)->place.y, 70);
}

TEST(Folder_Browser, A_Picked_Drive_Root_Keeps_The_Folder_Part_Of_The_Old_Text) {
  // Only the drive changes when a bare root is picked; an old text without a folder part yields
  // the root itself. Any other pick replaces the whole text.
  EXPECT_EQ(Browsed_Path("C:\\Games\\Tumble", "D:\\"), "D:\\Games\\Tumble");
  EXPECT_EQ(Browsed_Path("C:", "D:\\"), "D:\\");
  EXPECT_EQ(Browsed_Path("C:\\", "D:\\"), "D:\\");
  EXPECT_EQ(Browsed_Path("~\\Games\\Tumbleweave", "/home/someone/Spiele"), "/home/someone/Spiele");
  EXPECT_EQ(Browsed_Path("~\\Games", "/ab"), "/ab");  // three characters, but no drive
}

TEST(Uninstall_Template, Fits_Its_Window) {
  using Template = Uninstall_Dialog_Template;
  // Checks the right and bottom edges of the message and both buttons' places against the window.
  for (const Template::Place& place :
       {Template::message_place, Template::first_place, Template::second_place}) {
    EXPECT_LE(place.x + place.width, Template::window.width);
    EXPECT_LE(place.y + place.height, Template::window.height);
  }
}

}  // namespace
