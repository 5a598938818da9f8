// Walks the game's own tables (every sprite resource and permanent picture, every music track)
// over the generated data and opens each file through the game's loaders.
#include <gtest/gtest.h>

#include "game/media/Sound.h"
#include "game/media/Sprite_Tables.h"
#include "game/media/Wave_File.h"
#include "tests/assets/Asset_Test_Support.h"

namespace Assets_Testing {
namespace {

using Tumbleweave::Sprite_Resource;

// Builds the sprite tables around each test and tears them down after it, so the sprite tests walk
// the tables themselves instead of a list of paths. Permanent pictures are checked as table
// creation left them, while resources are acquired, checked and released one by one. Music goes
// another way, from track number to path to bytes to parsed wave.
class Shell_Tables : public Game_Data_Test {
 protected:
  void SetUp() override {
    // The working folder has to change first, because the game's files are named relative to it.
    Game_Data_Test::SetUp();
    Tumbleweave::Create_Sprite_Tables();
  }
  void TearDown() override {
    Tumbleweave::Destroy_Sprite_Tables();
    Game_Data_Test::TearDown();
  }
};

// A failed ASSERT returns from this helper only, so the caller still goes on to the next resource.
void Expect_Loads(Sprite_Resource& resource) {
  const auto* data = Tumbleweave::Acquire_Sprite(resource);
  ASSERT_NE(data, nullptr) << resource.Path();
  // EXPECT rather than ASSERT from here on, so that a sprite that failed to load still reaches its
  // release.
  EXPECT_TRUE(data->Is_Loaded()) << resource.Path() << ": " << data->Error();
  EXPECT_GT(data->Frame_Count(), 0u) << resource.Path();
  Tumbleweave::Release_Sprite(resource);
}

template <typename Resources>
void Expect_All_Load(Resources& resources) {
  for (auto& resource : resources) Expect_Loads(*resource);
}

TEST_F(Shell_Tables, EveryPermanentPictureIsLoaded) {
  auto& tables = Tumbleweave::Sprites();
  for (auto& font : tables.fonts) EXPECT_TRUE(font->Is_Loaded()) << font->Path() << ": " << font->Error();
  for (auto* set : {&tables.blocks, &tables.blasts})
    for (auto& data : *set) EXPECT_TRUE(data->Is_Loaded()) << data->Path() << ": " << data->Error();
  for (auto* data : {tables.cursor.get(), tables.ghost_blocks.get(), tables.shadow_block.get(),
                     tables.drop_timer.get(), tables.chain_text.get(), tables.win_text.get(),
                     tables.lose_text.get(), tables.eyes.get(), tables.fadeout.get()})
    EXPECT_TRUE(data->Is_Loaded()) << data->Path() << ": " << data->Error();
  for (auto& star : tables.stars) EXPECT_TRUE(star->Is_Loaded()) << star->Path() << ": " << star->Error();
  // One frame for each of the 47 neighbour connections; only the first sheet of each set is
  // counted.
  EXPECT_EQ(tables.blocks[0]->Frame_Count(), 47u);
  EXPECT_EQ(tables.blasts[0]->Frame_Count(), 30u);
}

TEST_F(Shell_Tables, EveryResourceOfEveryScreenLoads) {
  auto& tables = Tumbleweave::Sprites();
  Expect_Loads(Tumbleweave::Placeholder_Resource());
  Expect_All_Load(tables.explosion_resources);
  Expect_All_Load(tables.logo_resources);
  Expect_All_Load(tables.front_end_resources);
  Expect_All_Load(tables.credits_resources);
  Expect_All_Load(tables.match_resources);
  Expect_All_Load(tables.one_player_resources);
  Expect_All_Load(tables.game_over_resources);
  // Stage resources are grouped by stage, hence the extra loop.
  for (auto& stage : tables.stage_resources) Expect_All_Load(stage);
  Expect_All_Load(tables.character_resources);
  Expect_All_Load(tables.unused_resources);
}

TEST_F(Shell_Tables, EveryMusicTrackReadsAsTheSoundDeviceFormat) {
  for (int track : {1, 2, 3, 4, 10, 20, 30}) {
    const char* path = Tumbleweave::Music_File(track);
    ASSERT_NE(path, nullptr) << "track " << track;
    auto bytes = Read_Game_File(path);
    ASSERT_TRUE(bytes) << path << " is missing";
    auto wave = Tumbleweave::Read_Wave(*bytes);
    // Must stop the test on failure, as std::get below throws when the variant holds anything
    // else.
    ASSERT_TRUE(std::holds_alternative<Tumbleweave::Wave_Data>(wave)) << path;
    const auto& data = std::get<Tumbleweave::Wave_Data>(wave);
    EXPECT_EQ(data.format.sample_rate, 22050) << path;
    EXPECT_EQ(data.format.channels, 1) << path;
    EXPECT_EQ(data.format.bits, 16) << path;
    EXPECT_FALSE(data.format.is_float) << path;
    // At 2 bytes a sample, 22050 * 2 * 10 = 441000 bytes is ten seconds of mono sound.
    EXPECT_GT(data.samples.size(), 22050u * 2 * 10) << path;
  }
}

}  // namespace
}  // namespace Assets_Testing
