// The order of a folder's files in the archive, chosen so that Uninstall can take away every
// folder the installation made.
//
// `setup` logs three lines per payload sub-file, and Uninstall reads them newest first, that is
// from the last sub-file back to the first. For the file \a\b\f it deletes the file, then tries
// to remove \a\b (the file's folder) and then \a (through the folder line): a sub-file's lines
// try only its own folder and the one above it, and only at that moment. So a folder goes away
// when the first sub-file below it in archive order, which Uninstall meets last, lies in the
// folder itself or in one of its direct sub-folders, that sub-folder's own first sub-file.
// Placing each folder's own files first, then its sub-folders, those with files of their own
// ahead of those without, meets that wherever any order can. A folder that holds no file of its
// own and has no sub-folder that does (\a in \a\b\c\f) is never tried once it is empty: it
// stays, and so do the folders above it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Where the files of the top folder itself go. When the top folder is the installation folder,
// which Uninstall keeps, its files have no folder to free and may follow the sub-folders, where
// plain name order mostly has them too.
enum class Top_Files { First, Last };

// `files`, paths relative to one folder, in the removable order above; names compared byte by
// byte, so the order does not depend on the locale or on the order the folder was read in.
std::vector<std::filesystem::path> Order_For_Removal(const std::vector<std::filesystem::path>& files,
                                                     Top_Files top_files = Top_Files::First);

// The folders that Uninstall would leave behind, empty, after removing an installation of
// `payload_names` (archive names, `\a\b\f`, in archive order), deepest first.
std::vector<std::string> Folders_Left_By_Uninstall(const std::vector<std::string>& payload_names);
