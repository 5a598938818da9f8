/*
 * Runs the uninstall dialog without a window, either unattended or driven by typed answers. Both
 * front ends redirect message boxes to their output stream, start the application on a text view,
 * then press the dialog's buttons until the view is asked to quit. The view holds the texts that
 * the dialog sets and prints them on demand. The dialog's final state becomes the exit code.
 */
#include "uninstall/Front_Ends.h"

#include "platform/desktop/Desktop_Entry.h"
#include "platform/system/Message_Box.h"

namespace {

std::string Shown(const std::string& text) {
  return Platform::Text_As_Utf8(text);
}

// Message boxes go to the front end's output while it runs, in the terminal's encoding.
class Boxes_To_Stream {
 public:
  explicit Boxes_To_Stream(std::ostream& out)
      : previous(Platform::Set_Message_Box_Backend([&out](const Platform::Message_Box_Request& request) {
          out << "[" << Shown(request.caption) << "] " << Shown(request.text) << "\n";
          // Nobody is asked: a yes/no box gets Yes at once, in the interactive front end too.
          return request.buttons == Platform::Box_Buttons::Yes_No ? Platform::Box_Answer::Yes
                                                                  : Platform::Box_Answer::Ok;
        })) {}
  // Puts back the backend found at construction, so nested instances must end in reverse order. A
  // copy would restore it twice, hence the deleted copy operations.
  ~Boxes_To_Stream() { Platform::Set_Message_Box_Backend(std::move(previous)); }
  Boxes_To_Stream(const Boxes_To_Stream&) = delete;
  Boxes_To_Stream& operator=(const Boxes_To_Stream&) = delete;

 private:
  Platform::Message_Box_Backend previous;
};

}  // namespace

void Window_Text_View::Set_Button_Text(int button, const std::string& text) {
  (button == first_button ? first_button_text : second_button_text) = text;
}

std::string Window_Text_View::Describe() const {
  std::string text = "[" + Shown(caption) + "]\n" + Shown(message) + "\n";
  if (buttons_shown)
    text += "  1) " + Shown(first_button_text) + "    2) " + Shown(second_button_text) + "\n";
  return text;
}

// 3 covers a dialog that was cancelled or is still asking.
int Uninstall_Exit_Code(const CUninstallDlg& dialog) {
  switch (dialog.state) {
    case CUninstallDlg::State::Done:
      return 0;
    case CUninstallDlg::State::Not_Found:
      return 1;
    case CUninstallDlg::State::Asking:
    case CUninstallDlg::State::Cancelled:
      break;
  }
  return 3;
}

int Run_Unattended_Uninstall(std::ostream& out) {
  // Declared first and so destroyed last, which keeps boxes redirected while `app` is torn down.
  Boxes_To_Stream boxes(out);
  Window_Text_View view;
  CUninstallApp app(view);
  app.Init_Instance();
  out << view.Describe();
  // At most two presses, so a dialog that never asks to quit can't hang an unattended run.
  for (int presses = 0; presses < 2 && !view.quit_requested; ++presses) {
    out << "> 1\n";
    app.dialog.On_First_Button();
    if (!view.quit_requested) out << view.Describe();
  }
  return Uninstall_Exit_Code(app.dialog);
}

int Run_Text_Uninstall(std::istream& in, std::ostream& out) {
  Boxes_To_Stream boxes(out);
  Window_Text_View view;
  CUninstallApp app(view);
  app.Init_Instance();
  while (!view.quit_requested) {
    out << view.Describe() << "> " << std::flush;
    std::string answer;
    // End of input closes the dialog like `q` or Escape; otherwise the loop would spin on a dead
    // stream. Unknown answers just show the view again.
    if (!std::getline(in, answer) || answer == "q" || answer.find('\x1b') != std::string::npos) {
      app.dialog.On_Close();
    } else if (answer.empty() || answer == "1") {
      app.dialog.On_First_Button();
    } else if (answer == "2") {
      app.dialog.On_Second_Button();
    }
  }
  out << "\n";
  return Uninstall_Exit_Code(app.dialog);
}
