// The replays kept for players: a finished match is written once, named by its mode and result, and
// plays back to the state it ended in; an abandoned one is not kept; a series is one file; the
// folder keeps the newest 50.
#include "game/shell/Replay_Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/ai/Computer_Opponent.h"
#include "game/pad/Match_Controls.h"

namespace Tumbleweave {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// A folder of its own for each test, named after the running test. It is removed at the start as
// well as at the end, so files left by a run that broke off cannot be counted. It is not created
// here; saving has to do that.
class Scratch_Folder {
 public:
  Scratch_Folder()
      : path_(fs::temp_directory_path() /
              ("tw-replays-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    fs::remove_all(path_);
  }
  ~Scratch_Folder() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }
  // A folder that does not exist counts as empty. The result is sorted because directory order is
  // unspecified, and since replay names begin with the date, sorting also puts the oldest first.
  std::vector<fs::path> Files() const {
    std::vector<fs::path> files;
    if (fs::exists(path_))
      for (const auto& entry : fs::directory_iterator(path_)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
  }

 private:
  fs::path path_;
};

// The game's side of a match as the recorder sees it: every match start goes to the recorder.
class Recorded_Game final : public Match_Shell {
 public:
  explicit Recorded_Game(Replay_Recorder& recorder) : recorder_(recorder) {}
  // The recorder is told whether the start came outside a frame: Start_Match called by a test
  // does, while a next round started from the controls inside Play does not. This decides whether
  // the first frame's input belongs to the match.
  void Enter_Match() override { recorder_.Match_Started(match, pads[0], pads[1], 7, 0.0f, !in_frame, step); }
  void Clear_Pads() override {
    Pad_Clear(pads[0]);
    Pad_Clear(pads[1]);
  }

  // Frames with computer players until the match is decided and `after` seconds more.
  void Play(float after, long frame_limit = 200000) {
    Computer_Opponent one(8, 1), two(3, 2);
    float decided = 0.0f;
    // The loop ends once the time since the end exceeds `after`; the frame limit stops a match
    // that is never decided.
    for (long frame = 0; frame < frame_limit && decided <= after; ++frame) {
      in_frame = true;
      const bool playing = !match.round_over;
      uint16_t masks[2] = {
          one.Buttons(See_Board(match.Player(1), playing), step),
          match.mode == 1 ? two.Buttons(See_Board(match.Player(2), playing), step) : uint16_t{0}};
      // Action is forced only on even frames, so that the pad can see it released in between and
      // register a new press to go on to the next round.
      if (Can_Continue(match) && !match.series_over && match.mode == 1 && frame % 2 == 0)
        masks[0] = 1u << Pad_Action;
      // Each button is updated in each frame, released ones too, because the pad needs the up
      // state to notice the next press. The step used is still that of the previous frame; the new
      // one is chosen further down.
      for (int32_t b = 0; b < pad_button_count; ++b)
        for (size_t p = 0; p < 2; ++p) Pad_Update(pads[p], b, (masks[p] >> b) & 1, step);
      // The pads are handed over before the controls act on them, because the controls may start
      // the next round and so call Match_Started within this frame.
      recorder_.Pads_Read(pads[0], pads[1]);
      Match_Controls(match, *this, pads[0], pads[1], false);
      // Uneven steps make sure that a replay works only if it stores the step of each frame.
      step = frame % 3 == 0 ? 0.02f : 0.0125f;
      Update_Match(match, *this, step);
      Advance_Match_Clocks(match, *this, step);
      recorder_.Frame_Done(match, step);
      in_frame = false;
      // A one-player match is decided with its round, a two-player one only with the whole series.
      if (match.mode == 0 ? match.round_over : match.series_over) decided += step;
    }
  }

  Match_State match;
  std::array<Control_Pad, 2> pads{};
  float step = 0.016f;
  bool in_frame = false;

 private:
  Replay_Recorder& recorder_;
};

std::string Read_Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Replay_Recorder, A_Finished_Level_Is_Kept_Once_And_Plays_Back_To_Its_End) {
  Scratch_Folder folder;
  Replay_Recorder recorder;
  recorder.Set_Folder(folder.Path().string());
  Recorded_Game game(recorder);
  game.match.random.Seed(3);
  Series_Reset(game.match);
  Start_Match(game.match, game, 1, 0, 9, 5);
  game.Play(20.0f);
  ASSERT_TRUE(game.match.round_over);
  recorder.Match_Left();
  // The second call must not write a second file.
  recorder.Match_Left();
  const std::vector<fs::path> files = folder.Files();
  ASSERT_EQ(files.size(), 1u) << recorder.Last_Error();
  EXPECT_EQ(files[0].string(), recorder.Last_File());
  EXPECT_THAT(files[0].filename().string(),
              testing::MatchesRegex("20[0-9][0-9]-[0-9][0-9]-[0-9][0-9]_[0-9][0-9]-[0-9][0-9]-[0-9][0-9]_one-"
                                    "player_level-9_lost\\.replay"));
  auto replay = Read_Replay(Read_Text(files[0]));
  ASSERT_TRUE(std::holds_alternative<Replay>(replay)) << std::get<Failure>(replay).message;
  const Replay& read = std::get<Replay>(replay);
  EXPECT_EQ(Check_Replay(read), "");
  // The match was started outside a frame, so in_frame was false and its first frame read the
  // pads.
  EXPECT_TRUE(read.start.first_frame_input);
  // It stops eight seconds after the end, although the game went on for twenty.
  double seconds_after = 0;
  Match_State replayed;
  std::array<Control_Pad, 2> pads{};
  Silent_Match_Shell silent;
  Start_Replayed_Match(replayed, silent, read.start);
  for (size_t i = 0; i < read.frames.size(); ++i) {
    // The pads take the step of the frame before, as in Play; the first frame has none before it
    // and uses the stored first_pad_step. With the current step instead, repeat timing could drift
    // from the recorded match.
    Play_Replay_Frame(replayed, silent, pads, read.frames[i],
                      i ? read.frames[i - 1].step : read.start.first_pad_step, true);
    if (replayed.round_over) seconds_after += read.frames[i].step;
  }
  // The recording can stop only at a frame's end, and steps are at most 0.02 s, so the sum may
  // miss 8 slightly.
  EXPECT_NEAR(seconds_after, 8.0, 0.05);
}

TEST(Replay_Recorder, An_Abandoned_Match_Is_Not_Kept_And_A_Series_Is_One_File) {
  Scratch_Folder folder;
  Replay_Recorder recorder;
  recorder.Set_Folder(folder.Path().string());
  // This number appears in the file name as "vs-computer-3".
  recorder.Set_Computer(3);
  Recorded_Game game(recorder);
  game.match.random.Seed(5);
  game.match.setup.rounds_to_play = 3;
  Series_Reset(game.match);
  Start_Match(game.match, game, 1, 1, 6, 6);
  game.Play(-1.0f, 600);
  recorder.Match_Left();
  EXPECT_TRUE(folder.Files().empty()) << "a match left before its end";

  Series_Reset(game.match);
  Start_Match(game.match, game, 1, 1, 6, 6);
  game.Play(1.0f);
  ASSERT_TRUE(game.match.series_over);
  // Best of three needs two wins, so a decided series has at least two rounds and the single file
  // below must span them.
  ASSERT_GE(game.match.round_number, 2);
  recorder.Match_Left();
  const std::vector<fs::path> files = folder.Files();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_THAT(files[0].filename().string(), HasSubstr("_two-players_6-vs-computer-3_player-one-wins-2-"));
  auto replay = Read_Replay(Read_Text(files[0]));
  ASSERT_TRUE(std::holds_alternative<Replay>(replay));
  // The replay begins with the first round, not with the one that decided the series.
  EXPECT_EQ(std::get<Replay>(replay).start.round_number, 1);
  EXPECT_EQ(Check_Replay(std::get<Replay>(replay)), "");
}

TEST(Replay_Recorder, The_Folder_Keeps_The_Newest_Fifty_And_Never_Overwrites) {
  Scratch_Folder folder;
  std::string error;
  for (int minute = 0; minute < 55; ++minute) {
    // Names one minute apart sort by age without the test having to wait.
    const std::string name = Replay_File_Name(1800000000 + 60 * minute, "one-player_level-1_lost");
    ASSERT_NE(Save_Replay_File(folder.Path().string(), name, "x", replays_kept, error), "") << error;
  }
  std::vector<fs::path> files = folder.Files();
  ASSERT_EQ(files.size(), 50u);
  // Of 55 files the five oldest, minutes 0 to 4, are gone, so minute 5 is now first.
  EXPECT_EQ(files.front().filename(), Replay_File_Name(1800000000 + 60 * 5, "one-player_level-1_lost"));
  // Saving under a name already taken must give a new name and leave the old content. The limit is
  // 60 here so that the fifty-first file does not push another out.
  const std::string again =
      Save_Replay_File(folder.Path().string(), files.back().filename().string(), "y", 60, error);
  EXPECT_THAT(again, HasSubstr("_2.replay"));
  EXPECT_EQ(Read_Text(files.back()), "x");

  fs::create_directories(folder.Path());
  // A plain file now stands where the folder would have to be, so the save cannot succeed and must
  // report it through error.
  std::ofstream(folder.Path() / "a-file") << "not a folder";
  EXPECT_EQ(Save_Replay_File((folder.Path() / "a-file").string(), "r.replay", "x", 50, error), "");
  EXPECT_THAT(error, HasSubstr("cannot write"));
}

}  // namespace
}  // namespace Tumbleweave
