// What `setup --list` and `setup --check` show of the package the program carries, without
// installing anything.
#pragma once

#include <ostream>
#include <string>

// One line per sub-file: flags (C compressed, P payload), stored size, time, name. Returns the
// program's exit code: 0, or 1 when the package cannot be opened (the reason on `err`).
int List_Package(const std::string& archive_path, std::ostream& out, std::ostream& err);

// Reads every sub-file to its end as an installation would (expanding the compressed ones) and
// checks its stored bytes, its CRC-32 and its expansion, and its name. One line per damaged file
// and a summary. Returns 0 when the package is intact, 1 otherwise.
int Check_Package(const std::string& archive_path, std::ostream& out, std::ostream& err);
