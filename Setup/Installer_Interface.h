// The requests of the installer thread to the GUI thread, and the bridge they travel through.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "Setup/Text_File.h"

// One check box of the options request: its label, how it is shown, and whether it was ticked.
struct Option_Entry {
  std::string name;
  int state = 99;
  bool chosen = false;
};
constexpr int option_count = 20;
using Option_Table = std::array<Option_Entry, option_count>;

// How the options panel shows the box of one record when it opens. The panel's template makes
// every box unticked, and those of records 7-10 and 17-20 disabled. A state of 0 to 3 sets the
// tick (1, 3) and disables the box (2, 3); 4 to 89 and negative states keep the template's box;
// 90 and more hide it. No state enables a box. A hidden box is neither ticked nor enabled.
struct Option_Box {
  bool shown = false;
  bool ticked = false;
  bool enabled = false;
};
// `record` counts from 1 to option_count.
Option_Box Option_Box_For(int record, int state);
// Whether the panel's template creates the box of `record` (from 1) disabled.
bool Option_Template_Disabled(int record);

// Dialog resource ids the requests open.
enum Gui_Dialog_Id : int {
  show_text_dialog = 129,
  ask_yes_no_dialog = 131,
  select_language_dialog = 132,
  ask_path_dialog = 133,
  install_status_dialog = 134,
  mfs_status_dialog = 135,
  init_status_dialog = 143,
  ask_options_dialog = 148,
};

// The private window message a waiting request posts, with the dialog id as first parameter.
constexpr int gui_request_message = 4242;

// What the installer thread may ask of the GUI, in slot order. All requests are made from the
// installer thread; one implementation serves the whole run.
class Installer_Interface_Base {
 public:
  virtual ~Installer_Interface_Base() = default;

  // 0. Options panel; waits until OK, then the chosen flags are in `options`.
  virtual void Ask_Options(const std::string& text, const std::string& title, const std::string& ready_text,
                           Option_Table& options) = 0;
  // 1. Message panel; waits until closed.
  virtual void Show_Message(const std::string& text, const std::string& title,
                            const std::string& ok_text) = 0;
  // 2. Yes/no panel; waits; true for yes.
  virtual bool Ask_Question(const std::string& text, const std::string& title, const std::string& yes_text,
                            const std::string& no_text) = 0;
  // 3. Path panel with drive checks; waits; the chosen path.
  virtual std::string Ask_Install_Path(const std::string& text, const std::string& title,
                                       const std::string& default_path, const std::string& ok_text,
                                       const std::string& disk_free_text, const std::string& error_1,
                                       const std::string& error_2, const std::string& error_3,
                                       const std::string& error_4, long needed_bytes) = 0;
  // 4. Language list; waits; index of the chosen entry. Cancelling ends the process with -1.
  virtual int Select_Language(const std::vector<Language_Entry>& languages) = 0;
  // 5. Install progress (never requested by a command); does not wait.
  virtual void Open_Install_Status(const std::string& main_text, const std::string& second_text, int count,
                                   const std::string& third_text) = 0;
  // 6. Closes the install progress if open.
  virtual void Close_Install_Status() = 0;
  // 7. Archive progress; waits until shown.
  virtual void Open_Mfs_Status(const std::string& main_text, const std::string& second_text,
                               const std::string& title, int file_count) = 0;
  // 8. Closes the archive progress if open.
  virtual void Close_Mfs_Status() = 0;
  // 9. Archive progress: a new file begins. Does nothing while the progress is not open.
  virtual void Mfs_Status_Begin_File(const std::string& file_name, long file_size) = 0;
  // 10. Archive progress: `byte_count` more bytes done. Nothing while not open.
  virtual void Mfs_Status_Advance(long byte_count) = 0;
  // 11. Shows a bitmap file as the main picture; nothing when it does not load.
  virtual void Set_Background(const std::string& bitmap_path) = 0;
  // 12. Initialisation progress; waits until shown.
  virtual void Open_Init_Status() = 0;
  // 13. Closes the initialisation progress if open.
  virtual void Close_Init_Status() = 0;
  // 14. Initialisation progress: one step. Nothing while not open.
  virtual void Step_Init_Status() = 0;
  // 15. Ends the GUI; the installer thread starts nothing after it.
  virtual void Quit_Installer() = 0;
};

// The process-wide variables a request travels through. The installer thread writes the
// arguments before posting and reads the answer only after `done` is set; the GUI thread reads
// the arguments while it builds the panel and writes the answer before setting `done`.
struct Gui_Bridge {
  std::atomic<bool> done{false};

  // Arguments.
  std::string text, title, ok_text, yes_text, no_text, ready_text;
  std::string default_path, disk_free_text;
  std::array<std::string, 4> error_texts;
  long needed_bytes = 0;
  Option_Table* options = nullptr;
  const std::vector<Language_Entry>* languages = nullptr;
  std::string main_text, second_text, third_text;
  int count = 0;

  // Answers.
  bool yes_no_answer = false;
  int language_index = 0;
  std::string chosen_path;

  // The open status panels, owned by the GUI (null while closed).
  void* mfs_status = nullptr;
  void* init_status = nullptr;
};

extern Gui_Bridge gui_bridge;

// Delivers the request message to the GUI thread (window message, queue, ...).
using Gui_Post = std::function<void(int message, int dialog_id)>;

// A waiting request, on the installer thread: clears the done flag, lets `fill` copy the
// arguments into the bridge, posts the request message for `dialog_id`, and polls the done flag
// every 50 ms. The answer is in the bridge when it returns.
void Wait_For_Gui(Gui_Bridge& bridge, int dialog_id, const Gui_Post& post,
                  const std::function<void(Gui_Bridge&)>& fill);

// The GUI side of a request: stores nothing itself; sets the done flag once the answer is in the
// bridge (or, for status panels, once the panel exists).
void Answer_Gui_Request(Gui_Bridge& bridge);
