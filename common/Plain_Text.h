// Small text helpers for ASCII words: blanks trimmed, case folded, names compared ignoring case.
#pragma once

#include <string>
#include <string_view>

// Without the blanks, tabs and carriage returns at either end.
std::string Trim(std::string_view text);

char Lower_Ascii(char character);
// Only A-Z change, whatever the locale.
std::string Lower_Ascii(std::string_view text);
std::string Upper_Ascii(std::string_view text);
bool Same_Ignoring_Case(std::string_view a, std::string_view b);
