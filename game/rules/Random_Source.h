// The one random source of the rules: a linear-congruential generator. Every random choice of a
// board or a match draws from the same object, so a seed and the inputs replay a game exactly.
#pragma once

#include <cstdint>

namespace Tumbleweave {

class Random_Source {
 public:
  explicit Random_Source(uint32_t seed = 1) : state_(seed) {}

  void Seed(uint32_t seed) { state_ = seed; }
  uint32_t State() const { return state_; }

  // The next value, 0 to 32767.
  int32_t Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int32_t>((state_ >> 16) & 0x7fffu);
  }

  // A value from 0 to count - 1 (count > 0).
  int32_t Below(int32_t count) { return Next() % count; }

 private:
  uint32_t state_;
};

}  // namespace Tumbleweave
