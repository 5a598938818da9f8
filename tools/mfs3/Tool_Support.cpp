/*
 * Rate-limited progress lines, file opening that throws, and readable sizes.
 */
#include "tools/mfs3/Tool_Support.h"

#include <cerrno>
#include <cstring>
#include <iomanip>
#include <sstream>

void Progress::Update(std::uint64_t files_done, std::uint64_t files_total, std::uint64_t bytes_done) {
  if (!enabled) return;
  auto now = std::chrono::steady_clock::now();
  // The constructor sets `last`, so the first line comes after a full second at the earliest;
  // later ones need a second since the line before.
  if (now - last < std::chrono::seconds(1)) return;
  last = now;
  stream << "mfs3: " << verb << ' ' << files_done << '/' << files_total << " files, "
         << Human_Size(bytes_done) << std::endl;
}

Tool_File Open_Or_Raise(const std::filesystem::path& path, const char* mode, const char* purpose) {
  Tool_File file(std::fopen(path.c_str(), mode));
  if (!file)
    throw Tool_Error(std::string("cannot open ") + purpose + " '" + path.string() +
                     "': " + std::strerror(errno));
  return file;
}

std::string Human_Size(std::uint64_t bytes) {
  std::ostringstream text;
  // Units are decimal: 9999 gives "9999 bytes", 10000 gives "10.0 kB" and 12345678 gives "12.3
  // MB".
  if (bytes < 10000)
    text << bytes << " bytes";
  else if (bytes < 10000000)
    text << std::fixed << std::setprecision(1) << bytes / 1e3 << " kB";
  else
    text << std::fixed << std::setprecision(1) << bytes / 1e6 << " MB";
  return text.str();
}
