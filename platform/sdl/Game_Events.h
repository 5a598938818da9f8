// The game's window messages and keyboard state on SDL events. Key presses arrive as the
// virtual-key numbers the window procedure reads (Escape 27, Space 32, letters by their capital);
// the keyboard state is 256 key bytes indexed by keyboard scan code (set 1, extended keys + 0x80),
// top bit set while the key is down. Alt+Enter is taken here and toggles full screen.
#pragma once

#include <array>
#include <cstdint>

namespace Platform {

class Game_Window;

enum class Game_Event_Kind {
  None,
  Close_Request,     // the user closes the window
  Key_Down,          // `value`: virtual-key number
  Activation,        // `value`: 1 active, 0 inactive
  Joystick_Added,    // `value`: device index
  Joystick_Removed,  // `value`: instance id
};

struct Game_Event {
  Game_Event_Kind kind = Game_Event_Kind::None;
  int value = 0;
};

// Scan codes of the keys the game reads.
namespace Key {
constexpr int Escape = 0x01, Return = 0x1c, Left_Control = 0x1d, S = 0x1f, D = 0x20, F = 0x21, E = 0x12,
              P = 0x19, Space = 0x39, Right_Control = 0x9d, Up = 0xc8, Left = 0xcb, Right = 0xcd, Down = 0xd0;
}

// Virtual-key numbers of the window keys.
namespace Virtual_Key {
constexpr int Escape = 27, Space = 32, P = 80;
}

using Key_Bytes = std::array<uint8_t, 256>;

// Starts SDL's event handling (with the joystick and force-feedback systems when `with_devices`).
bool Start_Events(bool with_devices);

// Ends every part of SDL that is still running (at the very end of the program).
void Stop_Sdl();

// Takes the next waiting event without blocking; false when none is waiting.
bool Poll_Event(Game_Window* window, Game_Event& event);
// Blocks until an event arrives.
bool Wait_Event(Game_Window* window, Game_Event& event);
// Puts a close request into the queue (posting the window a close message).
void Post_Close_Request();
// Puts a game event into the queue as if the system had sent it (tests and replays use it).
void Post_Game_Event(const Game_Event& event);

// The keyboard state now.
void Read_Key_Bytes(Key_Bytes& keys);

}  // namespace Platform
