/*
 * Turns the installer's requests into prompts and progress bars on a pair of streams. Prompts
 * print their text, then loop on Read_Line until an answer fits or the input ends. The two bars
 * keep their counts in members and share the redraw clock; in a terminal they overwrite one line,
 * which End_Bar has to finish before other text is printed. Without a terminal, the file bar
 * becomes separate log lines and the initialisation bar is left out.
 */
#include "Setup/Text_Interface.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "Setup/Install.h"
#include "Setup/commands/Paths.h"
#include "common/Plain_Text.h"

namespace {

constexpr int init_range = 1800;  // the initialisation bar's range
// Least time between two unforced redraws, so that frequent progress reports do not flood the
// terminal.
constexpr auto redraw_interval = std::chrono::milliseconds(100);

// The script writes line breaks as "\r\n"; a terminal wants plain line feeds.
std::string Plain_Lines(const std::string& text) {
  std::string plain;
  for (char character : text)
    if (character != '\r') plain += character;
  return plain;
}

// The last part of a path, so a long path fits on the bar's line.
std::string Short_Name(const std::string& path, size_t width) {
  if (path.size() <= width) return path;
  return "..." + path.substr(path.size() - (width - 3));
}

}  // namespace

Text_Interface::Text_Interface(std::istream& in, std::ostream& out, bool terminal)
    : in(in), out(out), terminal(terminal) {}

std::string Text_Interface::Progress_Bar(double done, double total, int width) {
  // A total of 0 counts as nothing done, which avoids the division, and the clamp keeps the filled
  // part within the width. Both results are cut down, not rounded: 1 of 3 at width 10 gives 3
  // filled cells and 33%.
  double fraction = total > 0 ? std::clamp(done / total, 0.0, 1.0) : 0.0;
  int filled = static_cast<int>(fraction * width);
  char percent[8];
  std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(fraction * 100));
  return "[" + std::string(static_cast<size_t>(filled), '#') +
         std::string(static_cast<size_t>(width - filled), '.') + "] " + percent;
}

bool Text_Interface::Read_Line(std::string& line) {
  // The prompts end without a line break, so they are flushed before the wait for input.
  out.flush();
  if (!std::getline(in, line)) {
    out << '\n';
    return false;
  }
  line = Trim(line);
  return true;
}

void Text_Interface::Show_Title(const std::string& title) {
  End_Bar();
  out << "\n== " << title << " ==\n";
}

void Text_Interface::End_Bar() {
  // Only a bar drawn in place leaves its line open; log lines already end with a break.
  if (bar_shown && terminal) out << '\n';
  bar_shown = false;
  // No real percentage is -1, so the next initialisation bar cannot be taken for one already
  // drawn.
  last_percent = -1;
}

void Text_Interface::Ask_Options(const std::string& text, const std::string& title,
                                 const std::string& ready_text, Option_Table& options) {
  Show_Title(title);
  out << Plain_Lines(text) << '\n';
  std::array<Option_Box, option_count> boxes;
  for (int index = 0; index < option_count; ++index) {
    // Option_Box_For gets the number counted from 1, the same one the user types, while both
    // arrays count from 0.
    boxes[index] = Option_Box_For(index + 1, options[index].state);
    // Every option starts from its box's tick, hidden and fixed ones too, as the loop below
    // changes only those that are shown and enabled.
    options[index].chosen = boxes[index].ticked;
  }
  for (;;) {
    for (int index = 0; index < option_count; ++index) {
      if (!boxes[index].shown) continue;
      out << "  " << (index + 1) << ". [" << (options[index].chosen ? 'x' : ' ') << "] "
          << options[index].name << (boxes[index].enabled ? "" : " (fixed)") << '\n';
    }
    out << "Number to tick or untick, Enter for " << ready_text << ": ";
    std::string line;
    // End of input acts like Enter and accepts the ticks as they stand.
    if (!Read_Line(line) || line.empty()) return;
    // Text that is no number becomes 0, which the range test rejects before it can index the
    // boxes.
    int number = std::atoi(line.c_str());
    bool shown = number >= 1 && number <= option_count && boxes[number - 1].shown;
    if (shown && boxes[number - 1].enabled)
      options[number - 1].chosen = !options[number - 1].chosen;
    else if (shown)
      out << number << " cannot be changed.\n";
    else
      out << "No such choice: " << line << '\n';
  }
}

void Text_Interface::Show_Message(const std::string& text, const std::string& title,
                                  const std::string& ok_text) {
  Show_Title(title);
  out << Plain_Lines(text) << "\n[" << ok_text << "] Press Enter: ";
  std::string line;
  Read_Line(line);
}

bool Text_Interface::Ask_Question(const std::string& text, const std::string& title,
                                  const std::string& yes_text, const std::string& no_text) {
  Show_Title(title);
  out << Plain_Lines(text) << '\n';
  for (;;) {
    out << "y = " << yes_text << ", n = " << no_text << ": ";
    std::string line;
    if (!Read_Line(line)) return false;
    std::string answer = Lower_Ascii(line);
    if (answer == "y" || answer == "yes" || answer == Lower_Ascii(yes_text)) return true;
    if (answer == "n" || answer == "no" || answer == Lower_Ascii(no_text)) return false;
  }
}

std::string Text_Interface::Ask_Install_Path(const std::string& text, const std::string& title,
                                             const std::string& default_path, const std::string& ok_text,
                                             const std::string& disk_free_text, const std::string& error_1,
                                             const std::string& error_2, const std::string& error_3,
                                             const std::string& error_4, long needed_bytes) {
  Show_Title(title);
  out << Plain_Lines(text) << '\n';
  const std::array<std::string, 4> errors = {error_1, error_2, error_3, error_4};
  std::string path = default_path;
  // Shown until a check supplies a line of its own; a later check without one leaves the previous
  // line standing.
  std::string free_space_line = "0 bytes needed / 0 bytes free  ";
  Path_Check check = Check_Install_Path(path, needed_bytes, disk_free_text, errors);
  bool checked = true;
  for (;;) {
    if (checked && !check.error_text.empty()) out << "! " << check.error_text << '\n';
    if (!check.free_space_line.empty()) free_space_line = check.free_space_line;
    out << free_space_line << '\n' << "Path [" << path << "], Enter for " << ok_text << ": ";
    std::string line;
    if (!Read_Line(line)) installer->End_Program(Run_End::Cancelled);
    checked = !line.empty();
    // Only Enter accepts a path, and only if its last check found it usable. A typed path is
    // checked and offered in the next prompt, so it takes a second Enter to confirm it.
    if (!checked && check.usable) return path;
    if (!checked) {
      out << "! " << error_4 << '\n';
      continue;
    }
    path = Typed_Path(line);
    check = Check_Install_Path(path, needed_bytes, disk_free_text, errors);
  }
}

int Text_Interface::Select_Language(const std::vector<Language_Entry>& languages) {
  End_Bar();
  out << "\nPlease select installation language\n";
  for (size_t index = 0; index < languages.size(); ++index)
    out << "  " << (index + 1) << ". " << languages[index].name << '\n';
  for (;;) {
    out << "Number [1]: ";
    std::string line;
    // A negative result cannot be mistaken for a list index, which starts at 0.
    if (!Read_Line(line)) return -12;
    if (line.empty()) return 0;
    int number = std::atoi(line.c_str());
    if (number >= 1 && static_cast<size_t>(number) <= languages.size()) return number - 1;
  }
}

void Text_Interface::Open_Install_Status(const std::string&, const std::string&, int, const std::string&) {}
void Text_Interface::Close_Install_Status() {}

void Text_Interface::Open_Mfs_Status(const std::string& main_text, const std::string& second_text,
                                     const std::string& title, int file_count) {
  Show_Title(title);
  out << Plain_Lines(main_text) << '\n';
  mfs_open = true;
  mfs_files = file_count;
  mfs_done = 0;
  mfs_sub = second_text;
  mfs_file.clear();
  file_size = file_done = 0;
  // Forced, because a recent draw of either bar could otherwise suppress this first one.
  Draw_Mfs_Status(true);
}

void Text_Interface::Close_Mfs_Status() {
  if (!mfs_open) return;
  // Forced, so the last counts are shown even if the time limit held back the latest redraw.
  Draw_Mfs_Status(true);
  End_Bar();
  mfs_open = false;
}

void Text_Interface::Mfs_Status_Begin_File(const std::string& file_name, long size) {
  if (!mfs_open) return;
  // A file counts as soon as it begins: with 4 files the overall bar shows 25% while the first is
  // being written.
  ++mfs_done;
  mfs_file = file_name;
  file_size = static_cast<double>(size);
  file_done = 0;
  // A log gets one line for each file whatever the time since the last; a terminal redraws only
  // when the interval has passed.
  Draw_Mfs_Status(!terminal);
}

void Text_Interface::Mfs_Status_Advance(long byte_count) {
  if (!mfs_open) return;
  file_done += static_cast<double>(byte_count);
  if (terminal) Draw_Mfs_Status(false);
}

void Text_Interface::Draw_Mfs_Status(bool force) {
  auto now = std::chrono::steady_clock::now();
  if (!force && now - last_draw < redraw_interval) return;
  last_draw = now;
  std::string line = Progress_Bar(mfs_done, mfs_files, 30) + " " + mfs_sub + " " + Short_Name(mfs_file, 40);
  // A file of size 0 gets no bar of its own.
  if (file_size > 0) line += " " + Progress_Bar(file_done, file_size, 10);
  if (terminal) {
    // The carriage return goes back to the start of the line, and the escape sequence erases what
    // a longer previous text left behind it.
    out << "\r" << line << "\033[K";
  } else {
    out << line << '\n';
  }
  out.flush();
  bar_shown = true;
}

void Text_Interface::Set_Background(const std::string&) {}

void Text_Interface::Open_Init_Status() {
  End_Bar();
  out << "Please wait while setup is initializing...\n";
  init_open = true;
  init_steps = 0;
  Draw_Init_Status(true);
}

void Text_Interface::Close_Init_Status() {
  if (!init_open) return;
  End_Bar();
  init_open = false;
}

void Text_Interface::Step_Init_Status() {
  if (!init_open) return;
  // Capped at the range, so extra steps leave the bar at 100%.
  init_steps = std::min(init_steps + 1, init_range);
  Draw_Init_Status(false);
}

void Text_Interface::Draw_Init_Status(bool force) {
  int percent = init_steps * 100 / init_range;
  if (!terminal) return;  // one line at the start is enough in a log
  auto now = std::chrono::steady_clock::now();
  // One percent is 18 steps, so most steps would redraw the same figure; those are skipped, as are
  // redraws that come too soon.
  if (!force && (percent == last_percent || now - last_draw < redraw_interval)) return;
  last_draw = now;
  last_percent = percent;
  out << "\r" << Progress_Bar(init_steps, init_range, 30) << "\033[K";
  out.flush();
  bar_shown = true;
}

void Text_Interface::Quit_Installer() {
  End_Bar();
  // Only records the request, for Quit_Requested to report; nothing is stopped here.
  quit_requested = true;
}
