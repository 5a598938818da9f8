#include "Setup/Installer_Interface.h"

#include <chrono>
#include <thread>

Gui_Bridge gui_bridge;

namespace {
constexpr auto done_poll_interval = std::chrono::milliseconds(50);
}

void Wait_For_Gui(Gui_Bridge& bridge, int dialog_id, const Gui_Post& post,
                  const std::function<void(Gui_Bridge&)>& fill) {
  bridge.done.store(false);
  if (fill) fill(bridge);
  post(gui_request_message, dialog_id);
  while (!bridge.done.load()) std::this_thread::sleep_for(done_poll_interval);
}

void Answer_Gui_Request(Gui_Bridge& bridge) { bridge.done.store(true); }
