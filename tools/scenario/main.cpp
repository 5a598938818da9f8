// scenario: plays a board or a match headless from a script on standard input.
#include <cstring>
#include <iostream>
#include <string>

#include "tools/scenario/Scenario.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::cout << Tumbleweave::Scenario_Help();
      return 0;
    }
    std::cerr << "scenario: unknown option '" << argv[i] << "' (see --help)\n";
    return 2;
  }
  return Tumbleweave::Run_Scenario(std::cin, std::cout, std::cerr, std::string());
}
