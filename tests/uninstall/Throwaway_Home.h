// A throw-away home for a test: HOME, the XDG folders and TMPDIR point into a fresh folder with
// the desktop's usual folders, removed again at the end. The working folder and the variables are
// put back too, so several tests can run one after the other in one process.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

class Throwaway_Home {
 public:
  Throwaway_Home() : previous_folder(std::filesystem::current_path()) {
    for (const char* name : variable_names)
      if (const char* value = std::getenv(name)) previous_values[name] = value;
    std::string pattern = (std::filesystem::temp_directory_path() / "tw-links-test-XXXXXX").string();
    root = mkdtemp(pattern.data());
    for (const char* sub : {"home/Desktop", "config", "data/applications", "tmp"})
      std::filesystem::create_directories(root / sub);
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("TMPDIR", (root / "tmp").c_str(), 1);
  }
  ~Throwaway_Home() {
    std::error_code ignored;
    std::filesystem::current_path(previous_folder, ignored);
    std::filesystem::remove_all(root, ignored);
    for (const char* name : variable_names) {
      auto previous = previous_values.find(name);
      if (previous != previous_values.end())
        setenv(name, previous->second.c_str(), 1);
      else
        unsetenv(name);
    }
  }

  std::filesystem::path Home() const { return root / "home"; }
  std::filesystem::path Desktop() const { return root / "home/Desktop"; }
  std::filesystem::path Applications() const { return root / "data/applications"; }

  std::filesystem::path root;

 private:
  static constexpr const char* variable_names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"};
  std::filesystem::path previous_folder;
  std::map<std::string, std::string> previous_values;
};

inline void Write_File(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Read_File(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every entry below `folder` (links not followed), as paths relative to it.
inline std::set<std::string> Tree(const std::filesystem::path& folder) {
  std::set<std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    entries.insert(std::filesystem::relative(entry.path(), folder).string());
  return entries;
}

// The installer's form of a native path: every `/` as `\`.
inline std::string Backslashed(const std::filesystem::path& path) {
  std::string text = path.string();
  for (char& character : text)
    if (character == '/') character = '\\';
  return text;
}
