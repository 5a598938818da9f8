/*
 * Collects log text in a fixed memory buffer and moves it to a file in batches. An entry holds the
 * shared log's lock for its whole life while its text goes through the stream into the buffer. Its
 * destructor flushes if the entry is urgent or the buffer has passed the threshold.
 */
#include "common/Error_Log.h"

#include <fstream>
#include <mutex>
#include <string>
#include <streambuf>

namespace {

// An output buffer over a fixed array: text beyond its end is dropped.
class Fixed_Buffer : public std::streambuf {
 public:
  Fixed_Buffer() { Restart(); }
  void Restart() { setp(storage, storage + error_log_buffer_size); }
  std::size_t Length() const { return static_cast<std::size_t>(pptr() - pbase()); }
  const char* Text() const { return pbase(); }

 protected:
  // Refusing the character puts the stream in a failed state, so further text is lost until the
  // stream is cleared.
  int_type overflow(int_type) override { return traits_type::eof(); }

 private:
  char storage[error_log_buffer_size];
};

class Error_Log {
 public:
  ~Error_Log() { Flush(); }

  // Recursive because an entry's destructor calls Flush, which locks again.
  std::recursive_mutex lock;
  Fixed_Buffer buffer;
  std::ostream stream{&buffer};
  bool opened_in_this_run = false;
  std::string path = error_log_file_name;  // relative to the working folder unless placed

  void Flush() {
    std::lock_guard<std::recursive_mutex> hold(lock);
    try {
      std::size_t length = buffer.Length();
      // Restart only moves the pointers, so the text stays readable for the write below, but its
      // length must be taken first.
      buffer.Restart();
      stream.clear();
      if (length == 0) return;
      if (!opened_in_this_run) {
        // The first write of a run replaces any earlier file; later ones append.
        std::ofstream(path, std::ios::out | std::ios::trunc) << "Error handling log opened.\n";
        opened_in_this_run = true;
      }
      std::ofstream(path, std::ios::out | std::ios::app).write(buffer.Text(), static_cast<std::streamsize>(length));
    } catch (...) {
    }
  }
};

Error_Log& The_Log() {
  static Error_Log log;
  return log;
}

}  // namespace

Error_Log_Entry::Error_Log_Entry(bool urgent) : urgent(urgent) { The_Log().lock.lock(); }

Error_Log_Entry::~Error_Log_Entry() {
  Error_Log& log = The_Log();
  if (urgent || log.buffer.Length() > error_log_flush_threshold) log.Flush();
  log.lock.unlock();
}

std::ostream& Error_Log_Entry::Stream() { return The_Log().stream; }

void Flush_Error_Log() { The_Log().Flush(); }

void Place_Error_Log(const std::string& path) {
  Error_Log& log = The_Log();
  std::lock_guard<std::recursive_mutex> hold(log.lock);
  log.path = path;
}

std::optional<std::string> Error_Log_Written() {
  Error_Log& log = The_Log();
  std::lock_guard<std::recursive_mutex> hold(log.lock);
  if (!log.opened_in_this_run) return std::nullopt;
  return log.path;
}

// Discards unflushed text and keeps the path; the next flush with text starts the file afresh.
void Restart_Error_Log_Run() {
  Error_Log& log = The_Log();
  std::lock_guard<std::recursive_mutex> hold(log.lock);
  log.buffer.Restart();
  log.stream.clear();
  log.opened_in_this_run = false;
}
