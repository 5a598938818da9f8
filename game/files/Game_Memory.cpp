/*
 * Ties the settings and ranking files to the running match. The records belong to the caller and
 * are held by reference, so they must outlive this object; Record_Result has to come before the
 * name entry, which uses the score, level and place it leaves.
 */
#include "game/files/Game_Memory.h"

#include <algorithm>

#include "game/files/Game_Files.h"

namespace Tumbleweave {

std::string Game_Memory::Path_Of(const char* file_name) const {
  return folder_.empty() ? std::string(file_name) : folder_ + "/" + file_name;
}

void Game_Memory::Load() {
  Load_Settings(Path_Of(settings_file_name), settings_);
  match_.highest_level = settings_.highest_level;
  Load_Ranking(Path_Of(ranking_file_name), ranking_);
}

void Game_Memory::Save_Settings() {
  settings_.highest_level = std::max(settings_.highest_level, match_.highest_level);
  // The qualifier is needed: inside the class the plain name finds this method, not the free
  // function that writes the file.
  Tumbleweave::Save_Settings(Path_Of(settings_file_name), settings_);
}

void Game_Memory::Save_Ranking() {
  Tumbleweave::Save_Ranking(Path_Of(ranking_file_name), ranking_);
}

int32_t Game_Memory::Record_Result(int32_t score, int32_t level) {
  last_score_ = score;
  last_level_ = level;
  ranking_.ranking_place = Ranking_Place_Of(ranking_, score);
  return ranking_.ranking_place;
}

Name_Entry_Outcome Game_Memory::Ranking_Input(const Control_Pad& pad_one, const Control_Pad& pad_two) {
  const Name_Entry_Outcome outcome = Ranking_Table_Input(ranking_, pad_one, pad_two, settings_.highest_level);
  if (outcome.every_level_opened)
    match_.highest_level = std::max(match_.highest_level, settings_.highest_level);
  if (outcome.leave) Save_Ranking();
  return outcome;
}

}  // namespace Tumbleweave
