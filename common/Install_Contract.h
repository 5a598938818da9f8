// What setup and Uninstall agree on: the install record (its key, class and value names), the
// uninstall log's file name, the key of the desktop's folders, and the cut back to a log line's
// folder.
#pragma once

#include <string>
#include <string_view>

constexpr const char* install_record_key = "Velvetcrane\\Installer";
constexpr const char* install_record_class = "Velvetcrane";
constexpr const char* uninstall_log_name = "Installed.hid";
// Answers "Desktop" and "Programs", the folders setup writes its links into.
constexpr const char* shell_folders_key =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The product identifier in upper case followed by a suffix such as "_INSTALLED"; at most 511
// characters, the longest value name the record keeps.
std::string Record_Value_Name(std::string_view product_id, std::string_view suffix);

// Everything before the last '\\' ("FILE:C:\\G\\a.txt" gives "FILE:C:\\G"); empty without one.
std::string Cut_Back_To_Folder(std::string path);
