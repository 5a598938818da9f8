// Replay files: the plain kind of the tests, recorded matches written and read back bit for bit,
// every damaged form refused with the line or the reason, and the check that a recorded match
// plays back to the state it recorded.
#include "game/replay/Replay_File.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "tests/game_replay/Replay_Match.h"

namespace Tumbleweave {
namespace {

using testing::HasSubstr;

// Lines are counted as frames only when masks remain after the comment is dropped, so the header
// remark and the blank line leave three frames. Masks are hexadecimal without a prefix: the text
// 40 reads as 0x40. Writing the frames again gives only the masks, without the remarks.
TEST(Replay_File, Reads_The_Plain_Kind_Masks_Per_Frame) {
  auto replay = Read_Replay("# pad 1, pad 2\n0 0\n40 0   # action\n\n8 7fff\n");
  ASSERT_TRUE(std::holds_alternative<Replay>(replay));
  const Replay& read = std::get<Replay>(replay);
  EXPECT_FALSE(read.recorded_match);
  ASSERT_EQ(read.frames.size(), 3u);
  EXPECT_EQ(read.frames[1].pad_one, 0x40);
  EXPECT_EQ(read.frames[2].pad_one, 0x8);
  EXPECT_EQ(read.frames[2].pad_two, 0x7fff);
  EXPECT_EQ(Write_Plain_Replay(read.frames), "0 0\n40 0\n8 7fff\n");
  // Each text breaks one rule: a mask missing, a mask too many, a letter that is no hexadecimal
  // digit, a value just above the 7fff accepted earlier, and a 0x prefix on the second line.
  for (const char* bad : {"1\n", "1 2 3\n", "g 0\n", "8000 0\n", "0 0\n0x1 0\n"}) {
    auto refused = Read_Replay(bad);
    ASSERT_TRUE(std::holds_alternative<Failure>(refused)) << bad;
    EXPECT_THAT(std::get<Failure>(refused).message, HasSubstr("replay line"));
  }
  EXPECT_THAT(std::get<Failure>(Read_Replay("0 0\n1 1 1\n")).message, HasSubstr("replay line 2"));
}

// The check sum of a text as the writer makes it, for texts changed on purpose.
std::string Signed(std::string text) {
  // This is 64-bit FNV-1a: the byte is mixed in before the multiplication, and swapping the two
  // steps would give another sum. The loop takes unsigned char so that bytes from 0x80 up are not
  // sign-extended into the upper bits of the hash.
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  char line[40];
  std::snprintf(line, sizeof line, "check %016llx\n", static_cast<unsigned long long>(hash));
  return text + line;
}

// Searches from the back, so the cut falls at the last check line and the body keeps the newline
// before it. A text without such a line comes back whole.
std::string Unsigned(const std::string& text) {
  return text.substr(0, text.rfind("check "));
}

// The match is recorded once and shared, since playing it takes thousands of frames at worst.
// Tests must leave replay_ as it is and change a copy, or later tests would see the change.
class Recorded_Match : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Match_State match;
    replay_ = new Replay(Record_Test_Match(match, 17, 1));
    // The match itself ends with this function, so the two facts the tests need from it are copied
    // out.
    series_over_ = match.series_over;
    rounds_ = match.round_number;
  }
  static void TearDownTestSuite() { delete replay_; }
  static Replay* replay_;
  static bool series_over_;
  static int32_t rounds_;
};

Replay* Recorded_Match::replay_ = nullptr;
bool Recorded_Match::series_over_ = false;
int32_t Recorded_Match::rounds_ = 0;

TEST_F(Recorded_Match, Is_Written_And_Read_Back_Bit_For_Bit) {
  // Recording also stops at its frame limit, so a replay alone does not prove that the series was
  // decided.
  ASSERT_TRUE(series_over_) << "the test match should be decided";
  EXPECT_GE(rounds_, 2);
  const std::string text = Write_Replay(*replay_);
  auto read = Read_Replay(text);
  ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<Failure>(read).message;
  const Replay& back = std::get<Replay>(read);
  EXPECT_TRUE(back.recorded_match);
  ASSERT_EQ(back.frames.size(), replay_->frames.size());
  for (size_t i = 0; i < back.frames.size(); ++i) {
    ASSERT_EQ(back.frames[i].pad_one, replay_->frames[i].pad_one) << i;
    ASSERT_EQ(back.frames[i].pad_two, replay_->frames[i].pad_two) << i;
    // Compares the bits because == would accept 0.0 for -0.0, and a replay must feed back exactly
    // the same step.
    ASSERT_EQ(std::memcmp(&back.frames[i].step, &replay_->frames[i].step, sizeof(float)), 0) << i;
    ASSERT_EQ(back.frames[i].pause_key, replay_->frames[i].pause_key) << i;
  }
  // Equal text also covers what is not compared field by field here, such as the rules fingerprint
  // and the final digest.
  EXPECT_EQ(Write_Replay(back), text);
  EXPECT_EQ(back.start.pads[0].buttons[Pad_Right].hold_time, 0.1f);
  EXPECT_EQ(back.start.garbage_colour_index[1], 5);
}

TEST_F(Recorded_Match, Plays_Back_To_Its_Recorded_State) {
  EXPECT_EQ(Check_Replay(*replay_), "");
  // Records the match a second time from seed 17. The players and the clock are seeded from it
  // too, so an equal digest shows that the recording itself repeats.
  Match_State again;
  Record_Test_Match(again, 17, 1);
  EXPECT_EQ(Match_Digest(again), replay_->final_digest);
}

TEST_F(Recorded_Match, A_Changed_Frame_Or_Other_Rules_Are_Refused_With_Their_Reason) {
  struct Case {
    const char* what;
    void (*change)(Replay&);
    const char* message;
  };
  // The frame indexes need a recording of more than 300 frames. The recorder presses pause at
  // frames 500 and 530 of every 997, so flipping it at frame 100 adds a press.
  const Case cases[] = {
      {"a frame's time", [](Replay& r) { r.frames[200].step *= 1.5f; }, "does not play back"},
      {"a frame's buttons", [](Replay& r) { r.frames[300].pad_one ^= 1u << Pad_Down; }, "does not play back"},
      {"a pause more", [](Replay& r) { r.frames[100].pause_key = !r.frames[100].pause_key; },
       "does not play back"},
      {"the seed", [](Replay& r) { r.start.random_state += 1; }, "does not play back"},
      {"the rules", [](Replay& r) { r.rules_fingerprint ^= 1; }, "rules differ"},
  };
  for (const Case& c : cases) {
    Replay changed = *replay_;
    c.change(changed);
    // Writing the changed replay makes a fresh check sum, so reading accepts it and the refusal
    // has to come from Check_Replay.
    auto read = Read_Replay(Write_Replay(changed));
    ASSERT_TRUE(std::holds_alternative<Replay>(read)) << c.what;
    EXPECT_THAT(Check_Replay(std::get<Replay>(read)), HasSubstr(c.message)) << c.what;
  }
}

TEST_F(Recorded_Match, A_Damaged_File_Is_Refused_With_Its_Line_Or_Its_Check_Sum) {
  const std::string text = Write_Replay(*replay_);
  std::string flipped = text;
  // Changes one bit a little way past the frame count and leaves the old check line in place, so
  // body and sum disagree.
  flipped[flipped.find("\nframes ") + 40] ^= 1;
  const std::string body = Unsigned(text);
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"one byte changed", flipped, "do not match its check sum"},
      {"cut short", text.substr(0, text.size() / 2), "damaged"},
      {"no check sum", body, "check sum"},
      {"a frame line made bad",
       Signed(body.substr(0, body.find("\nframes ")) + "\nframes 1\n0 0 zz\nend 0\n"), "replay line 11"},
      {"fewer frames than counted",
       Signed(body.substr(0, body.find("\nframes ")) + "\nframes 3\n0 0 3c888889\n"),
       "ends before its last frame"},
      {"the end line in place of a frame",
       Signed(body.substr(0, body.find("\nframes ")) + "\nframes 2\n0 0 3c888889\nend 0000000000000000\n"),
       "replay line 12"},
      {"a level out of range", Signed("tumbleweave replay 2\nrules 0000000000000000\nsetup 1 1 11 5 3 3 1\n"),
       "replay line 3"},
      {"text after the end", Signed(body + "0 0 3c888889\n"), "text after the end"},
  };
  for (const Case& c : cases) {
    auto read = Read_Replay(c.text);
    ASSERT_TRUE(std::holds_alternative<Failure>(read)) << c.what;
    EXPECT_THAT(std::get<Failure>(read).message, HasSubstr(c.message)) << c.what;
  }
}

}  // namespace
}  // namespace Tumbleweave
