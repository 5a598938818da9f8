/*
 * Moves and draws two kinds of particles held in tables of reusable slots: rings of stars that
 * turn while they grow or shrink, and debris pieces that fall. Starting one takes the first
 * inactive slot and is refused when all are busy, so a crowded screen loses new effects rather
 * than running ones. Update advances the active slots and frees those that have finished, and Draw
 * records what remains. The spawner and the fireworks feed these tables.
 */
#include "game/draw/Particles.h"

#include <algorithm>
#include <cmath>

#include "game/draw/Draw_Target.h"

namespace Tumbleweave {

namespace {

constexpr float shrink_limit = 20.0f;
constexpr float spawner_interval = 0.3f;
constexpr int spawner_pieces = 5;
constexpr float screen_margin = 200.0f;
constexpr float screen_width = 640.0f, screen_height = 480.0f;

// Picks one of 1001 evenly spaced values, both ends included: between -170 and 170 a draw of 500
// gives 0.
float Random_Between(Random_Source& random, float low, float high) {
  return low + (high - low) * static_cast<float>(random.Below(1001)) / 1000.0f;
}

void Advance_Ring(Particle_Ring& ring, float dt) {
  // The ring closes until its radius is under 20, then jumps to 0 and grows for the rest of its
  // life.
  if (ring.kind == Ring_Shrink_Then_Grow && ring.shrinking) {
    ring.radius -= dt * ring.radius_speed;
    if (ring.radius < shrink_limit) {
      ring.radius = 0;
      ring.shrinking = false;
    }
  } else {
    ring.radius += dt * ring.radius_speed;
  }
  ring.angle += dt * ring.angular_speed;
  ring.frame += dt * ring.frame_speed;
  // A ring that grows once ends with its last frame even if life is left; other kinds loop, and
  // keeping the remainder holds their pace even.
  if (ring.frame >= ring.frame_count) {
    if (ring.kind == Ring_Grow_Once)
      ring.active = false;
    else
      ring.frame = std::fmod(ring.frame, static_cast<float>(ring.frame_count));
  }
}

}  // namespace

// The stars share the full turn equally: 8 of them stand 45 degrees apart. Ring_Table::Start keeps
// count at 1 or more, so the division has no zero case.
double Particle_Ring::Star_X(int k) const {
  return centre_x + std::cos(angle + k * full_turn / count) * radius;
}
double Particle_Ring::Star_Y(int k) const {
  return centre_y + std::sin(angle + k * full_turn / count) * radius;
}

bool Ring_Table::Start(const Ring_Parameters& p) {
  for (Particle_Ring& ring : rings) {
    if (ring.active) continue;
    ring = Particle_Ring{};
    ring.active = true;
    ring.start_delay = p.delay;
    ring.sound_pending = true;
    ring.kind = p.kind;
    ring.star = std::clamp(p.star, 0, 2);
    ring.centre_x = p.centre_x;
    ring.centre_y = p.centre_y;
    ring.count = std::max(1, p.count);
    ring.radius = p.radius;
    ring.radius_speed = p.radius_speed;
    ring.angular_speed = p.angular_speed;
    ring.frame_speed = p.frame_speed;
    ring.frame_count = std::max(1, p.frame_count);
    ring.life = p.life;
    ring.shrinking = p.kind == Ring_Shrink_Then_Grow;
    return true;
  }
  return false;
}

int Ring_Table::Update(float dt) {
  int sounds = 0;
  for (Particle_Ring& ring : rings) {
    if (!ring.active) continue;
    // A waiting ring holds its slot but neither moves nor ages. The update that uses up the delay
    // ends here too, so the sound is counted in the next one, once per ring.
    if (ring.start_delay > 0) {
      ring.start_delay = std::max(0.0f, ring.start_delay - dt);
      continue;
    }
    if (ring.sound_pending) {
      ring.sound_pending = false;
      ++sounds;
    }
    Advance_Ring(ring, dt);
    ring.life -= dt;
    if (ring.life <= 0) ring.active = false;
  }
  return sounds;
}

void Ring_Table::Draw(const std::array<const Sprite_Data*, 3>& stars) const {
  for (const Particle_Ring& ring : rings) {
    if (!ring.active || ring.start_delay > 0) continue;
    const int frame = std::min(static_cast<int>(ring.frame), ring.frame_count - 1);
    for (int k = 0; k < ring.count; ++k)
      Record_Sprite(stars[ring.star], frame, static_cast<int>(ring.Star_X(k)),
                    static_cast<int>(ring.Star_Y(k)));
  }
}

int Ring_Table::Active_Count() const {
  return static_cast<int>(
      std::count_if(rings.begin(), rings.end(), [](const Particle_Ring& r) { return r.active; }));
}

void Debris_Piece::Update(float dt) {
  if (!active) return;
  x += dt * velocity_x;
  y += dt * velocity_y;
  velocity_y += dt * gravity;
  velocity_x *= 1 - dt * drag;
  frame = std::min(frame + dt * frame_speed, static_cast<float>(frame_count - 1));
  age += dt;
  // A piece may leave the 640 by 480 screen by up to 200 and still come back, so one thrown over
  // the top edge can fall into view again; beyond that, or at the end of its life, its slot is
  // freed.
  if (age >= life || x < -screen_margin || x > screen_width + screen_margin || y < -screen_margin ||
      y > screen_height + screen_margin)
    active = false;
}

bool Debris_Table::Start(const Debris_Piece& piece) {
  for (Debris_Piece& slot : pieces) {
    if (slot.active) continue;
    slot = piece;
    slot.active = true;
    return true;
  }
  return false;
}

void Debris_Table::Update(float dt) {
  for (Debris_Piece& piece : pieces) piece.Update(dt);
}

void Debris_Table::Draw(const std::array<const Sprite_Data*, 8>& pictures) const {
  for (const Debris_Piece& piece : pieces) {
    if (!piece.active) continue;
    Record_Sprite(pictures[std::clamp(piece.picture, 0, 7)], static_cast<int>(piece.frame),
                  static_cast<int>(piece.x), static_cast<int>(piece.y));
  }
}

int Debris_Table::Active_Count() const {
  return static_cast<int>(
      std::count_if(pieces.begin(), pieces.end(), [](const Debris_Piece& p) { return p.active; }));
}

void Throw_Explosion_Pieces(Debris_Table& table, Random_Source& random, int32_t colour, float x, float y,
                            int count) {
  const int32_t colour_index = std::clamp(colour, 1, 4) - 1;
  for (int k = 0; k < count; ++k) {
    Debris_Piece piece;
    // Every third piece uses the colour's second picture: colour 2 with six pieces gives 2, 2, 3,
    // 2, 2, 3.
    piece.picture = colour_index * 2 + (k % 3 == 2 ? 1 : 0);
    piece.x = x;
    piece.y = y;
    piece.velocity_x = Random_Between(random, -170.0f, 170.0f);
    piece.velocity_y = Random_Between(random, -420.0f, -160.0f);
    piece.gravity = 1100.0f;
    piece.drag = 0.8f;
    piece.life = Random_Between(random, 1.2f, 2.0f);
    piece.frame_speed = Random_Between(random, 8.0f, 14.0f);
    piece.frame_count = debris_frame_count;
    if (!table.Start(piece)) return;
  }
}

void Debris_Spawner::Turn_On(int32_t area_left, int32_t area_top, int32_t area_width, int32_t area_height) {
  on = true;
  // At zero, the first Update throws at once instead of waiting 0.3 s.
  clock = 0;
  left = area_left;
  top = area_top;
  width = std::max(0, area_width);
  height = std::max(0, area_height);
}

void Debris_Spawner::Update(float dt, Debris_Table& table, Random_Source& random) {
  if (!on) return;
  clock -= dt;
  if (clock > 0) return;
  // Starting the interval anew drops any overshoot, so a long frame gives one burst, not several.
  clock = spawner_interval;
  const int32_t colour = 1 + random.Below(4);
  // The + 1 lets the far edge be chosen and keeps the range at 1 for an area of zero width.
  const float x = static_cast<float>(left + random.Below(width + 1));
  const float y = static_cast<float>(top + random.Below(height + 1));
  Throw_Explosion_Pieces(table, random, colour, x, y, spawner_pieces);
}

void Start_Fireworks(Ring_Table& rings, Random_Source& random, int32_t arena_x, int32_t arena_y) {
  const float centre_x = static_cast<float>(arena_x + 104), centre_y = static_cast<float>(arena_y + 207);
  struct Big_Ring {
    int32_t kind;
    float delay;
    int32_t count;
    float radius, life, radius_speed, angular_speed, frame_speed;
  };
  const Big_Ring big[] = {
      {0, 2.7f, 10, 30, 3.5f, 270, -2.7f, 25}, {1, 3.2f, 10, 30, 3.5f, 250, -2.7f, 25},
      {1, 3.3f, 10, 30, 3.5f, 200, -2.7f, 25}, {1, 3.7f, 15, 30, 3.5f, 130, -2.0f, 25},
      {1, 5.2f, 10, 30, 3.5f, 150, -2.7f, 25},
  };
  int star = 0;
  for (const Big_Ring& ring : big) {
    Ring_Parameters p;
    p.kind = ring.kind;
    p.delay = ring.delay;
    p.star = star++ % 3;
    p.centre_x = centre_x;
    p.centre_y = centre_y;
    p.count = ring.count;
    p.radius = ring.radius;
    p.life = ring.life;
    p.radius_speed = ring.radius_speed;
    p.angular_speed = ring.angular_speed;
    p.frame_speed = ring.frame_speed;
    // Life runs only after the delay, so the last big ring can stay until about 5.2 + 3.5 = 8.7 s.
    // A refusal by a full table is ignored and that ring is left out.
    rings.Start(p);
  }
  for (int k = 0; k < 7; ++k) {
    Ring_Parameters p;
    p.kind = Ring_Grow_Once;
    // The seven small rings start 0.1 s apart, from 4.3 to 4.9 s, with stars 2 and 1 in turn.
    p.delay = 4.3f + 0.1f * k;
    p.star = 2 - k % 2;
    p.centre_x = centre_x + Random_Between(random, -50.0f, 50.0f);
    p.centre_y = centre_y + Random_Between(random, -40.0f, 40.0f);
    p.count = 8;
    p.radius = 4;
    p.life = 1.5f;
    p.radius_speed = 110;
    p.angular_speed = 1.5f;
    p.frame_speed = 22;
    rings.Start(p);
  }
}

}  // namespace Tumbleweave
