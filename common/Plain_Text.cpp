/*
 * ASCII helpers that build new strings and leave bytes outside the letter ranges alone; the
 * comparison folds each pair of characters through the single-character Lower_Ascii.
 */
#include "common/Plain_Text.h"

#include <algorithm>

std::string Trim(std::string_view text) {
  constexpr std::string_view blanks = " \t\r";
  std::size_t begin = text.find_first_not_of(blanks);
  // Empty or all-blank text ends here, before npos could enter the length below.
  if (begin == std::string_view::npos) return std::string();
  std::size_t end = text.find_last_not_of(blanks);
  // Both indexes are inclusive: " ab " has begin 1 and end 2, giving length 2.
  return std::string(text.substr(begin, end - begin + 1));
}

char Lower_Ascii(char character) {
  return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

std::string Lower_Ascii(std::string_view text) {
  std::string lower(text);
  for (char& character : lower) character = Lower_Ascii(character);
  return lower;
}

std::string Upper_Ascii(std::string_view text) {
  std::string upper(text);
  for (char& character : upper)
    if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
  return upper;
}

bool Same_Ignoring_Case(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal reads as many characters from b as a holds.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower_Ascii(x) == Lower_Ascii(y); });
}
