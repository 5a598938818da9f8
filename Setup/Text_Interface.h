// The text front end of `setup`: every request as a prompt or a progress bar in a terminal. The
// requests run directly on the installer thread (there are no windows to own).
//
// End of input at a question answers its No button; at the language list or the path prompt it
// cancels the installation before anything is written.
#pragma once

#include <chrono>
#include <istream>
#include <ostream>
#include <string>

#include "Setup/Installer_Interface.h"

class Text_Interface : public Installer_Interface_Base {
 public:
  // `terminal`: the output is a terminal, so bars are redrawn in place.
  Text_Interface(std::istream& in, std::ostream& out, bool terminal);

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

  bool Quit_Requested() const { return quit_requested; }

  // A bar of `width` cells for `done` of `total`: "[#####.....]  50%".
  static std::string Progress_Bar(double done, double total, int width);

 private:
  bool Read_Line(std::string& line);
  void Show_Title(const std::string& title);
  void Draw_Mfs_Status(bool force);
  void Draw_Init_Status(bool force);
  void End_Bar();

  std::istream& in;
  std::ostream& out;
  bool terminal;
  bool quit_requested = false;

  bool mfs_open = false;
  int mfs_files = 0;
  int mfs_done = 0;
  std::string mfs_sub;
  std::string mfs_file;
  double file_size = 0;
  double file_done = 0;

  bool init_open = false;
  int init_steps = 0;

  bool bar_shown = false;
  std::chrono::steady_clock::time_point last_draw;
  int last_percent = -1;
};
