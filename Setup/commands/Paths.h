// The commands that decide where the program goes: Ask_Path, Confirm_Path, Get_Path_For_Patch
// and Ensure; and the path panel's drive check, shared by the front ends.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "Setup/Install.h"
#include "platform/files/File_System.h"

class Parser_Ask_Path : public Command_Parser_Base {
 public:
  Parser_Ask_Path();
  int Run(std::istream& stream) override;

  std::string text = "Choose a path where this program will be installed";
  std::string title = "Choose path";
  std::string default_path = ".";
  std::string ok_text = "OK";
  std::string disk_free_text = "bytes available / bytes needed";
  std::array<std::string, 4> errors = {
      "Sorry can't install over network", "Unable to get free space, probably CDRom",
      "Disk is writeprotected, probably CDRom", "Can not install on that drive, please select another one."};
  long need = 0;
};

// Like Ask_Path, offering the current installation folder.
class Parser_Confirm_Path : public Command_Parser_Base {
 public:
  Parser_Confirm_Path();
  int Run(std::istream& stream) override;

  std::string text = "Change the path if you have moved your installation";
  std::string title = "Choose path";
  int need = 0;
  std::array<std::string, 4> errors = Parser_Ask_Path().errors;
};

// Takes the installation folder from the install record.
class Parser_Get_Path_For_Patch : public Command_Parser_Base {
 public:
  int Run(std::istream& stream) override;
};

// Accepted and does nothing; its block is not even read.
class Parser_Ensure_Path : public Command_Parser_Base {
 public:
  Parser_Ensure_Path();
  int Run(std::istream& stream) override;

  std::string path;
};

// The outcome of the path panel's drive check on one path.
struct Path_Check {
  bool usable = false;
  std::string error_text;       // the error box to show, empty when none
  std::string free_space_line;  // "%dM / %dM (%s)", empty when the check stopped at an error
};

// Judges a drive check: Error_1 for a network drive, Error_2 when the free space cannot be read,
// Error_3 when no file can be made there; otherwise usable when `need` (taken as unsigned 32-bit)
// divided by the bytes per cluster is below the free clusters (equal is not enough).
Path_Check Judge_Drive(const Platform::Drive_Check& drive, long need, const std::string& disk_free_text,
                       const std::array<std::string, 4>& errors);
// Runs the drive check on `path` and judges it.
Path_Check Check_Install_Path(const std::string& path, long need, const std::string& disk_free_text,
                              const std::array<std::string, 4>& errors);

// Shows an error of the path check: the text in a box captioned "Velvetcrane Installer",
// information icon, topmost.
void Show_Path_Error(const std::string& text);

// A path as the person typed it: a relative one is taken relative to the folder setup was started
// in (the installer's working folder is its temporary folder by then); others stay as they are.
std::string Typed_Path(const std::string& typed);

// A front end without a path panel of its own (unattended) gets the panel's check through this
// wrapper: an answer whose drive is not usable is shown (the check's error, or Error_4 for too
// little space) and ends the installation before anything is written there. With `answer`
// (setup --target DIR) the path question is answered with it, whatever the front end.
class Path_Checking_Interface : public Installer_Interface_Base {
 public:
  explicit Path_Checking_Interface(Installer_Interface_Base& inner,
                                   std::optional<std::string> answer = std::nullopt)
      : inner(inner), answer(std::move(answer)) {}

  void Ask_Options(const std::string& text, const std::string& title, const std::string& ready_text,
                   Option_Table& options) override {
    inner.Ask_Options(text, title, ready_text, options);
  }
  void Show_Message(const std::string& text, const std::string& title, const std::string& ok_text) override {
    inner.Show_Message(text, title, ok_text);
  }
  bool Ask_Question(const std::string& text, const std::string& title, const std::string& yes_text,
                    const std::string& no_text) override {
    return inner.Ask_Question(text, title, yes_text, no_text);
  }
  std::string Ask_Install_Path(const std::string& text, const std::string& title,
                               const std::string& default_path, const std::string& ok_text,
                               const std::string& disk_free_text, const std::string& error_1,
                               const std::string& error_2, const std::string& error_3,
                               const std::string& error_4, long needed_bytes) override;
  int Select_Language(const std::vector<Language_Entry>& languages) override {
    return inner.Select_Language(languages);
  }
  void Open_Install_Status(const std::string& main_text, const std::string& second_text, int count,
                           const std::string& third_text) override {
    inner.Open_Install_Status(main_text, second_text, count, third_text);
  }
  void Close_Install_Status() override { inner.Close_Install_Status(); }
  void Open_Mfs_Status(const std::string& main_text, const std::string& second_text, const std::string& title,
                       int file_count) override {
    inner.Open_Mfs_Status(main_text, second_text, title, file_count);
  }
  void Close_Mfs_Status() override { inner.Close_Mfs_Status(); }
  void Mfs_Status_Begin_File(const std::string& file_name, long file_size) override {
    inner.Mfs_Status_Begin_File(file_name, file_size);
  }
  void Mfs_Status_Advance(long byte_count) override { inner.Mfs_Status_Advance(byte_count); }
  void Set_Background(const std::string& bitmap_path) override { inner.Set_Background(bitmap_path); }
  void Open_Init_Status() override { inner.Open_Init_Status(); }
  void Close_Init_Status() override { inner.Close_Init_Status(); }
  void Step_Init_Status() override { inner.Step_Init_Status(); }
  void Quit_Installer() override { inner.Quit_Installer(); }

 private:
  Installer_Interface_Base& inner;
  std::optional<std::string> answer;
};
