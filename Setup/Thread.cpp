#include "Setup/Thread.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <sstream>
#include <utility>

#include "Setup/Error.h"
#include "Setup/Perf_Time.h"

// What the entry routine shares with the object. The body may outlive a Thread that was let go
// by Stop, so the routine touches only this after the body returns.
struct Thread::State {
  explicit State(std::string name) : name(std::move(name)) {}
  const std::string name;
  std::atomic<bool> running{false};
  std::atomic<bool> stop_requested{false};
  std::atomic<std::thread::id> id{};
  std::mutex end_lock;  // with `ended`, lets Wait_Until_Ended sleep until the body has returned
  std::condition_variable ended;
};

namespace {

constexpr double destroy_stop_seconds = 10;
constexpr auto stop_poll_interval = std::chrono::milliseconds(50);

// At exit the threads still listed are stopped and unlinked. They are not deleted: the list
// does not know how each was allocated (the driver's lives on the stack of main).
struct Thread_List {
  ~Thread_List() {
    for (;;) {
      Thread* thread = nullptr;
      {
        Critical_Lock_Guard hold(lock);
        thread = threads.Take_First();
        if (thread) --count;
      }
      if (!thread) break;
      if (!thread->Is_Current()) thread->Stop(destroy_stop_seconds);
    }
  }

  Critical_Lock lock;
  int count = 0;
  DLIL_List<Thread> threads;
};

// The list lock exists before the first Thread.
Thread_List& The_Thread_List() {
  static Thread_List list;
  return list;
}

void Show_Handler_Text(const std::string& text) {
  Show_Error_Text(text.c_str());
}

}  // namespace

Critical_Lock& Thread_List_Lock() {
  return The_Thread_List().lock;
}

int Live_Thread_Count() {
  Critical_Lock_Guard hold(Thread_List_Lock());
  return The_Thread_List().count;
}

Thread::Thread(std::string thread_name) : name(std::move(thread_name)), state(std::make_shared<State>(name)) {
  Thread_List& list = The_Thread_List();
  Critical_Lock_Guard hold(list.lock);
  list.threads.Insert_Front(this);
  ++list.count;
}

Thread::~Thread() {
  Stop(destroy_stop_seconds);
  if (handle.joinable()) handle.detach();  // only when destroyed by its own body
  Thread_List& list = The_Thread_List();
  Critical_Lock_Guard hold(list.lock);
  if (Linked()) {
    list.threads.Unlink(this);
    --list.count;
  }
}

void Thread::Start(int start_argument) {
  argument = start_argument;
  if (handle.joinable()) handle.join();
  state->running = true;
  handle = std::thread(&Thread::Entry, this, state);
}

bool Thread::Running() const {
  return state->running;
}
bool Thread::Stop_Requested() const {
  return state->stop_requested;
}

bool Thread::Is_Current() const {
  return state->id.load() == std::this_thread::get_id();
}

void Thread::Stop(double seconds) {
  if (!state->running) return Join_Finished();
  state->stop_requested = true;
  if (Is_Current()) return;  // a body cannot wait for itself
  Perf_Time started;
  while (state->running) {
    if (Perf_Time() - started > seconds) break;
    std::this_thread::sleep_for(stop_poll_interval);
  }
  if (!state->running) return Join_Finished();
  // There is no safe forced stop: the body is let go and ends with the process.
  handle.detach();
  state->running = false;
  state->stop_requested = false;
}

void Thread::Join_Finished() {
  if (handle.joinable() && !Is_Current()) handle.join();
}

void Thread::Entry(Thread* thread, const std::shared_ptr<State>& state) {
  state->id = std::this_thread::get_id();
  try {
    thread->Run();
  } catch (const Error& error) {
    Report_Error(error);
  } catch (const std::exception& exception) {
    std::ostringstream text;
    const char* what = exception.what();
    text << "ERROR in thread '" << state->name << "': A std::exception was caught in \"" << TW_SOURCE_UNIT
         << "\" at line 49.\n"
         << "what(): " << (what && *what ? what : "<nothing>") << '\n';
    Show_Handler_Text(text.str());
  } catch (...) {
    std::ostringstream text;
    text << "ERROR in thread '" << state->name << "': An unknown exception was caught in \"" << TW_SOURCE_UNIT
         << "\" at line 60.\n";
    Show_Handler_Text(text.str());
  }
  state->stop_requested = false;
  {
    std::lock_guard guard(state->end_lock);
    state->running = false;
  }
  state->ended.notify_all();
}

void Thread::Wait_Until_Ended() {
  std::unique_lock guard(state->end_lock);
  state->ended.wait(guard, [&] { return !state->running; });
}
