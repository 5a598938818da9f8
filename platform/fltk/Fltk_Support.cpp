/*
 * Start fixes one scale for the process, and fonts, control positions and pictures are sized from
 * it, so it has to run before any widget is built. Build_Controls then turns a template into
 * widgets: Make_Widget picks the class, Dress applies font, label and state, and Fit_Label narrows
 * one-line texts to what they draw. Message boxes take a separate path: after
 * Install_Message_Boxes, a request from another thread is queued to the GUI thread as a Box_Call,
 * and the asking thread sleeps until Answer_Box_Call stores the answer.
 */
#include "platform/fltk/Fltk_Support.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Text_Display.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "platform/desktop/Desktop_Entry.h"
#include "platform/fltk/Display.h"
#include "platform/fltk/Installer_Art.h"

namespace Platform::Fltk {
namespace {

// MS Sans Serif 8 is about 11 pixels high at 96 dots per inch.
constexpr int base_font_size = 11;
// Stays 1.0 until Start sets it; sizes computed earlier are not revised afterwards.
double scale = 1.0;

// Unset, empty and non-numeric values all come out as 0, which Scale_Of_Screen takes as "not
// given" and moves on to its next source.
double Number_From_Environment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? std::atof(value) : 0.0;
}

double Scale_Of_Screen() {
  if (double asked = Number_From_Environment("TW_DIALOG_SCALE"); asked > 0) return asked;
  if (double gdk = Number_From_Environment("GDK_SCALE"); gdk > 0) return gdk;
  // Rounded to the nearest quarter: 120 dpi gives 1.25, and 100 dpi (1.04) gives 1.0.
  if (double dpi = Xft_Dpi(); dpi > 0) return std::round(dpi / 96.0 * 4) / 4;
  return 1.0;
}

std::unique_ptr<Fl_RGB_Image> Scaled(const Rgba_Picture& picture, int width, int height) {
  if (!picture.pixels || width <= 0 || height <= 0) return nullptr;
  // `full` only borrows the embedded pixels; the copy owns its scaled ones, so it can outlive this
  // function.
  Fl_RGB_Image full(picture.pixels, picture.width, picture.height, 4);
  return std::unique_ptr<Fl_RGB_Image>(static_cast<Fl_RGB_Image*>(full.copy(width, height)));
}

// A new widget joins FLTK's current group, which then owns it. Build_Controls therefore calls this
// between begin() and end() of the parent.
Fl_Widget* Make_Widget(const Dialog_Control& control, const Pixel_Rect& at) {
  int x = at.x, y = at.y, w = at.width, h = at.height;
  switch (control.kind) {
    case Control_Kind::Text: {
      auto* box = new Fl_Box(x, y, w, h);
      box->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | (control.multi_line ? FL_ALIGN_WRAP : 0));
      return box;
    }
    case Control_Kind::Icon:
    case Control_Kind::Picture:
      return new Fl_Box(x, y, w, h);
    case Control_Kind::Text_Box:
      if (control.multi_line) return new Text_Field(x, y, w, h, control.centred, false);
      return new Fl_Output(x, y, w, h);
    case Control_Kind::Edit:
      return new Edit_Field(x, y, w, h);
    case Control_Kind::Button:
      if (control.default_button) return new Fl_Return_Button(x, y, w, h);
      return new Fl_Button(x, y, w, h);
    case Control_Kind::List:
      return new Fl_Hold_Browser(x, y, w, h);
    case Control_Kind::Check_Box:
      return new Fl_Check_Button(x, y, w, h);
    case Control_Kind::Progress: {
      auto* bar = new Fl_Progress(x, y, w, h);
      bar->selection_color(fl_rgb_color(0, 84, 166));
      // The bar runs from 0 to 1, so its value is a fraction, not a percentage.
      bar->minimum(0);
      bar->maximum(1);
      return bar;
    }
    case Control_Kind::Group_Box: {
      auto* frame = new Fl_Box(FL_ENGRAVED_FRAME, x, y, w, h, nullptr);
      frame->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
      return frame;
    }
  }
  return new Fl_Box(x, y, w, h);
}

void Dress(Fl_Widget& widget, const Dialog_Control& control) {
  widget.labelsize(Font_Size());
  widget.labelfont(FL_HELVETICA);
  if (control.kind == Control_Kind::Icon) {
    int size = std::min(widget.w(), widget.h());
    // The image belongs to Program_Icon's cache; the widget only points to it.
    widget.image(Program_Icon(size));
  }
  // The label size does not reach typed or listed text, which has its own size in these two
  // families of widgets.
  if (auto* input = dynamic_cast<Fl_Input_*>(&widget)) input->textsize(Font_Size());
  if (auto* browser = dynamic_cast<Fl_Browser*>(&widget)) browser->textsize(Font_Size());
  // Fields are left out because FLTK would draw a label beside them, not inside. The label is
  // copied since Shown returns a temporary string.
  if (!control.text.empty() && control.kind != Control_Kind::Text_Box && control.kind != Control_Kind::Edit)
    widget.copy_label(Shown(control.text).c_str());
  if (control.hidden) widget.hide();
  if (control.disabled) widget.deactivate();
}

// Message boxes asked for by other threads wait here for the GUI thread.
struct Box_Call {
  Message_Box_Request request;
  Box_Answer answer = Box_Answer::Ok;
  std::mutex lock;
  std::condition_variable answered;
  // Set under `lock`; it tells a real answer from a spurious wake-up.
  bool done = false;
};

std::thread::id gui_thread;
// Atomic because asking threads read it while another thread may set it.
std::atomic<bool> boxes_silent{false};

// Picks the declining answer where the buttons offer one: No, or Cancel; a box with OK alone gives
// Ok.
Box_Answer Silent_Answer(const Message_Box_Request& request) {
  return request.buttons == Box_Buttons::Ok       ? Box_Answer::Ok
         : request.buttons == Box_Buttons::Yes_No ? Box_Answer::No
                                                  : Box_Answer::Cancel;
}

void Answer_Box_Call(void* data) {
  auto* call = static_cast<Box_Call*>(data);
  // The flag is read again here, as it may have been set while the call sat in the queue. The box
  // runs before the lock is taken, so the mutex is not held while the user decides.
  Box_Answer answer = boxes_silent ? Silent_Answer(call->request) : Show_Box(call->request);
  std::lock_guard hold(call->lock);
  call->answer = answer;
  call->done = true;
  // Notified with the lock still held: the Box_Call lives on the waiting thread's stack, and that
  // thread cannot return and destroy it until the lock is released.
  call->answered.notify_all();
}

Box_Answer Box_From_Any_Thread(const Message_Box_Request& request) {
  // The GUI thread must not queue and wait, since it would be waiting for itself.
  if (std::this_thread::get_id() == gui_thread) return Show_Box(request);
  if (boxes_silent) return Silent_Answer(request);
  Box_Call call;
  call.request = request;
  std::unique_lock hold(call.lock);
  Run_On_Gui_Thread(Answer_Box_Call, &call);
  // Releases the lock while sleeping, which lets Answer_Box_Call store its result. The wait ends
  // only when the GUI thread works through its queue.
  call.answered.wait(hold, [&call] { return call.done; });
  return call.answer;
}

}  // namespace

void Run_On_Gui_Thread(void (*work)(void*), void* data) {
  Fl::awake(work, data);
}

void Start(Dialog_Rect units) {
  fl_open_display();
  Fl::scheme("gtk+");
  Fl_Image::RGB_scaling(FL_RGB_SCALING_BILINEAR);
  scale = std::clamp(Scale_Of_Screen(), 1.0, 4.0);
  int x, y, width, height;
  Fl::screen_work_area(x, y, width, height);
  // Room for the window frame and caption around the client area.
  double fits = std::min((width - 16) / (units.width * pixels_per_unit_across),
                         (height - 48) / (units.height * pixels_per_unit_down));
  // The lower bound wins over the fit: a wanted 2.0 with room for 1.6 gives 1.6, but with room for
  // 0.8 gives 1.0, and the window may then exceed the work area.
  scale = std::max(1.0, std::min(scale, fits));
  // Has to follow the final scale, which Font_Size reads.
  fl_message_font(FL_HELVETICA, Font_Size());
}

double Scale() {
  return scale;
}
int Font_Size() {
  // Rounded to whole pixels: a scale of 1.25 makes 13.75 into 14.
  return static_cast<int>(std::lround(base_font_size * scale));
}

std::string Shown(const std::string& text) {
  std::string plain;
  // Line breaks of CR LF become the single LF that FLTK breaks lines at.
  for (char character : Text_As_Utf8(text))
    if (character != '\r') plain += character;
  return plain;
}

Text_Field::Text_Field(int x, int y, int width, int height, bool centred, bool bordered)
    : Fl_Group(x, y, width, height) {
  box(bordered ? FL_DOWN_BOX : FL_NO_BOX);
  // The label and the scrolling view cover the same rectangle; Value shows one and hides the
  // other.
  label_box = new Fl_Box(x, y, width, height);
  label_box->align((centred ? FL_ALIGN_CENTER : FL_ALIGN_LEFT | FL_ALIGN_TOP) | FL_ALIGN_INSIDE |
                   FL_ALIGN_WRAP);
  label_box->labelsize(Font_Size());
  buffer = std::make_unique<Fl_Text_Buffer>();
  view = new Fl_Text_Display(x, y, width, height);
  view->buffer(buffer.get());
  view->box(FL_FLAT_BOX);
  view->color(FL_BACKGROUND_COLOR);
  view->textsize(Font_Size());
  view->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
  view->scrollbar_width(static_cast<int>(12 * Scale()));
  view->hide();
  // The Fl_Group constructor made this the current group; without end(), widgets created next
  // would land inside this field.
  end();
}

Text_Field::~Text_Field() {
  // Members are destroyed before the base class deletes its children, so the view is deleted here,
  // while the buffer it is attached to still exists.
  clear();
}

void Text_Field::Value(const std::string& new_text) {
  text = Shown(new_text);
  // DejaVu Sans runs a little wider than the templates' font: a text that the template sized
  // for it may need a point less; one that still does not fit scrolls.
  int smallest = std::max(8, Font_Size() * 4 / 5);
  // Tries each size from the normal one down to four fifths of it, but not below 8: a font of 11
  // tries 11, 10, 9 and 8.
  for (int size = Font_Size(); size >= smallest; --size) {
    fl_font(FL_HELVETICA, size);
    int width = w() - 6, height = 0;
    fl_measure(text.c_str(), width, height, 0);
    // fl_measure wraps at the given width and returns the size really used. The width is checked
    // too, because a single long word cannot be wrapped and may stick out.
    if (height <= h() && width <= w() - 6) {
      label_box->labelsize(size);
      label_box->copy_label(text.c_str());
      label_box->show();
      view->hide();
      redraw();
      return;
    }
  }
  buffer->text(text.c_str());
  label_box->hide();
  view->show();
  redraw();
}

int Edit_Field::handle(int event) {
  // The base class handles the event first and its result is kept in a local, so nothing of this
  // object is touched after the callback.
  int handled = Fl_Input::handle(event);
  if (event == FL_UNFOCUS && on_leave) {
    std::function<void()> leave = on_leave;  // it may destroy this field
    leave();
  }
  return handled;
}

Fl_Widget* Built_Dialog::Control(int id) const {
  // An unknown id gives null, which As passes on; As does not check the widget's class either.
  auto found = controls.find(id);
  return found == controls.end() ? nullptr : found->second;
}

Built_Dialog Build_Controls(Fl_Group& parent, const Dialog_Template& dialog, int origin_x, int origin_y) {
  Built_Dialog built;
  parent.begin();
  Fl_Widget* previous_text = nullptr;
  for (const Dialog_Control& control : dialog.controls) {
    Pixel_Rect at = To_Pixels(control.place, Scale());
    at.x += origin_x;
    at.y += origin_y;
    // One-line texts that follow each other on a line ("Please select " "installation language")
    // keep a blank between them, whatever the font's widths.
    bool one_line_text = control.kind == Control_Kind::Text && !control.multi_line;
    // Relies on Fit_Label having already set the previous text's width. With that text at 10, 90
    // wide, and a font of 11, this one starts no further left than 103.
    if (one_line_text && previous_text && previous_text->y() == at.y)
      at.x = std::max(at.x, previous_text->x() + previous_text->w() + Font_Size() / 3);
    Fl_Widget* widget = Make_Widget(control, at);
    Dress(*widget, control);
    if (one_line_text) {
      Fit_Label(*widget, parent.x() + parent.w() - static_cast<int>(2 * Scale()), 4);
      previous_text = widget;
    }
    // An id of -1 means the control cannot be looked up; if an id repeats, the last control keeps
    // it.
    if (control.id != -1) built.controls[control.id] = widget;
  }
  parent.end();
  return built;
}

void Fit_Label(Fl_Widget& widget, int right, int extra) {
  if (!widget.label()) return;
  int room = std::max(0, right - widget.x());
  int smallest = std::max(8, Font_Size() * 4 / 5);
  for (int size = Font_Size(); size >= smallest; --size) {
    fl_font(widget.labelfont(), size);
    int needed = static_cast<int>(std::ceil(fl_width(widget.label()))) + extra;
    // Size and width are set on every pass, so a label that never fits ends at the smallest font
    // and exactly the room there is.
    widget.labelsize(size);
    widget.size(std::min(needed, room), widget.h());
    if (needed <= room) return;
  }
}

Fl_RGB_Image* Program_Icon(int size) {
  static std::map<int, std::unique_ptr<Fl_RGB_Image>> icons;
  // A reference into the map, so the image made below is stored for later calls; a size that gave
  // no image is tried again next time.
  std::unique_ptr<Fl_RGB_Image>& icon = icons[size];
  if (!icon) icon = Scaled(Program_Icon_Picture(), size, size);
  return icon.get();
}

std::unique_ptr<Fl_RGB_Image> Built_In_Picture(int width, int height) {
  // Qualified to reach the function that supplies the pixels; the plain name would find this one.
  return Scaled(Platform::Built_In_Picture(), width, height);
}

void Set_Window_Icon(Fl_Window& window) {
  Rgba_Picture picture = Program_Icon_Picture();
  if (!picture.pixels) return;
  Fl_RGB_Image icon(picture.pixels, picture.width, picture.height, 4);
  window.icon(&icon);  // the window keeps a copy
}

Box_Answer Show_Box(const Message_Box_Request& request) {
  static const struct {
    const char* label;
    Fl_Color colour;
  } icons[] = {{"", FL_BACKGROUND_COLOR}, {"i", FL_BLUE}, {"!", FL_YELLOW}, {"X", FL_RED}, {"?", FL_BLUE}};
  // The enum's value is the index, so the table must keep the order of Box_Icon.
  const auto& icon = icons[static_cast<int>(request.icon)];
  // FLTK shares this one widget among its message boxes, so every property is set anew for each
  // request.
  Fl_Widget* icon_box = fl_message_icon();
  icon_box->label(icon.label);
  icon_box->labelcolor(request.icon == Box_Icon::Warning ? FL_BLACK : FL_WHITE);
  icon_box->color(icon.colour);
  icon_box->box(request.icon == Box_Icon::None ? FL_NO_BOX : FL_OVAL_BOX);
  icon_box->labelsize(static_cast<int>(icon_box->h() * 0.6));
  icon_box->labelfont(FL_HELVETICA_BOLD);
  std::string caption = Shown(request.caption), text = Shown(request.text);
  fl_message_title(caption.c_str());
  switch (request.buttons) {
    // The second button is the default one, which Enter presses; Escape closes the box.
    case Box_Buttons::Ok:
      // The text goes in as an argument, not as the format, so a percent sign in it is shown as it
      // is.
      fl_choice("%s", nullptr, "OK", nullptr, text.c_str());
      return Box_Answer::Ok;
    case Box_Buttons::Yes_No:
      // Only 1, the second button, counts as agreement; Escape returns 0 and so means No here and
      // Cancel below.
      return fl_choice("%s", "No", "Yes", nullptr, text.c_str()) == 1 ? Box_Answer::Yes : Box_Answer::No;
    case Box_Buttons::Ok_Cancel:
      return fl_choice("%s", "Cancel", "OK", nullptr, text.c_str()) == 1 ? Box_Answer::Ok
                                                                         : Box_Answer::Cancel;
  }
  return Box_Answer::Ok;
}

void Install_Message_Boxes() {
  // Records the calling thread, so this must run on the GUI thread, and before other threads ask
  // for boxes.
  gui_thread = std::this_thread::get_id();
  Set_Message_Box_Backend(Box_From_Any_Thread);
}

void Set_Boxes_Silent(bool silent) {
  boxes_silent = silent;
}

}  // namespace Platform::Fltk
