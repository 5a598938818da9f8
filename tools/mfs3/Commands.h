// The mfs3 program: create, list, check, extract and append MFS3 archives. The program's main is
// this function, so tests run the commands exactly as a user would.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs one command line (without the program name). Returns the exit status: 0 success,
// 1 failure (reported on `err`), 2 a wrong command line.
int Mfs3_Main(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
