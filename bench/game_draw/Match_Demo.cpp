// match_demo: plays a match headless with computer players (or a replay file), reports what
// happened frame by frame, writes the buttons as a replay file and screenshots at chosen frames;
// with --window it also shows the match in a real window as it plays.
//
//   match_demo DIRECT-START-OPTIONS [--seed N] [--frames N] [--careless-two] [--replay FILE]
//              [--write-replay FILE] [--shot FRAME:FILE.png]... [--window] [--data FOLDER]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/draw/Scripted_Match.h"
#include "game/media/Sprite_Tables.h"
#include "platform/sdl/Game_Display.h"
#include "platform/sdl/Png_File.h"

namespace {

using namespace Tumbleweave;

struct Shot {
  long frame;
  std::string file;
};

// The defaults run 600 frames, ten seconds at the 1/60 second step used below, and stay in the
// current folder.
struct Demo_Options {
  uint32_t seed = 1;
  long frames = 600;
  bool careless_two = false, window = false;
  std::string replay, write_replay, data = ".";
  std::vector<Shot> shots;
};

// The frame number is left out of the compared text, so a line is printed only when one of the
// values changes. `last` starts empty, so the first frame prints too.
void Report(const Scripted_Match& demo, long frame, std::string& last) {
  const Match_State& m = demo.match;
  char line[256];
  std::snprintf(line, sizeof line, "chain %d/%d warning %d/%d pending %d/%d round_over %d won %d/%d score %d",
                m.Player(1).chain, m.Player(2).chain, m.Player(1).warning_visible,
                m.Player(2).warning_visible, m.Player(1).pending_garbage, m.Player(2).pending_garbage,
                m.round_over, m.Player(1).rounds_won, m.Player(2).rounds_won, m.Player(1).score);
  if (last != line) std::printf("frame %ld: %s\n", frame, line);
  last = line;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  Demo_Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // Steps i onto the option's value and returns it, or an empty string when the option is the
    // last argument.
    auto next = [&]() -> std::string { return i + 1 < arguments.size() ? arguments[++i] : std::string(); };
    if (a == "--seed")
      options.seed = uint32_t(std::stoul(next()));
    else if (a == "--frames")
      options.frames = std::stol(next());
    else if (a == "--careless-two")
      options.careless_two = true;
    else if (a == "--window")
      options.window = true;
    else if (a == "--replay")
      options.replay = next();
    else if (a == "--write-replay")
      options.write_replay = next();
    else if (a == "--data")
      options.data = next();
    else if (a == "--shot") {
      std::string value = next();
      // Only the first colon splits, so the file name may hold more of them: 60:a:b.png gives
      // frame 60 and file a:b.png.
      size_t colon = value.find(':');
      options.shots.push_back({std::stol(value.substr(0, colon)), value.substr(colon + 1)});
    } else if (Is_Direct_Start_Option(a)) {
      // Steps over the option's value. Parse_Direct_Start reads option and value later from the
      // whole argument list.
      ++i;
    } else {
      std::fprintf(stderr, "match_demo: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  Result<Direct_Start> parsed = Parse_Direct_Start(arguments);
  const Failure* failure = std::get_if<Failure>(&parsed);
  // The failure test has to come first: std::get would throw if `parsed` held a Failure.
  if (failure || !std::get<Direct_Start>(parsed).requested) {
    std::fprintf(stderr, "match_demo: %s\n",
                 failure ? failure->message.c_str() : "give --one-player or --two-players");
    return 2;
  }
  const Direct_Start& start = std::get<Direct_Start>(parsed);
  // From here on relative paths start at the data folder, including those of the replay, the
  // screenshots and the written replay.
  std::filesystem::current_path(options.data);
  Create_Sprite_Tables();

  // Declared outside the match's block because the window screenshot is taken after that block has
  // ended.
  std::unique_ptr<Platform::Game_Window> window;
  if (options.window) {
    std::string error;
    window = Platform::Game_Window::Create({"match_demo", true}, error);
    if (!window || !window->Open_Display({}, error)) {
      std::fprintf(stderr, "match_demo: %s\n", error.c_str());
      return 1;
    }
    window->Show();
  }

  std::vector<Pad_Masks> replay;
  if (!options.replay.empty()) {
    std::ifstream file(options.replay);
    std::stringstream text;
    text << file.rdbuf();
    auto read = Read_Replay(text.str());
    if (auto* error = std::get_if<Failure>(&read)) {
      std::fprintf(stderr, "match_demo: %s: %s\n", options.replay.c_str(), error->message.c_str());
      return 1;
    }
    replay = Replay_Masks(std::get<Replay>(read));
  }
  std::vector<Pad_Masks> played;
  {
    // The enclosing block ends the match's life before Destroy_Sprite_Tables runs.
    Scripted_Match demo(options.seed, start, 1.0f / 60.0f, true);
    Computer_Player one, two(options.careless_two);
    std::vector<uint16_t> pixels;
    std::string last;
    for (long frame = 0; frame < options.frames; ++frame) {
      Pad_Masks masks;
      if (!options.replay.empty()) {
        // Past the replay's last frame the masks keep their defaults, and the match still runs for
        // the full frame count.
        if (frame < long(replay.size())) masks = replay[size_t(frame)];
      } else {
        masks.one = one.Buttons(demo.match, 1);
        if (demo.match.mode == 1) masks.two = two.Buttons(demo.match, 2);
      }
      // Replayed masks are kept as well, so --replay with --write-replay writes them back in plain
      // form, one entry for each frame run.
      played.push_back(masks);
      demo.Step(masks);
      Report(demo, frame + 1, last);
      for (const Shot& shot : options.shots) {
        // Shots count from 1: --shot 60:a.png matches when `frame` is 59, after the sixtieth Step.
        if (shot.frame != frame + 1) continue;
        demo.Render(pixels);
        std::string error = Platform::Write_Png(shot.file, 640, 480, Rgb_Of_565(pixels));
        if (!error.empty()) std::fprintf(stderr, "match_demo: %s\n", error.c_str());
      }
      if (window) {
        demo.Render(pixels);
        Platform::Locked_Buffer buffer = window->Lock();
        // Copied row by row because the pitch, in bytes, can be larger than a row's 1,280 bytes.
        // The source steps by 640 two-byte pixels instead.
        for (int y = 0; y < 480; ++y)
          std::memcpy(static_cast<uint8_t*>(buffer.pixels) + y * buffer.pitch, pixels.data() + y * 640,
                      640 * 2);
        window->Unlock();
        window->Present();
      }
    }
  }
  // Named after the last --shot on the command line, whatever its frame: end.png gives
  // end.png.window.png.
  if (window && !options.shots.empty()) window->Save_Screenshot(options.shots.back().file + ".window.png");
  if (!options.write_replay.empty()) {
    std::vector<Replay_Frame> frames;
    for (const Pad_Masks& masks : played) frames.push_back({masks.one, masks.two});
    std::ofstream(options.write_replay) << Write_Plain_Replay(frames);
  }
  Destroy_Sprite_Tables();
  return 0;
}
