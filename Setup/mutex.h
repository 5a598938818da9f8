// A re-entrant lock owning its system lock on the heap.
#pragma once

#include <memory>
#include <mutex>

class Critical_Lock {
 public:
  // Raises Error (expression "parms", no message) when the lock cannot be allocated.
  Critical_Lock();
  ~Critical_Lock();
  Critical_Lock(const Critical_Lock&) = delete;
  Critical_Lock& operator=(const Critical_Lock&) = delete;

  void Enter();
  void Leave();

 private:
  std::unique_ptr<std::recursive_mutex> section;
};

// Holds a Critical_Lock for one scope.
class Critical_Lock_Guard {
 public:
  explicit Critical_Lock_Guard(Critical_Lock& lock) : lock(lock) { lock.Enter(); }
  ~Critical_Lock_Guard() { lock.Leave(); }
  Critical_Lock_Guard(const Critical_Lock_Guard&) = delete;
  Critical_Lock_Guard& operator=(const Critical_Lock_Guard&) = delete;

 private:
  Critical_Lock& lock;
};
