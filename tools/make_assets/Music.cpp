// The music: seven looping tracks from one small composer. Each track has its own key, tempo,
// metre, instruments and accompaniment; the melody is built from phrases (A A B A) over a chord
// progression, with chord tones on the strong beats. Everything is rendered into a buffer of
// exactly the loop's length, tails and echoes wrapping to the start, so the loop point is
// seamless.
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

#include "tools/make_assets/Art.h"
#include "tools/make_assets/Synth.h"

namespace Assets {

namespace {

enum class Drums { None, Pop, Waltz, Calypso, Soft, March };
enum class Bass { Roots, Oom_Pah, Calypso, Long, Walking };
enum class Chords { Pad, Stabs, Arpeggio, Oom_Pah_Chords, None };

// Plan_Of fills these fields by position, so their order matters: a field inserted in the middle
// shifts each value after it. A new field belongs at the end, with a default.
struct Song_Plan {
  double bpm;
  int beats_per_bar;
  int bars;
  int root;                      // midi note of the key's tonic, around middle C
  std::vector<int> scale;        // semitones of the scale degrees
  std::vector<int> progression;  // scale degree of each bar's chord, repeated
  Voice lead, bass_voice, chord_voice;
  Drums drums;
  Bass bass;
  Chords chords;
  double density;  // chance of a note on a weak eighth
  uint32_t seed;
  // A delay of 0 makes Music_Track skip the echo altogether, as the calliope track does.
  double echo_delay, echo_feedback;
  double lead_volume = 0.26;
  // In semitones. Melody subtracts 12 before use, so 12 leaves the lead in the octave of root and
  // 24 would lift it by one octave.
  int lead_octave = 12;
  std::vector<int> second_voice_offsets = {};  // extra lead doublings in scale steps, e.g. a third
};

// Scales need seven entries: Make_Phrase counts an octave as 7 degrees, and chords are stacked as
// degrees 0, 2 and 4 above their root.
const std::vector<int> major = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> minor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> dorian = {0, 2, 3, 5, 7, 9, 10};

// A number without a case throws before anything is rendered. Keep bars a multiple of 4, since
// Melody lays down whole four-bar phrases, and give the Pop, Calypso and March drums four beats to
// the bar, because some of their hits sit at fixed beats such as 3.5.
Song_Plan Plan_Of(int track) {
  switch (track) {
    case 10:  // title: bright pop, pulse lead over a driving beat
      return {132,
              4,
              16,
              60,
              major,
              {0, 4, 5, 3},
              Voice::Pulse,
              Voice::Saw,
              Voice::Pad,
              Drums::Pop,
              Bass::Roots,
              Chords::Arpeggio,
              0.55,
              10,
              0.34,
              0.25,
              0.22,
              12,
              {}};
    case 1:  // winter: a bell waltz with sleigh bells
      return {126,
              3,
              24,
              65,
              major,
              {0, 5, 3, 4},
              Voice::Bell,
              Voice::Pluck,
              Voice::Pad,
              Drums::Waltz,
              Bass::Oom_Pah,
              Chords::Oom_Pah_Chords,
              0.35,
              1,
              0.36,
              0.3,
              0.3,
              12,
              {2}};
    case 2:  // underwater: slow and dreamy, dorian, soft pads and bubbly sine lead
      return {84,          4,          12,          62,         dorian,      {0, 3, 6, 0}, Voice::Sine,
              Voice::Sine, Voice::Pad, Drums::Soft, Bass::Long, Chords::Pad, 0.3,          2,
              0.54,        0.45,       0.28,        12,         {}};
    case 3:  // themepark: calliope organ, quick oom-pah-pah
      return {168,
              3,
              32,
              67,
              major,
              {0, 0, 4, 4, 4, 4, 0, 0},
              Voice::Organ,
              Voice::Organ,
              Voice::Organ,
              Drums::Waltz,
              Bass::Oom_Pah,
              Chords::Oom_Pah_Chords,
              0.6,
              3,
              0.0,
              0.0,
              0.2,
              12,
              {-2}};
    case 4:  // caribbean: steel drum over a calypso bass and shakers
      return {110,
              4,
              16,
              67,
              major,
              {0, 3, 4, 0},
              Voice::Steel_Drum,
              Voice::Pluck,
              Voice::Pad,
              Drums::Calypso,
              Bass::Calypso,
              Chords::Stabs,
              0.55,
              4,
              0.27,
              0.25,
              0.3,
              12,
              {}};
    case 20:  // game over and credits: a slow piano in A minor
      return {72,
              4,
              8,
              57,
              minor,
              {0, 5, 2, 6},
              Voice::Piano,
              Voice::Sine,
              Voice::Pad,
              Drums::None,
              Bass::Long,
              Chords::Arpeggio,
              0.3,
              20,
              0.42,
              0.35,
              0.3,
              12,
              {}};
    case 30:  // fanfare: brass and timpani in B flat
      return {116,        4,          8,          58,           major,         {0, 3, 4, 0},
              Voice::Saw, Voice::Saw, Voice::Saw, Drums::March, Bass::Walking, Chords::Stabs,
              0.45,       30,         0.26,       0.2,          0.22,          12,
              {2}};
    default:
      throw std::invalid_argument("no music track " + std::to_string(track));
  }
}

// Renders one plan into one buffer. It holds both by reference, so they must outlive it. The three
// part methods walk the song bar by bar or phrase by phrase, work out start times in seconds from
// beat, and add their sounds to the shared buffer.
struct Composer {
  const Song_Plan& plan;
  Track_Buffer& buffer;
  double beat;  // seconds

  // Turns a scale degree, which may be negative or beyond one octave, into a midi note. In major
  // with root 60, degree 8 is octave 1, step 1, giving 60 + 2 + 12 = 74. octave_shift is in
  // semitones, not octaves.
  int Degree_Note(int degree, int octave_shift = 0) const {
    int size = static_cast<int>(plan.scale.size());
    // Rounds down rather than towards zero, so that step stays within the scale: degree -2 gives
    // octave -1 and step 5, where plain integer division would give a negative index.
    int octave = static_cast<int>(std::floor(static_cast<double>(degree) / size));
    int step = degree - octave * size;
    return plan.root + plan.scale[static_cast<size_t>(step)] + 12 * octave + octave_shift;
  }
  int Chord_Degree(int bar) const {
    return plan.progression[static_cast<size_t>(bar) % plan.progression.size()];
  }

  void Play(double start, double length, int note, double volume, Voice voice, double attack = 0.005,
            double release = 0.1) {
    buffer.Add({start, length, Note_Frequency(note), 0, volume, voice, attack, release});
  }

  // One phrase of four bars: (eighth index, scale degree, length in eighths) triples.
  struct Phrase_Note {
    int eighth, degree, length;
  };
  // Walks four bars in eighths, carrying one current degree along so that successive notes stay
  // close together. The same seed and first_bar give the same phrase. first_bar only selects the
  // chords; the eighths in the result count from the start of the phrase.
  std::vector<Phrase_Note> Make_Phrase(uint32_t seed, int first_bar) const {
    Random random(seed);
    std::vector<Phrase_Note> notes;
    int eighths_per_bar = plan.beats_per_bar * 2;
    int degree = 4 + random.Below(3);
    for (int e = 0; e < 4 * eighths_per_bar;) {
      int bar = first_bar + e / eighths_per_bar;
      // Strong means beats 1 and 3 in four-beat bars (eighths 0 and 4), but only beat 1 in
      // three-beat bars (eighth 0).
      bool strong = e % 2 == 0 && ((e % eighths_per_bar) / 2) % (plan.beats_per_bar == 3 ? 3 : 2) == 0;
      bool last = e == 4 * eighths_per_bar - 2;
      // The random draw happens only on weak eighths, because the tests before it short-circuit.
      // Adding, removing or reordering a draw changes the rest of the phrase.
      if (strong || last || random.Unit() < plan.density) {
        int chord = Chord_Degree(bar);
        if (strong || last) {
          // Nearest chord tone (root, third or fifth) to the current degree.
          int best = chord, best_distance = 99;
          // Candidates are tried in rising order and only a smaller distance replaces the best, so
          // the lower note wins a tie: over chord 0, degree 1 goes to 0, not 2.
          for (int octave = -1; octave <= 2; ++octave)
            for (int tone : {0, 2, 4}) {
              int candidate = chord + tone + octave * 7;
              if (std::abs(candidate - degree) < best_distance) {
                best_distance = std::abs(candidate - degree);
                best = candidate;
              }
            }
          // The closing note takes the chord's root, moved up by whole octaves when the line is
          // high enough: over chord 0, degree 8 becomes 7, while degree 6 becomes 0.
          degree = last ? chord + 7 * ((degree - chord) / 7) : best;
        } else {
          degree += random.Below(5) - 2;
        }
        // Stops the random walk from drifting out of the lead's range of twelve degrees, about an
        // octave and a half from the tonic.
        degree = std::clamp(degree, 0, 11);
        int length = strong ? 1 + random.Below(3) : 1;
        if (last) length = 2;
        notes.push_back({e, degree, length});
        e += length;
      } else {
        // A weak eighth that fails the draw is a rest; the current degree carries over to the next
        // note.
        ++e;
      }
    }
    return notes;
  }

  // Strings phrases together in the order of form, starting it again after four. A 16-bar track
  // gets A A B A, a 12-bar one A A B, and an 8-bar one only A A.
  void Melody() {
    int eighths_per_bar = plan.beats_per_bar * 2;
    double eighth = beat / 2;
    std::map<char, std::vector<Phrase_Note>> phrases;
    const char form[] = "AABA";
    for (int phrase = 0; phrase * 4 < plan.bars; ++phrase) {
      char letter = form[phrase % 4];
      // A phrase is composed at the first appearance of its letter and then replayed note for
      // note, which makes the tune recognisable. The letter is part of the seed, so A and B draw
      // from different seeds.
      if (!phrases.count(letter))
        phrases[letter] = Make_Phrase(plan.seed * 31 + static_cast<uint32_t>(letter), phrase * 4);
      for (const Phrase_Note& note : phrases[letter]) {
        double start = (phrase * 4 * eighths_per_bar + note.eighth) * eighth;
        int midi = Degree_Note(note.degree, plan.lead_octave - 12);
        Play(start, note.length * eighth * 0.85, midi, plan.lead_volume, plan.lead, 0.006, 0.12);
        // Offsets are scale steps, so the interval follows the key: in major, an offset of 2 is 4
        // semitones above degree 0 but 3 above degree 1. The doubling plays at half volume to stay
        // behind the lead.
        for (int offset : plan.second_voice_offsets)
          Play(start, note.length * eighth * 0.85, Degree_Note(note.degree + offset, plan.lead_octave - 12),
               plan.lead_volume * 0.5, plan.lead, 0.006, 0.12);
      }
    }
  }

  // Plays one bass pattern and one chord pattern per bar, both from the same chord. With root 60
  // in major, chord 4 gives bass note 43 and chord notes 59, 62 and 67, so the chord sits above
  // the bass.
  void Accompaniment() {
    for (int bar = 0; bar < plan.bars; ++bar) {
      double start = bar * plan.beats_per_bar * beat;
      int chord = Chord_Degree(bar);
      int root = Degree_Note(chord, -24);
      int third = Degree_Note(chord + 2, -12), fifth = Degree_Note(chord + 4, -12),
          top = Degree_Note(chord + 7, -12);
      double bar_length = plan.beats_per_bar * beat;
      switch (plan.bass) {
        case Bass::Roots:
          for (int b = 0; b < plan.beats_per_bar; ++b)
            Play(start + b * beat, beat * 0.45, b % 2 ? root + 12 : root, 0.3, plan.bass_voice);
          break;
        case Bass::Oom_Pah:
          // Odd bars play the chord's fifth instead of its root, giving the alternating bass of a
          // waltz.
          Play(start, beat * 0.6, bar % 2 ? Degree_Note(chord + 4, -24) : root, 0.34, plan.bass_voice);
          break;
        case Bass::Calypso:
          Play(start, beat * 0.7, root, 0.34, plan.bass_voice);
          Play(start + beat * 1.5, beat * 0.4, root, 0.28, plan.bass_voice);
          Play(start + beat * 2, beat * 0.9, Degree_Note(chord + 4, -24), 0.3, plan.bass_voice);
          break;
        case Bass::Long:
          Play(start, bar_length * 0.95, root, 0.3, plan.bass_voice, 0.05, 0.3);
          break;
        case Bass::Walking:
          // The four beats step through degrees 0, 2, 4 and 5 above the chord. Beat 3 needs its
          // own case because 3 * 2 % 5 would give 1.
          for (int b = 0; b < plan.beats_per_bar; ++b)
            Play(start + b * beat, beat * 0.8, Degree_Note(chord + (b == 3 ? 5 : b * 2 % 5), -24), 0.26,
                 plan.bass_voice);
          break;
      }
      switch (plan.chords) {
        case Chords::Pad:
          for (int note : {third, fifth, top}) Play(start, bar_length, note, 0.1, plan.chord_voice, 0.3, 0.5);
          break;
        case Chords::Stabs:
          // The half-beat shift puts the stabs between the beats.
          for (int b = 0; b < plan.beats_per_bar; ++b)
            for (int note : {third, fifth, top})
              Play(start + (b + 0.5) * beat, beat * 0.25, note, 0.07, plan.chord_voice);
          break;
        case Chords::Arpeggio: {
          // The fifth appears twice so the figure rises and falls evenly; in four-beat bars it
          // runs exactly twice. This case picks its own voices, so chord_voice has no effect here.
          int notes[4] = {third, fifth, top, fifth};
          for (int e = 0; e < plan.beats_per_bar * 2; ++e)
            Play(start + e * beat / 2, beat * 0.4, notes[e % 4], 0.09,
                 plan.lead == Voice::Piano ? Voice::Piano : Voice::Triangle);
          for (int note : {third, fifth}) Play(start, bar_length, note, 0.06, Voice::Pad, 0.3, 0.4);
          break;
        }
        case Chords::Oom_Pah_Chords:
          // Starts at beat 1 because the Oom_Pah bass takes beat 0.
          for (int b = 1; b < plan.beats_per_bar; ++b)
            for (int note : {third, fifth, top})
              Play(start + b * beat, beat * 0.4, note, 0.07, plan.chord_voice);
          break;
        case Chords::None:
          break;
      }
    }
  }

  // Adds the drum pattern bar by bar. Noise seeds come from the track's seed and the bar number,
  // so a render can be repeated exactly.
  void Percussion() {
    for (int bar = 0; bar < plan.bars; ++bar) {
      double start = bar * plan.beats_per_bar * beat;
      uint32_t seed = plan.seed * 1000 + static_cast<uint32_t>(bar) * 10;
      switch (plan.drums) {
        case Drums::Pop:
          for (int b = 0; b < plan.beats_per_bar; ++b) {
            if (b % 2 == 0) buffer.Kick(start + b * beat, 0.55);
            if (b % 2 == 1) buffer.Snare(start + b * beat, 0.3, seed + static_cast<uint32_t>(b));
            buffer.Hat(start + b * beat, 0.12, seed + 5);
            buffer.Hat(start + (b + 0.5) * beat, 0.08, seed + 6, bar % 4 == 3 && b == 3);
          }
          // An extra kick on the last half beat of each fourth bar leads into the next phrase.
          if (bar % 4 == 3) buffer.Kick(start + 3.5 * beat, 0.4);
          break;
        case Drums::Waltz:
          buffer.Kick(start, 0.4);
          for (int b = 1; b < plan.beats_per_bar; ++b)
            buffer.Hat(start + b * beat, 0.1, seed + static_cast<uint32_t>(b));
          // Two tracks share the waltz pattern; the bell lead is what tells the winter one apart
          // and adds the sleigh bells, on all six eighths of its three-beat bar.
          if (plan.lead == Voice::Bell)
            for (int e = 0; e < 6; ++e)
              buffer.Add_Noise(start + e * beat / 2, 0.08, 0.07, 12000, 7000, 40, seed + 20 + e);
          break;
        case Drums::Calypso:
          buffer.Kick(start, 0.45);
          buffer.Kick(start + 1.5 * beat, 0.3);
          buffer.Kick(start + 2 * beat, 0.4);
          // Sixteenth notes, with the accent on the third of each four, halfway between beats.
          for (int s = 0; s < 16; ++s)
            buffer.Shaker(start + s * beat / 4, s % 4 == 2 ? 0.12 : 0.07, seed + static_cast<uint32_t>(s));
          buffer.Add({start + 3 * beat, 0.08, 330, 300, 0.18, Voice::Sine, 0.001, 0.08});
          buffer.Add({start + 3.5 * beat, 0.08, 250, 230, 0.18, Voice::Sine, 0.001, 0.08});
          break;
        case Drums::Soft:
          buffer.Kick(start, 0.3);
          buffer.Kick(start + 2.5 * beat, 0.2);
          for (int e = 0; e < plan.beats_per_bar * 2; ++e)
            buffer.Shaker(start + e * beat / 2, 0.04, seed + static_cast<uint32_t>(e));
          // Bubbles: quick upward glides.
          buffer.Add({start + 1.75 * beat, 0.05, 600, 1500, 0.08, Voice::Sine, 0.002, 0.03});
          buffer.Add({start + 3.25 * beat, 0.05, 800, 1900, 0.06, Voice::Sine, 0.002, 0.03});
          break;
        case Drums::March:
          buffer.Add({start, 0.3, 98, 80, 0.5, Voice::Sine, 0.002, 0.3});
          buffer.Add({start + 2 * beat, 0.3, 73, 62, 0.45, Voice::Sine, 0.002, 0.3});
          for (int s = 0; s < 4; ++s)
            buffer.Snare(start + (s + 0.5) * beat, 0.12, seed + static_cast<uint32_t>(s));
          // Every second bar adds a short roll: four hits an eighth of a beat apart fill the first
          // half of the last beat.
          if (bar % 2 == 1)
            for (int s = 0; s < 4; ++s)
              buffer.Snare(start + 3 * beat + s * beat / 8, 0.08, seed + 9 + static_cast<uint32_t>(s));
          break;
        case Drums::None:
          break;
      }
    }
  }
};

}  // namespace

// Renders one track from start to finish. The buffer is sized from the plan: the title's 16 bars
// of 4 beats at 132 bpm last about 29.1 seconds.
std::vector<float> Music_Track(int track) {
  Song_Plan plan = Plan_Of(track);
  double beat = 60.0 / plan.bpm;
  Track_Buffer buffer(plan.bars * plan.beats_per_bar * beat, true);
  Composer composer{plan, buffer, beat};
  composer.Accompaniment();
  composer.Melody();
  composer.Percussion();
  // The echo must come before Normalise, so that the final level takes in the sound the echo adds.
  if (plan.echo_delay > 0) buffer.Echo(plan.echo_delay, plan.echo_feedback, 0.45);
  buffer.Normalise(0.75);
  return buffer.Take();
}

}  // namespace Assets
