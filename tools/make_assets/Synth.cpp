/*
 * Renders notes and filtered noise into one float buffer by adding samples, so sounds overlap
 * freely. Add and Add_Noise compute each sample and hand it to Put, which wraps it round in a
 * looping buffer or drops it outside a plain one; the drums are presets built on those two. Echo,
 * Fade_Out and Normalise rework the whole buffer as it stands, so they belong after the sounds
 * they should affect. Sums are not clipped, which makes Normalise the step that settles the final
 * level.
 */
#include "tools/make_assets/Synth.h"

#include <algorithm>
#include <cmath>

#include "tools/make_assets/Wave.h"

namespace Assets {

namespace {

constexpr double two_pi = 2 * M_PI;

// Correction for an upward step from -1 to 1 at the cycle's wrap. t is the position in the cycle
// and dt the cycle fraction per sample. It climbs from 0 to 1 in the last dt before the wrap, then
// from -1 back to 0 in the first dt after it, so both sides of the step meet at 0.
double Poly_Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// Square, saw and 25 % pulse with their steps smoothed (PolyBLEP), so high notes do not alias.
double Band_Limited(double phase, double frequency, int kind) {
  double t = std::fmod(phase / two_pi, 1.0);
  // The cap keeps the zones before and after a step from overlapping.
  double dt = std::min(0.5, frequency / sample_rate);
  switch (kind) {
    case 0:
      // The rise at t = 0 adds its correction; the fall at 0.5 is shifted onto the wrap and
      // subtracts it. The pulse does the same with 0.75, as its fall is at 0.25.
      return 0.7 * ((t < 0.5 ? 1.0 : -1.0) + Poly_Blep(t, dt) - Poly_Blep(std::fmod(t + 0.5, 1.0), dt));
    case 1:
      // A saw drops at the wrap, so its correction is subtracted.
      return 0.6 * (2 * t - 1 - Poly_Blep(t, dt));
    default:
      return 0.6 * ((t < 0.25 ? 1.0 : -1.0) + Poly_Blep(t, dt) - Poly_Blep(std::fmod(t + 0.75, 1.0), dt));
  }
}

double Voice_Sample(Voice voice, double time, double phase, double frequency) {
  switch (voice) {
    case Voice::Sine:
      return std::sin(phase);
    case Voice::Triangle:
      // asin(sin) folds the phase into a triangle between -pi/2 and pi/2, and 2 / pi scales that
      // to -1 to 1.
      return 2 / M_PI * std::asin(std::sin(phase));
    case Voice::Square:
      return Band_Limited(phase, frequency, 0);
    case Voice::Saw:
      return Band_Limited(phase, frequency, 1);
    case Voice::Pulse:
      return Band_Limited(phase, frequency, 2);
    case Voice::Bell: {
      // The modulation depth fades faster than the volume, so the note starts bright and ends
      // close to a plain sine.
      double index = 3.0 * std::exp(-time * 6);
      return std::sin(phase + index * std::sin(phase * 3.5)) * std::exp(-time * 2.5);
    }
    case Voice::Steel_Drum: {
      double index = 1.8 * std::exp(-time * 9);
      return (std::sin(phase + index * std::sin(phase * 1.5)) + 0.3 * std::sin(phase * 2.0)) *
             std::exp(-time * 3.5);
    }
    case Voice::Organ: {
      double vibrato = 0.006 * std::sin(two_pi * 6 * time);
      double p = phase * (1 + vibrato);
      return 0.55 * std::sin(p) + 0.3 * std::sin(2 * p) + 0.18 * std::sin(3 * p) + 0.12 * std::sin(4 * p);
    }
    case Voice::Piano:
      return (std::sin(phase) + 0.45 * std::sin(2 * phase) * std::exp(-time * 3) +
              0.2 * std::sin(3 * phase) * std::exp(-time * 5)) *
             std::exp(-time * 1.6);
    case Voice::Pluck:
      // The saw part fades at a combined rate of 19 per second and the sine at 5, leaving a soft
      // tail.
      return (Band_Limited(phase, frequency, 1) * std::exp(-time * 14) + std::sin(phase) * 0.6) *
             std::exp(-time * 5);
    case Voice::Pad:
      // The second sine runs 0.4 % sharp and beats against the first, about 1.8 times a second at
      // 440 Hz.
      return (std::sin(phase) + std::sin(phase * 1.004 + 1) * 0.7 + std::sin(phase * 0.5) * 0.4) * 0.5;
  }
  return 0;
}

}  // namespace

double Note_Frequency(int midi_note) {
  // Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880 Hz.
  return 440.0 * std::pow(2.0, (midi_note - 69) / 12.0);
}

Track_Buffer::Track_Buffer(double seconds, bool looping)
    : samples_(static_cast<size_t>(std::lround(seconds * sample_rate)), 0.0f), looping_(looping) {}

void Track_Buffer::Put(long index, double value) {
  long size = static_cast<long>(samples_.size());
  if (looping_) {
    // The remainder keeps the sign of a negative index, hence the second step: with size 100, -3
    // becomes 97. The size must be above zero here.
    index = ((index % size) + size) % size;
  } else if (index < 0 || index >= size) {
    return;
  }
  samples_[static_cast<size_t>(index)] += static_cast<float>(value);
}

void Track_Buffer::Add(const Note& note) {
  long first = std::lround(note.start * sample_rate);
  long count = std::lround((note.length + note.release) * sample_rate);
  double phase = 0;
  for (long i = 0; i < count; ++i) {
    double time = static_cast<double>(i) / sample_rate;
    double frequency = note.frequency;
    // The glide moves by equal ratios in equal times: from 140 to 45 Hz it passes about 79 Hz
    // halfway. It holds the end frequency during the release.
    if (note.end_frequency > 0)
      frequency =
          note.frequency * std::pow(note.end_frequency / note.frequency, std::min(1.0, time / note.length));
    // Summing the phase sample by sample keeps the wave continuous while the frequency changes.
    phase += two_pi * frequency / sample_rate;
    double envelope = std::min(1.0, time / note.attack);
    if (time > note.length) envelope *= std::max(0.0, 1 - (time - note.length) / note.release);
    Put(first + i, note.volume * envelope * Voice_Sample(note.voice, time, phase, frequency));
  }
}

void Track_Buffer::Add_Noise(double start, double length, double volume, double low_pass, double high_pass,
                             double decay, uint32_t seed) {
  // A generator of its own makes each call repeatable: the same seed gives the same noise.
  Random random(seed);
  long first = std::lround(start * sample_rate), count = std::lround(length * sample_rate);
  // One-pole filter coefficient; a 3000 Hz cutoff at 22050 Hz gives about 0.57.
  double low_coefficient = 1 - std::exp(-two_pi * low_pass / sample_rate);
  double high_coefficient = 1 - std::exp(-two_pi * high_pass / sample_rate);
  double low = 0, high_state = 0;
  for (long i = 0; i < count; ++i) {
    double time = static_cast<double>(i) / sample_rate;
    double white = random.Unit() * 2 - 1;
    low += low_coefficient * (white - low);
    high_state += high_coefficient * (low - high_state);
    // Removing the slower second filter's output from the first leaves the band between high_pass
    // and low_pass.
    double band = low - high_state;
    // The 2 ms ramp avoids a click at the start. There is no release, so decay must have quietened
    // the noise by the time length cuts it off.
    double envelope = std::exp(-time * decay) * std::min(1.0, time / 0.002);
    Put(first + i, volume * band * envelope);
  }
}

void Track_Buffer::Kick(double start, double volume) {
  // Values follow the order of Note's fields, so reordering those changes the drum.
  Add({start, 0.12, 140, 45, volume, Voice::Sine, 0.002, 0.12});
  Add_Noise(start, 0.02, volume * 0.4, 3000, 200, 80, 3);
}

void Track_Buffer::Snare(double start, double volume, uint32_t seed) {
  Add({start, 0.05, 220, 160, volume * 0.5, Voice::Triangle, 0.001, 0.06});
  Add_Noise(start, 0.2, volume * 1.4, 7000, 900, 22, seed);
}

void Track_Buffer::Hat(double start, double volume, uint32_t seed, bool open) {
  // Length and decay go together: the envelope has fallen to about 5 % when the open hat is cut
  // and 3 % for the closed one.
  Add_Noise(start, open ? 0.25 : 0.06, volume, 10000, 6000, open ? 12 : 60, seed);
}

void Track_Buffer::Shaker(double start, double volume, uint32_t seed) {
  Add_Noise(start, 0.09, volume, 9000, 4000, 35, seed);
}

void Track_Buffer::Echo(double delay, double feedback, double mix) {
  long size = static_cast<long>(samples_.size());
  long d = std::lround(delay * sample_rate);
  // Leaves the buffer alone for a delay of no samples or of its whole length or more; this also
  // keeps from + size a valid index below.
  if (d <= 0 || d >= size) return;
  std::vector<float> dry = samples_;
  std::vector<double> echoed(dry.begin(), dry.end());
  // A loop goes round several times, so the echoes of its end have reached its start.
  int passes = looping_ ? 4 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    // Must run forwards, because each sample reads the echoed value d samples earlier, which
    // builds the repeats. Feedback should stay below 1 so that they die away.
    for (long i = 0; i < size; ++i) {
      long from = i - d;
      double previous = from >= 0 ? echoed[static_cast<size_t>(from)]
                                  : (looping_ ? echoed[static_cast<size_t>(from + size)] : 0);
      echoed[static_cast<size_t>(i)] = dry[static_cast<size_t>(i)] + feedback * previous;
    }
  }
  for (long i = 0; i < size; ++i) {
    size_t k = static_cast<size_t>(i);
    // Only the added echoes are scaled by mix: feedback 0.4 and mix 0.5 give repeats at 0.2, then
    // 0.08.
    samples_[k] = static_cast<float>(dry[k] + mix * (echoed[k] - dry[k]));
  }
}

void Track_Buffer::Fade_Out(double seconds) {
  size_t count = std::min(samples_.size(), static_cast<size_t>(seconds * sample_rate));
  // Works back from the end, so with a count of 4 the last samples are scaled by 0.75, 0.5, 0.25
  // and 0.
  for (size_t i = 0; i < count; ++i)
    samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(count);
}

void Track_Buffer::Normalise(double peak) {
  float loudest = 0;
  for (float sample : samples_) loudest = std::max(loudest, std::abs(sample));
  // A silent or empty buffer has no peak to divide by.
  if (loudest <= 0) return;
  float factor = static_cast<float>(peak / loudest);
  for (float& sample : samples_) sample *= factor;
}

}  // namespace Assets
