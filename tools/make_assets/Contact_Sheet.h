// Review pictures made from a written game folder, read back through the game's own decoder.
#pragma once

#include <string>

namespace Assets {

// Every sprite file's frames, labelled, on one or a few PNG pages: OUT.png, OUT-2.png, ...
int Make_Contact_Sheets(const std::string& output_png, const std::string& game_folder);

// Screens composed from the files as the game places them: PREFIX-match1.png, -match2.png,
// -title.png, -menu.png.
int Make_Mockups(const std::string& output_prefix, const std::string& game_folder);

}  // namespace Assets
