/*
 * Draws the picture of each cannon and a small numbered plate to go with it. cannonFrames counts
 * up from cannon 1 and takes one image from paintCannon and one from paintLabel for each number.
 * Most sizes in paintCannon follow from one fraction, 0 for the first cannon and 1 for the
 * seventeenth, so later cannons come out taller, broader and more ornate. The parts are painted
 * back to front, wings, barrels, hub and then trim, because a later layer hides the joints of an
 * earlier one.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/Tiers.h"

namespace assetgen::art {

using draw::darken;
using draw::lighten;
using draw::Rgb;

namespace {

// Height of the multiplier label inside each cannon, from the bottom: the hub is centred there.
constexpr int kLabelY[kCannonCount] = {21, 26, 30, 33, 40, 33, 34, 34, 42, 26, 33, 24, 26, 20, 32, 28, 42};

std::string name(const char* format, int k) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, format, k);
  return buffer;
}

// Both the image width and the barrel loop in paintCannon take the number from here, so the frame
// stays wide enough when a cannon's count changes.
int barrelCount(int cannon) {
  if (cannon == 3 || cannon == 6) return 2;
  if (cannon == 11 || cannon == 16) return 3;
  return 1;
}

// A tapered tube with a muzzle ring, lit like a cylinder.
void barrel(cairo_t* cr, double cx, double bottom, double top, double width, double tilt, Rgb metal,
            Rgb trim) {
  cairo_save(cr);
  // The origin moves to the foot of the barrel, so the tilt turns about the hub end and the muzzle
  // lies at -len, with y growing downwards.
  cairo_translate(cr, cx, bottom);
  cairo_rotate(cr, tilt);
  double len = bottom - top;
  auto tube = [&] {
    // The sides narrow from the full width to 0.8 of it and stop 0.3 of the width short of the
    // end. The muzzle ring, 0.42 of the width deep, overlaps the last 0.12 and hides the cut.
    cairo_move_to(cr, -width / 2, 0);
    cairo_line_to(cr, -width * 0.4, -len + width * 0.3);
    cairo_line_to(cr, width * 0.4, -len + width * 0.3);
    cairo_line_to(cr, width / 2, 0);
    cairo_close_path(cr);
  };
  cairo_pattern_t* g = cairo_pattern_create_linear(-width / 2, 0, width / 2, 0);
  draw::addStop(g, 0, darken(metal, 0.35));
  draw::addStop(g, 0.3, lighten(metal, 0.55));
  draw::addStop(g, 0.55, metal);
  draw::addStop(g, 1, darken(metal, 0.5));
  cairo_new_path(cr);
  tube();
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  draw::set(cr, darken(metal, 0.7));
  cairo_stroke(cr);
  // Bands and the muzzle.
  for (double at : {0.35, 0.62}) {
    draw::glossyPanel(cr, -width * 0.52, -len * at - width * 0.1, width * 1.04, width * 0.2, width * 0.08,
                      trim, 1.5);
  }
  draw::glossyPanel(cr, -width * 0.6, -len, width * 1.2, width * 0.42, width * 0.16, trim, 2);
  cairo_new_path(cr);
  draw::ellipse(cr, 0, -len + width * 0.1, width * 0.32, width * 0.1);
  draw::set(cr, darken(metal, 0.85));
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

Surface paintCannon(int cannon) {
  // Cannon numbers start at 1: cannon 1 gives 0, cannon 9 gives 0.5 and cannon 17 gives 1.
  const double tier = (cannon - 1) / 16.0;
  const int height = static_cast<int>(96 + 56 * tier);
  const double hubR = 20 + 12 * tier;
  const double barrelW = 20 + 14 * tier;
  // The wider of two needs wins: the hub with its wings, or the barrels side by side. Cannon 9
  // needs 52 + 24 + 15 = 91 for the hub against about 54 for its barrel; cannon 16, with three
  // barrels, needs about 155 against 115.
  const int width =
      static_cast<int>(std::max(hubR * 2 + 24 + 30 * tier, barrelW * barrelCount(cannon) * 1.4 + 16));
  const double cx = width / 2.0, hubY = height - kLabelY[cannon - 1];
  Rgb metal = cannonColour(cannon), trim = trimColour(cannon);
  return draw::paint(width, height, [&](cairo_t* cr) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Wings that grow with the tier: the cannon looks grander as it is upgraded.
    if (cannon >= 4) {
      for (int side = -1; side <= 1; side += 2) {
        double span = hubR * (0.6 + 0.9 * tier);
        auto wing = [&] {
          cairo_move_to(cr, cx + side * hubR * 0.5, hubY - hubR * 0.6);
          cairo_curve_to(cr, cx + side * (hubR + span), hubY - hubR * (1.4 + tier),
                         cx + side * (hubR + span * 1.1), hubY + hubR * 0.2, cx + side * (hubR + span * 0.6),
                         hubY + hubR * 0.6);
          cairo_curve_to(cr, cx + side * hubR, hubY + hubR * 0.3, cx + side * hubR * 0.8, hubY + hubR * 0.2,
                         cx + side * hubR * 0.5, hubY);
          cairo_close_path(cr);
        };
        draw::softShadow(cr, wing, 2, 3, 3, 0.25);
        draw::glossy(cr, wing, hubY - hubR * 2, hubY + hubR, darken(trim, 0.15), 2);
      }
    }
    int n = barrelCount(cannon);
    double top = 6, bottom = hubY;
    for (int i = 0; i < n; ++i) {
      // Offsets are centred on 0: -0.5 and 0.5 for two barrels, -1, 0 and 1 for three. A pair
      // stands parallel, 1.05 barrel widths apart; a trio fans out by 0.22 radians, with the outer
      // muzzles starting 8 units lower.
      double offset = (i - (n - 1) / 2.0);
      double w = n == 1 ? barrelW : barrelW * 0.72;
      double tilt = n == 3 ? offset * 0.22 : 0;
      double x = cx + (n == 3 ? offset * w * 0.35 : offset * w * 1.05);
      double t = top + (n == 3 && offset != 0 ? 8 : 0);
      barrel(cr, x, bottom, t, w, tilt, metal, trim);
    }
    // The hub the barrel turns on, with room for the multiplier label on it.
    auto hub = [&] {
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx, hubY, hubR, 0, 2 * M_PI);
    };
    draw::softShadow(cr, hub, 2, 4, 4, 0.3);
    draw::glossyDisc(cr, cx, hubY, hubR, metal, 2.5);
    cairo_new_path(cr);
    cairo_arc(cr, cx, hubY, hubR * 0.78, 0, 2 * M_PI);
    cairo_set_line_width(cr, 2);
    draw::set(cr, trim, 0.9);
    cairo_stroke(cr);
    // Studs round the hub, more of them on grander cannons.
    int studs = 6 + (cannon - 1) / 3 * 2;
    // The count steps up once in three cannons through whole-number division: 6 for cannons 1 to
    // 3, 8 for 4 to 6, and 6 + 5 * 2 = 16 for cannon 17.
    for (int i = 0; i < studs; ++i) {
      double a = 2 * M_PI * i / studs;
      draw::glossyDisc(cr, cx + std::cos(a) * hubR * 0.9, hubY + std::sin(a) * hubR * 0.9, 1.6 + tier * 1.2,
                       trim, 0.8);
    }
    if (cannon >= 9) {
      draw::glow(cr, cx, hubY - hubR * 0.95, 10 + 6 * tier, trim, 0.7);
      cairo_new_path(cr);
      draw::star(cr, cx, hubY - hubR * 0.95, 5 + 3 * tier, 2.5 + 1.5 * tier, 4);
      draw::glossy(
          cr, [&] { draw::star(cr, cx, hubY - hubR * 0.95, 5 + 3 * tier, 2.5 + 1.5 * tier, 4); },
          hubY - hubR * 1.3, hubY - hubR * 0.6, lighten(trim, 0.3), 1);
    }
  });
}

// The plate with the cannon's number that sits on its hub.
Surface paintLabel(int cannon) {
  // Two-digit numbers get a wider plate.
  const int width = cannon >= 10 ? 38 : 32, height = 22;
  return draw::paint(width, height, [&](cairo_t* cr) {
    draw::glossyPanel(cr, 1.5, 1.5, width - 3, height - 3, 8, darken(cannonColour(cannon), 0.55), 1.5);
    draw::title(cr, std::to_string(cannon), width / 2.0, height / 2.0, 14, draw::hex(0xffffff),
                trimColour(cannon), draw::hex(0x1a1020), width - 6, 1.6);
  });
}

}  // namespace

std::vector<Frame> cannonFrames() {
  std::vector<Frame> frames;
  for (int j = 1; j <= kCannonCount; ++j) {
    // The number is padded to two digits, so cannon 7 is stored as cannon_07.png.
    frames.push_back({name("cannon_%02d.png", j), paintCannon(j)});
    frames.push_back({name("cannon_label_%02d.png", j), paintLabel(j)});
  }
  return frames;
}

}  // namespace assetgen::art
