// The timed full-screen sequences around the menus: the logo sequence at start-up, the title
// screen with its falling words, the ending text after the last level and the credits roll. Each
// has a start and an update by the frame time in seconds; the drawing reads their state. No device
// and no picture here: the sounds they cue go through a Menu_Sound_Player.
#pragma once

#include <array>
#include <cstdint>

#include "game/motion/Motion.h"

namespace Tumbleweave {

class Menu_Sound_Player {
 public:
  virtual ~Menu_Sound_Player() = default;
  // Plays slot `slot` (1..10) of the front end's sound set once.
  virtual void Play_Menu_Sound(int32_t slot) = 0;
};

constexpr float logo_sequence_length = 9.0f;

struct Logo_Sequence {
  float clock = 0.0f;
  uint8_t visible = 0;
  int32_t logo = 0;  // 0 the studio's logo, 1 the publisher's
  uint8_t sound_played = 0;
  uint8_t ready = 0;  // the logos are acquired

  void Start();
  void Update(float dt, Menu_Sound_Player& sounds);
  // The sequence has run its 9 seconds; the frame loop then returns to the title.
  bool Finished() const { return clock > logo_sequence_length; }
};

struct Title_Screen {
  float clock = 0.0f;
  std::array<Bounce_Motion, 2> words;  // "tumble" falls in from above, "weave" rises from below
  Wobble_Motion wobble;
  uint8_t swoosh_played = 0;
  uint8_t landed = 0;       // the first word has landed once
  int32_t cycle_phase = 0;  // 0, 1, 2 of the shine cycle after the landing
  float cycle_clock = 0.0f;
  float bob_phase = 0.0f;
  float bob_amplitude = 40.0f;
  float press_frame = 1.0f;  // the "press any" picture's frame, 1..19 and back
  bool press_rising = true;

  void Start();
  void Update(float dt, Menu_Sound_Player& sounds);
  int32_t Words_X() const;
  // Top of the title words' common place, and each word's y and frame.
  int32_t Word_Y(int word) const;
  int32_t Word_Frame(int word) const;
  int32_t Press_Y() const;
  int32_t Press_Frame() const { return static_cast<int32_t>(press_frame); }

 private:
  void Advance_Press_Frame(float dt);
  void Run_Cycle(float dt);
};

constexpr int ending_line_count = 3;
constexpr float ending_page_time = 6.0f;
constexpr float ending_highlight_step = 0.06f;

struct Ending_Text {
  int32_t page = 1;  // 1..3
  float page_clock = 0.0f;
  float highlight_clock = 0.0f;
  float highlight_step_clock = 0.0f;
  int32_t highlighted = 0;  // 1..3 the highlighted line, 0 none
  int32_t highlight_moves = 0;
  std::array<Bounce_Motion, ending_line_count> lines;
  Bounce_Motion picture;
  Wobble_Motion picture_wobble;

  void Start();
  void Update(float dt);
  // Line `line` (0..2) of the current page, and the y it is drawn at.
  const char* Line_Text(int line) const;
  int32_t Line_Y(int line) const;
  int32_t Picture_X() const;
  int32_t Picture_Y() const;

 private:
  void Start_Lines();
};

constexpr int credits_page_count = 8;  // the title page 0, then seven pages of names

enum Credits_Phase : int32_t { Credits_Wait = 0, Credits_Showing = 1, Credits_Gap = 2, Credits_Last_Gap = 3 };

// Waits 0.3 s, shows page 0 and then pages 1..7 for 4 s each (the last for 6 s) with 1 s gaps,
// waits 6 s after the last and starts again; it never ends by itself.
struct Credits_Roll {
  float total_clock = 0.0f;
  int32_t phase = Credits_Wait;
  float phase_clock = 0.0f;
  uint8_t visible = 0;
  int32_t page = 0;

  void Start();
  void Update(float dt);
};

}  // namespace Tumbleweave
