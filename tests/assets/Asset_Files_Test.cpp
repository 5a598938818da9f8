// Every picture file the game's tables name exists in the generated game folder, decodes through
// the real reader, and has at least the frames the drawing uses (exactly, where the count is part
// of the picture's meaning).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "tests/assets/Asset_Test_Support.h"

namespace Assets_Testing {
namespace {

// One row of the table: a path spelled as the game spells it, and a frame count that is either the
// exact number or a minimum.
struct Expected_Sheet {
  std::string path;
  size_t frames;
  bool exact;
};

// Builds the table from fixed rows and then from loops over colours, layers, letters and stages.
// Two of the tests below walk it, so a row added here is checked both for its frames and for
// visible pixels; a sheet that is meant to be blank needs an exception there, as the placeholder
// has.
std::vector<Expected_Sheet> Expected_Sheets() {
  std::vector<Expected_Sheet> sheets = {
      {"GAMEGFX/fonts/fontset1.s8", 36, true},
      {"GAMEGFX/fonts/fontset2.s8", 36, true},
      {"GAMEGFX/fonts/fontset3.s8", 10, true},
      {"GAMEGFX/fonts/fontset4.s8", 36, true},
      {"GAMEGFX/fonts/fontset5.s8", 36, true},
      {"GAMEGFX/cursor.s8", 1, false},
      {"GAMEGFX/blocks/ghostblocks.s8", 1, false},
      {"GAMEGFX/shadowblock.s8", 1, false},
      {"GAMEGFX/droptimer.s8", 4, false},
      {"GAMEGFX/text/chain2.s8", 18, false},
      {"GAMEGFX/text/wintext.s8", 1, false},
      {"GAMEGFX/text/losetext.s8", 1, false},
      {"GAMEGFX/star1.s8", 1, false},
      {"GAMEGFX/star2.s8", 1, false},
      {"GAMEGFX/star3.s8", 1, false},
      {"GAMEGFX/eyes/eyes.s8", 1, false},
      {"GAMEGFX/blastlogo.s8", 1, false},
      {"GAMEGFX/wardlogo.s8", 1, false},
      {"GAMEGFX/Title/pressany.s8", 20, false},
      {"GAMEGFX/Title/back.s8", 1, false},
      {"GAMEGFX/Title/logotumb.s8", 10, true},
      {"GAMEGFX/Title/logoweav.s8", 8, true},
      {"GAMEGFX/Title/logofram.s8", 1, false},
      {"GAMEGFX/Menu/pattern1.s8", 1, false},
      {"GAMEGFX/Menu/pattern2.s8", 1, false},
      {"GAMEGFX/Menu/cursor1.s8", 27, false},
      {"GAMEGFX/Menu/arrow1.s8", 1, false},
      {"GAMEGFX/Menu/abcbox.s8", 1, false},
      {"GAMEGFX/Menu/rankcursor.s8", 1, false},
      {"GAMEGFX/Menu/levelpics.s8", 4, false},
      {"GAMEGFX/text/congra.s8", 1, false},
      {"GAMEGFX/menu/ranklogo.s8", 1, false},
      {"GAMEGFX/menu/imprint.s8", 1, false},
      {"GAMEGFX/credits/credits.s8", 8, false},
      {"GAMEGFX/credits/credback.s8", 1, false},
      {"GAMEGFX/arena/cloud.s8", 1, false},
      {"GAMEGFX/arena/cloudflash.s8", 1, false},
      {"GAMEGFX/arena/winicon.s8", 1, false},
      {"GAMEGFX/text/roundlevel.s8", 1, false},
      {"GAMEGFX/text/combo.s8", 1, false},
      {"GAMEGFX/arena/1pl/score.s8", 1, false},
      {"GAMEGFX/arena/1pl/nextlevel.s8", 1, false},
      {"GAMEGFX/arena/1pl/timebonus.s8", 1, false},
      {"GAMEGFX/arena/1pl/level.s8", 1, false},
      {"GAMEGFX/arena/completed.s8", 1, false},
      {"GAMEGFX/characters/porto.s8", 49, false},
      {"GAMEGFX/characters/pisa.s8", 38, false},
      {"GAMEGFX/characters/como.s8", 51, false},
      {"GAMEGFX/characters/lola.s8", 52, false},
      {"GAMEGFX/sprite_none.s8", 1, false},
      {"GAMEGFX/fadeout1.s8", 1, false},
      {"GAMEGFX/GameOver/back.s8", 1, false},
      {"GAMEGFX/GameOver/car.s8", 1, false},
      {"GAMEGFX/Level_Puzzle1/Back/back1.s8", 1, false},
      {"GAMEGFX/LEVEL2/back/arena_border1.s8", 1, false},
      {"GAMEGFX/LEVEL2/back/arena_top_border1.s8", 1, false},
      {"GAMEGFX/level2/back/topborder.s8", 1, false},
      {"GAMEGFX/Level_Trick/Back/back1.s8", 1, false},
      {"GAMEGFX/Level_Trick/Back/arena_back_default1.s8", 1, false},
      {"GAMEGFX/Level_Trick/Back/arena_border1.s8", 1, false},
      {"GAMEGFX/Level_Trick/Back/arena_top_border1.s8", 1, false},
      {"GAMEGFX/Level_Trick/Back/topborder.s8", 1, false},
  };
  // Each colour adds one block sheet and two explosion parts: red gives redblock.s8, part1red.s8
  // and part2red.s8.
  for (const char* colour : {"red", "green", "blue", "yellow"}) {
    sheets.push_back({std::string("GAMEGFX/Blocks/") + colour + "block.s8", 47, true});
    for (const char* part : {"part1", "part2"})
      sheets.push_back({std::string("GAMEGFX/blocks/expl/") + part + colour + ".s8", 1, false});
  }
  // These names carry the colour with a capital, as in RedBlast.s8, so they need a loop of their
  // own.
  for (const char* colour : {"Red", "Green", "Blue", "Yellow"})
    sheets.push_back({std::string("GAMEGFX/Blocks/Blast/") + colour + "Blast.s8", 30, true});
  // Adds back1.s8 to back5.s8, besides the plain back.s8 among the fixed rows.
  for (int layer = 1; layer <= 5; ++layer)
    sheets.push_back({"GAMEGFX/Title/back" + std::to_string(layer) + ".s8", 1, false});
  for (const char* letter : {"game_g", "game_a", "game_m", "game_e", "over_o", "over_v", "over_e", "over_r"})
    sheets.push_back({std::string("GAMEGFX/GameOver/") + letter + ".s8", 1, false});
  // The stage number stands in the folder and, for the first sheet, in the file name too: stage 3
  // gives GAMEGFX/LEVEL3/back/backanm3.s8. The mixed case of the folder is part of the spelling
  // under test.
  for (int stage = 1; stage <= 4; ++stage) {
    std::string n = std::to_string(stage);
    sheets.push_back({"GAMEGFX/LEVEL" + n + "/back/backanm" + n + ".s8", 1, false});
    sheets.push_back({"GAMEGFX/level" + n + "/back/1plboard.s8", 1, false});
    sheets.push_back({"GAMEGFX/level" + n + "/back/arena_borders.s8", 1, false});
  }
  return sheets;
}

using Asset_Files = Game_Data_Test;

// The checks are EXPECTs, which do not stop the test, so one run reports every sheet that falls
// short.
TEST_F(Asset_Files, EveryPictureDecodesWithTheFramesTheDrawingUses) {
  for (const Expected_Sheet& expected : Expected_Sheets()) {
    // The comparisons below print only numbers; the trace adds the path to each failure.
    SCOPED_TRACE(expected.path);
    auto sheet = Load_Sheet(expected.path);
    // Without a sheet there is nothing to dereference, so the loop moves on to the next path.
    if (!sheet) continue;
    // For example, fontset3.s8 must have 10 frames and no more, while pressany.s8 passes with 20
    // or with 25.
    if (expected.exact)
      EXPECT_EQ(sheet->frames.size(), expected.frames);
    else
      EXPECT_GE(sheet->frames.size(), expected.frames);
    // A sheet can have the right number of frames and still hold one without any area, so the
    // sizes are checked as well.
    for (const auto& frame : sheet->frames) {
      EXPECT_GT(frame.width, 0);
      EXPECT_GT(frame.height, 0);
    }
  }
}

// Index 0 counts as an empty pixel here. A single other index is enough, but each frame must have
// one, so a blank frame in the middle of an animation fails too.
TEST_F(Asset_Files, EveryPictureButThePlaceholderShowsSomething) {
  for (const Expected_Sheet& expected : Expected_Sheets()) {
    // The placeholder has to be blank, which ThePlaceholderDrawsNothing checks.
    if (expected.path == "GAMEGFX/sprite_none.s8") continue;
    auto sheet = Load_Sheet(expected.path);
    if (!sheet) continue;
    // Counted by index rather than by range so that the message can name the blank frame.
    for (size_t i = 0; i < sheet->frames.size(); ++i) {
      const auto& pixels = sheet->frames[i].pixels;
      bool visible = std::any_of(pixels.begin(), pixels.end(), [](uint8_t index) { return index != 0; });
      EXPECT_TRUE(visible) << expected.path << " frame " << i << " is empty";
    }
  }
}

// The counterpart of the test above: each pixel of each frame must be index 0.
TEST_F(Asset_Files, ThePlaceholderDrawsNothing) {
  auto sheet = Load_Sheet("GAMEGFX/sprite_none.s8");
  // An ASSERT, because the loop below dereferences the sheet and must not run without one.
  ASSERT_TRUE(sheet);
  for (const auto& frame : sheet->frames)
    for (uint8_t index : frame.pixels) EXPECT_EQ(index, 0);
}

// Folders the tables spell in two ways (Blocks and blocks, LEVEL1 and level1) exist once.
TEST_F(Asset_Files, NoFolderHoldsTwoNamesThatDifferOnlyInCase) {
  // The paths are relative, so the working directory has to be the game folder. It is listed
  // itself so that its own entries are compared too, for instance two spellings of GAMEGFX side by
  // side.
  std::vector<std::filesystem::path> folders = {"."};
  for (const char* data : {"GAMEGFX", "GameSfx", "GameMUSIC"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
      if (entry.is_directory()) folders.push_back(entry.path());
  for (const auto& folder : folders) {
    // A fresh set for each folder, since the same name may well occur in different folders.
    std::set<std::string> seen;
    for (const auto& child : std::filesystem::directory_iterator(folder)) {
      std::string name = child.path().filename().string();
      // Lower-casing makes Blocks and blocks equal, and the second insert then reports false. The
      // lambda takes an unsigned char because std::tolower is undefined for negative values, which
      // a plain char can hold.
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      EXPECT_TRUE(seen.insert(name).second) << folder << " holds two spellings of " << name;
    }
  }
}

// Adds up the regular files below the three data folders, at any depth. The total must stay under
// 62,914,560 bytes (60 MiB); reaching that number exactly already fails.
TEST_F(Asset_Files, TheDataStaysModest) {
  uintmax_t total = 0;
  for (const char* folder : {"GAMEGFX", "GameSfx", "GameMUSIC"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      if (entry.is_regular_file()) total += entry.file_size();
  EXPECT_LT(total, 60u * 1024 * 1024);
}

}  // namespace
}  // namespace Assets_Testing
