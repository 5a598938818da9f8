/*
 * Collects a replay in memory while a match runs and writes it only when a finished match is left.
 * Match_Started takes a snapshot of the starting state, Pads_Read keeps the buttons, Frame_Done
 * appends them with the time step, and Match_Left saves the result. Within a frame Pads_Read has
 * to come before Frame_Done, which stores whatever masks were read last. The free functions below
 * choose the folder and name, write the file and remove the oldest ones.
 */
#include "game/shell/Replay_Recorder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace Tumbleweave {

namespace {

namespace fs = std::filesystem;

// A finished match is recorded this long after its end, so the result is seen in the replay but a
// player who walks away does not make it endless.
constexpr float finished_seconds_kept = 8.0f;

// Bit n stands for button n: buttons 0 and 3 down give 1 + 8 = 9. The mask has 16 bits, so
// pad_button_count must not exceed 16.
uint16_t Mask_Of(const Control_Pad& pad) {
  uint16_t mask = 0;
  for (int32_t button = 0; button < pad_button_count; ++button)
    if (pad.buttons[static_cast<size_t>(button)].down) mask = static_cast<uint16_t>(mask | (1u << button));
  return mask;
}

std::string Mode_And_Result(const Match_State& match, int32_t computer) {
  const Player_Board& one = match.Player(1);
  if (match.mode == 0)
    return "one-player_level-" + std::to_string(one.level) + (match.level_completed ? "_completed" : "_lost");
  const Player_Board& two = match.Player(2);
  const std::string opponent =
      computer > 0 ? "computer-" + std::to_string(computer) : std::to_string(two.level);
  const std::string score = std::to_string(one.rounds_won) + "-" + std::to_string(two.rounds_won);
  const std::string winner = match.series_winner == 1   ? "player-one-wins-"
                             : match.series_winner == 2 ? "player-two-wins-"
                                                        : "drawn-";
  // Levels 3 against computer 4, won by player one with 2 rounds to 1, give
  // "two-players_3-vs-computer-4_player-one-wins-2-1".
  return "two-players_" + std::to_string(one.level) + "-vs-" + opponent + "_" + winner + score;
}

// The replay files of `folder`, oldest first (their names begin with the date).
std::vector<fs::path> Replay_Files(const std::string& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  // A folder that cannot be opened gives an empty list, because with an error code the iterator
  // starts at its end instead of throwing.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    if (entry.path().extension() == ".replay" && entry.is_regular_file(error)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

Replay_Recorder& Recorder() {
  static Replay_Recorder recorder;
  return recorder;
}

void Replay_Recorder::Match_Started(const Match_State& match, const Control_Pad& pad_one,
                                    const Control_Pad& pad_two, uint32_t presentation_random,
                                    float background_clock, bool first_frame_input, float pad_step) {
  // The mode stays -1 until the first Frame_Done, so a start before that always begins a new
  // recording.
  if (active_ && replay_.start.mode == 1 && match.round_number > 1) return;  // the series' next round
  // Has to run before replay_ is replaced below, or a finished previous match would be lost. It
  // also runs when recording has been disabled meanwhile.
  Match_Left();
  if (!enabled_) return;
  active_ = true;
  finished_ = false;
  pause_key_ = false;
  replay_ = Replay{};
  replay_.recorded_match = true;
  replay_.rules_fingerprint = Rules_Fingerprint();
  Replay_Start& start = replay_.start;
  start.setup = match.setup;
  start.first_frame_input = first_frame_input;
  start.first_pad_step = pad_step;
  start.random_state = match.random.State();
  start.presentation_random_state = presentation_random;
  start.background_clock = background_clock;
  start.round_number = match.round_number;
  start.highest_level = match.highest_level;
  start.reset_score_at_start = match.reset_score_at_start;
  for (size_t board = 0; board < 2; ++board) {
    start.score[board] = match.boards[board].score;
    start.rounds_won[board] = match.boards[board].rounds_won;
    start.garbage_colour_index[board] = match.boards[board].garbage_colour_index;
  }
  start.pads = {pad_one, pad_two};
  // Start_Match's arguments are known once it has run; the first frame fills them in.
  start.mode = -1;
}

void Replay_Recorder::Pads_Read(const Control_Pad& pad_one, const Control_Pad& pad_two) {
  mask_one_ = Mask_Of(pad_one);
  mask_two_ = Mask_Of(pad_two);
}

void Replay_Recorder::Frame_Done(const Match_State& match, float step) {
  if (!active_ || (finished_ && match.round_over_time > finished_seconds_kept)) return;
  Replay_Start& start = replay_.start;
  if (start.mode < 0) {
    start.mode = match.mode;
    start.stage = match.stage;
    start.level_one = match.Player(1).level;
    start.level_two = match.Player(2).level;
  }
  // The pause key belongs to this one frame and is cleared after it is stored.
  replay_.frames.push_back({mask_one_, mask_two_, step, pause_key_});
  pause_key_ = false;
  // Renewed with each stored frame, so it always describes the match after the last frame in the
  // replay.
  replay_.final_digest = Match_Digest(match);
  // In a two-player match a finished round is not enough; the series must be decided.
  finished_ = match.mode == 0 ? match.round_over != 0 : match.series_over != 0;
  // The name is built while the match still shows its result. Match_Left may be called from
  // Match_Started, when the match already holds the next game.
  if (finished_) result_ = Mode_And_Result(match, computer_);
}

void Replay_Recorder::Match_Left() {
  if (!active_) return;
  // Cleared first, so a second call does nothing and a match is written at most once.
  active_ = false;
  if (!finished_ || replay_.frames.empty()) return;
  const std::string folder = folder_.empty() ? Default_Replay_Folder() : folder_;
  last_error_.clear();
  last_file_ = Save_Replay_File(folder, Replay_File_Name(std::time(nullptr), result_), Write_Replay(replay_),
                                replays_kept, last_error_);
}

std::string Default_Replay_Folder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::string base;
  // Only absolute paths count. A relative XDG_DATA_HOME is passed over for HOME; if neither fits,
  // the empty result makes Save_Replay_File report an error.
  if (data != nullptr && data[0] == '/')
    base = data;
  else if (home != nullptr && home[0] == '/')
    base = std::string(home) + "/.local/share";
  else
    return {};
  return base + "/tumbleweave/replays";
}

std::string Replay_File_Name(std::time_t when, const std::string& mode_and_result) {
  std::tm local{};
  localtime_r(&when, &local);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d_%H-%M-%S_", &local);
  return date + mode_and_result + ".replay";
}

std::string Save_Replay_File(const std::string& folder, const std::string& name, const std::string& text,
                             size_t keep, std::string& error) {
  if (folder.empty()) {
    error = "no folder for replays (neither XDG_DATA_HOME nor HOME is set)";
    return {};
  }
  std::error_code failure;
  fs::create_directories(folder, failure);
  fs::path path = fs::path(folder) / name;
  // A taken name gets a number: "a.replay", then "a_2.replay", then "a_3.replay". Each try starts
  // from the original name, so suffixes do not pile up.
  for (int copy = 2; fs::exists(path, failure); ++copy)
    path = fs::path(folder) / (fs::path(name).stem().string() + "_" + std::to_string(copy) + ".replay");
  // The text goes to a side file that is renamed when complete. A half-written file thus never
  // bears the .replay ending, and Replay_Files does not count it.
  const fs::path part = path.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the check, so that errors in flushing the last bytes are noticed too.
    out.close();
    if (!out) {
      error = "cannot write " + part.string();
      fs::remove(part, failure);
      return {};
    }
  }
  fs::rename(part, path, failure);
  if (failure) {
    error = "cannot write " + path.string() + ": " + failure.message();
    fs::remove(part, failure);
    return {};
  }
  std::vector<fs::path> files = Replay_Files(folder);
  // With 52 files and keep 50, files 0 and 1 go. Adding keep to i avoids the unsigned wrap that
  // size() - keep would give with fewer files.
  for (size_t i = 0; i + keep < files.size(); ++i) fs::remove(files[i], failure);
  return path.string();
}

}  // namespace Tumbleweave
