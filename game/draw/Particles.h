// The match's particles: rings of stars around a growing, looping or shrinking circle, and
// explosion pieces thrown under gravity, with a spawner that keeps throwing them over an area.
// Fixed tables; starting into a full table does nothing.
#pragma once

#include <array>
#include <cstdint>

#include "game/outside/Processor.h"
#include "game/rules/Random_Source.h"

namespace Tumbleweave {

using Velvetcrane::PXL::Sprite_Data;

enum Ring_Kind : int32_t { Ring_Grow_Once = 0, Ring_Grow_Loop = 1, Ring_Shrink_Then_Grow = 2 };

constexpr double full_turn = 6.2831;
constexpr int ring_slot_count = 48;
constexpr int debris_slot_count = 400;
constexpr int star_frame_count = 16;
constexpr int debris_frame_count = 12;

struct Ring_Parameters {
  int32_t kind = Ring_Grow_Once;
  float delay = 0;
  int32_t star = 0;  // 0..2: star1, star2, star3
  float centre_x = 0, centre_y = 0;
  int32_t count = 10;
  float radius = 30, radius_speed = 100;
  float angular_speed = 0;
  float frame_speed = 25;
  int32_t frame_count = star_frame_count;
  float life = 3.5f;
};

struct Particle_Ring {
  bool active = false;
  float start_delay = 0;
  bool sound_pending = false;
  int32_t kind = Ring_Grow_Once;
  int32_t star = 0;
  float centre_x = 0, centre_y = 0;
  int32_t count = 0;
  float radius = 0, radius_speed = 0;
  double angle = 0;
  float angular_speed = 0;
  float frame = 0, frame_speed = 0;
  int32_t frame_count = star_frame_count;
  float life = 0;
  bool shrinking = false;  // kind 2 before its growing phase

  // Position of star k of the ring.
  double Star_X(int k) const;
  double Star_Y(int k) const;
};

// Answers true for each ring that has just come out of its delay (it plays game sound 9).
struct Ring_Table {
  std::array<Particle_Ring, ring_slot_count> rings{};

  // Takes the first free slot; false when none is free.
  bool Start(const Ring_Parameters& parameters);
  // Advances every ring; answers how many rings played their start sound in this frame.
  int Update(float dt);
  void Draw(const std::array<const Sprite_Data*, 3>& stars) const;
  void Clear() { rings = {}; }
  int Active_Count() const;
};

struct Debris_Piece {
  bool active = false;
  int32_t picture = 0;  // 0..7: part1 and part2 of red, green, blue, yellow
  float x = 0, y = 0, velocity_x = 0, velocity_y = 0;
  float gravity = 0, drag = 0;
  float age = 0, life = 0;
  float frame = 0, frame_speed = 0;
  int32_t frame_count = debris_frame_count;

  void Update(float dt);
};

struct Debris_Table {
  std::array<Debris_Piece, debris_slot_count> pieces{};

  bool Start(const Debris_Piece& piece);
  void Update(float dt);
  void Draw(const std::array<const Sprite_Data*, 8>& pictures) const;
  void Clear() { pieces = {}; }
  int Active_Count() const;
};

// Explosion pieces of `colour` (1..4) thrown from (x, y).
void Throw_Explosion_Pieces(Debris_Table& table, Random_Source& random, int32_t colour, float x, float y,
                            int count);

struct Debris_Spawner {
  bool on = false;
  float clock = 0;
  int32_t left = 0, top = 0, width = 0, height = 0;

  void Turn_On(int32_t area_left, int32_t area_top, int32_t area_width, int32_t area_height);
  void Turn_Off() { on = false; }
  // While on: every 0.3 s throws pieces of a random colour from a random point of the rectangle.
  void Update(float dt, Debris_Table& table, Random_Source& random);
};

// The round-end fireworks over a board whose well's top-left corner is (arena_x, arena_y).
void Start_Fireworks(Ring_Table& rings, Random_Source& random, int32_t arena_x, int32_t arena_y);

}  // namespace Tumbleweave
