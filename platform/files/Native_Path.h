// Maps the installer's and the game's path strings onto the file system.
// Paths are written with `\` (and `/`) separators; a leading `~` is the home folder; a drive
// `X:\...` goes through the drive table (`C:` is the home folder unless mapped otherwise; an
// unmapped drive yields no path, like an absent drive).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The native form of `path`, or nothing when it names an unmapped drive.
std::optional<std::string> Native_Path(std::string_view path);

// Like Native_Path, but every component that does not exist with its exact name is matched
// case-insensitively against the entries of its folder (the first match in folder order wins).
// Components that match nothing are kept as written, so the result can name a file to create.
std::optional<std::string> Resolve_Existing_Path(std::string_view path);

// Maps drive letter `drive` ('A' to 'Z', either case) to `folder`; an empty folder unmaps it.
void Map_Drive(char drive, std::string folder);

}  // namespace Platform
