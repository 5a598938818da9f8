// Removal of what an uninstall log names, by exact name: no case-insensitive matching, never
// through a symbolic link at the named place.
#pragma once

#include <string_view>

namespace Platform {

// Removes the file or symbolic link named exactly by `path` (a link itself, never what it points
// to). Folders, and links to folders, are never removed here. False when nothing was removed.
bool Remove_Listed_File(std::string_view path);

// Removes the folder named exactly by `path` when it is empty. A symbolic link to a folder is not
// a folder here and stays. Trailing separators are ignored.
bool Remove_Empty_Folder(std::string_view path);

// Whether both paths name the same existing folder (after following links).
bool Same_Folder(std::string_view first, std::string_view second);

// Whether both paths name the same existing file, without following a link at either place.
bool Same_File(std::string_view first, std::string_view second);

}  // namespace Platform
