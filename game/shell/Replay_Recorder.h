// Keeps the player's matches as replays: every match is recorded from its start, and a finished one
// (a one-player level won or lost, a two-player series decided) is written when the match is left,
// into $XDG_DATA_HOME/tumbleweave/replays/ (~/.local/share when unset), named by date, mode and
// result. The newest 50 files are kept. A match that is abandoned is not kept.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "game/replay/Replay_File.h"

namespace Tumbleweave {

constexpr size_t replays_kept = 50;

class Replay_Recorder {
 public:
  // A match started (Start_Match ran its first step). `first_frame_input`: the pads of the frame
  // to come are still to be read (a start before the frame loop); `pad_step` is the step they will
  // be read with. The next round of a two-player series goes on in the same recording.
  void Match_Started(const Match_State& match, const Control_Pad& pad_one, const Control_Pad& pad_two,
                     uint32_t presentation_random, float background_clock, bool first_frame_input,
                     float pad_step);
  // The window's pause key toggled the pause in the frame to come.
  void Pause_Key() { pause_key_ = true; }
  // The pads were read for this frame.
  void Pads_Read(const Control_Pad& pad_one, const Control_Pad& pad_two);
  // The frame ended with `step` as its time.
  void Frame_Done(const Match_State& match, float step);
  // The match was left (to the title, or the game closes): a finished match is written.
  void Match_Left();

  bool Recording() const { return active_; }
  void Set_Enabled(bool enabled) { enabled_ = enabled; }
  // Player two is the computer at this strength (0: a person); for the file's name.
  void Set_Computer(int32_t strength) { computer_ = strength; }
  // Where the replays go; empty: the default folder.
  void Set_Folder(const std::string& folder) { folder_ = folder; }
  // The file written last, or the error that kept it from being written.
  const std::string& Last_File() const { return last_file_; }
  const std::string& Last_Error() const { return last_error_; }

 private:
  bool enabled_ = true, active_ = false, pause_key_ = false, finished_ = false;
  uint16_t mask_one_ = 0, mask_two_ = 0;
  int32_t computer_ = 0;
  std::string result_;  // how the match ended, for the file's name
  Replay replay_;
  std::string folder_, last_file_, last_error_;
};

Replay_Recorder& Recorder();

// $XDG_DATA_HOME/tumbleweave/replays, or ~/.local/share/tumbleweave/replays.
std::string Default_Replay_Folder();
// "2026-12-18_21-55-03_" + the mode and result + ".replay".
std::string Replay_File_Name(std::time_t when, const std::string& mode_and_result);
// Writes `text` as a new file of `folder` (made when missing) and removes the oldest ones beyond
// `keep`; answers the path, or an empty one with `error` set.
std::string Save_Replay_File(const std::string& folder, const std::string& name, const std::string& text,
                             size_t keep, std::string& error);

}  // namespace Tumbleweave
