// Desktop entries (freedesktop .desktop files): what the installer writes where its original
// platform writes a shell link. Paths are the installer's own (`\` separators, `~`, drives).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The suffix of programs on this platform ("Uninstall.exe" is "Uninstall" here).
constexpr const char* executable_suffix = "";
// The suffix of a link file here, in place of ".lnk".
constexpr const char* link_suffix = ".desktop";

struct Desktop_Entry {
  std::string name;     // shown name; Windows-1252 text is converted to UTF-8
  std::string comment;  // left out when it repeats the name
  std::string program;  // the target, an installer path
  std::vector<std::string> arguments;
  std::string working_folder;  // an installer path
  std::string icon;            // an installer path to the picture, or empty for none
};

// The picture a program's entries show: the PNG file beside it named like it ("tumbleweave.png"
// for "tumbleweave"), as a program file carries its icon on other platforms; empty when there is
// none.
std::string Icon_Beside_Program(std::string_view program);

// One Exec argument quoted as the desktop-entry rules demand: in double quotes, with `"`, `` ` ``,
// `$` and `\` escaped by a backslash and `%` doubled.
std::string Quote_Exec_Argument(std::string_view argument);
// A string value of a key file: `\`, line feed, carriage return and tab escaped.
std::string Escape_Entry_Value(std::string_view value);
// Text that is valid UTF-8 unchanged; anything else read as Windows-1252 and converted.
std::string Text_As_Utf8(std::string_view text);

// The whole file, "[Desktop Entry]" group first, lines ending in a line feed.
std::string Desktop_Entry_Text(const Desktop_Entry& entry);

// Writes the entry to `path` (replacing a file there through a rename, so a reader never sees half
// of it) and makes it executable, so that desktops trust it. False when it cannot be written.
bool Write_Desktop_Entry(std::string_view path, const Desktop_Entry& entry);

// Gives the owner, group and others the execute permission where they may read.
bool Make_Executable(std::string_view path);

}  // namespace Platform
