/*
 * Runs four timed screens by adding the frame time to clocks and comparing them with fixed limits.
 * Start puts a record back to its defaults and then sets up what differs; Update moves the clocks,
 * flags, pages and motions on; the const methods turn that state into whole pixel positions, frame
 * numbers and texts for the drawing. The title and the ending need Start before their first
 * Update, because it gives their motions their start values.
 */
#include "game/front/Screen_States.h"

#include <algorithm>
#include <cmath>

namespace Tumbleweave {

// ---- Logo sequence -----------------------------------------------------------------------------

void Logo_Sequence::Start() {
  *this = Logo_Sequence{};
}

// The tests stand in time order and a later one overrides an earlier one: at 6 s the second hides
// the picture and the third shows it again within the same call. The logo changes while hidden,
// from 5 s to 5.5 s.
void Logo_Sequence::Update(float dt, Menu_Sound_Player& sounds) {
  clock += dt;
  if (clock > 1.0f && logo == 0) {
    visible = 1;
    if (!sound_played) {
      sound_played = 1;
      sounds.Play_Menu_Sound(6);
    }
  }
  if (clock > 5.0f) {
    visible = 0;
    logo = 1;
  }
  if (clock > 5.5f) visible = 1;
  if (clock > 8.0f) visible = 0;
}

// ---- Title screen ------------------------------------------------------------------------------

namespace {

constexpr float title_swoosh_time = 0.3f;
constexpr float title_words_start = 0.4f;
// Seconds between the replays of the words' frames after the landing; a full round takes 8.3 s.
constexpr std::array<float, 3> title_cycle_lengths{1.3f, 2.0f, 5.0f};

}  // namespace

void Title_Screen::Start() {
  *this = Title_Screen{};
  words[0].Set_Up(0, -300, 700, 1300, 0, -1, 0, 10, 100, Frame_None);
  words[1].Set_Up(0, -360, 700, 1300, 0, -1, 0, 8, 100, Frame_None);
}

void Title_Screen::Update(float dt, Menu_Sound_Player& sounds) {
  clock += dt;
  Advance_Press_Frame(dt);
  bob_phase += 15.0f * dt;
  // From 40 the swing shrinks by 38 a second and reaches its floor of 6 after about 0.9 s.
  bob_amplitude = std::max(6.0f, bob_amplitude - 38.0f * dt);
  if (clock > title_swoosh_time && !swoosh_played) {
    swoosh_played = 1;
    sounds.Play_Menu_Sound(8);
  }
  if (clock <= title_words_start) return;
  words[0].Update(dt);
  words[1].Update(dt);
  // The latch makes the landing a single event; otherwise the sound, the frames and the kick could
  // start again on a later frame.
  if (!landed && words[0].Landed()) {
    landed = 1;
    sounds.Play_Menu_Sound(7);
    words[0].Start_Frames(9, 30, Frame_Once);
    words[1].Start_Frames(7, 30, Frame_Once);
    // A small kick on landing that settles into a slow sway.
    wobble.Set_Up(4.0f, 6.0f, 1.7f, 2.6f, -1.0f, -1.5f, 2.0f, 3.0f);
  }
  if (landed) {
    wobble.Update(dt);
    Run_Cycle(dt);
  }
}

void Title_Screen::Run_Cycle(float dt) {
  cycle_clock += dt;
  if (cycle_clock < title_cycle_lengths[static_cast<size_t>(cycle_phase)]) return;
  cycle_clock = 0.0f;
  // Read before the step, while cycle_phase still names the phase that has just ended: after the 5
  // s phase the words replay at 35 and 25, after the others at 25 and 20.
  const bool after_long_phase = cycle_phase == 2;
  cycle_phase = (cycle_phase + 1) % 3;
  words[0].Start_Frames(9, after_long_phase ? 35.0f : 25.0f, Frame_Once);
  words[1].Start_Frames(7, after_long_phase ? 25.0f : 20.0f, Frame_Once);
}

// Clamping before turning round keeps the frame in 1..19 even after a long dt. The 18 steps at 25
// a second take 0.72 s each way.
void Title_Screen::Advance_Press_Frame(float dt) {
  constexpr float rate = 25.0f;
  if (press_rising) {
    press_frame += dt * rate;
    if (press_frame >= 19.0f) {
      press_frame = 19.0f;
      press_rising = false;
    }
  } else {
    press_frame -= dt * rate;
    if (press_frame <= 1.0f) {
      press_frame = 1.0f;
      press_rising = true;
    }
  }
}

int32_t Title_Screen::Words_X() const {
  return static_cast<int32_t>(wobble.Offset_X());
}

// The position is added for the first word and subtracted for the second, so negative positions
// put them on opposite sides: without wobble, -300 draws the first at -370 and -360 draws the
// second at 290. At position 0 both are at -70.
int32_t Title_Screen::Word_Y(int word) const {
  const float common = wobble.Offset_Y() - 70.0f;
  const float position = words[word == 0 ? 0 : 1].Position();
  return static_cast<int32_t>(word == 0 ? common + position : common - position);
}

int32_t Title_Screen::Word_Frame(int word) const {
  return static_cast<int32_t>(words[word == 0 ? 0 : 1].Frame());
}

// The picture swings between 220 and 300 at the starting amplitude of 40, and between 254 and 266
// once settled.
int32_t Title_Screen::Press_Y() const {
  return 260 + static_cast<int32_t>(std::sin(bob_phase) * bob_amplitude);
}

// ---- Ending text -------------------------------------------------------------------------------

namespace {

constexpr std::array<std::array<const char*, ending_line_count>, 3> ending_pages{{
    {"you completed", "the almost impossible", "level 10"},
    {"i hope you are", "having fun playing", "tumbleweave"},
    {"watch out for more", "games from", "brassfield interactive"},
}};
constexpr std::array<int32_t, ending_line_count> ending_line_y{175, 210, 245};

}  // namespace

void Ending_Text::Start() {
  *this = Ending_Text{};
  // Page turns do not set this again, so the highlight sweep runs once per Start.
  highlight_clock = 2.0f;
  picture.Set_Up(0, -260, 0, 1400, 0, -420, 0, 0, 0, Frame_None);
  picture_wobble.Set_Up(6.0f, 5.0f, 1.3f, 2.1f, 0.0f, 0.0f, 6.0f, 5.0f);
  Start_Lines();
}

void Ending_Text::Start_Lines() {
  const std::array<float, ending_line_count> starts{-300, -400, -500};
  for (int line = 0; line < ending_line_count; ++line)
    lines[static_cast<size_t>(line)].Set_Up(0, starts[static_cast<size_t>(line)], 650, 1600, 0, -450, 0, 15,
                                            100, Frame_None);
}

void Ending_Text::Update(float dt) {
  page_clock += dt;
  if (page_clock > ending_page_time) {
    page_clock = 0.0f;
    // Goes 1, 2, 3 and back to 1; the lines are set up anew so that each page's text makes its
    // entrance again.
    page = page % 3 + 1;
    Start_Lines();
  }
  if (highlight_clock > 0.0f) {
    highlight_clock -= dt;
    highlight_step_clock += dt;
    // Moves 1, 2 and 3 light the line of that number and move 4 lights none, so the sweep ends
    // after about 0.24 s. The step clock restarts from zero, so a long frame still makes one move.
    if (highlight_step_clock >= ending_highlight_step && highlight_moves < 4) {
      highlight_step_clock = 0.0f;
      ++highlight_moves;
      highlighted = highlight_moves < 4 ? highlight_moves : 0;
    }
  }
  for (Bounce_Motion& line : lines) line.Update(dt);
  picture.Update(dt);
  picture_wobble.Update(dt);
}

const char* Ending_Text::Line_Text(int line) const {
  return ending_pages[static_cast<size_t>(std::clamp(page, 1, 3) - 1)][static_cast<size_t>(line)];
}

// Subtracting makes a negative position lie below the line's place: -300 draws the first line at
// 475 instead of 175.
int32_t Ending_Text::Line_Y(int line) const {
  return ending_line_y[static_cast<size_t>(line)] -
         static_cast<int32_t>(lines[static_cast<size_t>(line)].Position());
}

int32_t Ending_Text::Picture_X() const {
  return static_cast<int32_t>(picture_wobble.Offset_X());
}

int32_t Ending_Text::Picture_Y() const {
  return static_cast<int32_t>(picture.Position() + picture_wobble.Offset_Y());
}

// ---- Credits roll ------------------------------------------------------------------------------

void Credits_Roll::Start() {
  *this = Credits_Roll{};
}

void Credits_Roll::Update(float dt) {
  total_clock += dt;
  phase_clock += dt;
  const bool last_page = page == credits_page_count - 1;
  // A return lets phase_clock run on; a break means the phase has ended and leads to the reset
  // below the switch. One call therefore makes at most one change of phase, however long dt is.
  switch (phase) {
    case Credits_Wait:
      if (phase_clock < 0.3f) return;
      page = 0;
      visible = 1;
      phase = Credits_Showing;
      break;
    case Credits_Showing:
      if (phase_clock < (last_page ? 6.0f : 4.0f)) return;
      visible = 0;
      if (last_page) {
        phase = Credits_Last_Gap;
      } else {
        // The page changes while nothing is visible. From page 6 this gives page 7, which then
        // counts as the last and stays for 6 s.
        ++page;
        phase = Credits_Gap;
      }
      break;
    case Credits_Gap:
      if (phase_clock < 1.0f) return;
      visible = 1;
      phase = Credits_Showing;
      break;
    default:
      if (phase_clock < 6.0f) return;
      page = 0;
      phase = Credits_Wait;
      break;
  }
  phase_clock = 0.0f;
}

}  // namespace Tumbleweave
