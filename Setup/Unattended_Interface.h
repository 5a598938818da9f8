// The unattended front end: answers every request from an answers file or with its default, and
// writes one line per answered request to standard output.
#pragma once

#include <atomic>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Setup/Installer_Interface.h"

// The answers file: one `Request_Name = value` line per answer; blank lines and lines starting
// with '#' are ignored. The lines of one request are used in order, one per call.
//   Ask_Question = yes | no
//   Ask_Install_Path = ~/Games/Quillhaven
//   Select_Language = 1            (index in the list, from 0; negative cancels)
//   Ask_Options = 1 0 1            (the shown boxes in order: 1 ticked, 0 not)
// A request whose lines are used up takes its default: yes, the offered path, the first
// language, each box as its state shows it.
class Unattended_Answers {
 public:
  Unattended_Answers() = default;
  // Raises Error for an unknown request name, a line without '=' or a value the request cannot
  // take, naming the line.
  explicit Unattended_Answers(std::istream& file);

  // Reads the answers file at `path`; a file that cannot be read raises Error.
  static Unattended_Answers Load(const std::string& path);

  // The next value for `request`, or null when its lines are used up.
  const std::string* Next(const std::string& request);

 private:
  std::map<std::string, std::vector<std::string>> values;
  std::map<std::string, std::size_t> used;
};

class Unattended_Interface : public Installer_Interface_Base {
 public:
  explicit Unattended_Interface(Unattended_Answers answers, std::ostream& out);

  void Ask_Options(const std::string& text, const std::string& title, const std::string& ready_text,
                   Option_Table& options) override;
  void Show_Message(const std::string& text, const std::string& title, const std::string& ok_text) override;
  bool Ask_Question(const std::string& text, const std::string& title, const std::string& yes_text,
                    const std::string& no_text) override;
  std::string Ask_Install_Path(const std::string& text, const std::string& title,
                               const std::string& default_path, const std::string& ok_text,
                               const std::string& disk_free_text, const std::string& error_1,
                               const std::string& error_2, const std::string& error_3,
                               const std::string& error_4, long needed_bytes) override;
  int Select_Language(const std::vector<Language_Entry>& languages) override;
  void Open_Install_Status(const std::string& main_text, const std::string& second_text, int count,
                           const std::string& third_text) override;
  void Close_Install_Status() override;
  void Open_Mfs_Status(const std::string& main_text, const std::string& second_text, const std::string& title,
                       int file_count) override;
  void Close_Mfs_Status() override;
  void Mfs_Status_Begin_File(const std::string& file_name, long file_size) override;
  void Mfs_Status_Advance(long byte_count) override;
  void Set_Background(const std::string& bitmap_path) override;
  void Open_Init_Status() override;
  void Close_Init_Status() override;
  void Step_Init_Status() override;
  void Quit_Installer() override;

  // True once Quit_Installer was requested.
  bool Quit_Requested() const { return quit_requested; }

 private:
  void Write_Line(const char* request, const std::string& text, const std::string& answer);

  Unattended_Answers answers;
  std::ostream& out;
  std::atomic<bool> quit_requested{false};
};
