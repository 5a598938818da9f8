/*
 * Both functions edit a string copy and return it, so callers' text stays untouched.
 */
#include "common/Install_Contract.h"

#include "common/Plain_Text.h"

std::string Record_Value_Name(std::string_view product_id, std::string_view suffix) {
  std::string name = Upper_Ascii(product_id);
  name += suffix;
  // An overlong identifier loses its suffix first.
  if (name.size() > 511) name.resize(511);
  return name;
}

std::string Cut_Back_To_Folder(std::string path) {
  while (!path.empty() && path.back() != '\\') path.pop_back();
  if (!path.empty()) path.pop_back();
  return path;
}
