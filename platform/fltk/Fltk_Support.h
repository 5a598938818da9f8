// What the FLTK dialog front ends share: the screen scale, widgets built from dialog templates,
// the built-in pictures as images, and message boxes. GUI thread only, unless noted.
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Window.H>
// X11, which these headers bring in, defines None as a macro; this project's enums use the name.
#undef None

#include <FL/Fl_Input.H>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "common/Dialog_Template.h"
#include "platform/system/Message_Box.h"

namespace Platform::Fltk {

// Opens the display and settles the scale: TW_DIALOG_SCALE, else GDK_SCALE, else the X
// resources' Xft.dpi over 96; kept between 1 and 4 and small enough for `units` (the largest
// window, in dialog units) to fit the screen's work area.
void Start(Dialog_Rect units);
double Scale();
int Font_Size();

// Texts of the installer are Windows-1252 or UTF-8; FLTK draws UTF-8.
std::string Shown(const std::string& text);

// A read-only text: wrapped (and centred when asked) while it fits, a scrolling text view when
// it does not, so no line is ever cut off.
class Text_Field : public Fl_Group {
 public:
  Text_Field(int x, int y, int width, int height, bool centred, bool bordered);
  ~Text_Field() override;
  Text_Field(const Text_Field&) = delete;
  Text_Field& operator=(const Text_Field&) = delete;
  void Value(const std::string& text);
  const std::string& Value() const { return text; }

 private:
  Fl_Box* label_box;
  Fl_Text_Display* view;
  std::unique_ptr<Fl_Text_Buffer> buffer;  // outlives the view that shows it
  std::string text;
};

// A bordered edit that reports when the focus leaves it.
class Edit_Field : public Fl_Input {
 public:
  Edit_Field(int x, int y, int width, int height) : Fl_Input(x, y, width, height) {}
  std::function<void()> on_leave;
  int handle(int event) override;
};

// A template's controls as widgets in `parent`, at `origin` pixels. A one-line text takes the
// width of its label (see Fit_Label), up to the parent's edge.
struct Built_Dialog {
  std::map<int, Fl_Widget*> controls;
  Fl_Widget* Control(int id) const;
  template <class Widget>
  Widget* As(int id) const {
    return static_cast<Widget*>(Control(id));
  }
};
Built_Dialog Build_Controls(Fl_Group& parent, const Dialog_Template& dialog, int origin_x, int origin_y);
// Makes `widget` as wide as its label plus `extra` pixels, up to `right`; a label that does not
// fit even so is drawn up to a fifth smaller first.
void Fit_Label(Fl_Widget& widget, int right, int extra);

// Icon 128 at `size` pixels, kept for the whole run; the picture 147 at `width` x `height`.
Fl_RGB_Image* Program_Icon(int size);
std::unique_ptr<Fl_RGB_Image> Built_In_Picture(int width, int height);
// Gives `window` the program icon (big and small) before it is shown.
void Set_Window_Icon(Fl_Window& window);

// Runs `work(data)` on the GUI thread, through its queue; callable from any thread.
void Run_On_Gui_Thread(void (*work)(void*), void* data);

// A box with icon and buttons as `request` asks, modal, on the GUI thread.
Box_Answer Show_Box(const Message_Box_Request& request);
// Makes message boxes windows: on the GUI thread (the one calling this) at once, from any other
// thread through the GUI thread's queue, waiting for the answer. While `silent` is set (the
// window is closing), boxes are not shown and answer No or OK.
void Install_Message_Boxes();
void Set_Boxes_Silent(bool silent);

}  // namespace Platform::Fltk
