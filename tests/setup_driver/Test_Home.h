// A throw-away home for a test: HOME, the XDG folders and TMPDIR point into a fresh folder that
// is removed again at the end.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

class Test_Home {
 public:
  Test_Home() {
    static const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::string pattern = (base / "tw-driver-test-XXXXXX").string();
    root = mkdtemp(pattern.data());
    for (const char* sub : {"home", "config", "data", "tmp"}) std::filesystem::create_directories(root / sub);
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    setenv("TMPDIR", (root / "tmp").c_str(), 1);
  }
  ~Test_Home() {
    std::error_code ignored;
    std::filesystem::permissions(root, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(root, ignored);
  }
  std::filesystem::path root;
};
