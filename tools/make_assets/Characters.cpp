// The four characters, one rig in the game's cartoon style with a body, face, arms (upper arm,
// forearm and hand), feet and a costume each. Frames follow the animation table: idle, idle
// variation, win and lose ranges per character; loops start and end on matching poses. Frames are
// 120 x 180, recorded at (130, 290) for player one and (260, 290) for player two; the rig is drawn
// at 0.7 of its size with offsets (64, -22), so each character stands in a column 62 pixels wide
// centred at screen x 254 or 384, clear of the wells' borders, with its feet at screen y 434,
// above the round-win icons.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/make_assets/Art.h"

namespace Assets {

namespace {

constexpr int width = 120, height = 180;
// Coordinates of the rig itself: the point between the feet is (60, 175) before any scaling. Both
// drawing functions move this point to where the feet should stand.
constexpr double ground = 175, centre = 60;
// A rig height y lands at 166 + 0.7 * (y - 175) in the frame, so the rig's top edge, 0, comes out
// at 43.5.
constexpr double sheet_scale = 0.7, sheet_feet_y = 166;
// Added to the recorded position: 130 + 64 + 60 gives the column centre 254 for player one, and
// 290 - 22 + 166 gives the feet at 434.
constexpr int sheet_offset_x = 64, sheet_offset_y = -22;

enum class Eyes { Open, Closed, Happy, Sad };
enum class Mouth { Smile, Grin, Frown, Small };

// Everything that changes from frame to frame. Pose_For sets only the fields a motion needs, so
// the defaults show through elsewhere and are the whole pose for Motion::Still.
struct Pose {
  double hop = 0;                              // pixels above the ground
  double squash = 0;                           // positive: wider and lower
  double lean = 0;                             // radians, positive to the right
  double arm_left = 0.3, arm_right = 0.3;      // upper arms: radians out from hanging down; pi is straight up
  double bend_left = -0.5, bend_right = -0.5;  // forearms from the upper arm's line, positive outward
  double look = 0;                             // pupils -1 left .. 1 right
  Eyes eyes = Eyes::Open;
  Mouth mouth = Mouth::Smile;
  // 0 draws no tears; above 0 two drops appear, and they slide down as the value goes to 1.
  double tears = 0;
};

enum class Motion { Idle, Variation, Win, Lose, Breath, Still };

// Both ends are inclusive. The segments of a design cover its frames without gaps or overlaps; a
// frame outside them would get the default pose.
struct Segment {
  int first, last;
  Motion motion;
  int loop_from = -1;  // for a win that repeats its tail: the first frame of the repeat
};

struct Character_Design {
  Colour body_light, body_dark, belly, limb;
  double body_width, body_height;
  // Added to the lean of each pose, so pisa stands tilted by 0.12 radians, about 7 degrees, even
  // when still.
  double base_lean;
  std::vector<Segment> segments;
  // One more than the last frame of the last segment, 49 for porto's 0..48. Character_Sheet draws
  // this many frames, so it has to change together with the segments.
  int frame_count;
};

Character_Design Design_Of(const std::string& name) {
  if (name == "porto")
    return {{255, 186, 110},
            {214, 110, 50},
            {255, 236, 200},
            {190, 90, 40},
            74,
            84,
            0,
            {{0, 11, Motion::Idle},
             {12, 21, Motion::Variation},
             {22, 36, Motion::Win},
             {37, 45, Motion::Lose},
             {46, 48, Motion::Breath}},
            49};
  if (name == "pisa")
    return {{170, 235, 120},
            {60, 160, 80},
            {230, 250, 200},
            {50, 140, 70},
            56,
            110,
            0.12,
            {{0, 9, Motion::Idle},
             {10, 10, Motion::Still},
             {11, 20, Motion::Win, 12},
             {21, 23, Motion::Still},
             {24, 37, Motion::Lose}},
            38};
  if (name == "como")
    return {{200, 160, 255},
            {120, 70, 200},
            {240, 225, 255},
            {100, 60, 170},
            78,
            78,
            0,
            {{0, 11, Motion::Idle},
             {12, 22, Motion::Variation},
             {23, 35, Motion::Win, 24},
             {36, 36, Motion::Still},
             {37, 50, Motion::Lose}},
            51};
  // Reached for "lola" and also for a name that matches none of the above. Costume falls through
  // in the same way, so body and costume still agree.
  return {{255, 190, 220},
          {230, 100, 160},
          {255, 240, 245},
          {210, 90, 140},
          62,
          90,
          0,
          {{0, 15, Motion::Idle},
           {16, 23, Motion::Variation},
           {24, 34, Motion::Win, 29},
           {35, 35, Motion::Still},
           {36, 51, Motion::Lose}},
          52};
}

// Turns a frame number into joint angles and a face. Repeating motions use u, which stops short of
// 1 so that the first frame is not shown twice: 11/12 on the last of 12 idle frames. One-way
// motions use progress, which reaches exactly 1 on the last frame. A segment of one frame gets
// fixed values, which avoids dividing by zero.
Pose Pose_For(const Segment& segment, int frame) {
  Pose pose;
  int length = segment.last - segment.first + 1;
  double u = length > 1 ? static_cast<double>(frame - segment.first) / length : 0;  // cyclic phase
  double progress = length > 1 ? static_cast<double>(frame - segment.first) / (length - 1) : 1;
  switch (segment.motion) {
    case Motion::Idle:
      pose.squash = 0.05 * std::sin(2 * M_PI * u);
      pose.arm_left = pose.arm_right = 0.25 + 0.1 * std::sin(2 * M_PI * u);
      break;
    case Motion::Variation: {
      // A wave: the right arm rises beside the head and the hand swings from the elbow.
      // The forearm turns upright as the arm rises, so the hand waves beside the head, not out sideways.
      double envelope = std::sin(M_PI * progress);
      // The envelope is 0 at both ends and 1 in the middle, so the arm goes from 0.25 up to 1.5,
      // nearly level, and back. It starts and ends in the first idle pose, so the two motions join
      // without a jump.
      pose.arm_right = 0.25 + envelope * 1.25;
      // This angle is measured from hanging down, not from the upper arm. It runs from -0.25 to
      // about -pi, straight up, and the negative sign takes the hand round on the body's side. The
      // last term gives three swings.
      double forearm =
          (1 - envelope) * (0.25 - 0.5) + envelope * (-M_PI + 0.1 + 0.25 * std::sin(6 * M_PI * progress));
      // Arm expects the bend relative to the upper arm. With the envelope at 0 this is -0.25 -
      // 0.25 = -0.5, the default bend.
      pose.bend_right = forearm - pose.arm_right;
      pose.look = std::sin(2 * M_PI * progress);
      pose.mouth = Mouth::Grin;
      // Blinks for a single frame in the middle: frame 17 of porto's 12..21.
      if (frame - segment.first == length / 2) pose.eyes = Eyes::Closed;
      break;
    }
    case Motion::Win: {
      // Without a loop start this is the first frame, so the lead-in branch below is not taken.
      int loop_from = segment.loop_from >= 0 ? segment.loop_from : segment.first;
      double v;
      if (frame < loop_from) {
        // The lead-in rises but stays below 0.25, short of the jump's peak at 0.5. For lola,
        // frames 24..28 give 0.25 * 1/6 up to 0.25 * 5/6, about 0.04 to 0.21.
        v = 0.25 * (frame - segment.first + 1) / (loop_from - segment.first + 1);
      } else if (segment.loop_from >= 0) {
        // One jump for each pass of the loop. The + 1 keeps v below 1, so the landing pose at 0 is
        // not doubled: lola's six frames 29..34 give 0, 1/6 and so on to 5/6.
        v = static_cast<double>(frame - loop_from) / (segment.last - loop_from + 1);
      } else {
        v = 2.0 * (frame - segment.first) / length;  // two jumps, then back to the idle
      }
      // The absolute sine makes each whole step of v one jump, 22 pixels high at its middle.
      pose.hop = 22 * std::abs(std::sin(M_PI * v));
      // Stretches the body by up to 8 percent in the air and flattens it by about as much within 3
      // pixels of the ground, for take-off and landing.
      pose.squash = -0.08 * std::abs(std::sin(M_PI * v)) + (pose.hop < 3 ? 0.08 : 0);
      // Both arms up, the hands waving above the head.
      pose.arm_left = pose.arm_right = 2.8 + 0.12 * std::sin(2 * M_PI * v);
      pose.bend_left = pose.bend_right = 0.1 + 0.25 * std::sin(4 * M_PI * v);
      pose.eyes = Eyes::Happy;
      pose.mouth = Mouth::Grin;
      break;
    }
    // The last frame ends at squash 0.1, lean 0.08, arms 0.05, bend -0.2 and full tears. These are
    // the values Breath has at rest, so changing one side alone would make the figure jump between
    // the two.
    case Motion::Lose:
      pose.squash = 0.1 * progress;
      pose.lean = 0.08 * progress;
      pose.arm_left = pose.arm_right = 0.25 - 0.2 * progress;
      pose.bend_left = pose.bend_right = -0.5 + 0.3 * progress;
      // The face changes at 0.3, the same point at which the tears start from 0. Porto's nine
      // frames step by 1/8, so 37..39 keep the open eyes and 40 is the first sad one.
      pose.eyes = progress < 0.3 ? Eyes::Open : Eyes::Sad;
      pose.mouth = progress < 0.3 ? Mouth::Small : Mouth::Frown;
      pose.tears = std::clamp((progress - 0.3) / 0.7, 0.0, 1.0);
      pose.look = progress < 0.3 ? -1 : 0;
      break;
    case Motion::Breath: {
      // Frames 46..48: breathing in (46) to resting (48) after a loss.
      double breath = (segment.last - frame) / 2.0;
      pose.squash = 0.1 - 0.04 * breath;
      pose.lean = 0.08;
      pose.arm_left = pose.arm_right = 0.05 + 0.05 * breath;
      pose.bend_left = pose.bend_right = -0.2;
      pose.eyes = Eyes::Sad;
      pose.mouth = Mouth::Frown;
      pose.tears = 1;
      break;
    }
    case Motion::Still:
      break;
  }
  return pose;
}

// An arm from the shoulder: upper arm, elbow, forearm and a round hand, outlined as one shape.
void Arm(cairo_t* cr, double x, double y, double angle, double bend, Colour colour, bool left) {
  constexpr double upper = 13, fore = 12, hand = 4.8;
  // Mirrors the sideways part only, so equal angles on both sides give a symmetrical pose.
  double direction = left ? -1 : 1;
  // Angles start from hanging down, so the sine goes sideways and the cosine downwards: 0 puts the
  // elbow 13 below the shoulder, pi puts it 13 above.
  double elbow_x = x + direction * std::sin(angle) * upper, elbow_y = y + std::cos(angle) * upper;
  double hand_x = elbow_x + direction * std::sin(angle + bend) * fore,
         hand_y = elbow_y + std::cos(angle + bend) * fore;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The whole limb is stroked in ink first and then in colour. The widths 10 and 6.5 leave a rim
  // of 1.75 on each side, and no ink line crosses the elbow.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, elbow_x, elbow_y);
    cairo_line_to(cr, hand_x, hand_y);
    Set_Colour(cr, pass == 0 ? ink : colour);
    cairo_set_line_width(cr, pass == 0 ? 10 : 6.5);
    cairo_stroke(cr);
  }
  // Drawn last so that the hand covers the rounded end of the forearm.
  cairo_arc(cr, hand_x, hand_y, hand, 0, 2 * M_PI);
  Fill_Outlined(cr, Mix(colour, cream, 0.25), colour, hand_y - hand, hand_y + hand, 1.8);
}

// The size is half the eye's width. The left flag matters only for sad eyes, where it mirrors the
// slanting line.
void Eye(cairo_t* cr, double x, double y, double size, const Pose& pose, bool left) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  switch (pose.eyes) {
    case Eyes::Open:
      // Only the path is built under the stretch. Restoring before the outline is drawn keeps the
      // line equally thick all round and the shading in unstretched coordinates.
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, 1, 1.25);
      cairo_arc(cr, 0, 0, size, 0, 2 * M_PI);
      cairo_restore(cr);
      Fill_Outlined(cr, {255, 255, 255}, {225, 230, 245}, y - size, y + size, 1.4);
      // At full look the pupil moves 0.4 of the size and has a radius of 0.55, so it reaches 0.95
      // and stays inside the white.
      cairo_arc(cr, x + pose.look * size * 0.4, y + size * 0.15, size * 0.55, 0, 2 * M_PI);
      Set_Colour(cr, ink);
      cairo_fill(cr);
      cairo_arc(cr, x + pose.look * size * 0.4 - size * 0.2, y - size * 0.1, size * 0.2, 0, 2 * M_PI);
      Set_Colour(cr, {255, 255, 255});
      cairo_fill(cr);
      break;
    case Eyes::Closed:
      cairo_move_to(cr, x - size, y + 1);
      cairo_line_to(cr, x + size, y + 1);
      Set_Colour(cr, ink);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
      break;
    case Eyes::Happy:
      // Angles grow clockwise on the screen because y points down, so 1.1 pi to 1.9 pi is the
      // upper arc, an eye squeezed into an arch.
      cairo_arc(cr, x, y + size * 0.5, size * 0.8, M_PI * 1.1, M_PI * 1.9);
      Set_Colour(cr, ink);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      break;
    case Eyes::Sad:
      cairo_move_to(cr, x - size, y + (left ? -2 : 2));
      cairo_line_to(cr, x + size, y + (left ? 2 : -2));
      Set_Colour(cr, ink);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
      cairo_arc(cr, x, y + 3, size * 0.5, 0, M_PI);
      Set_Colour(cr, ink);
      cairo_fill(cr);
      break;
  }
}

// The mouth's place follows from the eye size, 14.7 pixels below the eyes at size 7, so a smaller
// face keeps its proportions.
void Face(cairo_t* cr, double cx, double cy, double spacing, double eye_size, const Pose& pose) {
  Eye(cr, cx - spacing, cy, eye_size, pose, true);
  Eye(cr, cx + spacing, cy, eye_size, pose, false);
  double my = cy + eye_size * 2.1;
  // Set after the eyes, because Eye leaves its own colour and line width in the context.
  Set_Colour(cr, ink);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  switch (pose.mouth) {
    case Mouth::Smile:
      cairo_arc(cr, cx, my - 4, 6, M_PI * 0.15, M_PI * 0.85);
      cairo_stroke(cr);
      break;
    case Mouth::Grin:
      cairo_move_to(cr, cx - 8, my - 2);
      cairo_curve_to(cr, cx - 6, my + 9, cx + 6, my + 9, cx + 8, my - 2);
      cairo_close_path(cr);
      Set_Colour(cr, {200, 40, 70});
      cairo_fill_preserve(cr);
      Set_Colour(cr, ink);
      cairo_stroke(cr);
      break;
    case Mouth::Frown:
      // The upper part of a circle centred below the mouth line, the reverse of the smile's lower
      // arc.
      cairo_arc(cr, cx, my + 6, 6, M_PI * 1.2, M_PI * 1.8);
      cairo_stroke(cr);
      break;
    case Mouth::Small:
      cairo_arc(cr, cx, my, 3, 0, 2 * M_PI);
      cairo_stroke(cr);
      break;
  }
  if (pose.tears > 0) {
    for (int side = -1; side <= 1; side += 2) {
      // The drops start just under the eyes, slightly outside them, and end up to 12 pixels lower.
      double tx = cx + side * (spacing + 2), ty = cy + eye_size + 2 + pose.tears * 12;
      cairo_move_to(cr, tx, ty - 6);
      cairo_curve_to(cr, tx + 4, ty, tx + 3, ty + 4, tx, ty + 4);
      cairo_curve_to(cr, tx - 3, ty + 4, tx - 4, ty, tx, ty - 6);
      Fill_Outlined(cr, {200, 240, 255}, {90, 170, 255}, ty - 6, ty + 4, 1.0);
    }
  }
}

// Works in the leaning coordinates of the body and takes the squashed top and width, so the
// costume moves with the figure. It comes after the face and may cover parts of it.
void Costume(cairo_t* cr, const std::string& name, double cx, double top, double body_width,
             const Pose& pose) {
  if (name == "porto") {
    // A sailor's cap and two little tusks.
    cairo_save(cr);
    // Moves the origin to the cap so that it tilts about itself; the cap's coordinates up to the
    // restore are relative to this point.
    cairo_translate(cr, cx + 4, top + 6);
    cairo_rotate(cr, -0.15);
    Rounded_Rectangle(cr, -20, -12, 40, 14, 5);
    Fill_Outlined(cr, {255, 255, 255}, {220, 225, 240}, -12, 2, 1.8);
    Rounded_Rectangle(cr, -22, -1, 44, 6, 3);
    Fill_Outlined(cr, {60, 110, 220}, {30, 60, 160}, -1, 5, 1.5);
    cairo_restore(cr);
    for (int side = -1; side <= 1; side += 2) {
      double x = cx + side * 7, y = top + 52;
      cairo_move_to(cr, x - 3, y);
      cairo_line_to(cr, x + 3, y);
      cairo_line_to(cr, x, y + 11);
      cairo_close_path(cr);
      Fill_Outlined(cr, {255, 255, 255}, {230, 230, 220}, y, y + 11, 1.2);
    }
  } else if (name == "pisa") {
    // A flower on top and a few spines.
    double fx = cx + 6, fy = top - 2;
    for (int petal = 0; petal < 5; ++petal) {
      // The flower turns a little with the jump: 22 pixels of hop give 0.44 radians, about 25
      // degrees.
      double a = petal * 2 * M_PI / 5 + pose.hop * 0.02;
      // Without a new sub-path cairo_arc would draw a line from the end of the previous petal to
      // the start of this one.
      cairo_new_sub_path(cr);
      cairo_arc(cr, fx + std::cos(a) * 7, fy + std::sin(a) * 7, 5, 0, 2 * M_PI);
    }
    Fill_Outlined(cr, {255, 170, 200}, {240, 90, 140}, fy - 12, fy + 12, 1.4);
    cairo_arc(cr, fx, fy, 4, 0, 2 * M_PI);
    Fill_Outlined(cr, {255, 240, 120}, {240, 180, 40}, fy - 4, fy + 4, 1);
    for (int k = 0; k < 4; ++k) {
      // Even spines go on the left and odd ones on the right, each 14 pixels lower than the one
      // before, from 50 to 92 below the top.
      double x = cx + (k % 2 ? 1 : -1) * body_width * 0.38, y = top + 50 + k * 14;
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + (k % 2 ? 5 : -5), y - 3);
      Set_Colour(cr, ink);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
  } else if (name == "como") {
    // Owl tufts and round spectacles' glint.
    for (int side = -1; side <= 1; side += 2) {
      double x = cx + side * 22;
      cairo_move_to(cr, x - 8, top + 14);
      cairo_line_to(cr, x + side * 6, top - 8);
      cairo_line_to(cr, x + 8, top + 12);
      cairo_close_path(cr);
      Fill_Outlined(cr, {200, 160, 255}, {120, 70, 200}, top - 8, top + 14, 1.6);
    }
  } else {
    // Cat ears and a bow.
    for (int side = -1; side <= 1; side += 2) {
      double x = cx + side * 18;
      cairo_move_to(cr, x - 9, top + 14);
      cairo_line_to(cr, x + side * 4, top - 10);
      cairo_line_to(cr, x + 9, top + 12);
      cairo_close_path(cr);
      Fill_Outlined(cr, {255, 190, 220}, {230, 100, 160}, top - 10, top + 14, 1.6);
      cairo_move_to(cr, x - 4, top + 10);
      cairo_line_to(cr, x + side * 3, top - 3);
      cairo_line_to(cr, x + 4, top + 10);
      cairo_close_path(cr);
      Set_Colour(cr, {255, 150, 190});
      cairo_fill(cr);
    }
    // Both halves of the bow meet at this point and share one path, so they are shaded and
    // outlined together.
    double bx = cx + 20, by = top + 10;
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, bx - 10, by - 7);
    cairo_line_to(cr, bx - 10, by + 7);
    cairo_close_path(cr);
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, bx + 10, by - 7);
    cairo_line_to(cr, bx + 10, by + 7);
    cairo_close_path(cr);
    Fill_Outlined(cr, {120, 220, 255}, {40, 140, 230}, by - 7, by + 7, 1.4);
  }
}

// Paints from back to front: shadow, feet, body, belly, arms, face, costume. The order matters
// because each part covers the ones before it. Shadow and feet come before the rotation, so they
// stay level while the body leans over them.
void Draw_Character(cairo_t* cr, const std::string& name, const Character_Design& design, const Pose& pose) {
  // Width and height change in opposite directions, so the body seems to keep its volume: squash
  // 0.1 makes porto 81.4 wide and 75.6 high instead of 74 by 84.
  double body_width = design.body_width * (1 + pose.squash);
  double body_height = design.body_height * (1 - pose.squash);
  double feet_y = ground - pose.hop;
  double body_bottom = feet_y - 6;
  double body_top = body_bottom - body_height;
  double cx = centre;

  // Shadow on the ground, smaller while in the air.
  cairo_save(cr);
  cairo_translate(cr, cx, ground + 1);
  cairo_scale(cr, 1, 0.22);
  // A hop of 22 shrinks the shadow to about 63 percent. The radius would reach 0 at a hop of 60,
  // so jumps have to stay below that.
  cairo_arc(cr, 0, 0, design.body_width * 0.45 * (1 - pose.hop / 60), 0, 2 * M_PI);
  cairo_restore(cr);
  Set_Colour(cr, {20, 10, 40});
  cairo_fill(cr);

  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, cx + side * body_width * 0.22, feet_y - 3);
    cairo_scale(cr, 1, 0.55);
    cairo_arc(cr, 0, 0, 11, 0, 2 * M_PI);
    cairo_restore(cr);
    Fill_Outlined(cr, design.limb, Scale(design.limb, 0.7), feet_y - 9, feet_y + 3, 1.8);
  }

  cairo_save(cr);
  // Turns about the middle of the body's lower edge, so a lean does not pull the body off its
  // feet.
  cairo_translate(cr, cx, body_bottom);
  cairo_rotate(cr, pose.lean + design.base_lean);
  cairo_translate(cr, -cx, -body_bottom);

  // Body: an egg shape, wider at the bottom.
  double w = body_width / 2;
  cairo_move_to(cr, cx, body_top);
  // The control points lie outside the curve, which itself reaches only about 0.81 of w: some 30
  // pixels for porto, where w is 37. The shoulders, at 0.33 of the full width or 0.66 of w,
  // therefore start inside the outline.
  cairo_curve_to(cr, cx + w * 1.05, body_top, cx + w * 1.12, body_bottom, cx, body_bottom);
  cairo_curve_to(cr, cx - w * 1.12, body_bottom, cx - w * 1.05, body_top, cx, body_top);
  cairo_close_path(cr);
  cairo_pattern_t* shade = cairo_pattern_create_radial(cx - w * 0.4, body_top + body_height * 0.3, 4, cx,
                                                       body_top + body_height * 0.5, body_height * 0.75);
  Add_Stop(shade, 0, Mix(design.body_light, cream, 0.35));
  Add_Stop(shade, 0.45, design.body_light);
  Add_Stop(shade, 1, design.body_dark);
  // The ink goes on first and the fill then covers its inner half, so 2.5 of the 5 pixels remain
  // visible outside the shape.
  Set_Colour(cr, ink);
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  // The context keeps its own reference to the pattern, so this releases only the one held here.
  cairo_pattern_destroy(shade);

  cairo_save(cr);
  cairo_translate(cr, cx, body_bottom - body_height * 0.26);
  cairo_scale(cr, 1, 0.8);
  cairo_arc(cr, 0, 0, w * 0.58, 0, 2 * M_PI);
  cairo_restore(cr);
  Set_Colour(cr, design.belly);
  cairo_fill(cr);

  // The arms in front, from the sides of the body below the face.
  double shoulder_y = body_top + body_height * 0.52;
  Arm(cr, cx - body_width * 0.33, shoulder_y, pose.arm_left, pose.bend_left, design.limb, true);
  Arm(cr, cx + body_width * 0.33, shoulder_y, pose.arm_right, pose.bend_right, design.limb, false);

  // Eyes grow with the body up to a limit of 7: pisa at rest gets 5.6, while porto's 7.4 is cut to
  // 7.
  Face(cr, cx, body_top + body_height * 0.3, body_width * 0.17, std::min(7.0, body_width * 0.1), pose);
  Costume(cr, name, cx, body_top, body_width, pose);
  cairo_restore(cr);
}

}  // namespace

namespace {

Pose Pose_Of_Frame(const Character_Design& design, int frame) {
  Pose pose;
  for (const Segment& segment : design.segments)
    if (frame >= segment.first && frame <= segment.last) pose = Pose_For(segment, frame);
  return pose;
}

}  // namespace

// Draws one frame into a context owned by the caller, with the feet at the given point. The
// transforms apply to the rig from the last to the first: move the feet to the origin, scale, then
// move to the target. The save and restore leave the caller's transform as it was.
void Paint_Character(cairo_t* cr, const std::string& name, int frame, double feet_x, double feet_y,
                     double scale) {
  Character_Design design = Design_Of(name);
  cairo_save(cr);
  cairo_translate(cr, feet_x, feet_y);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -centre, -ground);
  Draw_Character(cr, name, design, Pose_Of_Frame(design, frame));
  cairo_restore(cr);
}

Sheet_Art Character_Sheet(const std::string& name) {
  Character_Design design = Design_Of(name);
  Sheet_Art art;
  for (int frame = 0; frame < design.frame_count; ++frame) {
    // Each frame gets a fresh canvas, so no transform or paint carries over from the one before.
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Context();
    // The same three steps as in Paint_Character, with the feet at (60, 166) in the frame. The
    // scale also applies to movement, so a hop of 22 becomes 15.4 pixels.
    cairo_translate(cr, centre, sheet_feet_y);
    cairo_scale(cr, sheet_scale, sheet_scale);
    cairo_translate(cr, -centre, -ground);
    Draw_Character(cr, name, design, Pose_Of_Frame(design, frame));
    art.frames.push_back(canvas.To_Picture(sheet_offset_x, sheet_offset_y));
  }
  return art;
}

}  // namespace Assets
