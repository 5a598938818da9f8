/*
 * Composes still pictures of the game's screens from the written sprite files and saves them as
 * PNGs. Each mockup function makes a fresh Screen for a picture, draws on it from back to front,
 * since later draws cover earlier ones, and then saves it. Screen finds sheets by their game path,
 * loads them on first use and keeps them for its own lifetime. A path that cannot be found or a
 * frame number out of range throws and ends the run, leaving the pictures already saved.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>

#include "tools/make_assets/Art.h"
#include "tools/make_assets/Contact_Sheet.h"
#include "tools/make_assets/Review.h"

namespace Assets {

namespace PXL = Velvetcrane::PXL;

namespace {

// Records into a 640 x 480 screen like the game's sprite processor: frame offsets are added to
// the position.
class Screen {
 public:
  // The black ground is opaque, so places that no sprite covers come out black instead of
  // transparent.
  explicit Screen(const std::string& folder) : folder_(folder), canvas_(640, 480) {
    cairo_set_source_rgb(canvas_.Context(), 0, 0, 0);
    cairo_paint(canvas_.Context());
  }
  // The returned reference stays good while more sheets load, because std::map does not move its
  // elements on insertion. Text relies on this: it holds its font sheet while Draw calls Sheet
  // again.
  const PXL::Sprite_Sheet& Sheet(const std::string& path) {
    auto found = sheets_.find(path);
    if (found == sheets_.end()) found = sheets_.emplace(path, Load_Written_Sheet(Resolve(path))).first;
    return found->second;
  }
  void Draw(const std::string& path, int frame, int x, int y) {
    const PXL::Sprite_Sheet& sheet = Sheet(path);
    const auto& f = sheet.frames.at(static_cast<size_t>(frame));
    Surface_Pointer surface = Frame_Surface(sheet, f);
    cairo_set_source_surface(canvas_.Context(), surface.get(), x + f.x_offset, y + f.y_offset);
    cairo_paint(canvas_.Context());
  }
  // Works in two passes, first adding up the advances and then drawing, because centring needs the
  // full width before the first glyph. If every digit advances 20, "1 05" measures 20 + 17 + 40 =
  // 77 and starts 38 px left of x.
  void Text(const std::string& text, int x, int y, int font, bool centred = true) {
    std::string path = "GAMEGFX/fonts/fontset" + std::to_string(font) + ".s8";
    const PXL::Sprite_Sheet& sheet = Sheet(path);
    int width = 0;
    auto glyph = [](char c) {
      // The index follows the glyph order of the fonts: '7' gives 7, 'c' gives 12, and a character
      // without a glyph gives -1. Both passes must skip the same characters, or the centring would
      // be off; letters are also skipped in a font that has only the ten digits.
      return c >= '0' && c <= '9' ? c - '0' : (c >= 'a' && c <= 'z' ? c - 'a' + 10 : -1);
    };
    for (char c : text) {
      int g = glyph(c);
      if (c == ' ')
        width += 17;
      else if (g >= 0 && g < static_cast<int>(sheet.frames.size()))
        width += sheet.frames[static_cast<size_t>(g)].advance;
    }
    int pen = centred ? x - width / 2 : x;
    for (char c : text) {
      int g = glyph(c);
      if (c == ' ') {
        pen += 17;
      } else if (g >= 0 && g < static_cast<int>(sheet.frames.size())) {
        // Draw adds the frame's x offset, so it is taken off here to make the frame start exactly
        // at the pen.
        Draw(path, g, pen - sheet.frames[static_cast<size_t>(g)].x_offset, y);
        pen += sheet.frames[static_cast<size_t>(g)].advance;
      }
    }
  }
  void Rectangle(int x, int y, int width, int height, Colour colour) {
    Set_Colour(canvas_.Context(), colour);
    cairo_rectangle(canvas_.Context(), x, y, width, height);
    cairo_fill(canvas_.Context());
  }
  // A part of the screen enlarged with hard pixels, for a close look.
  void Save_Zoom(const std::string& path, int x, int y, int width, int height, int scale) {
    Canvas zoom(width * scale, height * scale);
    cairo_t* cr = zoom.Context();
    cairo_scale(cr, scale, scale);
    // The negative shift brings the corner (x, y) of the screen to the origin of the zoom canvas,
    // whose edges cut off the rest. It counts in screen pixels because the scale is already set.
    cairo_set_source_surface(cr, canvas_.Surface(), -x, -y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_surface_write_to_png(zoom.Surface(), path.c_str());
    std::cout << "mockup: " << path << "\n";
  }
  void Save(const std::string& path) {
    cairo_surface_write_to_png(canvas_.Surface(), path.c_str());
    std::cout << "mockup: " << path << "\n";
  }

 private:
  std::filesystem::path Resolve(const std::string& path) {
    // Case-insensitive, component by component, as the game opens its files.
    std::filesystem::path current = folder_;
    for (const auto& part : std::filesystem::path(path)) {
      std::filesystem::path exact = current / part;
      // An exact match saves the directory scan. Only a component that fails it is compared in
      // lower case with every entry until one fits, which lets callers mix "GAMEGFX/LEVEL1" and
      // "GAMEGFX/level1".
      if (std::filesystem::exists(exact)) {
        current = exact;
        continue;
      }
      std::string wanted = part.string();
      std::transform(wanted.begin(), wanted.end(), wanted.begin(), ::tolower);
      bool found = false;
      for (const auto& entry : std::filesystem::directory_iterator(current)) {
        std::string name = entry.path().filename().string();
        std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        if (name == wanted) {
          current = entry.path();
          found = true;
          break;
        }
      }
      if (!found) throw std::runtime_error("missing " + path);
    }
    return current;
  }
  std::filesystem::path folder_;
  Canvas canvas_;
  // Keyed by the path as the caller spelled it, so two spellings of one file are loaded and kept
  // separately.
  std::map<std::string, PXL::Sprite_Sheet> sheets_;
};

// A sample well: kinds 0 empty, 1..4 colours, 10..13 Blast.
void Draw_Well(Screen& screen, const int kinds[12][6], int arena_x, int arena_y, int stage, int blast_frame) {
  Colour base = stage == 1 ? Colour{20, 90, 165} : Colour{70, 0, 130};
  // One line more than the 12 rows of 32 px, because the gradient starts a pixel above the well.
  for (int line = 0; line < 385; ++line) {
    Colour c{std::max(0, static_cast<int>(base.red - 0.9 * line)),
             std::max(0, static_cast<int>(base.green - 1.0 * line)),
             std::max(0, static_cast<int>(base.blue - 1.0 * line))};
    screen.Rectangle(arena_x, arena_y - 1 + line, 192, 1, c);
  }
  const char* blocks[4] = {"redblock", "greenblock", "blueblock", "yellowblock"};
  const char* blasts[4] = {"RedBlast", "GreenBlast", "BlueBlast", "YellowBlast"};
  // Cells outside the well give -1, which equals no kind, so blocks at the walls, floor and top
  // never connect outwards.
  auto kind_at = [&](int x, int y) { return x < 0 || x >= 6 || y < 0 || y >= 12 ? -1 : kinds[y][x]; };
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 6; ++x) {
      int kind = kinds[y][x];
      if (kind == 0) continue;
      int px = arena_x + 32 * x, py = arena_y + 32 * y;
      if (kind >= 10) {
        // The column shifts the animation so that Blast blocks side by side are not in step. With
        // blast_frame 0, column 5 shows frame 35 % 30 = 5; with 9, column 3 shows 30 % 30 = 0.
        screen.Draw(std::string("GAMEGFX/Blocks/Blast/") + blasts[kind - 10] + ".s8",
                    (blast_frame + x * 7) % 30, px, py);
        continue;
      }
      // The order is up, right, down, left, then up-right, down-right, down-left, up-left, and
      // Connection_Frame picks the frame by position in this array. Blast blocks have kinds of
      // their own, so a red block does not connect to a red Blast.
      bool same[8] = {kind_at(x, y - 1) == kind,     kind_at(x + 1, y) == kind,
                      kind_at(x, y + 1) == kind,     kind_at(x - 1, y) == kind,
                      kind_at(x + 1, y - 1) == kind, kind_at(x + 1, y + 1) == kind,
                      kind_at(x - 1, y + 1) == kind, kind_at(x - 1, y - 1) == kind};
      screen.Draw(std::string("GAMEGFX/Blocks/") + blocks[kind - 1] + ".s8", Connection_Frame(same), px, py);
    }
  }
}

// Supply blocks use one fixed frame each and ignore their neighbours, unlike the blocks in the
// well. Empty cells are left undrawn.
void Draw_Supply(Screen& screen, const int kinds[2][6], int supply_x, int supply_y) {
  const char* blocks[4] = {"redblock", "greenblock", "blueblock", "yellowblock"};
  const char* blasts[4] = {"RedBlast", "GreenBlast", "BlueBlast", "YellowBlast"};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 6; ++x) {
      int kind = kinds[y][x];
      if (kind >= 10)
        screen.Draw(std::string("GAMEGFX/Blocks/Blast/") + blasts[kind - 10] + ".s8", 5, supply_x + 32 * x,
                    supply_y + 32 * y);
      else if (kind > 0)
        screen.Draw(std::string("GAMEGFX/Blocks/") + blocks[kind - 1] + ".s8", 10, supply_x + 32 * x,
                    supply_y + 32 * y);
    }
}

// The top row comes first, and the kinds are those Draw_Well takes. The red square in rows 8 and 9
// has neighbours of its kind on the diagonal as well as at the sides; 11 is a green Blast and 13 a
// yellow one.
const int sample_well[12][6] = {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0},  {0, 0, 0, 0, 0, 0},
                                {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0},  {0, 0, 0, 0, 0, 0},
                                {0, 0, 0, 2, 0, 0}, {0, 0, 11, 2, 4, 0}, {3, 0, 1, 1, 4, 4},
                                {3, 3, 1, 1, 2, 4}, {1, 3, 3, 4, 2, 2},  {1, 1, 4, 4, 4, 13}};
// The blue arch in rows 8 to 10 encloses other kinds, which gives corners and straight runs that
// the first well lacks.
const int sample_well_two[12][6] = {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0},  {0, 0, 0, 0, 0, 0},
                                    {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0},  {0, 4, 0, 0, 0, 0},
                                    {0, 4, 4, 0, 0, 1}, {2, 2, 4, 12, 1, 1}, {2, 3, 3, 3, 3, 1},
                                    {2, 3, 1, 1, 3, 2}, {4, 3, 1, 10, 3, 2}, {4, 4, 2, 2, 2, 2}};
const int sample_supply[2][6] = {{1, 3, 2, 4, 4, 12}, {2, 2, 10, 3, 1, 4}};

// The stage number picks both the folder and the background's file name. Wells go down before
// their borders, and the cursor, texts and effects come last so that they lie on top.
void Match_Mockup(const std::string& prefix, const std::string& folder, bool two_players, int stage) {
  Screen screen(folder);
  std::string n = std::to_string(stage);
  screen.Draw("GAMEGFX/LEVEL" + n + "/back/backanm" + n + ".s8", 3, 216, 0);
  Draw_Well(screen, sample_well, 16, 83, stage, 0);
  if (two_players) Draw_Well(screen, sample_well_two, 432, 83, stage, 9);
  screen.Draw("GAMEGFX/level" + n + "/back/arena_borders.s8", 0, 16, 83);
  if (two_players)
    screen.Draw("GAMEGFX/level" + n + "/back/arena_borders.s8", 0, 432, 83);
  else
    screen.Draw("GAMEGFX/level" + n + "/back/1plboard.s8", 0, 432, 83);
  // The two supply rows cover y 11 to 75, which leaves 8 px above the well at 83.
  Draw_Supply(screen, sample_supply, 16, 11);
  // The well ends at 83 + 384 = 467, so this row of shadows starts 12 px above its floor.
  for (int x = 0; x < 6; ++x) screen.Draw("GAMEGFX/shadowblock.s8", 0, 16 + 32 * x, 83 + 32 * 12 - 12);
  if (two_players) {
    Draw_Supply(screen, sample_supply, 432, 11);
    screen.Draw("GAMEGFX/arena/cloud.s8", 0, 432 - 70, 11 - 115 + 7);
    // The number is placed from the cloud's own position and ends up centred on x 529, about the
    // middle of the right well, which spans 432 to 624.
    screen.Text("7", 432 - 70 + 167, 11 - 115 + 7 + 110, 3);
    screen.Draw("GAMEGFX/arena/winicon.s8", 0, 0, 0);
    screen.Text("2", 383, 71, 3);
    screen.Text("5", 273, 94, 3);
    screen.Text("7", 381, 95, 3);
    screen.Draw("GAMEGFX/arena/winicon.s8", 8, 210, 442);
    screen.Draw("GAMEGFX/arena/winicon.s8", 4, 398, 442);
  } else {
    // The three labels share this origin, and the numbers below are placed from it too, so moving
    // it moves the whole panel.
    int ox = 397, oy = -39;
    for (const char* label : {"score", "nextlevel", "level"})
      screen.Draw(std::string("GAMEGFX/arena/1pl/") + label + ".s8", 0, ox, oy);
    screen.Text("15000", ox + 136, oy + 116, 3);
    screen.Text("12340", ox + 136, oy + 214, 3);
    // The fonts have no colon, and Text would skip one without leaving a gap; the space parts the
    // digits by 17 px.
    screen.Text("1 05", ox + 136, oy + 307, 3);
    screen.Text("3", ox + 136, oy + 413, 3);
  }
  int cursor_offset_x = stage == 1 ? -26 : -29, cursor_offset_y = stage == 1 ? -16 : -29;
  // The cursor belongs to column 2, row 1 of the supply, whose corner is at (80, 43). The offset
  // depends on the stage: stage 1 puts it at (54, 27), the others at (51, 14).
  screen.Draw("GAMEGFX/cursor.s8", 0, 16 + 32 * 2 + cursor_offset_x, 11 + 32 + cursor_offset_y);
  screen.Draw("GAMEGFX/droptimer.s8", 1, 32 * 2 - 17 + 16, 32 * 1 - 24 + 11);
  // All four frames go to the same point, so any spacing between them has to come from the frames
  // themselves.
  screen.Draw("GAMEGFX/text/chain2.s8", 0, 112, 250);
  screen.Draw("GAMEGFX/text/chain2.s8", 1, 112, 250);
  screen.Draw("GAMEGFX/text/chain2.s8", 2, 112, 250);
  screen.Draw("GAMEGFX/text/chain2.s8", 3, 112, 250);
  screen.Text("3", 112 + 40, 250 - 14, 3, false);
  screen.Draw("GAMEGFX/star1.s8", 3, 60, 200);
  screen.Draw("GAMEGFX/star2.s8", 6, 170, 220);
  screen.Draw("GAMEGFX/blocks/expl/part1red.s8", 2, 90, 320);
  screen.Draw("GAMEGFX/blocks/expl/part2yellow.s8", 4, 140, 300);
  screen.Draw("GAMEGFX/eyes/eyes.s8", 1, 300, 200);
  screen.Draw("GAMEGFX/characters/como.s8", 0, 130, 290);
  if (two_players) {
    screen.Draw("GAMEGFX/characters/lola.s8", 26, 260, 290);
    screen.Draw("GAMEGFX/text/wintext.s8", 0, 432 - 5, 83 + 130);
    screen.Draw("GAMEGFX/text/combo.s8", 0, 112, 330);
  }
  // The name tells only the number of players, not the stage, so two stages with the same number
  // of players need different prefixes.
  screen.Save(prefix + (two_players ? "-match2.png" : "-match1.png"));
  if (two_players)
    screen.Save_Zoom(prefix + "-zoom-wells.png", 0, 250, 640, 230, 2);
  else
    screen.Save_Zoom(prefix + "-zoom-supply.png", 0, 0, 230, 140, 4);
}

// The background layers must be drawn in rising order, with the words, frame and prompt above
// them. The words are raised by 70 px, the same shift the installer's picture uses.
void Title_Mockup(const std::string& prefix, const std::string& folder) {
  Screen screen(folder);
  screen.Draw("GAMEGFX/Title/back.s8", 0, 0, 0);
  for (int layer = 1; layer <= 5; ++layer)
    screen.Draw("GAMEGFX/Title/back" + std::to_string(layer) + ".s8", 0, 0, 0);
  screen.Draw("GAMEGFX/Title/logotumb.s8", 4, 0, -70);
  screen.Draw("GAMEGFX/Title/logoweav.s8", 0, 0, -70);
  screen.Draw("GAMEGFX/Title/logofram.s8", 0, 0, 0);
  screen.Draw("GAMEGFX/Title/pressany.s8", 10, 230, 266);
  screen.Draw("GAMEGFX/menu/imprint.s8", 0, 0, 446);
  screen.Save(prefix + "-title.png");
}

// Saves two pictures, the stage menu and the ranking. The first pattern starts at (-70, -40), off
// the screen, so that its shifted tiles still reach the left and top edges.
void Menu_Mockup(const std::string& prefix, const std::string& folder) {
  Screen screen(folder);
  for (int y = -40; y < 480; y += 120)
    for (int x = -70; x < 640; x += 160) screen.Draw("GAMEGFX/Menu/pattern1.s8", 0, x, y);
  screen.Text("select stage", 320, 45, 2);
  screen.Draw("GAMEGFX/Menu/levelpics.s8", 3, 202, 120);
  const char* items[4] = {"winter", "caribbean", "underwater", "themepark"};
  // Item 1 is shown in the highlight font and item 3 in the disabled one. These share their
  // metrics with font 2, so the choice of font does not move an item.
  for (int i = 0; i < 4; ++i) screen.Text(items[i], 320, 270 + 35 * i, i == 1 ? 4 : (i == 3 ? 5 : 2));
  screen.Draw("GAMEGFX/Menu/cursor1.s8", 5, 200, 270 + 35 + 14);
  screen.Save(prefix + "-menu.png");

  Screen ranking(folder);
  for (int y = 0; y < 480; y += 120)
    for (int x = 0; x < 640; x += 160) ranking.Draw("GAMEGFX/Menu/pattern2.s8", 0, x, y);
  ranking.Draw("GAMEGFX/menu/ranklogo.s8", 0, 0, 20);
  const char* names[5] = {"bramo", "tesk", "wilbo", "rund", "mystery guest"};
  const char* scores[5] = {"300000", "200000", "80000", "70000", "60000"};
  // Names start at x 90, while scores and places are centred on their columns. The places count
  // down from 10, so these five rows show 10 to 6.
  for (int i = 0; i < 5; ++i) {
    ranking.Text(names[i], 90, 130 + 35 * i, 2, false);
    ranking.Text(scores[i], 420, 130 + 35 * i, 3);
    ranking.Text(std::to_string(10 - i), 560, 130 + 35 * i, 4);
  }
  ranking.Draw("GAMEGFX/Menu/abcbox.s8", 0, 65, 330);
  // The cursor stands 13 steps of 34 px from the left edge of the letter box, at x 507.
  ranking.Draw("GAMEGFX/Menu/rankcursor.s8", 0, 65 + 34 * 13, 330 + 38);
  ranking.Save(prefix + "-ranking.png");
}

// Each picture needs its own Screen, because a Screen is cleared only when it is made and would
// carry the earlier sprites along.
void Sequence_Mockups(const std::string& prefix, const std::string& folder) {
  Screen logos(folder);
  logos.Draw("GAMEGFX/blastlogo.s8", 0, 231, 105);
  logos.Save(prefix + "-logo1.png");
  Screen ward(folder);
  ward.Draw("GAMEGFX/wardlogo.s8", 0, 215, 135);
  ward.Save(prefix + "-logo2.png");

  Screen intro(folder);
  intro.Draw("GAMEGFX/Menu/levelpics.s8", 1, 202, 120);
  intro.Draw("GAMEGFX/Menu/levelpics.s8", 5, 202, 305);
  intro.Save(prefix + "-intro.png");

  Screen ending(folder);
  for (int line = 0; line < 480; ++line) {
    Colour c{std::max(0, static_cast<int>(80 - 0.6 * line)), 0,
             std::max(0, static_cast<int>(150 - 0.55 * line))};
    ending.Rectangle(0, line, 640, 1, c);
  }
  ending.Draw("GAMEGFX/text/congra.s8", 0, 0, 20);
  ending.Text("you completed", 320, 175, 2);
  ending.Text("the almost impossible", 320, 210, 4);
  ending.Text("level 10", 320, 245, 2);
  ending.Draw("GAMEGFX/blocks/expl/part1green.s8", 3, 140, 330);
  ending.Draw("GAMEGFX/blocks/expl/part2red.s8", 5, 480, 300);
  ending.Save(prefix + "-ending.png");

  Screen credits(folder);
  credits.Draw("GAMEGFX/credits/credback.s8", 0, 0, 0);
  credits.Draw("GAMEGFX/credits/credits.s8", 4, 0, 0);
  credits.Save(prefix + "-credits.png");
}

}  // namespace

// Stages 2 and 3 get a longer prefix; without it they would overwrite the -match2 and -match1
// pictures of stages 4 and 1.
int Make_Mockups(const std::string& output_prefix, const std::string& game_folder) {
  Match_Mockup(output_prefix, game_folder, false, 1);
  Match_Mockup(output_prefix, game_folder, true, 4);
  Match_Mockup(output_prefix + "-stage2", game_folder, true, 2);
  Match_Mockup(output_prefix + "-stage3", game_folder, false, 3);
  Title_Mockup(output_prefix, game_folder);
  Menu_Mockup(output_prefix, game_folder);
  Sequence_Mockups(output_prefix, game_folder);
  return 0;
}

}  // namespace Assets
