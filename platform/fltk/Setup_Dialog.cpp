/*
 * Runs the setup window on the GUI thread while an installer thread asks it questions and reports
 * progress. A question fills gui_bridge and posts a dialog id; On_Request turns that into a panel,
 * and the pressed button writes its answer into the bridge, destroys the panel and releases the
 * installer thread. Progress calls do not wait for an answer: they move the bars directly, holding
 * the FLTK lock. The two flags set by End_Dialog steer the shutdown, and the exit code is worked
 * out after the dialog has closed.
 */
#include "platform/fltk/Setup_Dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_BMP_Image.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Progress.H>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

#include "Setup/Dialog_Templates.h"
#include "Setup/Install.h"
#include "Setup/commands/Paths.h"
#include "platform/files/File_System.h"
#include "platform/files/Native_Path.h"
#include "platform/fltk/Fltk_Support.h"

using namespace Platform::Fltk;

namespace {

constexpr auto stop_wait = std::chrono::seconds(10);
// Progress calls wake the GUI thread at most about once in this interval, so a stream of small
// byte counts does not flood it with redraws.
constexpr auto redraw_interval = std::chrono::milliseconds(30);
constexpr int path_field_limit = 258;  // what the OK button takes of the field

// A progress bar as the window system's control keeps it: a range from 0, a step, a position.
struct Bar {
  Fl_Progress* widget = nullptr;
  long range = 100;
  long step = 10;
  long position = 0;

  // The widget is given a maximum of at least 1, so a file of size 0 still leaves it a real range,
  // with the bar at 0.
  void Show() {
    widget->maximum(static_cast<float>(std::max(range, 1L)));
    widget->value(static_cast<float>(std::clamp(position, 0L, range)));
  }
  // Redraws at once with the current position, so a caller starting a new count must reset the
  // position first, as Mfs_Status_Begin_File does.
  void Set_Range(long maximum) {
    range = maximum;
    Show();
  }
  // The control wraps past its end; a bar that starts over would look like a second run, so it
  // stops at the end instead.
  void Step_It() {
    position = std::min(position + step, range);
    Show();
  }
  // Moves by an amount the caller gives instead of by the fixed step, with the same stop at the
  // end: at 2048 of 2500, a count of 1024 gives 2500, not 3072.
  void Advance(long count) {
    position = std::min(position + count, range);
    Show();
  }
};

// One request's widgets together with the state its buttons need. It is held by a plain pointer in
// CSetupDlg and must be freed through Destroy_Panel, which also takes the group out of the window.
struct Panel {
  int dialog_id = 0;
  Fl_Group* group = nullptr;
  Built_Dialog controls;
  Bar bars[2];  // archive: per-file, overall; initialisation: the one bar
  std::vector<std::unique_ptr<std::function<void()>>> actions;  // what the buttons do

  // The path panel's drive check.
  bool drive_usable = false;
  // The field's text at the last Check_Path; a different text in the field means that drive_usable
  // no longer speaks for it.
  std::string checked_text;
  std::string disk_free_text;
  // Copies of the bridge's texts, as the check can run many times while the panel is open. The
  // last one is what On_Path_Ok shows for an unusable drive.
  std::array<std::string, 4> errors;
  long need = 0;
};

// Makes `action` what control `id` of `panel` does. The action is copied before it runs, since it
// may destroy the panel that holds it.
void Bind(Panel& panel, int id, std::function<void()> action) {
  // Each action sits in its own heap object because the widget keeps its bare address; stored
  // directly in the vector, the actions would move when it grows and leave earlier buttons
  // pointing at freed memory.
  panel.actions.push_back(std::make_unique<std::function<void()>>(std::move(action)));
  panel.controls.Control(id)->callback(
      [](Fl_Widget*, void* data) {
        std::function<void()> run = *static_cast<std::function<void()>*>(data);
        run();
      },
      panel.actions.back().get());
}

}  // namespace

// The dialog and the installer's view of it in one object, used by two threads. The window and the
// panel pointers change only on the GUI thread, which holds the FLTK lock except while Fl::wait
// sleeps; the installer thread must take that lock before it touches them.
class CSetupDlg : public Installer_Interface_Base {
 public:
  explicit CSetupDlg(Installer_Start start) : start(std::move(start)) {}

  // Initialises the dialog, answers requests until it closes, and stops the installer thread.
  void Do_Modal();
  // The installer thread once the dialog has ended (null when it had to be let go).
  Thread* Installer_Thread() const { return installer.get(); }
  // True only when the user confirmed quitting, not when the installer itself asked for the window
  // to close.
  bool Quit_By_User() const { return quit_by_user; }

  void Ask_Options(const std::string& text, const std::string& title, const std::string& ready_text,
                   Option_Table& options) override;
  void Show_Message(const std::string& text, const std::string& title, const std::string& ok_text) override;
  bool Ask_Question(const std::string& text, const std::string& title, const std::string& yes_text,
                    const std::string& no_text) override;
  std::string Ask_Install_Path(const std::string& text, const std::string& title,
                               const std::string& default_path, const std::string& ok_text,
                               const std::string& disk_free_text, const std::string& error_1,
                               const std::string& error_2, const std::string& error_3,
                               const std::string& error_4, long needed_bytes) override;
  int Select_Language(const std::vector<Language_Entry>& languages) override;
  // This front end shows nothing for the install status, so both calls return at once, without
  // looking whether the user has quit.
  void Open_Install_Status(const std::string&, const std::string&, int, const std::string&) override {}
  void Close_Install_Status() override {}
  void Open_Mfs_Status(const std::string& main_text, const std::string& second_text, const std::string& title,
                       int file_count) override;
  void Close_Mfs_Status() override { Post(&CSetupDlg::On_Close_Mfs_Status); }
  void Mfs_Status_Begin_File(const std::string& file_name, long file_size) override;
  void Mfs_Status_Advance(long byte_count) override;
  void Set_Background(const std::string& bitmap_path) override;
  // This panel has no texts to hand over, hence no fill function.
  void Open_Init_Status() override { Wait(init_status_dialog, nullptr); }
  void Close_Init_Status() override { Post(&CSetupDlg::On_Close_Init_Status); }
  void Step_Init_Status() override;
  void Quit_Installer() override { Post(&CSetupDlg::On_Quit_Request); }

  // Message 4242, on the GUI thread.
  void On_Request(int dialog_id);

 private:
  using Handler = void (CSetupDlg::*)();

  // Installer thread.
  void Wait(int dialog_id, const std::function<void(Gui_Bridge&)>& fill);
  void Post(Handler handler);
  void End_Run_If_Closed();
  void Wake_Gui();

  // GUI thread.
  void Build_Window();
  bool Load_Picture(const std::string& path);
  void Set_Caption(const std::string& title);
  Panel* Create_Panel(int dialog_id);
  void Destroy_Panel(Panel*& panel);
  void Answer(Panel*& panel);
  void Fill_Panel(Panel& panel);
  void Fill_Path_Panel(Panel& panel);
  void Fill_Options_Panel(Panel& panel);
  void Check_Path(Panel& panel);
  void On_Path_Ok();
  void On_Browse();
  void On_Close_Mfs_Status() { Destroy_Panel(mfs_status); }
  void On_Close_Init_Status() { Destroy_Panel(init_status); }
  void On_Quit_Request() { End_Dialog(false); }
  void On_Quit_Button();
  void End_Dialog(bool by_user);
  void Stop_Installer();

  Installer_Start start;
  // Owned here until Stop_Installer has to give the thread up; it is null from then on.
  std::unique_ptr<Thread> installer;
  std::unique_ptr<Fl_Double_Window> window;
  Fl_Box* picture = nullptr;
  std::unique_ptr<Fl_Image> picture_image;
  // At most one question is open at a time. The progress panels have their own pointers, so a
  // question can come and go while a bar stays up.
  Panel* waiting = nullptr;      // the panel of the waiting request
  Panel* mfs_status = nullptr;   // archive progress
  Panel* init_status = nullptr;  // initialisation progress
  // Set once by End_Dialog and not reset. From then on requests are answered without a panel.
  std::atomic<bool> ended{false};
  // Written on the GUI thread and read by the installer thread without the FLTK lock, so it has to
  // be atomic.
  std::atomic<bool> quit_by_user{false};
  std::atomic<std::chrono::steady_clock::rep> last_wake{0};
};

namespace {

// Set for the length of Do_Modal. A message handled outside that time finds null and is dropped.
CSetupDlg* the_dialog = nullptr;

// The dialog id travels in the pointer value itself; there is nothing behind it to read or free.
void Request_Message(void* data) {
  if (the_dialog) the_dialog->On_Request(static_cast<int>(reinterpret_cast<intptr_t>(data)));
}

// A path that has no native form is used as it stands, so callers get a string in either case.
std::string Native_Or_Same(const std::string& path) {
  return Platform::Native_Path(path).value_or(path);
}

}  // namespace

// ---- Installer thread ----------------------------------------------------------------------------

void CSetupDlg::Wait(int dialog_id, const std::function<void(Gui_Bridge&)>& fill) {
  // Checked on both sides of the wait. Before it, a closed dialog gets no new request; after it,
  // the answer may have come from End_Dialog rather than from a button, and the bridge must not
  // then be taken for the user's choice.
  End_Run_If_Closed();
  // The bridge may hold pointers to the caller's own objects, such as the option table. They stay
  // valid because the caller remains in this call until the request is answered.
  Wait_For_Gui(
      gui_bridge, dialog_id, [](int, int id) { Post_Dialog_Request(id); }, fill);
  End_Run_If_Closed();
}

void CSetupDlg::Post(Handler handler) {
  // Only one pointer can be passed to the GUI thread, so the dialog and the handler travel
  // together in a heap object.
  struct Call {
    CSetupDlg* dialog;
    Handler handler;
  };
  Run_On_Gui_Thread(
      [](void* data) {
        // Takes over the object made by Post, so it is freed when the handler returns or throws.
        std::unique_ptr<Call> call(static_cast<Call*>(data));
        (call->dialog->*call->handler)();
      },
      new Call{this, handler});
}

// After the user quit, the run ends at the installer's next request: nothing more is written,
// and the run counts as cancelled. A window closed by the quit request only answers.
void CSetupDlg::End_Run_If_Closed() {
  if (!quit_by_user) return;
  // The leading :: is needed, as the member of the same name is this dialog's thread and would
  // hide the global Installer. A thread that is not its run thread is unwound by the exception
  // below.
  if (::installer && ::installer->On_Run_Thread()) ::installer->End_Program(Run_End::Cancelled);
  throw Setup_Dialog_Closed{};
}

// Called after a bar has already changed. A skipped wake loses no progress, because the next
// redraw shows the newest position.
void CSetupDlg::Wake_Gui() {
  auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  auto last = last_wake.load();
  // After a wake at 0 ms, calls at 10 and 20 ms return here and one at 30 ms wakes again.
  if (now - last < std::chrono::steady_clock::duration(redraw_interval).count()) return;
  last_wake = now;
  Fl::awake();
}

void CSetupDlg::Ask_Options(const std::string& text, const std::string& title, const std::string& ready_text,
                            Option_Table& options) {
  Wait(ask_options_dialog, [&](Gui_Bridge& bridge) {
    bridge.text = text;
    bridge.title = title;
    bridge.ready_text = ready_text;
    // The table is passed by address: the OK button writes the choices straight into the caller's
    // options, so nothing is copied back after the wait.
    bridge.options = &options;
  });
}

void CSetupDlg::Show_Message(const std::string& text, const std::string& title, const std::string& ok_text) {
  Wait(show_text_dialog, [&](Gui_Bridge& bridge) {
    bridge.text = text;
    bridge.title = title;
    bridge.ok_text = ok_text;
  });
}

bool CSetupDlg::Ask_Question(const std::string& text, const std::string& title, const std::string& yes_text,
                             const std::string& no_text) {
  Wait(ask_yes_no_dialog, [&](Gui_Bridge& bridge) {
    bridge.text = text;
    bridge.title = title;
    bridge.yes_text = yes_text;
    bridge.no_text = no_text;
    // Set beforehand so that a request answered without a button press, as when the installer
    // closes the window, counts as no.
    bridge.yes_no_answer = false;
  });
  return gui_bridge.yes_no_answer;
}

std::string CSetupDlg::Ask_Install_Path(const std::string& text, const std::string& title,
                                        const std::string& default_path, const std::string& ok_text,
                                        const std::string& disk_free_text, const std::string& error_1,
                                        const std::string& error_2, const std::string& error_3,
                                        const std::string& error_4, long needed_bytes) {
  Wait(ask_path_dialog, [&](Gui_Bridge& bridge) {
    bridge.text = text;
    bridge.title = title;
    bridge.default_path = default_path;
    bridge.ok_text = ok_text;
    bridge.disk_free_text = disk_free_text;
    // The order matters: the entry at index 3 is the text for a drive that cannot be used.
    bridge.error_texts = {error_1, error_2, error_3, error_4};
    bridge.needed_bytes = needed_bytes;
  });
  return gui_bridge.chosen_path;
}

int CSetupDlg::Select_Language(const std::vector<Language_Entry>& languages) {
  Wait(select_language_dialog, [&](Gui_Bridge& bridge) {
    bridge.languages = &languages;
    // The first language stands if the request is answered without a choice.
    bridge.language_index = 0;
  });
  return gui_bridge.language_index;
}

void CSetupDlg::Open_Mfs_Status(const std::string& main_text, const std::string& second_text,
                                const std::string& title, int file_count) {
  // Returns as soon as the panel is built, since On_Request answers progress requests at once. The
  // calls for the files that follow therefore find mfs_status set.
  Wait(mfs_status_dialog, [&](Gui_Bridge& bridge) {
    bridge.main_text = main_text;
    bridge.second_text = second_text;
    bridge.title = title;
    bridge.count = file_count;
  });
}

// Starts the per-file bar again and moves the overall bar one step. A file counts when it begins:
// with 3 files the overall bar shows 1 of 3 during the first and is full during the last.
void CSetupDlg::Mfs_Status_Begin_File(const std::string& file_name, long file_size) {
  End_Run_If_Closed();
  Fl::lock();
  // The panel may already be gone, in which case there is nothing to update.
  if (mfs_status) {
    Bar& file_bar = mfs_status->bars[0];
    // Must come before Set_Range, which would otherwise show the last file's position against the
    // new size.
    file_bar.position = 0;
    file_bar.Set_Range(file_size);
    auto* name = mfs_status->controls.As<Fl_Output>(mfs_file_name);
    name->value(Shown(file_name).c_str());
    // Putting the cursor at the end scrolls a long path so that its file name is visible.
    name->position(name->size());
    mfs_status->bars[1].Step_It();
  }
  Fl::unlock();
  Wake_Gui();
}

// Expects the bytes done since the last call, not a running total, and leaves the overall bar
// alone.
void CSetupDlg::Mfs_Status_Advance(long byte_count) {
  End_Run_If_Closed();
  Fl::lock();
  if (mfs_status) mfs_status->bars[0].Advance(byte_count);
  Fl::unlock();
  Wake_Gui();
}

void CSetupDlg::Set_Background(const std::string& bitmap_path) {
  End_Run_If_Closed();
  Fl::lock();
  // A picture that is missing or cannot be read leaves the present one in place; the result is not
  // needed.
  if (window) Load_Picture(bitmap_path);
  Fl::unlock();
  // Wakes the GUI directly instead of through Wake_Gui: no later call is bound to follow that
  // would make up for a skipped redraw.
  Fl::awake();
}

void CSetupDlg::Step_Init_Status() {
  End_Run_If_Closed();
  Fl::lock();
  if (init_status) init_status->bars[0].Step_It();
  Fl::unlock();
  Wake_Gui();
}

// ---- GUI thread ----------------------------------------------------------------------------------

void CSetupDlg::Do_Modal() {
  Build_Window();
  // Set before the installer thread starts, because its first request looks the dialog up here.
  the_dialog = this;
  Install_Message_Boxes();
  Fl::lock();  // from here on other threads may take the lock for the progress requests
  // The window exists and the lock is in use by now, both of which the new thread may need at
  // once.
  installer = start(*this);
  // Replaces the built-in picture if this file is there; otherwise the built-in one stays.
  Load_Picture("bgr.bmp");
  window->show();
  while (window->shown()) Fl::wait();
  // Comes before anything is taken down: the thread may still send requests, and On_Request has to
  // be reachable to answer them.
  Stop_Installer();
  the_dialog = nullptr;
  // The panels go before the window, as Destroy_Panel takes each group out of it.
  Destroy_Panel(waiting);
  Destroy_Panel(mfs_status);
  Destroy_Panel(init_status);
  window.reset();
  Fl::unlock();
}

void CSetupDlg::Build_Window() {
  // Used without a check, so a template for the main dialog must exist.
  const Dialog_Template& main = *Find_Dialog_Template(main_dialog);
  Start(main.size);
  Pixel_Rect size = To_Pixels(main.size, Scale());
  window = std::make_unique<Fl_Double_Window>(size.width, size.height);
  Set_Caption(main.caption);
  Built_Dialog built = Build_Controls(*window, main, 0, 0);
  picture = built.As<Fl_Box>(picture_control);
  picture->box(FL_DOWN_BOX);
  // The sunken frame is 2 pixels wide on each side, so the picture is 4 smaller both ways.
  // Load_Picture scales to the same size.
  picture_image = Built_In_Picture(picture->w() - 4, picture->h() - 4);
  // The box only borrows the image; picture_image keeps it alive.
  picture->image(picture_image.get());
  built.Control(quit_button)
      ->callback([](Fl_Widget*, void* self) { static_cast<CSetupDlg*>(self)->On_Quit_Button(); }, this);
  // Replaces FLTK's default of hiding the window, so the close box asks the same question as the
  // Quit button.
  window->callback([](Fl_Widget*, void* self) { static_cast<CSetupDlg*>(self)->On_Quit_Button(); }, this);
  window->position((Fl::w() - window->w()) / 2, (Fl::h() - window->h()) / 2);
  Set_Window_Icon(*window);
  window->end();
}

// Puts a scaled copy of the bitmap in the box and returns false, changing nothing, if the file is
// missing or unreadable. It runs on the GUI thread or with the FLTK lock held.
bool CSetupDlg::Load_Picture(const std::string& path) {
  std::string native = Platform::Native_Existing_Path(path);
  if (!Platform::File_Exists(native)) return false;
  Fl_BMP_Image bitmap(native.c_str());
  // Fl_BMP_Image reports a failed load through an empty size or depth, not through an error.
  if (bitmap.w() <= 0 || bitmap.h() <= 0 || bitmap.d() == 0) return false;
  // This frees the old image while the box still points at it. The FLTK lock keeps a redraw from
  // falling between this and the next line.
  picture_image.reset(bitmap.copy(picture->w() - 4, picture->h() - 4));
  picture->image(picture_image.get());
  picture->redraw();
  return true;
}

void CSetupDlg::Set_Caption(const std::string& title) {
  // Shown gives a temporary string, so the label has to be copied.
  window->copy_label(Shown(title).c_str());
}

void CSetupDlg::On_Request(int dialog_id) {
  // The dialog is closing: answer without a panel, or the installer thread would wait for a button
  // that cannot be pressed.
  if (ended) return Answer_Gui_Request(gui_bridge);
  // The main dialog has a template too, but it is the window itself and cannot be a panel inside
  // it.
  if (!Find_Dialog_Template(dialog_id) || dialog_id == main_dialog) {
    Platform::Show_Message_Box(
        {unknown_dialog_caption, unknown_dialog_text, Platform::Box_Icon::Error, Platform::Box_Buttons::Ok});
    return;
  }
  Panel* panel = Create_Panel(dialog_id);
  Fill_Panel(*panel);
  // Progress panels need no answer from the user. They replace an older panel of their kind, stay
  // up for the progress calls, and let the installer go on immediately.
  if (dialog_id == mfs_status_dialog || dialog_id == init_status_dialog) {
    Destroy_Panel(dialog_id == mfs_status_dialog ? mfs_status : init_status);
    (dialog_id == mfs_status_dialog ? mfs_status : init_status) = panel;
    return Answer_Gui_Request(gui_bridge);
  }
  // A question is not answered here; its buttons do that through Answer.
  Destroy_Panel(waiting);
  waiting = panel;
}

Panel* CSetupDlg::Create_Panel(int dialog_id) {
  const Dialog_Template& layout = *Find_Dialog_Template(dialog_id);
  Pixel_Point at = Panel_Position(dialog_id);
  Pixel_Rect size = To_Pixels(layout.size, Scale());
  auto* panel = new Panel;
  panel->dialog_id = dialog_id;
  // Makes the window FLTK's current group, so that the panel's group becomes its child and is
  // drawn in it.
  window->begin();
  panel->group = new Fl_Group(static_cast<int>(at.x * Scale()), static_cast<int>(at.y * Scale()), size.width,
                              size.height);
  panel->group->box(FL_FLAT_BOX);
  panel->group->end();
  window->end();
  // FLTK places widgets relative to the window, not to their group, so the group's own corner is
  // passed as the origin.
  panel->controls = Build_Controls(*panel->group, layout, panel->group->x(), panel->group->y());
  return panel;
}

// Takes the owner's pointer by reference and clears it, so a second call does nothing and code
// testing the pointer sees that the panel is gone.
void CSetupDlg::Destroy_Panel(Panel*& panel) {
  if (!panel) return;
  if (window) {
    window->remove(panel->group);
    window->redraw();
  }
  // Often called from a button inside this very group, so the widgets are only marked here and
  // FLTK deletes them later from its event loop.
  Fl::delete_widget(panel->group);
  // This frees the actions the buttons point to. The group has already left the window, so they
  // can no longer be pressed.
  delete panel;
  panel = nullptr;
}

// A waiting request's panel has its answer in the bridge: it goes, and the installer goes on.
void CSetupDlg::Answer(Panel*& panel) {
  // The panel goes first, because the installer thread may send its next request as soon as it is
  // answered.
  Destroy_Panel(panel);
  Answer_Gui_Request(gui_bridge);
}

// Fills the controls from the bridge and binds the buttons. The button actions use the member
// `waiting`, which On_Request sets only after this returns.
void CSetupDlg::Fill_Panel(Panel& panel) {
  Gui_Bridge& bridge = gui_bridge;
  const Built_Dialog& controls = panel.controls;
  switch (panel.dialog_id) {
    case show_text_dialog:
      Set_Caption(bridge.title);
      controls.As<Text_Field>(text_box)->Value(bridge.text);
      controls.Control(show_text_ok)->copy_label(Shown(bridge.ok_text).c_str());
      Bind(panel, show_text_ok, [this] { Answer(waiting); });
      break;
    case ask_yes_no_dialog:
      Set_Caption(bridge.title);
      controls.As<Text_Field>(text_box)->Value(bridge.text);
      controls.Control(yes_button)->copy_label(Shown(bridge.yes_text).c_str());
      controls.Control(no_button)->copy_label(Shown(bridge.no_text).c_str());
      Bind(panel, yes_button, [this] {
        gui_bridge.yes_no_answer = true;
        Answer(waiting);
      });
      Bind(panel, no_button, [this] {
        gui_bridge.yes_no_answer = false;
        Answer(waiting);
      });
      break;
    case select_language_dialog: {
      auto* list = controls.As<Fl_Hold_Browser>(language_list);
      // Each line carries its index as its data, so the answer does not depend on line numbers. A
      // null list of languages leaves the browser empty.
      for (size_t index = 0; bridge.languages && index < bridge.languages->size(); ++index)
        list->add(Shown((*bridge.languages)[index].name).c_str(), reinterpret_cast<void*>(index));
      // Browser lines count from 1, so this selects the entry with index 0.
      if (list->size() > 0) list->select(1);
      Bind(panel, language_ok, [this, list] {
        int line = list->value();
        gui_bridge.language_index =
            line > 0 ? static_cast<int>(reinterpret_cast<intptr_t>(list->data(line))) : 0;
        Answer(waiting);
      });
      Bind(panel, language_cancel, [this] {
        // A negative answer cannot be mistaken for a list index, so the caller can tell cancelling
        // from a choice.
        gui_bridge.language_index = -12;
        Answer(waiting);
      });
      break;
    }
    case ask_path_dialog:
      Fill_Path_Panel(panel);
      break;
    case mfs_status_dialog: {
      Set_Caption(bridge.title);
      controls.As<Text_Field>(mfs_main_text)->Value(bridge.main_text);
      controls.Control(mfs_group)->copy_label(Shown(bridge.second_text).c_str());
      controls.As<Fl_Output>(mfs_file_name)->value("");
      // The range of 100 only lasts until the first file begins and sets its own size.
      panel.bars[0] = {controls.As<Fl_Progress>(mfs_file_bar), 100, 1024, 0};
      // One step per file, with the file count as the range.
      panel.bars[1] = {controls.As<Fl_Progress>(mfs_overall_bar), bridge.count, 1, 0};
      panel.bars[0].Show();
      panel.bars[1].Show();
      break;
    }
    case init_status_dialog:
      // The bar is full after 1800 calls of Step_Init_Status; later calls leave it full.
      panel.bars[0] = {controls.As<Fl_Progress>(init_bar), 1800, 1, 0};
      panel.bars[0].Show();
      break;
    case ask_options_dialog:
      Fill_Options_Panel(panel);
      break;
    default:
      break;
  }
  window->redraw();
}

void CSetupDlg::Fill_Path_Panel(Panel& panel) {
  Gui_Bridge& bridge = gui_bridge;
  Set_Caption(bridge.title);
  panel.controls.As<Text_Field>(path_text)->Value(bridge.text);
  panel.controls.Control(path_ok)->copy_label(Shown(bridge.ok_text).c_str());
  auto* field = panel.controls.As<Edit_Field>(path_field);
  field->maximum_size(path_field_limit);
  field->value(Shown(bridge.default_path).c_str());
  // Copied into the panel because the path can be checked again long after this request was set
  // up.
  panel.disk_free_text = bridge.disk_free_text;
  panel.errors = bridge.error_texts;
  panel.need = bridge.needed_bytes;
  // Leaving the field checks its drive, once per text: an error box takes the focus too.
  field->on_leave = [this] {
    if (waiting && waiting->dialog_id == ask_path_dialog &&
        waiting->controls.As<Fl_Input>(path_field)->value() != waiting->checked_text)
      Check_Path(*waiting);
  };
  Bind(panel, path_ok, [this] { On_Path_Ok(); });
  Bind(panel, browse_button, [this] { On_Browse(); });
  // Checks the offered path at once, so the free space shows from the start and merely leaving the
  // field unchanged does not check it again.
  Check_Path(panel);
}

void CSetupDlg::Check_Path(Panel& panel) {
  std::string text = panel.controls.As<Fl_Input>(path_field)->value();
  // Recorded before the check: an error box takes the focus from the field, and on_leave must then
  // find the text already checked.
  panel.checked_text = text;
  Path_Check check = Check_Install_Path(text, panel.need, panel.disk_free_text, panel.errors);
  panel.drive_usable = check.usable;
  if (!check.error_text.empty()) {
    // An error text overrules the result, and the free space line keeps its previous text.
    panel.drive_usable = false;
    Show_Path_Error(check.error_text);
    return;
  }
  panel.controls.Control(free_space_line)->copy_label(Shown(check.free_space_line).c_str());
  panel.group->redraw();
}

// A path typed and taken with Enter was never checked on leaving the field: check it first.
void CSetupDlg::On_Path_Ok() {
  Panel& panel = *waiting;
  std::string text = panel.controls.As<Fl_Input>(path_field)->value();
  if (text != panel.checked_text) Check_Path(panel);
  // The panel stays open and the installer keeps waiting until a usable path is given.
  if (!panel.drive_usable) {
    Show_Path_Error(panel.errors[3]);
    return;
  }
  // Cuts by bytes: of a 300-byte text the first 258 are kept.
  gui_bridge.chosen_path = text.substr(0, path_field_limit);
  Answer(waiting);
}

void CSetupDlg::On_Browse() {
  auto* field = waiting->controls.As<Fl_Input>(path_field);
  std::string old_text = field->value();
  // The browser opens in the offered folder, or the nearest folder above it that exists.
  std::string start_folder = Native_Or_Same(old_text);
  while (!start_folder.empty() && !Platform::Folder_Exists(start_folder)) {
    size_t slash = start_folder.find_last_of('/');
    // Drops the last part of the path. If only /home/u exists, /home/u/Games/New becomes
    // /home/u/Games and then /home/u. A name directly under the root leads to "/", and a text
    // without a slash leads to an empty string, which ends the loop.
    start_folder = slash == std::string::npos || slash == 0 ? std::string(slash == 0 ? "/" : "")
                                                            : start_folder.substr(0, slash);
  }
  // Also makes sure that back() below has a character to read.
  if (start_folder.empty()) start_folder = Native_Or_Same("~");
  if (start_folder.back() != '/') start_folder += '/';
  const char* picked = fl_dir_chooser("Choose Directory", start_folder.c_str(), 0);
  // The chooser runs its own event loop, so the panel may have been destroyed meanwhile; `field`
  // must not be used before this test. A null result means that the user cancelled.
  if (!picked || !waiting || waiting->dialog_id != ask_path_dialog) return;
  std::string folder = picked;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  field->value(Browsed_Path(old_text, folder).c_str());
  // Setting the text from code does not leave the field, so the check has to be called here.
  Check_Path(*waiting);
}

void CSetupDlg::Fill_Options_Panel(Panel& panel) {
  Gui_Bridge& bridge = gui_bridge;
  Set_Caption(bridge.title);
  panel.controls.Control(options_text)->copy_label(Shown(bridge.text).c_str());
  panel.controls.Control(options_ok)->copy_label(Shown(bridge.ready_text).c_str());
  Option_Table& options = *bridge.options;
  std::vector<Fl_Check_Button*> shown;
  for (int index = 0; index < option_count; ++index) {
    auto* box = panel.controls.As<Fl_Check_Button>(Option_Control_Id(index));
    // Option_Box_For counts options from 1, while the table and the control ids count from 0.
    Option_Box look = Option_Box_For(index + 1, options[static_cast<size_t>(index)].state);
    // Set for hidden boxes too, because the OK action reads each box, shown or not, and a hidden
    // option must keep its preset choice.
    box->value(look.ticked);
    if (!look.shown) {
      box->hide();
      continue;
    }
    box->copy_label(Shown(options[static_cast<size_t>(index)].name).c_str());
    look.enabled ? box->activate() : box->deactivate();
    box->show();
    shown.push_back(box);
  }
  // A box reaches as far as its label needs, short of the next shown box to its right.
  for (Fl_Check_Button* box : shown) {
    int right = panel.group->x() + panel.group->w() - static_cast<int>(4 * Scale());
    // Only boxes that share some height with this one and start further right limit it: with a
    // neighbour at x 200 in the same row, the label may reach 199.
    for (Fl_Check_Button* other : shown)
      if (other->x() > box->x() && other->y() < box->y() + box->h() && box->y() < other->y() + other->h())
        right = std::min(right, other->x() - 1);
    Fit_Label(*box, right, box->h() + 4);
  }
  Bind(panel, options_ok, [this] {
    // Writes into the table owned by the caller of Ask_Options, which is still waiting; it must be
    // finished before Answer lets that thread go on.
    Option_Table& table = *gui_bridge.options;
    for (int index = 0; index < option_count; ++index)
      table[static_cast<size_t>(index)].chosen =
          waiting->controls.As<Fl_Check_Button>(Option_Control_Id(index))->value() != 0;
    Answer(waiting);
  });
}

void CSetupDlg::On_Quit_Button() {
  if (ended) return;
  Platform::Box_Answer answer = Platform::Show_Message_Box(
      {quit_caption, quit_question, Platform::Box_Icon::Question, Platform::Box_Buttons::Yes_No});
  // End_Dialog tests `ended` again, which covers a quit request handled while the question was
  // open.
  if (answer == Platform::Box_Answer::Yes) End_Dialog(true);
}

// The window goes; a request still waiting is answered so that the installer thread sees the end.
void CSetupDlg::End_Dialog(bool by_user) {
  if (ended) return;
  if (by_user) {
    // Must be set before the request is answered, since the released thread looks at it straight
    // away in End_Run_If_Closed.
    quit_by_user = true;
    Set_Boxes_Silent(true);
  }
  ended = true;
  Answer_Gui_Request(gui_bridge);
  // Hiding the window is what ends the loop in Do_Modal.
  window->hide();
}

// Waits up to 10 s for the installer thread, answering what it still asks; a thread that does not
// end by then is let go and ends with the process.
void CSetupDlg::Stop_Installer() {
  if (!installer) return;
  auto started = std::chrono::steady_clock::now();
  while (installer->Running() && std::chrono::steady_clock::now() - started < stop_wait) Fl::wait(0.05);
  // The pointer is released rather than reset, so the Thread object is not destroyed while its
  // thread still runs. Init_Instance then finds no installer and reports 1.
  if (installer->Running()) {
    installer->Stop(0);
    (void)installer.release();
  }
}

// ---- CSetupApp -----------------------------------------------------------------------------------

CSetupApp::CSetupApp(Installer_Start start, Installer_Result result)
    : start(std::move(start)), result(std::move(result)) {}

CSetupApp::~CSetupApp() = default;

bool CSetupApp::Init_Instance() {
  CSetupDlg dialog(start);
  dialog.Do_Modal();
  // Quitting takes precedence over whatever the thread returned, so a run that the user stopped
  // gives -1 even if the thread ended normally.
  if (dialog.Quit_By_User())
    exit_code = quit_by_user_exit_code;
  else if (dialog.Installer_Thread())
    exit_code = result(*dialog.Installer_Thread());
  else
    exit_code = 1;
  return false;
}

void Post_Dialog_Request(int dialog_id) {
  Run_On_Gui_Thread(Request_Message, reinterpret_cast<void*>(static_cast<intptr_t>(dialog_id)));
}
