// The word and line readers of the script files and the uninstall log.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

// Lines and comments longer than this minus one fail the stream that holds them.
constexpr std::size_t text_line_buffer_size = 10240;

// Reads one word of letters, digits and '_'. Everything before it is skipped; '/' starts a
// comment to the end of the line. The character that ends the word is consumed.
std::string Read_Text_Token(std::istream& is);

// Reads the rest of the current line without its line feed; empty when the stream is not good.
std::string Read_Text_Line(std::istream& is);
