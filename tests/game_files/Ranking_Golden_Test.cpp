// Golden screens of the ranking with the game's own pictures: the default table once everything
// has flown in, and a name being entered on the grid with the cursor and the sparkle. Compared
// pixel by pixel; on a difference the frame drawn is written beside the test's output.
// TW_UPDATE_GOLDEN=1 rewrites the golden files instead.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/draw/Draw_Ranking.h"
#include "game/draw/Draw_Target.h"
#include "game/draw/Match_Pictures.h"
#include "game/draw/Scripted_Match.h"
#include "game/media/Sprite_Tables.h"
#include "tests/game_files/Golden_Png.h"

namespace Tumbleweave {
namespace {

namespace fs = std::filesystem;

class Ranking_Golden : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(TW_GAME_DIR) / "GAMEGFX" / "Menu"))
      GTEST_SKIP() << "the game's pictures are not built (make_assets)";
    previous_ = fs::current_path();
    fs::current_path(TW_GAME_DIR);
    Create_Sprite_Tables();
    Acquire_Front_End_Graphics();
    Use_Sprite_Table_Fonts();
  }
  void TearDown() override {
    if (previous_.empty()) return;
    Release_Front_End_Graphics();
    Destroy_Sprite_Tables();
    fs::current_path(previous_);
  }

  void Check(const std::string& name, const Ranking_Table& table, const Ranking_Motions& motions) {
    static Velvetcrane::PXL::Processor processor(640, 480, 10000, 2);
    std::vector<uint16_t> pixels(640 * 480, 0);
    {
      Processor_Target target(processor);
      Scoped_Target scoped(target);
      Draw_Ranking(Front_End{}, table, motions);
    }
    processor.Process(pixels.data(), 640 * 2, Velvetcrane::PXL::Pixel_Format_565,
                      Velvetcrane::PXL::Buffering_Single, 0, 0, Velvetcrane::PXL::Stretch_None);
    Compare_With_Golden(name, Rgb_Of_565(pixels));
  }

  static void Run(Ranking_Motions& motions, float seconds) {
    for (float elapsed = 0; elapsed < seconds; elapsed += 1.0f / 60.0f) motions.Update(1.0f / 60.0f);
  }

 private:
  fs::path previous_;
};

TEST_F(Ranking_Golden, The_Default_Table_Settled) {
  Ranking_Table table;
  Prepare_Ranking(table);
  Ranking_Motions motions;
  motions.Start();
  Run(motions, 4.0f);
  EXPECT_FLOAT_EQ(motions.logo.Position(), 20.0f);
  for (const Bounce_Motion& row : motions.rows) EXPECT_FLOAT_EQ(row.Position(), 0.0f);
  Check("ranking-default", table, motions);
}

TEST_F(Ranking_Golden, Flying_In) {
  Ranking_Table table;
  Prepare_Ranking(table);
  Ranking_Motions motions;
  motions.Start();
  Run(motions, 0.45f);
  Check("ranking-flying-in", table, motions);
}

TEST_F(Ranking_Golden, A_Name_Being_Entered) {
  Ranking_Table table;
  table.ranking_place = Ranking_Place_Of(table, 123450);
  ASSERT_EQ(table.ranking_place, 2);
  ASSERT_TRUE(Begin_Name_Entry(table, 123450, 6));
  table.entries[2].name = "ada";
  table.entries[4].name = "";  // an empty name not being entered
  table.cursor_row = 1;
  table.cursor_column = 5;  // "s"
  Ranking_Motions motions;
  motions.Start();
  Run(motions, 4.0f);
  motions.Start_Sparkle();
  Run(motions, 0.1f);
  ASSERT_TRUE(motions.sparkle_on);
  Check("ranking-name-entry", table, motions);
}

}  // namespace
}  // namespace Tumbleweave
