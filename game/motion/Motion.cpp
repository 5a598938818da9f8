/*
 * Advances two small motions by a frame time. Set_Up resets an object and stores its parameters,
 * and each Update then integrates them over dt. A bounce moves, lands on its floor, takes its
 * rebound speed and then steps its frame animation; a wobble turns its phases and shrinks its
 * amplitudes before deriving its offsets from both. Positions grow toward the floor, so a rebound
 * needs a negative velocity.
 */
#include "game/motion/Motion.h"

#include <cmath>

namespace Tumbleweave {

void Bounce_Motion::Set_Up(float x, float start_position, float velocity, float acceleration, float floor,
                           float bounce_velocity, float minimum_bounce_velocity, float frame_count,
                           float frame_speed, int mode) {
  *this = Bounce_Motion{};
  x_ = x;
  position_ = start_position;
  velocity_ = velocity;
  acceleration_ = acceleration;
  floor_ = floor;
  bounce_velocity_ = bounce_velocity;
  minimum_bounce_velocity_ = minimum_bounce_velocity;
  frame_count_ = frame_count;
  frame_speed_ = frame_speed;
  mode_ = mode;
}

void Bounce_Motion::Update(float dt) {
  landed_ = false;
  position_ += dt * velocity_;
  velocity_ += dt * acceleration_;
  if (position_ >= floor_) {
    landed_ = true;
    position_ = floor_;
    ++bounce_count_;
    // Negative is away from the floor, so this keeps a rebound from being weaker than the minimum.
    // With a first rebound of -5 and a minimum of -1, the landings use -5, -3.15 and then -1,
    // because 0.63 * -3.15 is about -1.98, above the -2 limit.
    if (minimum_bounce_velocity_ < bounce_velocity_) bounce_velocity_ = minimum_bounce_velocity_;
    velocity_ = bounce_velocity_;
    bounce_velocity_ *= 0.63f;
    // A bounce slower than 2 per second is the last one: later landings use the minimum.
    if (bounce_velocity_ > -2.0f) bounce_velocity_ = minimum_bounce_velocity_;
  }
  Animate(dt);
}

void Bounce_Motion::Start_Frames(float frame_count, float frame_speed, int mode) {
  frame_ = 0;
  frame_count_ = frame_count;
  frame_speed_ = frame_speed;
  mode_ = mode;
  frames_rising_ = true;
}

void Bounce_Motion::Animate(float dt) {
  if (mode_ == Frame_Once) {
    frame_ += dt * frame_speed_;
    if (frame_ >= frame_count_) {
      frame_ = frame_count_;
      mode_ = Frame_None;
    }
  } else if (mode_ == Frame_Back_And_Forth) {
    if (frames_rising_) {
      frame_ += dt * frame_speed_;
      if (frame_ >= frame_count_) {
        // Turns one below the count, whereas Frame_Once comes to rest on frame_count_ itself.
        frame_ = frame_count_ - 1;
        frames_rising_ = false;
      }
    } else {
      frame_ -= dt * frame_speed_;
      if (frame_ <= 0) {
        frame_ = 0;
        frames_rising_ = true;
      }
    }
  }
}

void Wobble_Motion::Set_Up(float amplitude_x, float amplitude_y, float rate_x, float rate_y,
                           float amplitude_rate_x, float amplitude_rate_y, float floor_x, float floor_y) {
  *this = Wobble_Motion{};
  amplitude_x_ = amplitude_x;
  amplitude_y_ = amplitude_y;
  rate_x_ = rate_x;
  rate_y_ = rate_y;
  amplitude_rate_x_ = amplitude_rate_x;
  amplitude_rate_y_ = amplitude_rate_y;
  floor_x_ = floor_x;
  floor_y_ = floor_y;
}

namespace {
void Shrink(float& amplitude, float rate, float floor, float dt) {
  // An amplitude that has reached zero stays there, even when its floor is above zero.
  if (amplitude <= 0) return;
  amplitude += dt * rate;
  if (amplitude < floor) amplitude = floor;
}
}  // namespace

void Wobble_Motion::Update(float dt) {
  phase_x_ += dt * rate_x_;
  phase_y_ += dt * rate_y_;
  Shrink(amplitude_x_, amplitude_rate_x_, floor_x_, dt);
  Shrink(amplitude_y_, amplitude_rate_y_, floor_y_, dt);
  offset_x_ = std::sin(phase_x_) * amplitude_x_;
  offset_y_ = std::cos(phase_y_) * amplitude_y_;
}

}  // namespace Tumbleweave
