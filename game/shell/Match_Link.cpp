#include "game/shell/Match_Link.h"

#include "game/media/Sound.h"
#include "game/media/Sprite_Tables.h"
#include "game/shell/Game_Shell.h"
#include "game/shell/Input_Devices.h"
#include "game/shell/Match_Controls.h"
#include "game/shell/Screens.h"
#include "game/shell/Shell_State.h"

namespace Tumbleweave {
namespace {

using Velvetcrane::PXL::Flat_Rectangle;
using Velvetcrane::PXL::Processor;
using Velvetcrane::PXL::Sprite;

class Shell_Side final : public Match_Shell {
 public:
  void Play_Game_Sound(int32_t event) override { Tumbleweave::Play_Game_Sound(event); }
  void Stop_Music() override { Tumbleweave::Stop_Music(); }
  void Enter_Match() override {
    Leave_Front_End();
    shell_state = State_Match;
  }
  void Return_To_Title(bool keep) override {
    keep_music = keep ? 1 : 0;
    Tumbleweave::Return_To_Title();
  }
  void Set_Clock_Reset() override { clock_reset = 1; }
  void Start_Stage_Intro(int32_t stage) override { Start_Stage_Intro_Screen(stage); }
  // The ranking comes with the ranking and settings files; until then no result is placed.
  int32_t Record_Result(int32_t, int32_t) override { return no_ranking_place; }
  void Start_Name_Entry() override { Front_End().screen = Screen_Ranking; }
  void Show_Ending_Text() override {
    Front_End().screen = Screen_Ending_Text;
    Front_End().clock = 0.0f;
  }
  void Load_Match_Graphics(int32_t stage, int32_t players) override {
    Acquire_Match_Graphics(stage, players);
    Load_Game_Sounds(players);
    match_ready = 1;
  }
  void Start_Stage_Music(int32_t stage) override { Play_Track(stage); }
  void Start_Game_Over_Music() override { Play_Track(20); }
  void Start_Round_End_Music() override { Play_Track(30); }
  void Clear_Pads() override {
    Pad_Clear(Input().pad_one);
    Pad_Clear(Input().pad_two);
  }

 private:
  static void Play_Track(int track) {
    Set_Music(track);
    Start_Music();
  }
};

uint16_t Block_Colour_565(int32_t kind) {
  static const uint16_t colours[5] = {0, 0xf8a2, 0x2ee4, 0x2b5f, 0xffa0};
  int32_t colour = Colour_Of(kind);
  return colour >= 1 && colour <= 4 ? colours[colour] : 0x7bef;
}

// One block: its picture when the block sheets are there, otherwise a coloured square.
void Draw_Block(Processor& processor, int32_t kind, float frame, int x, int y, int size) {
  const Sprite_Tables& tables = Sprites();
  int32_t colour = Colour_Of(kind);
  if (colour >= 1 && colour <= 4) {
    const Sprite_Data* data = Is_Blast(kind) ? tables.blasts[colour - 1].get() : tables.blocks[colour - 1].get();
    unsigned number = unsigned(frame < 0 ? 0 : frame);
    if (data != nullptr && data->Image(data->Frame(0), number) != nullptr) {
      Sprite{data, uint16_t(number), int16_t(x), 0, int16_t(y), 0, 0, data->Frame(0)}.Record(processor);
      return;
    }
  }
  Flat_Rectangle{uint16_t(size - 2), int16_t(x + 1), uint16_t(size - 2), int16_t(y + 1), Block_Colour_565(kind), 0}
      .Record(processor);
}

void Draw_Board_Stand_In(Processor& processor, const Player_Board& board) {
  int width = board.columns * board.cell_width, height = board.rows * board.cell_height;
  Flat_Rectangle{uint16_t(height + 8), int16_t(board.arena_x - 4), uint16_t(width + 8), int16_t(board.arena_y - 4),
                 0x2945, 0}
      .Record(processor);
  Flat_Rectangle{uint16_t(height), int16_t(board.arena_x), uint16_t(width), int16_t(board.arena_y), 0x0843, 0}
      .Record(processor);
  for (int32_t y = 0; y < board.rows; ++y)
    for (int32_t x = 0; x < board.columns; ++x) {
      const Arena_Cell& cell = board.Cell(x, y);
      if (cell.kind == Empty || !cell.visible) continue;
      int pixel_y = board.arena_y + (cell.animating ? int(cell.anim_y) : y * board.cell_height) - board.scroll_offset;
      Draw_Block(processor, cell.kind, cell.frame, board.arena_x + x * board.cell_width, pixel_y, board.cell_width);
    }
  for (int32_t y = 0; y < board.supply_rows; ++y)
    for (int32_t x = 0; x < board.supply_columns; ++x) {
      const Arena_Cell& cell = board.supply_cells[y * board.supply_stride + x];
      if (cell.kind == Empty) continue;
      Draw_Block(processor, cell.kind, 10, board.supply_x + x * board.cell_width, board.supply_y + y * board.cell_height,
                 board.cell_width);
    }
  int cursor_x = board.supply_x + board.cursor_column * board.cell_width;
  int cursor_y = board.supply_y + board.cursor_row * board.cell_height;
  Flat_Rectangle{2, int16_t(cursor_x), uint16_t(board.cell_width * 2), int16_t(cursor_y + board.cell_height), 0xffff, 0}
      .Record(processor);
}

}  // namespace

Match_Shell& Game_Match_Shell() {
  static Shell_Side shell;
  return shell;
}

void Start_Match_From_Front_End() {
  Match_State& match = The_Match();
  if (!match.continuing) Series_Reset(match);
  match.continuing = 0;
  // The stand-in front end offers the one-player game only.
  Start_Match(match, Game_Match_Shell(), match.setup.stage, 0, match.setup.level_player_one,
              match.setup.level_player_two);
}

void Match_Input() {
  Match_Controls(The_Match(), Game_Match_Shell(), Input().pad_one, Input().pad_two,
                 Input().pl1_device == Device_Joystick);
}

void Update_Match_Screen(float dt) { Update_Match(The_Match(), Game_Match_Shell(), dt); }

void Advance_Running_Clocks(float dt) { Advance_Match_Clocks(The_Match(), Game_Match_Shell(), dt); }

void Draw_Match_Screen(Processor& processor) {
  const Match_State& match = The_Match();
  Flat_Rectangle{480, 0, 640, 0, match.stage == 1 ? uint16_t(0x1a94) : uint16_t(0x4010), 0}.Record(processor);
  Draw_Board_Stand_In(processor, match.Player(1));
  if (match.mode == 1) Draw_Board_Stand_In(processor, match.Player(2));
}

}  // namespace Tumbleweave
