// Names of the install record's values, shared by setup (which writes them) and Uninstall (which
// clears them): the product identifier in upper case followed by a suffix such as "_INSTALLED".
#pragma once

#include <string>
#include <string_view>

// At most 511 characters, the longest value name the record keeps.
std::string Record_Value_Name(std::string_view product_id, std::string_view suffix);
