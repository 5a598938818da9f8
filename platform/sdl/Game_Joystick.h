// One joystick with its axis range, dead zone and saturation, its buttons, and its force-feedback
// effects. Axis values come out in the set range; the dead zone and saturation are in ten-thousandths
// of the axis travel from the centre, like the input API the game was written for.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

struct Axis_Properties {
  int minimum = -1000, maximum = 1000;
  int dead_zone = 3000;   // ten-thousandths of the travel: inside it the axis reads the centre
  int saturation = 2000;  // ten-thousandths of the travel: beyond it the axis reads its end
};

// Maps a raw axis value (-32768..32767) through the properties. Between the dead zone and the
// saturation the value rises linearly; with a saturation at or inside the dead zone, any deflection
// past the dead zone reads the end of the range.
int Map_Axis(int raw, const Axis_Properties& properties);

struct Joystick_State {
  int x = 0, y = 0;                   // mapped axis values
  std::array<uint8_t, 32> buttons{};  // top bit set while pressed
};

class Game_Joystick {
 public:
  // Opens joystick `device_index`; nullptr with `error` when it cannot.
  static std::unique_ptr<Game_Joystick> Open(int device_index, std::string& error);
  // The number of joysticks attached now.
  static int Count();
  ~Game_Joystick();
  Game_Joystick(const Game_Joystick&) = delete;
  Game_Joystick& operator=(const Game_Joystick&) = delete;

  void Set_Axis_Properties(const Axis_Properties& properties) { axes_ = properties; }
  int Instance_Id() const;
  std::string Name() const;
  bool Is_Attached() const;
  // False when the joystick has gone.
  bool Read_State(Joystick_State& state) const;

  bool Has_Force_Feedback() const;
  bool Set_Auto_Centre(bool on);
  void Release_Effects();
  // A spring on both axes with the coefficients in ten-thousandths; false if it cannot be made.
  bool Create_Spring(int positive_coefficient, int negative_coefficient);
  // A constant force of `magnitude` ten-thousandths, lasting until stopped; false if it cannot be made.
  bool Create_Constant_Force(int magnitude);
  int Effect_Count() const;

  struct Parts;

 private:
  Game_Joystick() = default;
  std::unique_ptr<Parts> parts_;
  Axis_Properties axes_;
};

// A joystick made in software (two axes, four buttons), seen by the system like a plugged-in
// one; for tests of plugging, unplugging and the axis mapping. Answers its device index, or -1.
int Attach_Virtual_Joystick();
bool Set_Virtual_Joystick(int device_index, int x, int y, int pressed_buttons);
void Detach_Virtual_Joystick(int device_index);
// Delivers pending device events to the event queue now.
void Pump_Device_Events();

}  // namespace Platform
