/*
 * Finds the sprite files below a game folder, loads them in path order and paints their frames on
 * a checkered ground into PNG pages. Each sheet becomes a Section whose frame positions count from
 * its own top, so the page writer can stack sections without laying them out again. Sections wait
 * in the writer until the next one would overfill the page, and a last Flush after the loop writes
 * those still waiting.
 */
#include "tools/make_assets/Contact_Sheet.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "game/outside/Sprite_File.h"
#include "tools/make_assets/Art.h"
#include "tools/make_assets/Picture.h"
#include "tools/make_assets/Review.h"
#include "tools/make_assets/Text.h"

namespace Assets {

namespace {

namespace PXL = Velvetcrane::PXL;

void Checkerboard(cairo_t* cr, double x, double y, double width, double height) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, width, height);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.42, 0.42, 0.46);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.52, 0.52, 0.56);
  // Odd rows start 8 px further right: the row at y + 8 begins at x + 8. Squares may run past the
  // right and bottom edges, where the clip cuts them off.
  for (double yy = y; yy < y + height; yy += 8)
    for (double xx = x + (static_cast<int>((yy - y) / 8) % 2) * 8; xx < x + width; xx += 16)
      cairo_rectangle(cr, xx, yy, 8, 8);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Label(cairo_t* cr, const std::string& text, double x, double y, double size, bool bold = false) {
  Use_Face(cr, bold ? Face::Sans_Bold : Face::Sans, size);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// places has one entry per frame, in frame order, and is worked out for this scale; painting uses
// one index for both lists.
struct Section {
  std::string title;
  PXL::Sprite_Sheet sheet;
  std::vector<std::pair<double, double>> places;  // frame positions within the section
  double scale;
  double height;
};

void Paint_Section(cairo_t* cr, const Section& section, double top) {
  Label(cr, section.title, 10, top + 16, 15, true);
  for (size_t i = 0; i < section.sheet.frames.size(); ++i) {
    const auto& frame = section.sheet.frames[i];
    double x = section.places[i].first, y = top + section.places[i].second;
    Checkerboard(cr, x, y, frame.width * section.scale, frame.height * section.scale);
    Surface_Pointer surface = Frame_Surface(section.sheet, frame);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, section.scale, section.scale);
    cairo_set_source_surface(cr, surface.get(), 0, 0);
    // The filter belongs to the current source, so it has to follow cairo_set_source_surface.
    // Nearest keeps enlarged pixels hard-edged.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    Label(cr, std::to_string(i), x, y + frame.height * section.scale + 11, 10);
  }
}

constexpr int page_width = 1800, page_max_height = 2600;

class Page_Writer {
 public:
  explicit Page_Writer(std::string base) : base_(std::move(base)) {}
  void Add(Section section) {
    // A section taller than a whole page still gets in: Flush does nothing while no section waits,
    // and the canvas is sized from the sections it holds.
    if (used_ + section.height > page_max_height) Flush();
    used_ += section.height;
    pending_.push_back(std::move(section));
  }
  void Flush() {
    if (pending_.empty()) return;
    ++page_number_;
    Canvas canvas(page_width, static_cast<int>(used_) + 20);
    cairo_t* cr = canvas.Context();
    cairo_set_source_rgb(cr, 0.13, 0.12, 0.16);
    cairo_paint(cr);
    double y = 10;
    for (const Section& section : pending_) {
      Paint_Section(cr, section, y);
      y += section.height;
    }
    cairo_surface_write_to_png(canvas.Surface(), Name().c_str());
    std::cout << "contact sheet: " << Name() << "\n";
    pending_.clear();
    used_ = 0;
  }

 private:
  // Later pages drop the last four characters, taken to be the extension: "all.png" becomes
  // "all-2.png". Flush raises the page number first, so the first page is 1.
  std::string Name() const {
    if (page_number_ == 1) return base_;
    std::string stem = base_.size() > 4 ? base_.substr(0, base_.size() - 4) : base_;
    return stem + "-" + std::to_string(page_number_) + ".png";
  }
  std::string base_;
  int page_number_ = 0;
  std::vector<Section> pending_;
  double used_ = 0;
};

// Lays out one sheet: its label, then its frames in rows; large frames are shown smaller and
// tiny ones larger.
Section Layout_Sheet(const std::string& name, PXL::Sprite_Sheet sheet) {
  int largest = 1;
  for (const auto& frame : sheet.frames)
    largest = std::max({largest, static_cast<int>(frame.width), static_cast<int>(frame.height)});
  // Braced initialisers run left to right, so the title reads the sheet before std::move hands it
  // over. The longest side sets the scale: 640 px gives 0.5, 100 px gives 1 and 24 px gives 2.
  Section section{name + "   " + std::to_string(sheet.frames.size()) + " frames, " +
                      std::to_string(sheet.palette.size()) + " colours" +
                      (sheet.has_advances ? ", advances" : ""),
                  std::move(sheet),
                  {},
                  largest > 320 ? 320.0 / largest : (largest <= 40 ? 2.0 : 1.0),
                  0};
  double x = 10, row_height = 0, y = 26;
  for (const auto& frame : section.sheet.frames) {
    double w = frame.width * section.scale, h = frame.height * section.scale;
    // No scaled frame is wider than 320 px, so a fresh row has room for at least one. A 320 px
    // frame at x 1500 would need 1830 px and wraps.
    if (x + w + 10 > page_width) {
      x = 10;
      y += row_height + 16;
      row_height = 0;
    }
    section.places.emplace_back(x, y);
    // A narrow frame still takes 18 px plus the gap, which leaves room for the index painted below
    // it.
    x += std::max(w, 18.0) + 8;
    row_height = std::max(row_height, h);
  }
  section.height = y + row_height + 24;
  return section;
}

}  // namespace

int Make_Contact_Sheets(const std::string& output_png, const std::string& game_folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(game_folder))
    if (entry.is_regular_file() && entry.path().extension() == ".s8" && Is_Sprite_File(entry.path()))
      files.push_back(entry.path());
  // Directory iteration has no fixed order; sorting keeps the pages in the same order from run to
  // run.
  std::sort(files.begin(), files.end());
  Page_Writer pages(output_png);
  for (const auto& file : files)
    pages.Add(Layout_Sheet(std::filesystem::relative(file, game_folder).string(), Load_Written_Sheet(file)));
  pages.Flush();
  return 0;
}

}  // namespace Assets
