/*
 * Works out how each option box opens from its state number, and hands a request from one thread
 * to another by posting it and polling an atomic flag.
 */
#include "Setup/Installer_Interface.h"

#include <chrono>
#include <thread>

Gui_Bridge gui_bridge;

bool Option_Template_Disabled(int record) {
  return (record >= 7 && record <= 10) || (record >= 17 && record <= 20);
}

Option_Box Option_Box_For(int record, int state) {
  if (state >= 90) return {};
  Option_Box box{.shown = true, .ticked = false, .enabled = !Option_Template_Disabled(record)};
  if (state >= 0 && state <= 3) {
    box.ticked = state == 1 || state == 3;
    if (state >= 2) box.enabled = false;
  }
  return box;
}

namespace {
constexpr auto done_poll_interval = std::chrono::milliseconds(50);
}

void Wait_For_Gui(Gui_Bridge& bridge, int dialog_id, const Gui_Post& post,
                  const std::function<void(Gui_Bridge&)>& fill) {
  // Cleared before the post: cleared afterwards, it could erase an answer already given, and the
  // loop would never end.
  bridge.done.store(false);
  if (fill) fill(bridge);
  post(gui_request_message, dialog_id);
  while (!bridge.done.load()) std::this_thread::sleep_for(done_poll_interval);
}

void Answer_Gui_Request(Gui_Bridge& bridge) {
  bridge.done.store(true);
}
