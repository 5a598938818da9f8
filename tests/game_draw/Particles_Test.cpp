// Particle rings and debris: star placement, the three ring kinds, delays and the start sound,
// full tables, pieces under gravity and the spawner's area.
#include "game/draw/Particles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game_draw/Draw_Fixture.h"

namespace Tumbleweave::Test {
namespace {

// Steps rings and debris by fixed times and compares their state with values worked out by hand.
// Ring parameters go through Start into a slot of a Ring_Table, Update moves the ring and returns
// how many start sounds fell due, and Draw leaves one sprite record for each star. Debris is tried
// first as a lone piece and then through a spawner that throws pieces into a table. The spawner
// only adds pieces; the table has to be updated separately to move them.
constexpr float frame_60 = 1.0f / 60.0f;

// Builds a ring at (300, 200) that starts 30 wide and grows by 100 a second. The delay keeps its
// default, and the test that needs one sets it.
Ring_Parameters Ring(int32_t kind, int32_t count = 10) {
  Ring_Parameters p;
  p.kind = kind;
  p.centre_x = 300;
  p.centre_y = 200;
  p.count = count;
  p.radius = 30;
  p.radius_speed = 100;
  p.angular_speed = 1.0f;
  p.frame_speed = 25;
  p.life = 3.5f;
  return p;
}

TEST(Particle_Ring, Ten_Stars_Sit_Thirty_Six_Degrees_Apart_On_The_Circle) {
  Ring_Table table;
  ASSERT_TRUE(table.Start(Ring(Ring_Grow_Loop)));
  // The quarter second turns and widens the ring first, so the even spacing is checked on a ring
  // in motion. All stars share one rotation, which leaves the gaps unchanged.
  table.Update(0.25f);
  const Particle_Ring& ring = table.rings[0];
  for (int k = 0; k < 10; ++k) {
    const double a = std::atan2(ring.Star_Y(k) - 200, ring.Star_X(k) - 300);
    const double b = std::atan2(ring.Star_Y((k + 1) % 10) - 200, ring.Star_X((k + 1) % 10) - 300);
    double step = (b - a) * 180.0 / M_PI;
    // atan2 jumps from 180 to -180 degrees, so the one pair across that jump gives -324; adding
    // 360 brings it back to 36.
    if (step < 0) step += 360.0;
    EXPECT_NEAR(step, 36.0, 0.01) << k;
    EXPECT_NEAR(std::hypot(ring.Star_X(k) - 300, ring.Star_Y(k) - 200), ring.radius, 1e-3);
  }
  Picture_Set set;
  table.Draw(set.pictures.stars);
  EXPECT_EQ(set.records.entries.size(), 10u);
}

TEST(Particle_Ring, Kinds) {
  // Kind 0 ends after its 16 frames (0.64 s at 25 a second); kind 1 loops until its life ends.
  Ring_Table once, loop;
  once.Start(Ring(Ring_Grow_Once));
  loop.Start(Ring(Ring_Grow_Loop));
  // 42 steps are 0.7 s, just past the 0.64 s of the first kind and well short of the life of 3.5
  // s.
  for (int i = 0; i < 42; ++i) once.Update(frame_60), loop.Update(frame_60);
  EXPECT_FALSE(once.rings[0].active);
  EXPECT_TRUE(loop.rings[0].active);
  EXPECT_LT(loop.rings[0].frame, star_frame_count);
  // Brings the total to 212 steps, about 3.53 s, which is just over the life.
  for (int i = 0; i < 170; ++i) loop.Update(frame_60);
  EXPECT_FALSE(loop.rings[0].active);

  // Kind 2 shrinks below 20, drops to 0, then grows.
  Ring_Table shrink;
  shrink.Start(Ring(Ring_Shrink_Then_Grow));
  float smallest = 1000;
  bool grew_after = false;
  float previous = shrink.rings[0].radius;
  for (int i = 0; i < 60; ++i) {
    shrink.Update(frame_60);
    const float radius = shrink.rings[0].radius;
    if (radius < smallest) smallest = radius;
    // Growth counts only once the radius has been exactly 0, so a ring that turned round earlier
    // would fail.
    if (smallest == 0 && radius > previous) grew_after = true;
    previous = radius;
  }
  EXPECT_EQ(smallest, 0.0f);
  EXPECT_TRUE(grew_after);
}

TEST(Particle_Ring, The_Delay_Holds_The_Ring_And_Its_Sound_Comes_Once) {
  Ring_Table table;
  Ring_Parameters p = Ring(Ring_Grow_Loop);
  p.delay = 0.5f;
  table.Start(p);
  int sounds = 0;
  Picture_Set set;
  // 20 steps are a third of a second, inside the delay: no sound, no stars, and the radius still
  // at its start value.
  for (int i = 0; i < 20; ++i) sounds += table.Update(frame_60);
  table.Draw(set.pictures.stars);
  EXPECT_EQ(sounds, 0);
  EXPECT_TRUE(set.records.entries.empty());
  EXPECT_EQ(table.rings[0].radius, 30.0f);
  // Runs well past the delay, so a sound repeated on later steps would push the sum above one.
  for (int i = 0; i < 60; ++i) sounds += table.Update(frame_60);
  EXPECT_EQ(sounds, 1);
  EXPECT_GT(table.rings[0].radius, 30.0f);
}

TEST(Particle_Ring, A_Full_Table_Starts_No_Ring) {
  Ring_Table table;
  for (int i = 0; i < ring_slot_count; ++i) ASSERT_TRUE(table.Start(Ring(Ring_Grow_Loop)));
  EXPECT_FALSE(table.Start(Ring(Ring_Grow_Loop)));
  EXPECT_EQ(table.Active_Count(), ring_slot_count);
}

TEST(Particle_Ring, Fireworks_Over_The_Winning_Board) {
  Ring_Table table;
  Random_Source random(4);
  Start_Fireworks(table, random, 432, 83);
  EXPECT_EQ(table.Active_Count(), 12);
  int big = 0;
  for (const Particle_Ring& ring : table.rings) {
    // The number of stars separates the two groups: five rings have ten or more, which leaves
    // seven small ones for the second loop.
    if (!ring.active || ring.count < 10) continue;
    ++big;
    // The big rings share one centre, 104 right of and 207 below the given corner: (536, 290). The
    // small ones scatter around the same point.
    EXPECT_EQ(ring.centre_x, 432 + 104);
    EXPECT_EQ(ring.centre_y, 83 + 207);
    EXPECT_GE(ring.start_delay, 2.7f);
  }
  EXPECT_EQ(big, 5);
  for (const Particle_Ring& ring : table.rings) {
    if (!ring.active || ring.count >= 10) continue;
    EXPECT_LE(std::abs(ring.centre_x - 536), 50.0f);
    EXPECT_LE(std::abs(ring.centre_y - 290), 40.0f);
    EXPECT_GE(ring.start_delay, 4.29f);
    EXPECT_LE(ring.start_delay, 4.91f);
  }
}

TEST(Debris_Piece, Thrown_Upward_It_Falls_Back_And_Is_Gone_Two_Hundred_Pixels_Below_The_Screen) {
  Debris_Piece piece;
  piece.active = true;
  piece.x = 320;
  piece.y = 400;
  // y grows downward, so a negative speed throws the piece up. It rises about 500 * 500 / (2 *
  // 1000) = 125 pixels, to near 275, which is why the peak must lie above 300.
  piece.velocity_y = -500;
  piece.gravity = 1000;
  // A life this long leaves the fall below the screen as the only way for the piece to end.
  piece.life = 100;
  piece.frame_speed = 30;
  float highest = piece.y, last_y = piece.y;
  while (piece.active) {
    // Keeps the position before the step that ends the piece, so the limit of 680 is checked from
    // both sides.
    last_y = piece.y;
    piece.Update(frame_60);
    highest = std::min(highest, piece.y);
  }
  EXPECT_LT(highest, 400 - 100);
  EXPECT_LE(last_y, 480 + 200);
  EXPECT_GT(piece.y, 480 + 200);
  EXPECT_EQ(piece.frame, debris_frame_count - 1);  // held at its last frame
}

TEST(Debris_Piece, Ends_At_Its_Life_And_Slows_By_Its_Drag) {
  Debris_Piece piece;
  piece.active = true;
  piece.x = 100;
  piece.velocity_x = 100;
  piece.drag = 2.0f;
  piece.life = 0.5f;
  int frames = 0;
  while (piece.active) piece.Update(frame_60), ++frames;
  EXPECT_NEAR(frames, 30, 1);
  // Each step keeps 1 - 2/60 of the speed, so 29 steps bring 100 down to about 37. The power is 29
  // and not 30 because the frame count may be one short.
  EXPECT_LT(piece.velocity_x, 100 * std::pow(1 - frame_60 * 2.0f, 29) + 0.01);
}

TEST(Debris_Spawner, Throws_Every_Three_Tenths_From_Inside_Its_Area) {
  Debris_Table table;
  Debris_Spawner spawner;
  Random_Source random(8);
  spawner.Turn_On(16, 83, 192, 448);
  int throws = 0;
  for (int i = 0; i < 60; ++i) {
    const int before = table.Active_Count();
    spawner.Update(frame_60, table, random);
    // A throw shows as a rise in the active count; one second at 0.3 s apart gives three or four,
    // and the limits leave room for one more.
    if (table.Active_Count() > before) {
      ++throws;
      for (const Debris_Piece& piece : table.pieces) {
        // Only pieces of age 0 were thrown in this step. Older ones have moved and may have left
        // the area, and for the same reason the table is updated after this check.
        if (!piece.active || piece.age > 0) continue;
        EXPECT_GE(piece.x, 16);
        EXPECT_LE(piece.x, 16 + 192);
        EXPECT_GE(piece.y, 83);
        EXPECT_LE(piece.y, 83 + 448);
      }
    }
    table.Update(frame_60);
  }
  EXPECT_GE(throws, 3);
  EXPECT_LE(throws, 5);
  spawner.Turn_Off();
  const int before = table.Active_Count();
  // A full second would cover several throws if the spawner were still on.
  spawner.Update(1.0f, table, random);
  EXPECT_EQ(table.Active_Count(), before);
}

}  // namespace
}  // namespace Tumbleweave::Test
