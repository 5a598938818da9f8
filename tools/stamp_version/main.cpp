// stamp_version LIBRARY VERSION   gives an ELF library the version note the installer compares
// stamp_version --show LIBRARY    prints a library's version ("none" and status 1 without one)
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "Setup/Version_Note.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* usage =
    "usage: stamp_version LIBRARY VERSION\n"
    "       stamp_version --show LIBRARY\n"
    "  VERSION is A[.B[.C[.D]]], each part 0 to 65535; the library keeps working as before.\n";

// An empty file counts as success and leaves `bytes` empty; false means the file would not open or
// the stream broke while reading.
bool Read_File(const fs::path& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

// Replaces the file through a rename, keeping its permissions.
bool Replace_File(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  // The staging file sits beside the target, such as `libx.so.stamping` for `libx.so`, so the
  // rename stays within one folder and readers see either the old library or the whole new one.
  fs::path staging = path;
  staging += ".stamping";
  {
    // The inner block closes the stream before the rename. A failed write leaves the stream in a
    // failed state, so the one check after the flush covers both.
    std::ofstream file(staging, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) return false;
  }
  std::error_code error;
  // Has to come before the rename, while `path` still names the old file whose permissions are
  // copied.
  fs::permissions(staging, fs::status(path).permissions(), error);
  fs::rename(staging, path, error);
  if (!error) return true;
  // Reuses `error`, which may be cleared here, so the result below is a plain false.
  fs::remove(staging, error);
  return false;
}

// Exit status is 0 with a version, 1 without one and 2 when the library can't be read.
int Show(const fs::path& library) {
  std::vector<std::uint8_t> bytes;
  if (!Read_File(library, bytes)) {
    std::cerr << "stamp_version: cannot read " << library.string() << '\n';
    return 2;
  }
  std::optional<std::uint64_t> version = Read_Version_Note(bytes);
  std::cout << (version ? Version_Text(*version) : "none") << '\n';
  return version ? 0 : 1;
}

int Stamp(const fs::path& library, const std::string& version_text) {
  // Parsed before the library is opened, so a bad version ends with status 2 and no file access;
  // later failures give 1.
  std::optional<std::uint64_t> version = Parse_Version(version_text);
  if (!version) {
    std::cerr << "stamp_version: '" << version_text << "' is no version (A.B.C.D, each 0 to 65535)\n";
    return 2;
  }
  std::vector<std::uint8_t> bytes;
  if (!Read_File(library, bytes)) {
    std::cerr << "stamp_version: cannot read " << library.string() << '\n';
    return 1;
  }
  std::string error;
  std::optional<std::vector<std::uint8_t>> stamped = Stamp_Version_Note(bytes, *version, &error);
  if (!stamped) {
    std::cerr << "stamp_version: " << library.string() << ": " << error << '\n';
    return 1;
  }
  if (!Replace_File(library, *stamped)) {
    std::cerr << "stamp_version: cannot write " << library.string() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  if (words.size() == 1 && (words[0] == "--help" || words[0] == "-h")) {
    std::cout << usage;
    return 0;
  }
  if (words.size() == 2 && words[0] == "--show") return Show(words[1]);
  // The dash test sends a mistyped option, such as `--shew libx.so`, to the usage text instead of
  // taking it as a library name.
  if (words.size() == 2 && !words[0].starts_with("-")) return Stamp(words[0], words[1]);
  std::cerr << usage;
  return 2;
}
