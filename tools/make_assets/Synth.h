// Small synthesiser for the effects and the music: voices rendered into a float buffer at
// 22050 Hz. A buffer can be treated as a loop, so tails and echoes wrap round to its start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/make_assets/Style.h"

namespace Assets {

enum class Voice {
  Sine,
  Triangle,
  Square,      // band-limited, so high notes do not alias
  Pulse,       // band-limited 25 % pulse
  Saw,         // band-limited
  Bell,        // FM, bright decaying partials
  Steel_Drum,  // FM with an inharmonic ratio
  Organ,       // drawbar-style sines with vibrato
  Piano,       // decaying harmonics
  Pluck,       // a short plucked string
  Pad,         // soft detuned sines with slow swell
};

struct Note {
  double start = 0;     // seconds
  double length = 0.2;  // seconds until release
  double frequency = 440;
  double end_frequency = 0;  // 0: no glide
  double volume = 0.3;
  Voice voice = Voice::Sine;
  double attack = 0.005;
  double release = 0.08;
};

class Track_Buffer {
 public:
  Track_Buffer(double seconds, bool looping);
  void Add(const Note& note);
  void Add_Noise(double start, double length, double volume, double low_pass, double high_pass, double decay,
                 uint32_t seed);
  void Kick(double start, double volume);
  void Snare(double start, double volume, uint32_t seed);
  void Hat(double start, double volume, uint32_t seed, bool open = false);
  void Shaker(double start, double volume, uint32_t seed);
  void Echo(double delay, double feedback, double mix);
  void Normalise(double peak);
  // Fades the last `seconds` out, so a sound cut at its end does not click.
  void Fade_Out(double seconds);
  std::vector<float> Take() { return std::move(samples_); }
  size_t Size() const { return samples_.size(); }

 private:
  void Put(long index, double value);
  std::vector<float> samples_;
  bool looping_;
};

double Note_Frequency(int midi_note);

}  // namespace Assets
