/*
 * Reads one log line as two successive stream reads, key before value.
 */
#include "uninstall/Log_Reader.h"

#include "common/Text_Reader.h"

namespace Uninstall_Log {

Log_Pair Read_Pair(std::istream& is) {
  Log_Pair pair;
  pair.key = Read_Text_Token(is);
  pair.value = Read_Text_Line(is);
  return pair;
}

}  // namespace Uninstall_Log
