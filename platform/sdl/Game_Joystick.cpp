/*
 * Wraps an SDL joystick together with its optional haptic device. Open fills a Parts object with
 * the SDL handles, and its destructor gives them back; Read_State passes the raw axes through
 * Map_Axis with the properties set last. The effect methods record each effect id in Parts, so it
 * can be destroyed later. The virtual joystick functions keep their own handles, separate from any
 * Game_Joystick.
 */
#include "platform/sdl/Game_Joystick.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace Platform {

// With a range of -1000..1000, dead zone 2000 and saturation 8000, raw -16384 is half the travel,
// magnitude 5000; the share is (5000 - 2000) / 6000 = 0.5 and the result -500.
int Map_Axis(int raw, const Axis_Properties& properties) {
  // The raw range is lopsided, so each side has its own divisor; both -32768 and 32767 then reach
  // full travel exactly.
  double travel = raw < 0 ? raw / 32768.0 : raw / 32767.0;  // -1..1
  double magnitude = std::abs(travel) * 10000.0;
  double centre = (properties.minimum + properties.maximum) / 2.0;
  double half_range = (properties.maximum - properties.minimum) / 2.0;
  double share;
  // The dead zone is tested first and wins over a lower saturation: with 3000 and 2000, magnitude
  // 2500 still reads the centre. The second case also keeps the divisor below above zero.
  if (magnitude <= properties.dead_zone)
    share = 0.0;
  else if (properties.saturation <= properties.dead_zone || magnitude >= properties.saturation)
    share = 1.0;
  else
    share = (magnitude - properties.dead_zone) / double(properties.saturation - properties.dead_zone);
  double value = centre + (travel < 0 ? -share : share) * half_range;
  // The cast cuts towards zero, so half is added away from zero to round both signs alike.
  return int(value < 0 ? value - 0.5 : value + 0.5);
}

struct Game_Joystick::Parts {
  SDL_Joystick* joystick = nullptr;
  SDL_Haptic* haptic = nullptr;
  std::vector<int> effects;
  // The order matters: effects belong to the haptic device, which was opened from the joystick, so
  // the joystick closes last. The null checks cover an Open that failed midway.
  ~Parts() {
    if (haptic != nullptr) {
      for (int effect : effects) SDL_HapticDestroyEffect(haptic, effect);
      SDL_HapticClose(haptic);
    }
    if (joystick != nullptr) SDL_JoystickClose(joystick);
  }
};

int Game_Joystick::Count() {
  // SDL reports an error as a negative number, which counts as no joysticks.
  return std::max(SDL_NumJoysticks(), 0);
}

std::unique_ptr<Game_Joystick> Game_Joystick::Open(int device_index, std::string& error) {
  // The constructor is private, so std::make_unique could not reach it.
  std::unique_ptr<Game_Joystick> device(new Game_Joystick);
  device->parts_ = std::make_unique<Parts>();
  device->parts_->joystick = SDL_JoystickOpen(device_index);
  if (device->parts_->joystick == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  // The query can also answer -1 for an error, hence the comparison with 1. If opening the haptic
  // device fails, the pointer stays null and the joystick is returned without force feedback.
  if (SDL_JoystickIsHaptic(device->parts_->joystick) == 1) {
    device->parts_->haptic = SDL_HapticOpenFromJoystick(device->parts_->joystick);
  }
  return device;
}

// Defined here because destroying parts_ needs the complete Parts type, which the header only
// declares.
Game_Joystick::~Game_Joystick() = default;

int Game_Joystick::Instance_Id() const {
  return SDL_JoystickInstanceID(parts_->joystick);
}

std::string Game_Joystick::Name() const {
  const char* name = SDL_JoystickName(parts_->joystick);
  return name ? name : "";
}

bool Game_Joystick::Is_Attached() const {
  return SDL_JoystickGetAttached(parts_->joystick) == SDL_TRUE;
}

bool Game_Joystick::Read_State(Joystick_State& state) const {
  // On false, `state` is left as the caller passed it.
  if (!Is_Attached()) return false;
  // Refreshes SDL's values, so the read does not depend on the event loop having run.
  SDL_JoystickUpdate();
  state.x = Map_Axis(SDL_JoystickGetAxis(parts_->joystick, 0), axes_);
  state.y = Map_Axis(SDL_JoystickGetAxis(parts_->joystick, 1), axes_);
  // Buttons beyond the 32 slots are ignored; slots beyond the device's buttons are cleared, so no
  // old press lingers.
  int buttons = std::min<int>(SDL_JoystickNumButtons(parts_->joystick), int(state.buttons.size()));
  state.buttons.fill(0);
  for (int i = 0; i < buttons; ++i) state.buttons[i] = SDL_JoystickGetButton(parts_->joystick, i) ? 0x80 : 0;
  return true;
}

bool Game_Joystick::Has_Force_Feedback() const {
  return parts_->haptic != nullptr;
}

bool Game_Joystick::Set_Auto_Centre(bool on) {
  if (parts_->haptic == nullptr || !(SDL_HapticQuery(parts_->haptic) & SDL_HAPTIC_AUTOCENTER)) return false;
  return SDL_HapticSetAutocenter(parts_->haptic, on ? 100 : 0) == 0;
}

void Game_Joystick::Release_Effects() {
  if (parts_->haptic == nullptr) return;
  for (int effect : parts_->effects) SDL_HapticDestroyEffect(parts_->haptic, effect);
  // Without clearing the list, ~Parts would destroy the same ids a second time.
  parts_->effects.clear();
}

namespace {
Sint16 Scale_Level(int ten_thousandths) {
  // Clamping first keeps the product within int and the result within Sint16: 5000 gives 16383,
  // and 20000 counts as 10000, giving 32767.
  return Sint16(std::clamp(ten_thousandths, -10000, 10000) * 32767 / 10000);
}
}  // namespace

bool Game_Joystick::Create_Spring(int positive_coefficient, int negative_coefficient) {
  if (parts_->haptic == nullptr || !(SDL_HapticQuery(parts_->haptic) & SDL_HAPTIC_SPRING)) return false;
  SDL_HapticEffect effect{};
  effect.type = SDL_HAPTIC_SPRING;
  effect.condition.type = SDL_HAPTIC_SPRING;
  effect.condition.direction.type = SDL_HAPTIC_POLAR;
  effect.condition.length = SDL_HAPTIC_INFINITY;
  for (int axis = 0; axis < 2; ++axis) {
    effect.condition.right_coeff[axis] = Scale_Level(positive_coefficient);
    effect.condition.left_coeff[axis] = Scale_Level(negative_coefficient);
    effect.condition.right_sat[axis] = 0;
    effect.condition.left_sat[axis] = 0;
    effect.condition.deadband[axis] = 0;
    effect.condition.center[axis] = 0;
  }
  int id = SDL_HapticNewEffect(parts_->haptic, &effect);
  // Only valid ids enter the list, so Effect_Count counts effects the device accepted.
  if (id < 0) return false;
  parts_->effects.push_back(id);
  return true;
}

bool Game_Joystick::Create_Constant_Force(int magnitude) {
  if (parts_->haptic == nullptr || !(SDL_HapticQuery(parts_->haptic) & SDL_HAPTIC_CONSTANT)) return false;
  SDL_HapticEffect effect{};
  effect.type = SDL_HAPTIC_CONSTANT;
  effect.constant.type = SDL_HAPTIC_CONSTANT;
  effect.constant.direction.type = SDL_HAPTIC_POLAR;
  effect.constant.direction.dir[0] = 0;
  effect.constant.length = SDL_HAPTIC_INFINITY;
  effect.constant.level = Scale_Level(magnitude);
  int id = SDL_HapticNewEffect(parts_->haptic, &effect);
  if (id < 0) return false;
  parts_->effects.push_back(id);
  return true;
}

int Game_Joystick::Effect_Count() const {
  return int(parts_->effects.size());
}

int Attach_Virtual_Joystick() {
  return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
}

namespace {
// The virtual joysticks opened for setting their state (SDL changes a virtual device through an
// open handle).
std::vector<std::pair<int, SDL_Joystick*>>& Virtual_Handles() {
  static std::vector<std::pair<int, SDL_Joystick*>> handles;
  return handles;
}
}  // namespace

bool Set_Virtual_Joystick(int device_index, int x, int y, int pressed_buttons) {
  SDL_Joystick* handle = nullptr;
  for (auto& [index, open] : Virtual_Handles())
    if (index == device_index) handle = open;
  // The handle is opened on first use and kept until Detach_Virtual_Joystick.
  if (handle == nullptr) {
    handle = SDL_JoystickOpen(device_index);
    if (handle == nullptr) return false;
    Virtual_Handles().emplace_back(device_index, handle);
  }
  bool ok = SDL_JoystickSetVirtualAxis(handle, 0, Sint16(std::clamp(x, -32768, 32767))) == 0 &&
            SDL_JoystickSetVirtualAxis(handle, 1, Sint16(std::clamp(y, -32768, 32767))) == 0;
  // Bit n is button n, so 5 presses buttons 0 and 2. After the first failure the remaining buttons
  // are not set.
  for (int button = 0; button < 4; ++button)
    ok = ok && SDL_JoystickSetVirtualButton(handle, button, (pressed_buttons >> button) & 1) == 0;
  return ok;
}

void Detach_Virtual_Joystick(int device_index) {
  auto& handles = Virtual_Handles();
  // Handles are closed before the device is detached, and their entries dropped, since a later
  // device may get the same index.
  for (auto it = handles.begin(); it != handles.end();) {
    if (it->first == device_index) {
      SDL_JoystickClose(it->second);
      it = handles.erase(it);
    } else {
      ++it;
    }
  }
  SDL_JoystickDetachVirtual(device_index);
}

void Pump_Device_Events() {
  SDL_PumpEvents();
}

}  // namespace Platform
