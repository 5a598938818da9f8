// Writes a deterministic game-like payload of about 60 MB into a folder, for archive and
// installer benchmarks: 1,500 sprite-like 8-bit indexed pictures with transparent runs and
// gradients, about 15 MB of 16-bit audio, text files and a program binary. The same bytes on every
// run: a fixed-seed generator and no library distributions (the audio's std::sin is the only
// thing a different maths library could round differently).
//
// Usage: make_bench_payload DIR
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// xorshift64*: small, fast and the same everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint32_t Next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<std::uint32_t>((state * 0x2545F4914F6CDD1Dull) >> 32);
  }
  std::uint32_t Below(std::uint32_t limit) { return Next() % limit; }

 private:
  std::uint64_t state;
};

using Bytes = std::vector<std::uint8_t>;

void Put_16(Bytes& bytes, std::uint32_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}
void Put_32(Bytes& bytes, std::uint32_t value) {
  Put_16(bytes, value & 0xFFFF);
  Put_16(bytes, value >> 16);
}

void Save(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A picture: a small header, a 256-colour palette, then rows of indices. Index 0 is transparent
// and fills the outside of a blob; inside, a diagonal gradient over a 16-colour ramp with a dark
// outline and a little dithering noise.
Bytes Picture(Random& random) {
  const std::uint32_t width = 64 + random.Below(5) * 32, height = 64 + random.Below(6) * 32;
  Bytes bytes = {'S', '8', 1, 0};
  Put_16(bytes, width);
  Put_16(bytes, height);
  for (int i = 0; i < 256; ++i) {
    bytes.push_back(static_cast<std::uint8_t>(i * 3));
    bytes.push_back(static_cast<std::uint8_t>(255 - i));
    bytes.push_back(static_cast<std::uint8_t>((i * 7) & 0xFF));
  }
  const std::uint8_t ramp = static_cast<std::uint8_t>(16 + random.Below(14) * 16);
  const double cx = width / 2.0, cy = height / 2.0;
  const double rx = width * (0.30 + random.Below(20) / 100.0),
               ry = height * (0.30 + random.Below(20) / 100.0);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      double dx = (x - cx) / rx, dy = (y - cy) / ry, d = dx * dx + dy * dy;
      std::uint8_t index = 0;
      if (d < 0.85) {
        int shade = static_cast<int>((x + y) * 15 / (width + height));
        if (random.Below(8) == 0) shade += 1;
        index = static_cast<std::uint8_t>(ramp + std::min(shade, 15));
      } else if (d < 1.0) {
        index = static_cast<std::uint8_t>(ramp);
      }
      bytes.push_back(index);
    }
  }
  return bytes;
}

// 16-bit stereo PCM at 22050 Hz: a few detuned tones, an envelope and some noise, as sound effects
// and music are; LZW gains nothing on it.
Bytes Audio(Random& random, std::uint32_t frames) {
  Bytes bytes = {'R', 'I', 'F', 'F'};
  Put_32(bytes, 36 + frames * 4);
  for (char c : std::string("WAVEfmt ")) bytes.push_back(static_cast<std::uint8_t>(c));
  Put_32(bytes, 16);
  Put_16(bytes, 1);
  Put_16(bytes, 2);
  Put_32(bytes, 22050);
  Put_32(bytes, 22050 * 4);
  Put_16(bytes, 4);
  Put_16(bytes, 16);
  for (char c : std::string("data")) bytes.push_back(static_cast<std::uint8_t>(c));
  Put_32(bytes, frames * 4);
  const double base = 110.0 * (1 + random.Below(8));
  for (std::uint32_t i = 0; i < frames; ++i) {
    double t = i / 22050.0;
    double envelope = 0.5 + 0.5 * std::sin(t * 0.7);
    double tone = std::sin(2 * M_PI * base * t) + 0.5 * std::sin(2 * M_PI * base * 1.5 * t) +
                  0.25 * std::sin(2 * M_PI * base * 2.01 * t);
    for (int channel = 0; channel < 2; ++channel) {
      double noise = (static_cast<double>(random.Below(2001)) - 1000.0) / 1000.0;
      auto sample = static_cast<std::int32_t>(envelope * 9000 * tone + 1500 * noise);
      Put_16(bytes, static_cast<std::uint32_t>(sample) & 0xFFFF);
    }
  }
  return bytes;
}

Bytes Text(Random& random, std::size_t size) {
  static const char* words[] = {
      "the",     "block",    "falls",     "into",   "a",       "well",  "of",     "six",    "by",
      "twelve",  "cells",    "Blast",     "blocks", "remove",  "their", "colour", "chains", "send",
      "garbage", "to",       "opponent",  "level",  "score",   "time",  "bonus",  "player", "stage",
      "ranking", "settings", "installer", "folder", "program", "and",   "when",   "with",   "every"};
  Bytes text;
  while (text.size() < size) {
    int sentence = 4 + static_cast<int>(random.Below(12));
    for (int w = 0; w < sentence; ++w) {
      const char* word = words[random.Below(sizeof words / sizeof *words)];
      if (w) text.push_back(' ');
      for (const char* c = word; *c; ++c) text.push_back(static_cast<std::uint8_t>(*c));
    }
    text.push_back(random.Below(5) == 0 ? '\n' : '.');
    text.push_back(random.Below(3) == 0 ? '\n' : ' ');
  }
  text.resize(size);
  return text;
}

// Machine-code-like bytes: instructions drawn from a pool with a skewed choice, random
// immediates and addresses, then a data section with zero runs and a string table.
Bytes Program(Random& random, std::size_t size) {
  std::vector<Bytes> pool(3000);
  for (Bytes& instruction : pool) {
    instruction.resize(1 + random.Below(7));
    for (auto& byte : instruction) byte = static_cast<std::uint8_t>(random.Next());
  }
  Bytes bytes = {0x7F, 'E', 'L', 'F', 1, 1, 1, 0};
  bytes.resize(4096, 0);
  const std::size_t code_end = size * 7 / 10;
  while (bytes.size() < code_end) {
    std::uint32_t pick = random.Below(3000);
    pick = pick * pick / 3000;  // favour the front of the pool
    bytes.insert(bytes.end(), pool[pick].begin(), pool[pick].end());
    if (random.Below(6) == 0)
      Put_32(bytes, random.Below(4) == 0 ? random.Next() : 0x00400000 + random.Below(0x100000));
  }
  while (bytes.size() < size) {
    if (random.Below(3) == 0) {
      bytes.insert(bytes.end(), 16 + random.Below(200), 0);
    } else {
      Bytes words = Text(random, 8 + random.Below(40));
      bytes.insert(bytes.end(), words.begin(), words.end());
      bytes.push_back(0);
    }
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_bench_payload DIR\n";
    return 2;
  }
  try {
    const fs::path root = argv[1];
    Random random(20261218);
    std::uint64_t total = 0;
    auto save = [&](const fs::path& relative, const Bytes& bytes) {
      Save(root / relative, bytes);
      total += bytes.size();
    };
    static const char* groups[] = {"Blocks", "Blast", "Fonts", "Characters", "Stages", "Menus"};
    for (int i = 0; i < 1500; ++i)
      save(fs::path("GAMEGFX") / groups[i % 6] / ("Sprite" + std::to_string(i) + ".s8"), Picture(random));
    for (int i = 0; i < 24; ++i)
      save(fs::path("GameSfx") / ("Effect" + std::to_string(i) + ".wav"),
           Audio(random, 22050 + random.Below(22050)));
    for (int i = 0; i < 4; ++i)
      save(fs::path("GameMUSIC") / ("Track" + std::to_string(i) + ".wav"), Audio(random, 700000));
    for (int i = 0; i < 10; ++i)
      save(fs::path("Docs") / ("Text" + std::to_string(i) + ".txt"), Text(random, 700000));
    save("tumbleweave", Program(random, 10 * 1000 * 1000));
    std::cout << root.string() << ": " << total << " bytes\n";
  } catch (const std::exception& error) {
    std::cerr << "make_bench_payload: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
