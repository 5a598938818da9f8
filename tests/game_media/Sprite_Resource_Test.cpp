/*
 * Checks that sprite files are loaded on first use, shared by counted handles, and dropped when
 * the last handle lets go. The later tests apply this to the global sprite tables, where acquiring
 * a group points its slots at real resources and releasing it lets those resources go. Most sprite
 * files are never written: a missing file loads as a sheet without frames, so use and load counts
 * can still be checked. Tests that use the tables create them first and destroy them at the end.
 */
#include "game/media/Sprite_Resource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Media_Fixture.h"
#include "game/media/Sprite_Tables.h"
#include "game/outside/Sprite_File.h"

namespace {

using namespace Tumbleweave;

// Has exactly one frame, so a Frame_Count of 1 tells a file that was read from a missing one,
// which gives 0.
std::vector<uint8_t> One_Pixel_Sprite() {
  Velvetcrane::PXL::Sprite_Sheet sheet;
  sheet.palette = {{0, 0, 0}, {200, 10, 10}};
  sheet.frames.push_back({1, 1, 0, 0, 0, {1}});
  return Velvetcrane::PXL::Encode_Sprite_Sheet(sheet);
}

class Sprite_Resource_Test : public Tumbleweave::Testing::Game_Folder_Test {};

TEST_F(Sprite_Resource_Test, Handles_Count_Their_Uses) {
  Write("GAMEGFX/a.s8", One_Pixel_Sprite());
  Sprite_Resource a("GAMEGFX/a.s8"), b("GAMEGFX/b.s8");
  {
    Sprite_Handle first(a);
    EXPECT_EQ(a.Use_Count(), 1);
    ASSERT_NE(first.Data(), nullptr);
    EXPECT_EQ(first.Data()->Frame_Count(), 1u);
    // A copy adds a use but shares the loaded data, which is why both handles return the same
    // pointer.
    Sprite_Handle copy(first);
    EXPECT_EQ(a.Use_Count(), 2);
    EXPECT_EQ(copy.Data(), first.Data());
    copy = first;  // same resource: nothing changes
    copy = copy;
    EXPECT_EQ(a.Use_Count(), 2);
    // The temporary handle is gone by the end of the statement, so b is left with the one use held
    // by copy.
    copy = Sprite_Handle(b);  // the old resource is released, the new one acquired
    EXPECT_EQ(a.Use_Count(), 1);
    EXPECT_EQ(b.Use_Count(), 1);
    EXPECT_EQ(b.Data()->Frame_Count(), 0u);  // b's file is missing: no frames, no crash
  }
  // Both handles ended with the block, which freed the data. Load_Count is a running total and is
  // not reset; 1 proves that copying never read the file again.
  EXPECT_EQ(a.Use_Count(), 0);
  EXPECT_EQ(a.Data(), nullptr);
  EXPECT_EQ(a.Load_Count(), 1);
}

TEST_F(Sprite_Resource_Test, Assigning_The_Placeholder_Twice_Changes_Nothing) {
  // A default handle already refers to the placeholder, so assigning it should move neither count.
  Sprite_Handle slot;
  int uses = Placeholder_Resource().Use_Count();
  int loads = Placeholder_Resource().Load_Count();
  slot = Placeholder();
  slot = Placeholder();
  EXPECT_EQ(Placeholder_Resource().Use_Count(), uses);
  EXPECT_EQ(Placeholder_Resource().Load_Count(), loads);
  EXPECT_EQ(&slot.Resource(), &Placeholder_Resource());
  EXPECT_EQ(slot.Data(), Placeholder_Resource().Data());
}

TEST_F(Sprite_Resource_Test, Returning_To_The_Title_Releases_The_Match_And_A_New_Match_Loads_Again) {
  Write("GAMEGFX/level2/back/1plboard.s8", One_Pixel_Sprite());  // found as GAMEGFX/level2/... only
  Create_Sprite_Tables();
  Sprite_Tables& tables = Sprites();
  Acquire_Match_Graphics(2, 1);
  // Stages are numbered from 1 but indexed from 0, so stage 2 is found at index 1.
  const Sprite_Resource& board = *tables.stage_resources[1][Stage_One_Player_Board];
  EXPECT_EQ(board.Use_Count(), 1);
  EXPECT_EQ(tables.stage[Stage_One_Player_Board].Data()->Frame_Count(), 1u);
  for (auto& resource : tables.one_player_resources) EXPECT_EQ(resource->Use_Count(), 1);
  for (auto& resource : tables.game_over_resources) EXPECT_EQ(resource->Use_Count(), 1);
  EXPECT_EQ(tables.stage_resources[0][0]->Use_Count(), 0);  // other stages stay unloaded

  Release_Match_Graphics();
  // Run after each of the two matches. Null data is as good a sign as a zero count, since the data
  // goes with the last use.
  auto all_released = [&] {
    for (auto* group : {&tables.match_resources})
      for (auto& r : *group) EXPECT_EQ(r->Use_Count(), 0) << r->Path();
    for (auto& r : tables.one_player_resources) EXPECT_EQ(r->Data(), nullptr) << r->Path();
    for (auto& r : tables.game_over_resources) EXPECT_EQ(r->Data(), nullptr) << r->Path();
    for (auto& stage : tables.stage_resources)
      for (auto& r : stage) EXPECT_EQ(r->Data(), nullptr) << r->Path();
  };
  all_released();
  // A released slot goes back to the placeholder, so it still refers to a resource.
  for (auto& slot : tables.stage) EXPECT_EQ(&slot.Resource(), &Placeholder_Resource());

  Acquire_Match_Graphics(2, 2);  // a two-player match: no HUD of the one-player game
  // The release dropped the data, so the second match had to read the file again, which makes two
  // loads.
  EXPECT_EQ(board.Load_Count(), 2);
  EXPECT_EQ(tables.one_player_resources[0]->Use_Count(), 0);
  Release_Match_Graphics();
  all_released();

  // The explosion pieces are held for the whole run.
  for (auto& r : tables.explosion_resources) EXPECT_EQ(r->Use_Count(), 1);
  Destroy_Sprite_Tables();
}

// No files are written here, so each load gives an empty sheet and just the counting is tested.
TEST_F(Sprite_Resource_Test, Screen_Groups_Acquire_And_Release) {
  Create_Sprite_Tables();
  Sprite_Tables& tables = Sprites();
  EXPECT_FALSE(Logo_Graphics_Acquired());
  Acquire_Logo_Graphics();
  EXPECT_TRUE(Logo_Graphics_Acquired());
  Release_Logo_Graphics();
  EXPECT_FALSE(Logo_Graphics_Acquired());
  Acquire_Front_End_Graphics();
  for (auto& r : tables.front_end_resources) EXPECT_EQ(r->Use_Count(), 1) << r->Path();
  Acquire_Front_End_Graphics();  // entering again reloads nothing
  for (auto& r : tables.front_end_resources) EXPECT_EQ(r->Load_Count(), 1) << r->Path();
  Release_Front_End_Graphics();
  for (auto& r : tables.front_end_resources) EXPECT_EQ(r->Use_Count(), 0) << r->Path();
  Destroy_Sprite_Tables();
}

// Characters are numbered porto 1, pisa 2, como 3, lola 4; each gets its own picture.
TEST_F(Sprite_Resource_Test, Each_Character_Number_Shows_Its_Own_Picture) {
  Create_Sprite_Tables();
  const char* const expected[] = {"porto", "pisa", "como", "lola"};
  for (int character = 1; character <= 4; ++character) {
    Set_Character_Picture(2, character);
    // Counts the resources in use. Exactly one means that the picture from the previous turn was
    // released when the new one was set; character 3, for instance, must leave only a path
    // containing "como" in use.
    int held = 0;
    for (auto& resource : Sprites().character_resources) {
      if (resource->Use_Count() == 0) continue;
      ++held;
      EXPECT_NE(resource->Path().find(expected[character - 1]), std::string::npos)
          << "character " << character << " shows " << resource->Path();
    }
    EXPECT_EQ(held, 1) << "character " << character;
  }
  // Number 0 stands for no character and releases the last picture.
  Set_Character_Picture(2, 0);
  for (auto& resource : Sprites().character_resources)
    EXPECT_EQ(resource->Use_Count(), 0) << resource->Path();
  Destroy_Sprite_Tables();
}

}  // namespace
