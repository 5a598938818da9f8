// Helpers of the driver tests: a GUI that records every request and answers from a script,
// packages (archive files with a language list, scripts and payload) built in the test, and a
// run of the Installer on the test's own thread.
#pragma once

#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Setup/Install.h"
#include "Setup/commands/Command_Table.h"
#include "platform/files/File_System.h"
#include "platform/record/Registry.h"
#include "platform/system/Message_Box.h"
#include "tests/setup_archive/Archive_Test_Support.h"
#include "tests/setup_driver/Test_Home.h"
#include "tools/mfs3/Lzw_Encoder.h"

// Every request as one line ("Ask_Question Text|Title|Yes|No"), answers taken from queues.
class Recording_Gui : public Installer_Interface_Base {
 public:
  std::vector<std::string> requests;
  std::deque<bool> yes_no_answers;  // default yes
  std::deque<std::string> paths;    // default: the offered path
  int language_answer = 0;
  int init_steps = 0;
  long advanced = 0;

  bool Asked(const std::string& prefix) const {
    for (const std::string& request : requests)
      if (request.starts_with(prefix)) return true;
    return false;
  }

  void Ask_Options(const std::string& text, const std::string&, const std::string&, Option_Table&) override {
    requests.push_back("Ask_Options " + text);
  }
  void Show_Message(const std::string& text, const std::string& title, const std::string& ok_text) override {
    requests.push_back("Show_Message " + text + "|" + title + "|" + ok_text);
  }
  bool Ask_Question(const std::string& text, const std::string& title, const std::string& yes_text,
                    const std::string& no_text) override {
    requests.push_back("Ask_Question " + text + "|" + title + "|" + yes_text + "|" + no_text);
    if (yes_no_answers.empty()) return true;
    bool answer = yes_no_answers.front();
    yes_no_answers.pop_front();
    return answer;
  }
  std::string Ask_Install_Path(const std::string& text, const std::string& title,
                               const std::string& default_path, const std::string& ok_text,
                               const std::string& disk_free_text, const std::string&, const std::string&,
                               const std::string&, const std::string&, long need) override {
    requests.push_back("Ask_Install_Path " + text + "|" + title + "|" + default_path + "|" + ok_text + "|" +
                       disk_free_text + "|" + std::to_string(need));
    if (paths.empty()) return default_path;
    std::string path = paths.front();
    paths.pop_front();
    if (path == "<cancel>") installer->End_Program(Run_End::Cancelled);
    return path;
  }
  int Select_Language(const std::vector<Language_Entry>& languages) override {
    std::string names;
    for (const Language_Entry& entry : languages) names += entry.name + ",";
    requests.push_back("Select_Language " + names);
    return language_answer;
  }
  void Open_Install_Status(const std::string&, const std::string&, int, const std::string&) override {}
  void Close_Install_Status() override {}
  void Open_Mfs_Status(const std::string& main_text, const std::string& sub, const std::string& title,
                       int count) override {
    requests.push_back("Open_Mfs_Status " + main_text + "|" + sub + "|" + title + "|" +
                       std::to_string(count));
  }
  void Close_Mfs_Status() override { requests.push_back("Close_Mfs_Status"); }
  void Mfs_Status_Begin_File(const std::string& file, long size) override {
    requests.push_back("Begin_File " + file + "|" + std::to_string(size));
  }
  // Ends the run as a quit in the middle of the unpacking does, once `cancel_after` bytes are done.
  long cancel_after = -1;
  void Mfs_Status_Advance(long count) override {
    advanced += count;
    if (cancel_after >= 0 && advanced > cancel_after) installer->End_Program(Run_End::Cancelled);
  }
  void Set_Background(const std::string& path) override { requests.push_back("Set_Background " + path); }
  void Open_Init_Status() override { requests.push_back("Open_Init_Status"); }
  void Close_Init_Status() override { requests.push_back("Close_Init_Status"); }
  void Step_Init_Status() override { ++init_steps; }
  void Quit_Installer() override { requests.push_back("Quit_Installer"); }
};

// Records message boxes in place of showing them.
class Box_Recorder {
 public:
  Box_Recorder() {
    previous = Platform::Set_Message_Box_Backend([this](const Platform::Message_Box_Request& request) {
      boxes.push_back(request.caption + ": " + request.text);
      return Platform::Box_Answer::Ok;
    });
  }
  ~Box_Recorder() { Platform::Set_Message_Box_Backend(previous); }
  std::vector<std::string> boxes;

 private:
  Platform::Message_Box_Backend previous;
};

inline Bytes Compress(const Bytes& data) {
  Lzw_Encoder encoder;
  encoder.Add(data.data(), data.size());
  encoder.Finish();
  return encoder.Output();
}

// A package in the making: setup-time files and payload entries, written as one archive file.
struct Package {
  std::vector<Test_Entry> entries;

  Package& Setup_File(const std::string& name, const std::string& text, bool compressed = false) {
    Bytes data = Text_Bytes(text);
    entries.push_back({name, compressed ? Compress(data) : data, compressed ? mfs_compressed_flag : 0u});
    return *this;
  }
  Package& Payload(const std::string& name, const Bytes& data, bool compressed = false) {
    entries.push_back({name, compressed ? Compress(data) : data,
                       mfs_payload_flag | (compressed ? mfs_compressed_flag : 0u)});
    return *this;
  }
  std::string Write(const std::filesystem::path& path,
                    const Bytes& prefix = Text_Bytes("#!fake program\n")) const {
    Write_File(path.string(), Build_Archive(entries, prefix).bytes);
    return path.string();
  }
};

// A one-language package whose script is `script` (header lines included).
inline Package Script_Package(const std::string& script) {
  Package package;
  package.Setup_File("\\Installer.lng", "Default default.lng").Setup_File("\\default.lng", script, true);
  return package;
}

inline std::string Header(const std::string& id = "Game", int version = 1) {
  return "#PID " + std::to_string(version) + " " + id + "\nYes No Title Already installed. Re-install?\n";
}

// Runs the whole thread body on this thread. An Error escaping the body is rethrown to the test.
inline void Run_Installer(Installer& driver) {
  driver.Run();
}

inline std::string Read_Text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::unique_ptr<Platform::Registry_Key> Record() {
  return Platform::Registry_Key::Create(install_record_key, install_record_class);
}
