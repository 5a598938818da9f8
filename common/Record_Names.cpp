/*
 * Upper-cases the identifier, then appends the suffix as given.
 */
#include "common/Record_Names.h"

#include <cctype>

std::string Record_Value_Name(std::string_view product_id, std::string_view suffix) {
  std::string name(product_id);
  // toupper is undefined for negative char values other than EOF.
  for (char& character : name) character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
  name += suffix;
  if (name.size() > 511) name.resize(511);
  return name;
}
