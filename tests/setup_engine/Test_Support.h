// Helpers of the engine tests: a recording message-box backend and a throw-away working folder.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "platform/system/Message_Box.h"

// Records every box shown while it lives, answering OK (or Yes).
class Recorded_Boxes {
 public:
  Recorded_Boxes() {
    previous = Platform::Set_Message_Box_Backend([this](const Platform::Message_Box_Request& request) {
      std::lock_guard<std::mutex> hold(lock);
      boxes.push_back(request);
      return request.buttons == Platform::Box_Buttons::Yes_No ? Platform::Box_Answer::Yes
                                                              : Platform::Box_Answer::Ok;
    });
  }
  ~Recorded_Boxes() { Platform::Set_Message_Box_Backend(previous); }

  std::vector<Platform::Message_Box_Request> Boxes() {
    std::lock_guard<std::mutex> hold(lock);
    return boxes;
  }

 private:
  std::mutex lock;
  std::vector<Platform::Message_Box_Request> boxes;
  Platform::Message_Box_Backend previous;
};

// A fresh folder that is the working folder while this lives; HOME, XDG_* and TMPDIR point into it.
class Test_Folder {
 public:
  Test_Folder() : previous(std::filesystem::current_path()) {
    static const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::string pattern = (base / "tw-engine-test-XXXXXX").string();
    root = mkdtemp(pattern.data());
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"})
      setenv(name, root.c_str(), 1);
    std::filesystem::current_path(root);
  }
  ~Test_Folder() {
    std::filesystem::current_path(previous);
    unsetenv("TMPDIR");
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  std::filesystem::path root;

 private:
  std::filesystem::path previous;
};

inline std::string File_Text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
