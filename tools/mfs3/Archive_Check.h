// Checks an MFS3 archive thoroughly without trusting it: the trailer, every header (magic, name,
// flags), every data range, every check value, and that every compressed stream expands to its
// end. Unlike the installer's reader it goes on after a fault and reports each one.
#pragma once

#include <filesystem>
#include <ostream>

class Progress;

// Writes one line per problem and a summary to `out`; returns the number of problems.
int Check_Archive(const std::filesystem::path& path, std::ostream& out, Progress* progress = nullptr);
