/*
 * Shows the uninstaller's dialog as an FLTK window and leaves the decisions to CUninstallDlg.
 * Button presses and closing go from the widgets to the dialog object, which changes the window
 * back through the Uninstall_View methods. Run_Uninstall_Dialog builds both sides, runs them until
 * the window is hidden and turns the dialog's final state into the exit code.
 */
#include "platform/fltk/Uninstall_Window.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Return_Button.H>

#include <memory>

#include "platform/fltk/Fltk_Support.h"
#include "uninstall/Front_Ends.h"
#include "uninstall/Uninstall_Dialog.h"

using namespace Platform::Fltk;

namespace {

using Template = Uninstall_Dialog_Template;

Pixel_Rect Place(const Template::Place& place) {
  return To_Pixels({place.x, place.y, place.width, place.height}, Scale());
}

// Dialog 102 of the uninstaller as a window.
class Uninstall_Window : public Uninstall_View {
 public:
  // Widgets created before window->end() become children of the window, which deletes them with
  // itself; the plain pointers below only refer to them.
  Uninstall_Window() {
    Pixel_Rect size = Place(Template::window);
    window = std::make_unique<Fl_Double_Window>(size.width, size.height);
    Pixel_Rect message_place = Place(Template::message_place);
    message = new Fl_Box(message_place.x, message_place.y, message_place.width, message_place.height);
    message->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    // A return button also reacts to Enter, which makes the first button the default one.
    first = Make_Button<Fl_Return_Button>(Template::first_place, Template::first);
    second = Make_Button<Fl_Button>(Template::second_place, Template::second);
    for (Fl_Widget* widget : std::initializer_list<Fl_Widget*>{message, first, second})
      widget->labelsize(Font_Size());
    window->end();
    Set_Caption(Template::caption);
    Set_Message(Template::message);
    window->position((Fl::w() - window->w()) / 2, (Fl::h() - window->h()) / 2);
    Set_Window_Icon(*window);
  }

  void Run(CUninstallApp& app) {
    // Must be set before a callback can run, since each of them goes through this pointer.
    dialog = &app.dialog;
    first->callback(
        [](Fl_Widget*, void* self) { static_cast<Uninstall_Window*>(self)->dialog->On_First_Button(); },
        this);
    second->callback(
        [](Fl_Widget*, void* self) { static_cast<Uninstall_Window*>(self)->dialog->On_Second_Button(); },
        this);
    // Escape and the close box end at once, removing nothing.
    window->callback([](Fl_Widget*, void* self) { static_cast<Uninstall_Window*>(self)->dialog->On_Close(); },
                     this);
    window->show();
    // The window is already up when the application starts. If the start itself calls Quit, the
    // loop below ends without waiting for an event.
    app.Init_Instance();
    while (window->shown()) Fl::wait();
  }

  void Set_Caption(const std::string& text) override { window->copy_label(Shown(text).c_str()); }
  void Set_Message(const std::string& text) override {
    message->copy_label(Shown(text).c_str());
    window->redraw();
  }
  void Set_Button_Text(int button, const std::string& text) override {
    (button == first_button ? first : second)->copy_label(Shown(text).c_str());
  }
  void Show_Buttons(bool shown) override {
    for (Fl_Widget* button : {first, second}) shown ? button->show() : button->hide();
    // The removal runs inside the press: show the empty window before it starts.
    window->redraw();
    // Draws at once without handling input, so no second press can slip in here.
    Fl::flush();
  }
  // Hiding the window ends the loop in Run; the objects live on, so the exit code can still be
  // read.
  void Quit() override { window->hide(); }

 private:
  template <class Button>
  Button* Make_Button(const Template::Place& place, const char* text) {
    Pixel_Rect at = Place(place);
    auto* button = new Button(at.x, at.y, at.width, at.height);
    button->copy_label(text);
    return button;
  }

  std::unique_ptr<Fl_Double_Window> window;
  Fl_Box* message = nullptr;
  Fl_Button* first = nullptr;
  Fl_Button* second = nullptr;
  CUninstallDlg* dialog = nullptr;
};

}  // namespace

int Run_Uninstall_Dialog() {
  Start({0, 0, Template::window.width, Template::window.height});
  Install_Message_Boxes();
  Uninstall_Window window;
  // The application refers to the window as its view, so the window is declared first and
  // destroyed last.
  CUninstallApp app(window);
  window.Run(app);
  return Uninstall_Exit_Code(app.dialog);
}
