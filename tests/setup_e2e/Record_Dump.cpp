// Prints the install record, one value a line: NAME=number or NAME="text". Exit status 1 when the
// key does not exist.
#include <cstdio>

#include "platform/record/Registry.h"

int main(int argc, char** argv) {
  const char* key_path = argc > 1 ? argv[1] : "Velvetcrane\\Installer";
  auto key = Platform::Registry_Key::Open(key_path);
  if (!key) return 1;
  for (const std::string& name : key->Value_Names()) {
    if (auto number = key->Read_Dword(name))
      std::printf("%s=%u\n", name.c_str(), *number);
    else if (auto text = key->Read_String(name))
      std::printf("%s=\"%s\"\n", name.c_str(), text->c_str());
  }
  return 0;
}
