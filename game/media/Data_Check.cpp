/*
 * Collects a path and a reason for each file that fails its check, then turns the list into one
 * text for the player. A bad file does not end the check.
 */
#include "game/media/Data_Check.h"

#include "game/media/Sound.h"
#include "game/media/Sprite_Tables.h"
#include "game/outside/Processor.h"

namespace Tumbleweave {

std::vector<Data_Problem> Check_Game_Data() {
  std::vector<Data_Problem> problems;
  // An empty text from a checker means that the file passed.
  for (const std::string& path : Picture_Files())
    if (std::string problem = Velvetcrane::PXL::Check_Sprite_File(path.c_str()); !problem.empty())
      problems.push_back({path, problem});
  for (const std::string& path : Sound_Files())
    if (std::string problem = Check_Sound_File(path); !problem.empty()) problems.push_back({path, problem});
  return problems;
}

std::string Damaged_Data_Message(const std::vector<Data_Problem>& problems, size_t listed) {
  std::string text = problems.size() == 1
                         ? "One of the game's files is missing or damaged:\n"
                         : std::to_string(problems.size()) + " of the game's files are missing or damaged:\n";
  for (size_t i = 0; i < problems.size() && i < listed; ++i)
    text += "  " + problems[i].path + ": " + problems[i].problem + "\n";
  // The test also keeps the unsigned subtraction from wrapping: 15 problems with 12 listed give
  // "and 3 more".
  if (problems.size() > listed) text += "  and " + std::to_string(problems.size() - listed) + " more\n";
  return text + "Please reinstall Tumbleweave.";
}

}  // namespace Tumbleweave
