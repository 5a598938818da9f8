// The sound effects: the match set (slots 1..10 and the one-player variant of slot 2) and the
// front-end set. What each one is for:
//   1  combo (cue 8)           2_1pl level complete (cue 5, one player)   2  round won (cue 5)
//   3  block bursts (cue 3)    4  cursor step, bonus tick (cue 2)          5  swap (cue 0)
//   6  chain (cue 4)           7  drop (cue 1)                             8  landing thud (cue 6;
//   the title word landing)    9  burst sparkle (cue 7; the title's whoosh) 10  firework ring (cue 9)
//   menu1 menu step            menu2..menu5 stage jingles (winter, underwater, themepark,
//   caribbean)                 menu6 the logo chime
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/make_assets/Art.h"
#include "tools/make_assets/Synth.h"

namespace Assets {

namespace {

using V = Voice;

// Places each note one step after the last and mixes it into the buffer on top of whatever is
// already there. The length is that of a single note, not of the run, so a length greater than the
// step makes neighbours overlap. An empty list adds nothing.
void Arpeggio(Track_Buffer& b, double start, double step, std::initializer_list<int> notes, double length,
              double volume, Voice voice) {
  double t = start;
  for (int note : notes) {
    b.Add({t, length, Note_Frequency(note), 0, volume, voice, 0.003, 0.15});
    t += step;
  }
}

// Last step of each effect, after its layers and echo are in the buffer. The fade comes before the
// normalising so that the peak is set on the faded sound. Since the whole mix is rescaled here,
// the volumes inside an effect set only the balance between its layers; loudness against other
// effects comes from the peak.
std::vector<float> Finish(Track_Buffer& b, double peak = 0.8) {
  b.Fade_Out(0.03);
  b.Normalise(peak);
  return b.Take();
}

std::vector<float> Combo() {
  Track_Buffer b(0.75, false);
  Arpeggio(b, 0, 0.06, {72, 76, 79, 84, 88}, 0.08, 0.3, V::Pulse);
  // Starts half a step late, so these notes (0.03, 0.09, 0.15, 0.21) fall between those of the
  // first run (0, 0.06, 0.12, 0.18, 0.24).
  Arpeggio(b, 0.03, 0.06, {84, 88, 91, 96}, 0.1, 0.2, V::Bell);
  b.Add_Noise(0.25, 0.4, 0.15, 11000, 6000, 7, 41);
  b.Echo(0.09, 0.3, 0.5);
  return Finish(b);
}

std::vector<float> Level_Complete() {
  Track_Buffer b(1.9, false);
  Arpeggio(b, 0, 0.12, {60, 64, 67}, 0.1, 0.3, V::Square);
  // The run above starts its notes at 0, 0.12 and 0.24, so 0.38 lands just after where a fourth
  // would fall (0.36). The chord, bell, kick and noise share that start and must move together to
  // stay one hit.
  for (int note : {60, 64, 67, 72}) b.Add({0.38, 0.9, Note_Frequency(note), 0, 0.2, V::Saw, 0.01, 0.5});
  b.Add({0.38, 1.0, Note_Frequency(84), 0, 0.2, V::Bell, 0.002, 0.5});
  b.Kick(0.38, 0.5);
  b.Add_Noise(0.38, 1.2, 0.15, 10000, 5000, 3, 42);
  return Finish(b);
}

std::vector<float> Round_Won() {
  Track_Buffer b(1.2, false);
  b.Add({0, 0.5, Note_Frequency(79), 0, 0.35, V::Bell, 0.002, 0.4});
  b.Add({0.16, 0.8, Note_Frequency(84), 0, 0.35, V::Bell, 0.002, 0.4});
  b.Add({0.16, 0.8, Note_Frequency(88), 0, 0.2, V::Bell, 0.002, 0.4});
  b.Echo(0.12, 0.3, 0.4);
  return Finish(b);
}

// Three layers start together: a tone dropping from 180 to 40, a long noise for the body and a
// 0.08 noise for the crack. Its peak of 0.85 is the highest of the set.
std::vector<float> Burst() {
  Track_Buffer b(0.5, false);
  b.Add({0, 0.18, 180, 40, 0.6, V::Sine, 0.001, 0.15});
  b.Add_Noise(0, 0.45, 0.8, 3500, 120, 9, 43);
  b.Add_Noise(0, 0.08, 0.4, 9000, 2000, 40, 44);
  return Finish(b, 0.85);
}

std::vector<float> Tick() {
  Track_Buffer b(0.05, false);
  b.Add({0, 0.012, 1500, 1300, 0.4, V::Square, 0.001, 0.02});
  return Finish(b, 0.55);
}

std::vector<float> Swap() {
  Track_Buffer b(0.14, false);
  b.Add({0, 0.04, 620, 700, 0.3, V::Triangle, 0.002, 0.02});
  // Both ends of this glide are 1.5 times those of the first (620 to 930, 700 to 1050), so it
  // repeats the same shape at a higher pitch, starting 0.005 after the first one's 0.04 length.
  b.Add({0.045, 0.05, 930, 1050, 0.3, V::Triangle, 0.002, 0.03});
  return Finish(b, 0.6);
}

std::vector<float> Chain() {
  Track_Buffer b(0.9, false);
  // Notes start 0.07 apart but last 0.25, so the first is still sounding when the fourth enters at
  // 0.21 and the run piles up into a chord.
  Arpeggio(b, 0, 0.07, {76, 79, 83, 88}, 0.25, 0.25, V::Bell);
  for (int note : {76, 83, 88}) b.Add({0.28, 0.35, Note_Frequency(note), 0, 0.15, V::Pulse, 0.005, 0.2});
  b.Echo(0.1, 0.35, 0.5);
  return Finish(b);
}

std::vector<float> Drop() {
  Track_Buffer b(0.24, false);
  b.Add({0, 0.16, 900, 260, 0.35, V::Sine, 0.002, 0.06});
  b.Add_Noise(0, 0.2, 0.25, 2500, 500, 12, 45);
  return Finish(b, 0.6);
}

std::vector<float> Thud() {
  Track_Buffer b(0.3, false);
  b.Add({0, 0.1, 120, 48, 0.8, V::Sine, 0.001, 0.15});
  b.Add_Noise(0, 0.12, 0.5, 1200, 60, 30, 46);
  return Finish(b, 0.8);
}

// The six noise layers start 0.05 apart and last 0.12, so they overlap into one sweep; their
// frequency pair climbs from 1500 and 600 at k = 0 to 8500 and 4100 at k = 5.
std::vector<float> Sparkle() {
  Track_Buffer b(0.55, false);
  // An airy sweep rising through the band, with a glitter of high notes on top.
  for (int k = 0; k < 6; ++k)
    b.Add_Noise(k * 0.05, 0.12, 0.25, 1500 + k * 1400, 600 + k * 700, 14, 50 + static_cast<uint32_t>(k));
  Arpeggio(b, 0.12, 0.045, {91, 95, 98, 103}, 0.05, 0.12, V::Sine);
  return Finish(b, 0.6);
}

std::vector<float> Firework() {
  Track_Buffer b(0.9, false);
  b.Add({0, 0.05, 300, 80, 0.5, V::Sine, 0.001, 0.05});
  b.Add_Noise(0, 0.1, 0.6, 6000, 300, 30, 60);
  // One generator with a fixed seed serves the whole loop: the crackles scatter between 0.1 and
  // 0.7 yet come out the same on each run. Creating it inside the loop would give all of them the
  // same start.
  Random random(61);
  for (int k = 0; k < 14; ++k)
    b.Add_Noise(0.1 + random.Range(0, 0.6), 0.03, 0.3, 9000, 3000, 90, 62 + static_cast<uint32_t>(k));
  return Finish(b, 0.7);
}

std::vector<float> Menu_Step() {
  Track_Buffer b(0.08, false);
  b.Add({0, 0.02, Note_Frequency(81), Note_Frequency(86), 0.35, V::Sine, 0.001, 0.05});
  b.Add({0, 0.015, Note_Frequency(93), 0, 0.1, V::Triangle, 0.001, 0.03});
  return Finish(b, 0.55);
}

std::vector<float> Winter_Jingle() {
  Track_Buffer b(2.2, false);
  const int tune[] = {77, 81, 84, 81, 86, 84, 81, 89};
  // Eight notes at 0.16 fill the time up to 1.28, which is where the closing chord starts;
  // changing the step or the note count means moving the chord too.
  for (int k = 0; k < 8; ++k) b.Add({k * 0.16, 0.12, Note_Frequency(tune[k]), 0, 0.3, V::Bell, 0.002, 0.3});
  for (int k = 0; k < 12; ++k)
    b.Add_Noise(k * 0.12, 0.08, 0.12, 12000, 7000, 40, 70 + static_cast<uint32_t>(k));
  for (int note : {65, 69, 72, 77}) b.Add({1.28, 0.7, Note_Frequency(note), 0, 0.12, V::Pad, 0.05, 0.3});
  b.Echo(0.14, 0.35, 0.5);
  return Finish(b);
}

std::vector<float> Underwater_Jingle() {
  Track_Buffer b(2.2, false);
  const int tune[] = {62, 65, 69, 72, 74, 72, 69, 77};
  for (int k = 0; k < 8; ++k)
    b.Add({k * 0.17, 0.1, Note_Frequency(tune[k]), Note_Frequency(tune[k] + 2), 0.3, V::Sine, 0.004, 0.2});
  // Rising blips between the tune notes, from 500 to 1400 at first and from 950 to 2000 at the
  // last. The literals 500.0 and 1400.0 keep the sums double, because a braced initialiser rejects
  // a narrowing from a non-constant int.
  for (int k = 0; k < 6; ++k)
    b.Add({0.1 + k * 0.23, 0.05, 500.0 + k * 90, 1400.0 + k * 120, 0.12, V::Sine, 0.002, 0.03});
  for (int note : {50, 62, 65, 69}) b.Add({1.36, 0.7, Note_Frequency(note), 0, 0.14, V::Pad, 0.08, 0.3});
  b.Echo(0.2, 0.4, 0.5);
  return Finish(b);
}

std::vector<float> Themepark_Jingle() {
  Track_Buffer b(2.2, false);
  const int tune[] = {67, 71, 74, 79, 78, 76, 74, 79};
  for (int k = 0; k < 8; ++k) b.Add({k * 0.15, 0.11, Note_Frequency(tune[k]), 0, 0.3, V::Organ, 0.005, 0.05});
  // The accompaniment keeps the tune's 0.15 step: note 43 falls on the even tune notes and note 59
  // on the odd ones, ending at 1.05, one step before the final chord at 1.2.
  for (int k = 0; k < 4; ++k) {
    b.Add({k * 0.3, 0.1, Note_Frequency(43), 0, 0.3, V::Organ, 0.005, 0.05});
    b.Add({k * 0.3 + 0.15, 0.1, Note_Frequency(59), 0, 0.18, V::Organ, 0.005, 0.05});
  }
  for (int note : {55, 67, 71, 74}) b.Add({1.2, 0.75, Note_Frequency(note), 0, 0.16, V::Organ, 0.01, 0.2});
  return Finish(b);
}

std::vector<float> Caribbean_Jingle() {
  Track_Buffer b(2.2, false);
  const int tune[] = {67, 71, 74, 76, 74, 71, 74, 79};
  // Start times run parallel to the tune, so both arrays need eight entries. They sit on a 0.07
  // grid with gaps of 0.14 and 0.21, which puts some notes, such as 0.49, halfway between the
  // shaker strokes at 0.42 and 0.56.
  const double times[] = {0, 0.14, 0.28, 0.49, 0.63, 0.77, 0.98, 1.19};
  for (int k = 0; k < 8; ++k)
    b.Add({times[k], 0.15, Note_Frequency(tune[k]), 0, 0.35, V::Steel_Drum, 0.002, 0.3});
  for (int k = 0; k < 10; ++k) b.Shaker(k * 0.14, 0.15, 80 + static_cast<uint32_t>(k));
  b.Add({1.19, 0.6, Note_Frequency(55), 0, 0.3, V::Pluck, 0.002, 0.3});
  b.Echo(0.14, 0.3, 0.4);
  return Finish(b);
}

// The bells climb by four note numbers, less one from k = 3 on, giving 72, 76, 80, 83 and 87. They
// start 0.09 apart and last 1.2, so all five ring together from 0.36.
std::vector<float> Logo_Chime() {
  Track_Buffer b(2.4, false);
  for (int k = 0; k < 5; ++k)
    b.Add({k * 0.09, 1.2, Note_Frequency(72 + k * 4 - (k > 2 ? 1 : 0)), 0, 0.2, V::Bell, 0.002, 0.8});
  for (int note : {48, 60, 64, 67}) b.Add({0, 1.6, Note_Frequency(note), 0, 0.14, V::Pad, 0.4, 0.7});
  b.Add_Noise(0, 1.4, 0.08, 12000, 6000, 2, 90);
  b.Echo(0.18, 0.35, 0.5);
  return Finish(b);
}

}  // namespace

// Synthesises the named effect afresh on each call; nothing is cached. Names are compared exactly,
// so "2" and "2_1pl" can't be confused, and an unknown or empty name throws rather than returning
// silence.
std::vector<float> Effect_Sound(const std::string& name) {
  if (name == "1") return Combo();
  if (name == "2_1pl") return Level_Complete();
  if (name == "2") return Round_Won();
  if (name == "3") return Burst();
  if (name == "4") return Tick();
  if (name == "5") return Swap();
  if (name == "6") return Chain();
  if (name == "7") return Drop();
  if (name == "8") return Thud();
  if (name == "9") return Sparkle();
  if (name == "10") return Firework();
  if (name == "menu1") return Menu_Step();
  if (name == "menu2") return Winter_Jingle();
  if (name == "menu3") return Underwater_Jingle();
  if (name == "menu4") return Themepark_Jingle();
  if (name == "menu5") return Caribbean_Jingle();
  if (name == "menu6") return Logo_Chime();
  throw std::invalid_argument("no sound named " + name);
}

}  // namespace Assets
