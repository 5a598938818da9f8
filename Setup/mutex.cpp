#include "Setup/mutex.h"

#include <new>

#include "Setup/Error.h"

Critical_Lock::Critical_Lock() : section(new (std::nothrow) std::recursive_mutex) {
  // The line number is part of the record the user sees; it stays fixed.
  if (!section) throw Error("parms", TW_SOURCE_UNIT, nullptr, __DATE__, 20);
}

// Destroying a lock that is still held is not allowed for the standard mutex; the lock is
// released by its holders before it goes (every holder is a scoped guard).
Critical_Lock::~Critical_Lock() = default;

void Critical_Lock::Enter() {
  section->lock();
}

void Critical_Lock::Leave() {
  section->unlock();
}
