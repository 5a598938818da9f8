// The error log "VCGEHLOG.TXT": a locked, buffered text stream flushed to a file in the working
// folder. The first flush of a run replaces the file; later ones append.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

constexpr const char* error_log_file_name = "VCGEHLOG.TXT";
constexpr std::size_t error_log_buffer_size = 18432;
// An entry ending with more than this many bytes buffered flushes the log.
constexpr std::size_t error_log_flush_threshold = 16383;

// One log entry: holds the log lock from construction to destruction, so entries never
// interleave. An urgent entry (every entry of the installer) flushes the log when it ends.
// Text beyond the buffer is dropped.
class Error_Log_Entry {
 public:
  explicit Error_Log_Entry(bool urgent = true);
  ~Error_Log_Entry();
  Error_Log_Entry(const Error_Log_Entry&) = delete;
  Error_Log_Entry& operator=(const Error_Log_Entry&) = delete;

  std::ostream& Stream();
  template <class T>
  std::ostream& operator<<(const T& value) {
    return Stream() << value;
  }

 private:
  bool urgent;
};

// Writes the buffered text to the log file. Never raises; file errors lose the text.
void Flush_Error_Log();

// Writes the log to `path` (a native path) from now on, wherever the working folder is: a program
// whose working folder is a temporary one places it where the person can find it.
void Place_Error_Log(const std::string& path);
// The log's path when this run has written to it, else nothing.
std::optional<std::string> Error_Log_Written();

// Forgets that the log was opened in this run and drops buffered text, so that the next flush
// replaces the file again. For tests that play several runs in one process.
void Restart_Error_Log_Run();
