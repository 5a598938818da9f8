/*
 * Turns SDL's event queue and keyboard state into the game's own events and key bytes. Poll_Event
 * and Wait_Event both pull raw events through Translate, which drops what the game has no use for
 * and handles Alt+Enter itself, so callers receive only translated events. Posted events go
 * through the same queue and the same translation, in turn with the system's own. Key_Down numbers
 * come from the key's symbol, while Read_Key_Bytes works from physical scan codes, so the two can
 * disagree on keyboard layouts other than US.
 */
#include "platform/sdl/Game_Events.h"

#include <SDL.h>

#include <cstdint>

#include "platform/sdl/Game_Display.h"

namespace Platform {
namespace {

// The type is registered on the first call and then kept, so that posting and translating agree on
// one number; another SDL_RegisterEvents call would hand out a different one.
Uint32 Game_Event_Type() {
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

// SDL scan code -> keyboard scan code (set 1) as the key bytes are indexed.
struct Scan_Pair {
  SDL_Scancode sdl;
  uint8_t code;
};
// Extended keys sit at their base code plus 0x80: left Ctrl is 0x1d and right Ctrl 0x9d. Since a
// code is a uint8_t it always fits the 256 key bytes. A key without an entry here never shows in
// them.
constexpr Scan_Pair scan_table[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},      {SDL_SCANCODE_1, 0x02},           {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},           {SDL_SCANCODE_4, 0x05},           {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},           {SDL_SCANCODE_7, 0x08},           {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0a},           {SDL_SCANCODE_0, 0x0b},           {SDL_SCANCODE_MINUS, 0x0c},
    {SDL_SCANCODE_EQUALS, 0x0d},      {SDL_SCANCODE_BACKSPACE, 0x0e},   {SDL_SCANCODE_TAB, 0x0f},
    {SDL_SCANCODE_Q, 0x10},           {SDL_SCANCODE_W, 0x11},           {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},           {SDL_SCANCODE_T, 0x14},           {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},           {SDL_SCANCODE_I, 0x17},           {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},           {SDL_SCANCODE_LEFTBRACKET, 0x1a}, {SDL_SCANCODE_RIGHTBRACKET, 0x1b},
    {SDL_SCANCODE_RETURN, 0x1c},      {SDL_SCANCODE_LCTRL, 0x1d},       {SDL_SCANCODE_A, 0x1e},
    {SDL_SCANCODE_S, 0x1f},           {SDL_SCANCODE_D, 0x20},           {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},           {SDL_SCANCODE_H, 0x23},           {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},           {SDL_SCANCODE_L, 0x26},           {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},  {SDL_SCANCODE_GRAVE, 0x29},       {SDL_SCANCODE_LSHIFT, 0x2a},
    {SDL_SCANCODE_BACKSLASH, 0x2b},   {SDL_SCANCODE_Z, 0x2c},           {SDL_SCANCODE_X, 0x2d},
    {SDL_SCANCODE_C, 0x2e},           {SDL_SCANCODE_V, 0x2f},           {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},           {SDL_SCANCODE_M, 0x32},           {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},      {SDL_SCANCODE_SLASH, 0x35},       {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38},        {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3a},    {SDL_SCANCODE_F1, 0x3b},          {SDL_SCANCODE_F2, 0x3c},
    {SDL_SCANCODE_F3, 0x3d},          {SDL_SCANCODE_F4, 0x3e},          {SDL_SCANCODE_F5, 0x3f},
    {SDL_SCANCODE_F6, 0x40},          {SDL_SCANCODE_F7, 0x41},          {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},          {SDL_SCANCODE_F10, 0x44},         {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},  {SDL_SCANCODE_KP_7, 0x47},        {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},        {SDL_SCANCODE_KP_MINUS, 0x4a},    {SDL_SCANCODE_KP_4, 0x4b},
    {SDL_SCANCODE_KP_5, 0x4c},        {SDL_SCANCODE_KP_6, 0x4d},        {SDL_SCANCODE_KP_PLUS, 0x4e},
    {SDL_SCANCODE_KP_1, 0x4f},        {SDL_SCANCODE_KP_2, 0x50},        {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},        {SDL_SCANCODE_KP_PERIOD, 0x53},   {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},         {SDL_SCANCODE_KP_ENTER, 0x9c},    {SDL_SCANCODE_RCTRL, 0x9d},
    {SDL_SCANCODE_KP_DIVIDE, 0xb5},   {SDL_SCANCODE_PRINTSCREEN, 0xb7}, {SDL_SCANCODE_RALT, 0xb8},
    {SDL_SCANCODE_PAUSE, 0xc5},       {SDL_SCANCODE_HOME, 0xc7},        {SDL_SCANCODE_UP, 0xc8},
    {SDL_SCANCODE_PAGEUP, 0xc9},      {SDL_SCANCODE_LEFT, 0xcb},        {SDL_SCANCODE_RIGHT, 0xcd},
    {SDL_SCANCODE_END, 0xcf},         {SDL_SCANCODE_DOWN, 0xd0},        {SDL_SCANCODE_PAGEDOWN, 0xd1},
    {SDL_SCANCODE_INSERT, 0xd2},      {SDL_SCANCODE_DELETE, 0xd3},      {SDL_SCANCODE_LGUI, 0xdb},
    {SDL_SCANCODE_RGUI, 0xdc},        {SDL_SCANCODE_APPLICATION, 0xdd},
};

// Virtual-key number of a key press: letters and digits by their character, a few named keys.
int Virtual_Key_Of(SDL_Keycode key) {
  // SDL's letter symbols are lower-case characters, so they are moved to the capitals: P arrives
  // as 112, and 112 - 97 + 65 gives 80.
  if (key >= SDLK_a && key <= SDLK_z) return int(key - SDLK_a) + 'A';
  if (key >= SDLK_0 && key <= SDLK_9) return int(key);
  switch (key) {
    case SDLK_ESCAPE:
      return 27;
    case SDLK_SPACE:
      return 32;
    case SDLK_RETURN:
      return 13;
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    case SDLK_LEFT:
      return 37;
    case SDLK_UP:
      return 38;
    case SDLK_RIGHT:
      return 39;
    case SDLK_DOWN:
      return 40;
    default:
      // Zero means no virtual key, and Translate drops such a press. Function keys and the keypad
      // end up here.
      return 0;
  }
}

// Turns one SDL event into a game event; false for events the game does not see.
bool Translate(Game_Window* window, const SDL_Event& sdl, Game_Event& event) {
  // SDL answers Uint32(-1) when no event numbers are left; the second test keeps that value from
  // passing as a registered type.
  if (sdl.type == Game_Event_Type() && sdl.type != Uint32(-1)) {
    // Undoes the casts of Post_Game_Event. Going through intptr_t keeps negative values intact.
    event = {static_cast<Game_Event_Kind>(sdl.user.code),
             static_cast<int>(reinterpret_cast<intptr_t>(sdl.user.data1))};
    return true;
  }
  switch (sdl.type) {
    case SDL_QUIT:
      event = {Game_Event_Kind::Close_Request, 0};
      return true;
    case SDL_KEYDOWN: {
      bool alt = (sdl.key.keysym.mod & KMOD_ALT) != 0;
      if (alt && (sdl.key.keysym.sym == SDLK_RETURN || sdl.key.keysym.sym == SDLK_KP_ENTER)) {
        // Only the first press toggles, or a held Alt+Enter would flip the screen back and forth.
        // The press is swallowed either way, even with a null window, so the game never sees this
        // Return.
        if (window != nullptr && sdl.key.repeat == 0) window->Toggle_Full_Screen();
        return false;
      }
      int virtual_key = Virtual_Key_Of(sdl.key.keysym.sym);
      // The auto-repeat of a held pause or Escape key is no new press: holding P would flicker the
      // pause, holding Escape would leave the match and then the title. Other keys keep repeating.
      const bool toggles = virtual_key == 32 || virtual_key == 'P' || virtual_key == 27;
      if (virtual_key == 0 || (toggles && sdl.key.repeat != 0)) return false;
      event = {Game_Event_Kind::Key_Down, virtual_key};
      return true;
    }
    case SDL_WINDOWEVENT:
      switch (sdl.window.event) {
        // Focus and minimizing share one event kind, so the same Activation value can arrive twice
        // in a row, for instance when minimizing also takes the focus away.
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          event = {Game_Event_Kind::Activation, 1};
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          event = {Game_Event_Kind::Activation, 0};
          return true;
        // SDL also sends SDL_QUIT once the last window is closed, so one click can yield two close
        // requests.
        case SDL_WINDOWEVENT_CLOSE:
          event = {Game_Event_Kind::Close_Request, 0};
          return true;
        default:
          return false;
      }
    case SDL_JOYDEVICEADDED:
      // This index is what Game_Joystick::Open takes. A removal carries the instance id instead,
      // to be compared with Instance_Id(); the two numbers are not interchangeable.
      event = {Game_Event_Kind::Joystick_Added, sdl.jdevice.which};
      return true;
    case SDL_JOYDEVICEREMOVED:
      event = {Game_Event_Kind::Joystick_Removed, sdl.jdevice.which};
      return true;
    default:
      return false;
  }
}

}  // namespace

bool Start_Events(bool with_devices) {
  Uint32 systems = SDL_INIT_EVENTS;
  if (with_devices) systems |= SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC;
  // With devices, a failure leads to a second try without haptics, so true does not promise force
  // feedback. Without devices the first failure is final.
  if (SDL_InitSubSystem(systems) == 0) return true;
  // Force feedback is optional: without it the joysticks still work.
  return with_devices && SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK) == 0;
}

void Stop_Sdl() {
  // SDL_Quit shuts everything down regardless of how often it was started, so owners of SDL
  // handles, such as a Game_Joystick, must be destroyed before this.
  SDL_Quit();
}

bool Poll_Event(Game_Window* window, Game_Event& event) {
  SDL_Event sdl;
  // Untranslated events are skipped rather than reported, so false means the queue is empty.
  while (SDL_PollEvent(&sdl))
    if (Translate(window, sdl, event)) return true;
  return false;
}

bool Wait_Event(Game_Window* window, Game_Event& event) {
  SDL_Event sdl;
  // A dropped event does not end the wait; false comes back only when SDL_WaitEvent itself fails.
  while (SDL_WaitEvent(&sdl))
    if (Translate(window, sdl, event)) return true;
  return false;
}

void Post_Close_Request() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

void Post_Game_Event(const Game_Event& event) {
  SDL_Event sdl{};
  // If registration failed, Translate ignores the posted event.
  sdl.type = Game_Event_Type();
  sdl.user.code = static_cast<Sint32>(event.kind);
  // SDL's user event carries the value in its pointer field; it is never dereferenced.
  sdl.user.data1 = reinterpret_cast<void*>(static_cast<intptr_t>(event.value));
  SDL_PushEvent(&sdl);
}

void Read_Key_Bytes(Key_Bytes& keys) {
  keys.fill(0);
  int count = 0;
  // SDL updates this array while pumping events, so the bytes change only if the queue is being
  // polled or pumped.
  const Uint8* state = SDL_GetKeyboardState(&count);
  // The count check keeps the lookup inside SDL's array. Keys not held stay at the zero filled in
  // above.
  for (const Scan_Pair& pair : scan_table)
    if (pair.sdl < count && state[pair.sdl]) keys[pair.code] = 0x80;
}

}  // namespace Platform
