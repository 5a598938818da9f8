// The start-up check of the game's data: every file the picture and sound tables name must be there,
// be a regular file (a FIFO or a device could hang the game) and decode. Run in the data folder
// before anything is loaded.
#pragma once

#include <string>
#include <vector>

namespace Tumbleweave {

struct Data_Problem {
  std::string path;     // as the tables name it
  std::string problem;  // what is wrong with it
};

// Every problem found, in table order; empty when the data is whole.
std::vector<Data_Problem> Check_Game_Data();

// What the player is told: the files named (at most `listed`, then how many more) and that the
// game must be reinstalled.
std::string Damaged_Data_Message(const std::vector<Data_Problem>& problems, size_t listed = 12);

}  // namespace Tumbleweave
