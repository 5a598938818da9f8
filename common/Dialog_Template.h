// Dialog templates as data, for front ends that build their widgets from them. Templates are laid
// out in dialog units of an 8-point MS Sans Serif: one unit is 1.5 px across and 1.625 px down.
// Front ends convert the places with these, times the screen's scale (2 on a HiDPI screen), so the
// layouts keep their proportions.
#pragma once

#include <cmath>
#include <string>
#include <vector>

struct Dialog_Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct Pixel_Rect {
  int x = 0, y = 0, width = 0, height = 0;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  bool operator==(const Pixel_Rect&) const = default;
};

constexpr double pixels_per_unit_across = 1.5;
constexpr double pixels_per_unit_down = 1.625;

inline int Units_Across_To_Pixels(double units, double scale = 1.0) {
  return static_cast<int>(std::lround(units * pixels_per_unit_across * scale));
}
inline int Units_Down_To_Pixels(double units, double scale = 1.0) {
  return static_cast<int>(std::lround(units * pixels_per_unit_down * scale));
}

// Edges are converted, not sizes, so neighbouring controls that touch in units touch in pixels.
inline Pixel_Rect To_Pixels(const Dialog_Rect& place, double scale = 1.0) {
  int left = Units_Across_To_Pixels(place.x, scale);
  int top = Units_Down_To_Pixels(place.y, scale);
  return {left, top, Units_Across_To_Pixels(place.x + place.width, scale) - left,
          Units_Down_To_Pixels(place.y + place.height, scale) - top};
}

enum class Control_Kind {
  Text,      // static text, one line or wrapped
  Icon,      // an icon resource, `resource`
  Picture,   // the main dialog's bitmap control
  Text_Box,  // read-only edit, multi-line when `multi_line`
  Edit,      // a bordered edit the user types into
  Button,
  List,  // a list box
  Check_Box,
  Progress,
  Group_Box,
};

struct Dialog_Control {
  int id = -1;
  Control_Kind kind = Control_Kind::Text;
  std::string text;
  Dialog_Rect place;
  bool default_button = false;
  bool hidden = false;
  bool disabled = false;
  bool multi_line = false;
  bool centred = false;
  int resource = 0;  // icon or bitmap number
};

struct Dialog_Template {
  int id = 0;
  std::string caption;  // the main dialog's; panels have none
  Dialog_Rect size;     // width and height; x and y unused
  std::vector<Dialog_Control> controls;

  // The control with `id`, or null.
  const Dialog_Control* Control(int control_id) const {
    for (const Dialog_Control& control : controls)
      if (control.id == control_id) return &control;
    return nullptr;
  }
};
