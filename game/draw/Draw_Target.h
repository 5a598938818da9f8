// Where the drawing code puts its records: the game's sprite processor, or a list that tests
// read back. Every drawing function of the match and the screens records through Drawing().
#pragma once

#include <array>
#include <vector>

#include "game/outside/Processor.h"

namespace Tumbleweave {

using Velvetcrane::PXL::Flat_Rectangle;
using Velvetcrane::PXL::Sprite;
using Velvetcrane::PXL::Sprite_Data;

class Record_Target {
 public:
  virtual ~Record_Target() = default;
  virtual void Add(const Sprite& sprite) = 0;
  virtual void Add(const Flat_Rectangle& rectangle) = 0;
};

// Records straight into a processor.
class Processor_Target final : public Record_Target {
 public:
  explicit Processor_Target(Velvetcrane::PXL::Processor& processor) : processor_(processor) {}
  void Add(const Sprite& sprite) override { sprite.Record(processor_); }
  void Add(const Flat_Rectangle& rectangle) override { rectangle.Record(processor_); }

 private:
  Velvetcrane::PXL::Processor& processor_;
};

// Keeps every record in order, and can replay them into a processor.
class Record_List final : public Record_Target {
 public:
  struct Entry {
    bool is_sprite = true;
    Sprite sprite;
    Flat_Rectangle rectangle;
  };
  void Add(const Sprite& sprite) override { entries.push_back({true, sprite, {}}); }
  void Add(const Flat_Rectangle& rectangle) override { entries.push_back({false, {}, rectangle}); }
  void Replay(Velvetcrane::PXL::Processor& processor) const;
  std::vector<Entry> entries;
};

// The process-wide drawing state: the target of every record and the five fonts (index 1..5;
// a missing font draws nothing). The target starts as the game's processor.
struct Drawing_State {
  Record_Target* target = nullptr;
  std::array<const Sprite_Data*, 6> fonts{};
};
Drawing_State& Drawing();

// Puts a target in place for its lifetime and restores the previous one afterwards.
class Scoped_Target {
 public:
  explicit Scoped_Target(Record_Target& target) : previous_(Drawing().target) { Drawing().target = &target; }
  ~Scoped_Target() { Drawing().target = previous_; }
  Scoped_Target(const Scoped_Target&) = delete;
  Scoped_Target& operator=(const Scoped_Target&) = delete;

 private:
  Record_Target* previous_;
};

// Records `frame` of `data` at (x, y) with an optional 5-6-5 tint; nothing when `data` is missing.
void Record_Sprite(const Sprite_Data* data, int frame, int x, int y, uint16_t colour = 0);
void Record_Rectangle(int left, int top, int width, int height, uint16_t colour);

}  // namespace Tumbleweave
