/*
 * Skips the program name and returns the command's exit status.
 */
#include <iostream>

#include "tools/mfs3/Commands.h"

int main(int argc, char** argv) {
  return Mfs3_Main(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
