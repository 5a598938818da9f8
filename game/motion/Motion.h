// Motion helpers of the screens and the match, advanced once per frame with the frame time:
// a fall that bounces on a floor with decaying speed while a frame animation runs, and a sine and
// cosine wobble whose amplitudes shrink toward a floor.
#pragma once

namespace Tumbleweave {

enum Frame_Mode { Frame_None = 0, Frame_Once = 1, Frame_Back_And_Forth = 2 };

class Bounce_Motion {
 public:
  void Set_Up(float x, float start_position, float velocity, float acceleration, float floor,
              float bounce_velocity, float minimum_bounce_velocity, float frame_count, float frame_speed,
              int mode);
  void Update(float dt);
  // Restarts the frame animation from frame 0 with a new count, speed and mode; the fall goes on.
  void Start_Frames(float frame_count, float frame_speed, int mode);

  float X() const { return x_; }
  float Position() const { return position_; }
  float Velocity() const { return velocity_; }
  float Frame() const { return frame_; }
  bool Landed() const { return landed_; }
  int Bounce_Count() const { return bounce_count_; }
  int Mode() const { return mode_; }

 private:
  void Animate(float dt);

  float x_ = 0, position_ = 0, floor_ = 0, velocity_ = 0, acceleration_ = 0;
  float bounce_velocity_ = 0, minimum_bounce_velocity_ = 0;
  bool landed_ = false;
  int bounce_count_ = 0;
  float frame_ = 0, frame_count_ = 0, frame_speed_ = 0;
  int mode_ = Frame_None;
  bool frames_rising_ = true;
};

class Wobble_Motion {
 public:
  void Set_Up(float amplitude_x, float amplitude_y, float rate_x, float rate_y, float amplitude_rate_x,
              float amplitude_rate_y, float floor_x, float floor_y);
  void Update(float dt);

  float Offset_X() const { return offset_x_; }
  float Offset_Y() const { return offset_y_; }
  float Amplitude_X() const { return amplitude_x_; }
  float Amplitude_Y() const { return amplitude_y_; }

 private:
  float offset_x_ = 0, offset_y_ = 0;
  float amplitude_x_ = 0, amplitude_y_ = 0, amplitude_rate_x_ = 0, amplitude_rate_y_ = 0, floor_x_ = 0,
        floor_y_ = 0;
  float phase_x_ = 0, phase_y_ = 0, rate_x_ = 0, rate_y_ = 0;
};

}  // namespace Tumbleweave
