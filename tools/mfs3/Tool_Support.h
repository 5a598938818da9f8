// What the mfs3 commands share: their error type, progress lines on long runs, file helpers.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

// A failure the command reports as "mfs3: <message>" before it ends with status 1.
struct Tool_Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Prints a progress line at most once a second, so a long run shows it is alive and a short
// one prints nothing.
class Progress {
 public:
  Progress(std::ostream& stream, std::string verb, bool enabled)
      : stream(stream), verb(std::move(verb)), enabled(enabled), last(std::chrono::steady_clock::now()) {}
  void Update(std::uint64_t files_done, std::uint64_t files_total, std::uint64_t bytes_done);

 private:
  std::ostream& stream;
  std::string verb;
  bool enabled;
  std::chrono::steady_clock::time_point last;
};

struct File_Closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using Tool_File = std::unique_ptr<std::FILE, File_Closer>;

// Opens a file or raises Tool_Error naming it and the reason.
Tool_File Open_Or_Raise(const std::filesystem::path& path, const char* mode, const char* purpose);

// "12.3 MB"-style sizes for people.
std::string Human_Size(std::uint64_t bytes);
