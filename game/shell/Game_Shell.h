// The skeleton of the game: start-up, the frame loop, the window's messages, presenting the
// frame, the way back to the title, the credits, and shut-down.
#pragma once

#include <cstdint>
#include <string>

#include "game/shell/Frame_Clock.h"
#include "game/shell/Game_Options.h"
#include "platform/sdl/Game_Events.h"

namespace Platform {
class Game_Window;
}

namespace Tumbleweave {

extern const char* const window_text;
extern int32_t pixel_format;  // 1 5-6-5, 2 5-5-5

// The program entry: start-up, then the loop. Answers 0 after a normal quit, 1 when start-up
// fails (the data folder missing or damaged, a replay that cannot be read, no display) or a
// screenshot asked for could not be written.
int Game_Main(const Game_Options& options);

// The pieces of the entry, for tests.
// Damaged_Data: a picture or sound is missing or damaged. Refused: a replay that cannot be read or
// would not play back as recorded.
enum class Start_Result { Started, Failed, No_Data, Damaged_Data, Refused };
Start_Result Start_Up(const Game_Options& options);
// One pass of the loop; false once the quit message came.
bool Run_Pass();
// The window procedure; answers true when it consumed the event as the quit message.
bool Window_Procedure(const Platform::Game_Event& event);
void Present();
void Return_To_Title();
void Go_To_Credits();
void Shut_Down();
// Saves the settings and ranking files (the quit page's "yes").
void Save_Game_Files();

// Replaces the frame clock (tests give a clock of their own).
void Set_Frame_Clock(Frame_Clock clock);
long Frames_Run();
// True while a pass of the loop runs (a match started outside one is the direct start).
bool Frame_Running();
Platform::Game_Window* Window();

}  // namespace Tumbleweave
