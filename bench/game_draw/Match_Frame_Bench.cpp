// The busiest two-player match frame with the game's own pictures: both wells and their
// incoming rows full, both Supplies, chain and combo texts, both garbage warnings, the characters,
// twelve rings of stars and a few hundred explosion pieces. Measured as recording alone and as
// recording plus drawing into a 640 x 480 5-6-5 buffer, on one core. The processor benchmark's
// run-skipping and plain per-pixel blit loops are built into this program, so one run shows all.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/draw/Draw_Front_End.h"
#include "game/draw/Draw_Match.h"
#include "game/draw/Draw_Target.h"
#include "game/draw/Scripted_Match.h"
#include "game/media/Sprite_Tables.h"
#include "platform/sdl/Png_File.h"

namespace {

using namespace Tumbleweave;

struct Busy_Frame {
  std::unique_ptr<Scripted_Match> demo;
  Match_Pictures pictures;

  Busy_Frame() {
    std::filesystem::current_path(TW_GAME_DIR);
    Create_Sprite_Tables();
    Direct_Start start =
        std::get<Direct_Start>(Parse_Direct_Start({"--two-players", "10:10", "--characters", "porto:lola"}));
    demo = std::make_unique<Scripted_Match>(11, start, 1.0f / 60.0f, true);
    for (int i = 0; i < 30; ++i) demo->Step({});
    Match_State& match = demo->match;
    Match_Presentation& presentation = demo->presentation;
    for (int player = 1; player <= 2; ++player) {
      Player_Board& board = match.Player(player);
      for (int32_t y = 0; y <= board.rows; ++y)
        for (int32_t x = 0; x < board.columns; ++x)
          board.Put_Kind(x, y, (x + y) % 5 == 0 ? Red_Blast + (x % 4) : 1 + (x * 3 + y) % 4);
      Compute_Frames(board);
      board.Cell(2, 5).blink_time = 0.2f;
      board.Cell(2, 5).blink_phase = 1;
      board.pending_garbage = 36;
      board.warning_visible = 1;
      board.warning_slide = 0;
      board.drop_timer = 1.5f;
      presentation.Chain_Text(board, 4);
      presentation.Combo_Text(board, 3);
      presentation.Background_Variant(board, 2);
      Start_Fireworks(presentation.rings, presentation.Random(), board.arena_x, board.arena_y);
      for (int32_t y = 0; y < board.rows; ++y)
        for (int32_t x = 0; x < board.columns; ++x) presentation.Explosion(board, x, y, 1 + (x + y) % 4);
    }
    for (Particle_Ring& ring : presentation.rings.rings) ring.start_delay = 0;
    presentation.rings.Update(0.3f);
    presentation.debris.Update(0.2f);
    for (int player = 1; player <= 2; ++player) presentation.Board(player).background.Update(0.3f);
    pictures = Current_Match_Pictures();
    // TW_BUSY_FRAME_PNG=FILE writes the frame measured, for looking at.
    if (const char* file = std::getenv("TW_BUSY_FRAME_PNG")) {
      std::vector<uint16_t> pixels;
      demo->Render(pixels, &pictures);
      Platform::Write_Png(file, 640, 480, Rgb_Of_565(pixels));
    }
  }
  ~Busy_Frame() {
    demo.reset();
    Destroy_Sprite_Tables();
  }
};

Busy_Frame& Frame() {
  static Busy_Frame frame;
  return frame;
}

void Count_Records(benchmark::State& state, size_t records) {
  state.counters["records"] = static_cast<double>(records);
}

void Busiest_Two_Player_Frame_Recording(benchmark::State& state) {
  Busy_Frame& frame = Frame();
  Record_List list;
  for (auto _ : state) {
    list.entries.clear();
    Scoped_Target scoped(list);
    Draw_Match(frame.demo->match, frame.demo->presentation, frame.pictures);
    benchmark::DoNotOptimize(list.entries.data());
  }
  Count_Records(state, list.entries.size());
}

void Busiest_Two_Player_Frame_Recording_And_Drawing(benchmark::State& state) {
  Busy_Frame& frame = Frame();
  Velvetcrane::PXL::Processor processor(640, 480, 10000, 2);
  Processor_Target target(processor);
  std::vector<uint16_t> buffer(640 * 480);
  size_t records = 0;
  for (auto _ : state) {
    {
      Scoped_Target scoped(target);
      Draw_Match(frame.demo->match, frame.demo->presentation, frame.pictures);
    }
    records = processor.Record_Count();
    processor.Process(buffer.data(), 640 * 2, Velvetcrane::PXL::Pixel_Format_565,
                      Velvetcrane::PXL::Buffering_Single, 0, 0, Velvetcrane::PXL::Stretch_None);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  Count_Records(state, records);
  state.counters["dropped"] = static_cast<double>(processor.Dropped_Records());
}

// The two-player level page (two columns of ten levels over the scrolling pattern), the menus'
// busiest page, recorded and drawn like the match frame.
void Menu_Frame_Recording_And_Drawing(benchmark::State& state) {
  Frame();  // the sprite tables
  Acquire_Front_End_Graphics();
  Front_End front_end;
  Match_State match;
  Settings settings;
  Front_End_Shell shell;
  Front_End_Control control(front_end, match, settings, shell);
  control.Enter([] {});
  front_end.screen = Screen_Menus;
  front_end.page = Page_Level;
  front_end.pattern_x = -57;
  front_end.pattern_y = -33;
  const Front_End_Pictures pictures = Current_Front_End_Pictures();
  Velvetcrane::PXL::Processor processor(640, 480, 10000, 2);
  Processor_Target target(processor);
  std::vector<uint16_t> buffer(640 * 480);
  size_t records = 0;
  for (auto _ : state) {
    {
      Scoped_Target scoped(target);
      Draw_Menu_Screen(control, match.setup, pictures);
    }
    records = processor.Record_Count();
    processor.Process(buffer.data(), 640 * 2, Velvetcrane::PXL::Pixel_Format_565,
                      Velvetcrane::PXL::Buffering_Single, 0, 0, Velvetcrane::PXL::Stretch_None);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  Count_Records(state, records);
  Release_Front_End_Graphics();
}

BENCHMARK(Busiest_Two_Player_Frame_Recording)->Unit(benchmark::kMicrosecond);
BENCHMARK(Menu_Frame_Recording_And_Drawing)->Unit(benchmark::kMicrosecond);
BENCHMARK(Busiest_Two_Player_Frame_Recording_And_Drawing)->Unit(benchmark::kMicrosecond);

}  // namespace
