// Worker threads of the installer. The entry routine catches whatever escapes the body and shows
// it in a message box; every live Thread is in one process-wide list.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "Setup/DLIL.h"
#include "Setup/mutex.h"

class Thread : public DLIL_Node<Thread> {
 public:
  // Constructs a thread object (not started) and links it into the thread list.
  explicit Thread(std::string name);
  // Stops the thread (waiting up to 10 s) and unlinks it. A derived class whose body uses its
  // own members must call Stop in its own destructor, before those members go.
  virtual ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Starts a system thread that runs the entry routine with this object.
  void Start(int argument);

  // Asks the thread to stop and waits up to `seconds` for it to end. A thread that is still
  // running then is let go: it is detached, marked not running, and ends with the process.
  void Stop(double seconds);

  bool Running() const;
  // Sleeps until the body has returned (at once when it is not running).
  void Wait_Until_Ended();
  bool Stop_Requested() const;
  // True on the thread this object started.
  bool Is_Current() const;

  int argument = 0;
  const std::string name;

 protected:
  // The thread body.
  virtual void Run() = 0;

 private:
  struct State;
  static void Entry(Thread* thread, const std::shared_ptr<State>& state);
  void Join_Finished();

  std::shared_ptr<State> state;
  std::thread handle;
};

// The lock that guards the thread list; held only while a Thread is linked or unlinked.
Critical_Lock& Thread_List_Lock();
// Number of Thread objects alive (in the list).
int Live_Thread_Count();
