/*
 * Converts button replays to and from text and plays recorded matches back to confirm their
 * result. Read_Replay picks a reader by the first line, and the recorded reader verifies the check
 * sum before it parses the match. Check_Replay compares the rules fingerprint, restores the start
 * with Start_Replayed_Match, feeds each frame to Play_Replay_Frame and compares Match_Digest with
 * the stored digest. Writer and reader depend on the same line order, and check sum, digest and
 * fingerprint on the same hash, so changing either invalidates existing recordings.
 */
#include "game/replay/Replay_File.h"

#include <bit>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "game/pad/Match_Controls.h"

namespace Tumbleweave {

namespace {

constexpr const char* recorded_magic = "tumbleweave replay 2";
constexpr uint64_t fnv_offset = 14695981039346656037ull, fnv_prime = 1099511628211ull;

// FNV-1a: xor the byte in, then multiply. The running hash is passed in and returned, so calls can
// be chained and their order affects the result.
uint64_t Fnv(uint64_t hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * fnv_prime;
  return hash;
}

// Widening to 64 bits makes a value hash the same whatever integer type its field has. The bytes
// are taken in memory order, so the result depends on the machine's byte order.
uint64_t Fnv(uint64_t hash, int64_t value) {
  return Fnv(hash, &value, sizeof value);
}

uint32_t Float_Bits(float value) {
  return std::bit_cast<uint32_t>(value);
}

// ---- Writing -----------------------------------------------------------------------------------

void Line(std::string& text, const char* format, auto... values) {
  // snprintf cuts off whatever does not fit in the buffer, so a new format must stay under 256
  // characters.
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, values...);
  text += buffer;
  text += '\n';
}

// Each button becomes one word of seven comma-separated fields, in the order Read_Pad expects. A
// button held for 0.25 s that has not repeated yet reads "1,1,0,0,3e800000,0,0".
void Write_Pad(std::string& text, int player, const Control_Pad& pad) {
  text += "pad " + std::to_string(player);
  for (const Button_State& button : pad.buttons) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " %u,%u,%u,%u,%08x,%d,%u", button.down, button.was_down,
                  button.pressed, button.released, Float_Bits(button.hold_time), button.repeating,
                  button.repeat_pulse);
    text += buffer;
  }
  text += '\n';
}

// ---- Reading -----------------------------------------------------------------------------------

// The words of a line, and whether each one reads as the number asked for.
class Words {
 public:
  explicit Words(const std::string& line) {
    std::istringstream in(line);
    for (std::string word; in >> word;) words_.push_back(word);
  }
  size_t Count() const { return words_.size(); }
  const std::string& operator[](size_t i) const { return words_[i]; }

  template <typename Number>
  bool Read(size_t i, Number& value, int base = 10) const {
    // The whole word must be used up: "12x" is refused although from_chars reads 12 from it.
    // `value` may already have been changed when this answers false, so callers must drop it on
    // failure.
    if (i >= words_.size()) return false;
    const std::string& word = words_[i];
    auto result = std::from_chars(word.data(), word.data() + word.size(), value, base);
    return result.ec == std::errc() && result.ptr == word.data() + word.size();
  }
  // Exactly eight hexadecimal digits are accepted, as "%08x" writes them: "3c83126f" is 0.016.
  // Unlike Read, this looks at the word before any bounds check, so the caller must have checked
  // Count first.
  bool Read_Float(size_t i, float& value) const {
    uint32_t bits = 0;
    if (words_[i].size() != 8 || !Read(i, bits, 16)) return false;
    value = std::bit_cast<float>(bits);
    return true;
  }

 private:
  std::vector<std::string> words_;
};

// The limit 7fff is 15 set bits, one for each button of a pad. `mask` is left alone on failure.
bool Read_Mask(const std::string& word, uint16_t& mask) {
  unsigned value = 0;
  auto result = std::from_chars(word.data(), word.data() + word.size(), value, 16);
  if (result.ec != std::errc() || result.ptr != word.data() + word.size() || value > 0x7fff) return false;
  mask = static_cast<uint16_t>(value);
  return true;
}

Result<Replay> Read_Plain(const std::string& text) {
  Replay replay;
  std::istringstream lines(text);
  std::string line;
  // The number counts blank and comment lines too, so that an error names the line as an editor
  // shows it.
  for (int number = 1; std::getline(lines, line); ++number) {
    if (size_t comment = line.find('#'); comment != std::string::npos) line.erase(comment);
    const Words words(line);
    // Tested after the comment was cut off, so a line holding only a comment is skipped like a
    // blank one.
    if (words.Count() == 0) continue;
    // A line "4 40" holds up (bit 2) on pad one and action (bit 6) on pad two. The step keeps its
    // default of 0, since this format carries no times.
    Replay_Frame frame;
    if (words.Count() != 2 || !Read_Mask(words[0], frame.pad_one) || !Read_Mask(words[1], frame.pad_two))
      return Failure{"replay line " + std::to_string(number) +
                     ": expected two hexadecimal button masks (0 to 7fff)"};
    replay.frames.push_back(frame);
  }
  return replay;
}

bool Read_Pad(const Words& words, Control_Pad& pad) {
  // Two leading words, "pad" and the player number, then one word for each of the 15 buttons.
  if (words.Count() != 2 + pad_button_count) return false;
  for (size_t i = 0; i < pad.buttons.size(); ++i) {
    // The commas become spaces so that Words can split the fields too. An empty field, as in
    // "1,,0", vanishes in the split and is caught by the count of 7.
    std::string fields = words[2 + i];
    for (char& c : fields)
      if (c == ',') c = ' ';
    const Words parts(fields);
    Button_State& button = pad.buttons[i];
    // The flags are read into wider integers and checked before they are narrowed, so 256 is
    // refused rather than wrapping to 0.
    unsigned down = 0, was_down = 0, pressed = 0, released = 0, pulse = 0;
    if (parts.Count() != 7 || !parts.Read(0, down) || !parts.Read(1, was_down) || !parts.Read(2, pressed) ||
        !parts.Read(3, released) || !parts.Read_Float(4, button.hold_time) ||
        !parts.Read(5, button.repeating) || !parts.Read(6, pulse) || down > 1 || was_down > 1 ||
        pressed > 1 || released > 1 || pulse > 1)
      return false;
    button.down = static_cast<uint8_t>(down);
    button.was_down = static_cast<uint8_t>(was_down);
    button.pressed = static_cast<uint8_t>(pressed);
    button.released = static_cast<uint8_t>(released);
    button.repeat_pulse = static_cast<uint8_t>(pulse);
  }
  return true;
}

bool In_Range(int32_t value, int32_t low, int32_t high) {
  return value >= low && value <= high;
}

// The header line `number` of a recorded match; false when it is not the one expected there.
bool Read_Header_Line(const Words& words, int number, Replay& replay) {
  // Values go straight into `replay`, some before their range is checked, so after a false answer
  // the caller must throw the replay away. The word count is tested first in each case, which
  // makes the later indexing valid.
  Replay_Start& start = replay.start;
  Match_Setup& setup = start.setup;
  int32_t first_input = 0, reset = 0;
  switch (number) {
    case 2:
      return words.Count() == 2 && words[0] == "rules" && words[1].size() == 16 &&
             words.Read(1, replay.rules_fingerprint, 16);
    case 3:
      return words.Count() == 8 && words[0] == "setup" && words.Read(1, setup.stage) &&
             words.Read(2, setup.two_players) && words.Read(3, setup.level_player_one) &&
             words.Read(4, setup.level_player_two) && words.Read(5, setup.rounds_to_play) &&
             words.Read(6, setup.character_player_one) && words.Read(7, setup.character_player_two) &&
             In_Range(setup.stage, 1, 4) && In_Range(setup.two_players, 0, 1) &&
             In_Range(setup.level_player_one, 1, 10) && In_Range(setup.level_player_two, 1, 10) &&
             In_Range(setup.rounds_to_play, 1, 7) && In_Range(setup.character_player_one, 1, 4) &&
             In_Range(setup.character_player_two, 1, 4);
    case 4:
      if (!(words.Count() == 7 && words[0] == "start" && words.Read(1, start.mode) &&
            words.Read(2, start.stage) && words.Read(3, start.level_one) && words.Read(4, start.level_two) &&
            words.Read(5, first_input) && words.Read_Float(6, start.first_pad_step)))
        return false;
      start.first_frame_input = first_input == 1;
      return In_Range(start.mode, 0, 1) && In_Range(start.stage, 1, 4) && In_Range(start.level_one, 1, 10) &&
             In_Range(start.level_two, 1, 10) && In_Range(first_input, 0, 1);
    case 5:
      if (!(words.Count() == 7 && words[0] == "match" && words.Read(1, start.random_state) &&
            words.Read(2, start.presentation_random_state) && words.Read_Float(3, start.background_clock) &&
            words.Read(4, start.round_number) && words.Read(5, start.highest_level) && words.Read(6, reset)))
        return false;
      start.reset_score_at_start = static_cast<uint8_t>(reset);
      return In_Range(start.round_number, 1, 7) && In_Range(start.highest_level, 0, 10) &&
             In_Range(reset, 0, 1);
    case 6:
    case 7: {
      const size_t board = static_cast<size_t>(number - 6);
      return words.Count() == 5 && words[0] == "board" && words[1] == std::to_string(board + 1) &&
             words.Read(2, start.score[board]) && words.Read(3, start.rounds_won[board]) &&
             words.Read(4, start.garbage_colour_index[board]) && In_Range(start.rounds_won[board], 0, 7) &&
             In_Range(start.garbage_colour_index[board], 0, 6);
    }
    case 8:
    case 9:
      return words.Count() > 1 && words[0] == "pad" && words[1] == std::to_string(number - 7) &&
             Read_Pad(words, start.pads[static_cast<size_t>(number - 8)]);
    default:
      return false;
  }
}

bool Read_Frame_Line(const Words& words, Replay_Frame& frame) {
  // A fourth word is allowed only if it is "p", the pause key.
  if (words.Count() != 3 && !(words.Count() == 4 && words[3] == "p")) return false;
  frame.pause_key = words.Count() == 4;
  // The comparisons also refuse a NaN step, because both of them are false for it.
  return Read_Mask(words[0], frame.pad_one) && Read_Mask(words[1], frame.pad_two) &&
         words.Read_Float(2, frame.step) && frame.step >= 0.0f && frame.step <= 10.0f;
}

Result<Replay> Read_Recorded(const std::string& text) {
  auto fail = [](int number, const std::string& what) {
    return Failure{"replay line " + std::to_string(number) + ": " + what};
  };
  // The leading newline makes the match start at a line start, and rfind takes the last such line.
  const size_t check_at = text.rfind("\ncheck ");
  if (check_at == std::string::npos)
    return Failure{"the replay is damaged: its last line, the check sum, is missing"};
  uint64_t sum = 0;
  const Words check_words(text.substr(check_at + 1));
  // `check_words` holds everything after the last frame data, so extra text behind the sum raises
  // the count above 2 and is refused. The final newline is required too, which catches a file cut
  // short by one character.
  if (check_words.Count() != 2 || !check_words.Read(1, sum, 16) || text.back() != '\n')
    return Failure{"the replay is damaged: its check sum line cannot be read"};
  // The sum covers the text up to and including the newline before "check", the same bytes
  // Write_Replay hashed.
  if (Fnv(fnv_offset, text.data(), check_at + 1) != sum)
    return Failure{"the replay is damaged: its contents do not match its check sum"};

  Replay replay;
  replay.recorded_match = true;
  std::istringstream lines(text.substr(0, check_at + 1));
  std::string line;
  std::getline(lines, line);  // the first line was recognised by the caller
  int number = 1;
  for (; number < 9 && std::getline(lines, line);)
    if (!Read_Header_Line(Words(line), ++number, replay))
      return fail(number, "not the header line expected here");
  size_t count = 0;
  // A successful Read of word 1 proves that word 0 exists, so this order keeps the indexing valid.
  if (!std::getline(lines, line) || !Words(line).Read(1, count) || Words(line)[0] != "frames" ||
      Words(line).Count() != 2)
    return fail(number + 1, "expected \"frames COUNT\"");
  ++number;
  replay.frames.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    Replay_Frame frame;
    if (!std::getline(lines, line)) return fail(number + 1, "the replay ends before its last frame");
    if (!Read_Frame_Line(Words(line), frame))
      return fail(++number, "expected \"MASK MASK STEP\" with an optional \"p\"");
    ++number;
    replay.frames.push_back(frame);
  }
  // The end line must follow exactly `count` frames; a wrong count makes either this test or a
  // frame's parse fail.
  const bool end_ok = std::getline(lines, line) && Words(line).Count() == 2 && Words(line)[0] == "end" &&
                      Words(line)[1].size() == 16 && Words(line).Read(1, replay.final_digest, 16);
  if (!end_ok) return fail(number + 1, "expected \"end DIGEST\" after the last frame");
  if (std::getline(lines, line)) return fail(number + 2, "text after the end of the replay");
  return replay;
}

// ---- Playing -----------------------------------------------------------------------------------

// The rules' calls that matter to a replay: the pads are cleared where the game clears them.
class Replay_Shell final : public Match_Shell {
 public:
  // Keeps a reference, so the array must outlive the shell and be the same one that
  // Play_Replay_Frame updates. Otherwise a clear by the rules would not reach the pads being
  // played.
  explicit Replay_Shell(std::array<Control_Pad, 2>& pads) : pads_(pads) {}
  void Clear_Pads() override {
    Pad_Clear(pads_[0]);
    Pad_Clear(pads_[1]);
  }

 private:
  std::array<Control_Pad, 2>& pads_;
};

uint64_t Board_Digest(uint64_t hash, const Player_Board& board) {
  // The row bound is inclusive, so one row more than `rows` goes into the hash.
  for (int32_t y = 0; y <= board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x) hash = Fnv(hash, board.Cell(x, y).kind);
  for (int32_t y = 0; y < board.supply_rows; ++y)
    for (int32_t x = 0; x < board.supply_columns; ++x) hash = Fnv(hash, board.Supply_Kind_At(x, y));
  for (int64_t value :
       {int64_t{board.cursor_column}, int64_t{board.score}, int64_t{board.level}, int64_t{board.alive},
        int64_t{board.rounds_won}, int64_t{board.pending_garbage}, int64_t{board.resolve_state},
        int64_t{board.scroll_offset}, int64_t{board.blast_counter}})
    hash = Fnv(hash, value);
  // Floats are hashed by their bits, so the smallest rounding difference changes the digest.
  // Adding, dropping or reordering a field here changes Match_Digest and the fingerprint, and
  // existing recordings are then refused.
  for (float value : {board.rise_accumulator, board.drop_timer, board.time_left, board.pause_timer,
                      board.danger_time, board.settle_timer, board.warning_slide})
    hash = Fnv(hash, Float_Bits(value));
  return hash;
}

// A fixed match between two boards at `level_one` and `level_two` that drop at seeded random
// places now and then.
uint64_t Fingerprint_Match(int32_t level_one, int32_t level_two) {
  Match_State match;
  Silent_Match_Shell shell;
  // The choices have their own random source, apart from the match's. The seeds, the frame count
  // and the steps below are all part of the fingerprint.
  Random_Source choices(4242);
  match.random.Seed(99);
  match.setup.rounds_to_play = 3;
  Series_Reset(match);
  Start_Match(match, shell, 1, 1, level_one, level_two);
  for (int32_t frame = 0; frame < 3000; ++frame) {
    if (Can_Continue(match) && !match.series_over) Continue_Match(match, shell);
    for (Player_Board& board : match.boards) {
      // The draw comes last, so a number is used up only when the board could drop. A rule change
      // that shifts when drops are possible therefore shifts all later choices as well.
      if (match.round_over || !board.can_drop || board.resolve_state != Idle || choices.Below(20) != 0)
        continue;
      board.cursor_column = choices.Below(board.columns - 1);
      if (choices.Below(2)) Swap_Pair(board);
      Board_Context context = match.Context(shell);
      Drop_Pair(board, context);
    }
    // Every seventh frame is longer, so the fingerprint also covers how the rules handle uneven
    // frame times.
    Update_Match(match, shell, frame % 7 == 0 ? 0.031f : 0.016f);
    Advance_Match_Clocks(match, shell, 0.016f);
  }
  return Match_Digest(match);
}

}  // namespace

Result<Replay> Read_Replay(const std::string& text) {
  // Without a newline the whole text is compared, and an empty text becomes a plain replay with no
  // frames. Any other first line goes to the plain reader: "tumbleweave replay 1" fails there as a
  // line without two masks.
  const size_t first_end = text.find('\n');
  if (text.substr(0, first_end) == recorded_magic) return Read_Recorded(text);
  return Read_Plain(text);
}

std::string Write_Replay(const Replay& replay) {
  const Replay_Start& start = replay.start;
  const Match_Setup& setup = start.setup;
  // The order of the lines is fixed: Read_Header_Line recognises each one by its number. The
  // zero-padded widths matter as well, because the reader checks the length of fingerprint, digest
  // and floats.
  std::string text = std::string(recorded_magic) + "\n";
  Line(text, "rules %016llx", static_cast<unsigned long long>(replay.rules_fingerprint));
  Line(text, "setup %d %d %d %d %d %d %d", setup.stage, setup.two_players, setup.level_player_one,
       setup.level_player_two, setup.rounds_to_play, setup.character_player_one, setup.character_player_two);
  Line(text, "start %d %d %d %d %d %08x", start.mode, start.stage, start.level_one, start.level_two,
       start.first_frame_input ? 1 : 0, Float_Bits(start.first_pad_step));
  Line(text, "match %u %u %08x %d %d %d", start.random_state, start.presentation_random_state,
       Float_Bits(start.background_clock), start.round_number, start.highest_level,
       start.reset_score_at_start);
  for (size_t board = 0; board < 2; ++board)
    Line(text, "board %zu %d %d %d", board + 1, start.score[board], start.rounds_won[board],
         start.garbage_colour_index[board]);
  Write_Pad(text, 1, start.pads[0]);
  Write_Pad(text, 2, start.pads[1]);
  Line(text, "frames %zu", replay.frames.size());
  for (const Replay_Frame& frame : replay.frames)
    Line(text, "%x %x %08x%s", frame.pad_one, frame.pad_two, Float_Bits(frame.step),
         frame.pause_key ? " p" : "");
  Line(text, "end %016llx", static_cast<unsigned long long>(replay.final_digest));
  // The hash is computed before Line appends anything, so it covers all the text so far but not
  // the check line itself.
  Line(text, "check %016llx", static_cast<unsigned long long>(Fnv(fnv_offset, text.data(), text.size())));
  return text;
}

std::string Write_Plain_Replay(const std::vector<Replay_Frame>& frames) {
  std::string text;
  // Only the masks are kept; frame times and pause keys are lost.
  for (const Replay_Frame& frame : frames) Line(text, "%x %x", frame.pad_one, frame.pad_two);
  return text;
}

uint64_t Match_Digest(const Match_State& match) {
  // Both boards go in first, in order, then the match's own fields. The random source's state is
  // included, so a playback that drew a different sequence of numbers is noticed even if the
  // boards look alike.
  uint64_t hash = fnv_offset;
  for (const Player_Board& board : match.boards) hash = Board_Digest(hash, board);
  for (int64_t value : {int64_t{match.mode}, int64_t{match.round_over}, int64_t{match.round_number},
                        int64_t{match.series_over}, int64_t{match.series_winner},
                        int64_t{match.level_completed}, int64_t{match.paused}, int64_t{match.random.State()}})
    hash = Fnv(hash, value);
  for (float value : {match.round_over_time, match.result_countdown}) hash = Fnv(hash, Float_Bits(value));
  return hash;
}

// The level table and fixed matches at every level.
uint64_t Rules_Fingerprint() {
  // Computed on the first call and kept, since it plays five matches of 3000 frames each.
  static const uint64_t fingerprint = [] {
    uint64_t hash = fnv_offset;
    for (int32_t level = 1; level <= 10; ++level) {
      const Level_Parameters& p = Level_Table(level);
      for (float value : {p.rise_interval, p.explosion_pause, p.drop_period, p.time_left})
        hash = Fnv(hash, Float_Bits(value));
      for (int32_t value : {p.blast_period, p.bonus_per_second, p.target_step, p.start_rows, p.stage})
        hash = Fnv(hash, value);
    }
    // Stepping by two pairs the levels 1 and 2, 3 and 4, up to 9 and 10, so five matches cover all
    // ten.
    for (int32_t level = 1; level <= 10; level += 2)
      hash = Fnv(hash, static_cast<int64_t>(Fingerprint_Match(level, level + 1)));
    return hash;
  }();
  return fingerprint;
}

void Start_Replayed_Match(Match_State& match, Match_Shell& shell, const Replay_Start& start) {
  match.setup = start.setup;
  // Seed and carried values are set before Start_Match, so that whatever the start draws or reads
  // comes from the recording. Clearing the series flags lets a match object that was used before
  // be passed in.
  match.random.Seed(start.random_state);
  match.round_number = start.round_number;
  match.highest_level = start.highest_level;
  match.reset_score_at_start = start.reset_score_at_start;
  match.series_over = 0;
  match.series_winner = 0;
  match.continuing = 0;
  for (size_t board = 0; board < 2; ++board) {
    match.boards[board].score = start.score[board];
    match.boards[board].rounds_won = start.rounds_won[board];
    match.boards[board].garbage_colour_index = start.garbage_colour_index[board];
  }
  Start_Match(match, shell, start.stage, start.mode, start.level_one, start.level_two);
}

void Play_Replay_Frame(Match_State& match, Match_Shell& shell, std::array<Control_Pad, 2>& pads,
                       const Replay_Frame& frame, float pad_step, bool controls) {
  // Toggled before the pads are read, so Match_Controls already sees the new pause state in this
  // frame.
  if (frame.pause_key) match.paused = match.paused ? 0 : 1;
  if (controls) {
    // The pads are updated even while paused, so edges and hold times go on and the pause button
    // can end the pause.
    for (int32_t button = 0; button < pad_button_count; ++button) {
      Pad_Update(pads[0], button, (frame.pad_one >> button) & 1, pad_step);
      Pad_Update(pads[1], button, (frame.pad_two >> button) & 1, pad_step);
    }
    // The joystick flag is false, so player one's directions are read by the keyboard rules here.
    Match_Controls(match, shell, pads[0], pads[1], false);
  }
  if (match.paused) return;
  Update_Match(match, shell, frame.step);
  Advance_Match_Clocks(match, shell, frame.step);
}

std::string Check_Replay(const Replay& replay) {
  // A plain replay has no start state or digest to compare with, so it passes unchecked.
  if (!replay.recorded_match) return {};
  if (replay.rules_fingerprint != Rules_Fingerprint())
    return "This replay was recorded by a version of the game whose rules differ from this one's, so it "
           "would show "
           "a different game. It cannot be played here.";
  Match_State match;
  // A copy, because playing changes the pads and `replay` is const. The shell gets this same
  // array.
  std::array<Control_Pad, 2> pads = replay.start.pads;
  Replay_Shell shell(pads);
  Start_Replayed_Match(match, shell, replay.start);
  float pad_step = replay.start.first_pad_step;
  for (size_t i = 0; i < replay.frames.size(); ++i) {
    Play_Replay_Frame(match, shell, pads, replay.frames[i], pad_step,
                      i > 0 || replay.start.first_frame_input);
    // Pads lag one frame behind the rules: each pad update uses the step of the frame before. With
    // a first pad step of 0.02 and frame steps of 0.016 and 0.031, the pads of the first three
    // frames get 0.02, 0.016 and 0.031.
    pad_step = replay.frames[i].step;
  }
  if (Match_Digest(match) != replay.final_digest)
    return "This replay does not play back to the game that was recorded (the file was changed, or it comes "
           "from a "
           "version of the game with other rules). It cannot be played here.";
  return {};
}

}  // namespace Tumbleweave
