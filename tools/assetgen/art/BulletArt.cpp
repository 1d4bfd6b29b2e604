/*
 * Paints the shots, nets, lightning, laser, flashes and bubbles of the cannons as small separate
 * frames. bulletFrames collects them: one shot and one net per cannon number, then the single
 * effects, then four frames each of the lightning hub and ray. Each painter opens its own canvas,
 * sized to its shape, and works from the soft glow or widest stroke up to the brightest detail.
 * Painters that need irregular shapes seed a local Rng with a fixed number, so no painter depends
 * on another or on the order of the calls.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/assetgen/Rng.h"
#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/Tiers.h"

namespace assetgen::art {

using draw::darken;
using draw::hex;
using draw::lighten;
using draw::Rgb;

namespace {

// The format must hold exactly one int conversion: "net_%02d.png" with 5 gives net_05.png. A
// result longer than 39 characters would be cut to fit the buffer.
std::string name(const char* format, int k) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, format, k);
  return buffer;
}

// An ordinary shot pointing up: a glowing shell with a bright tip.
Surface paintBullet(int cannon) {
  // Runs from 0 for cannon 1 to 1 for cannon 17 and scales the shot from 12 by 26.4 to 22 by 48.4.
  // The 14 added to each side of the canvas is a margin of 7 all round, matching top = 7 below;
  // the cast drops the fraction, so cannon 1 gets 26 by 40.
  const double tier = (cannon - 1) / 16.0;
  const double w = 12 + 10 * tier, h = w * 2.2;
  const int width = static_cast<int>(w + 14), height = static_cast<int>(h + 14);
  Rgb c = cannonColour(cannon), trim = trimColour(cannon);
  return draw::paint(width, height, [&](cairo_t* cr) {
    double cx = width / 2.0, top = 7;
    draw::glow(cr, cx, top + h * 0.45, h * 0.62, lighten(c, 0.3), 0.55);
    // Only lays the outline, from the tip down the right side and back up the left; glossy does
    // the painting.
    auto shell = [&] {
      cairo_move_to(cr, cx, top);
      cairo_curve_to(cr, cx + w * 0.6, top + h * 0.2, cx + w * 0.5, top + h * 0.7, cx + w * 0.35, top + h);
      cairo_line_to(cr, cx - w * 0.35, top + h);
      cairo_curve_to(cr, cx - w * 0.5, top + h * 0.7, cx - w * 0.6, top + h * 0.2, cx, top);
      cairo_close_path(cr);
    };
    draw::glossy(cr, shell, top, top + h, c, 1.6);
    cairo_new_path(cr);
    draw::ellipse(cr, cx, top + h * 0.32, w * 0.2, h * 0.16);
    draw::set(cr, trim, 0.9);
    cairo_fill(cr);
    // Fins at the tail for the later cannons.
    if (cannon >= 5) {
      // side is -1 and then 1, which mirrors one fin to both sides. For cannon 5 w is 14.5, so a
      // fin reaches 9 from the middle of a canvas 28 wide and stays inside it.
      for (int side = -1; side <= 1; side += 2) {
        auto fin = [&] {
          cairo_move_to(cr, cx + side * w * 0.35, top + h * 0.7);
          cairo_line_to(cr, cx + side * w * 0.62, top + h);
          cairo_line_to(cr, cx + side * w * 0.3, top + h * 0.96);
          cairo_close_path(cr);
        };
        draw::glossy(cr, fin, top + h * 0.7, top + h, trim, 1.2);
      }
    }
  });
}

// A fishing net seen from above: a coloured rim, a mesh and knots, mostly see-through.
Surface paintNet(int cannon, double diameter) {
  // Four pixels of margin on each side. The picture is square, so cx serves as the centre in both
  // directions.
  const int size = static_cast<int>(diameter + 8);
  Rgb c = cannonColour(cannon), trim = trimColour(cannon);
  return draw::paint(size, size, [&](cairo_t* cr) {
    double cx = size / 2.0, r = diameter / 2;
    draw::glow(cr, cx, cx, r * 1.05, lighten(c, 0.4), 0.35);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cx, r * 0.95, 0, 2 * M_PI);
    cairo_clip(cr);
    // Higher cannons get more meshes as well as a wider net: 72 / 7.25 is about 9.9 for cannon 1,
    // and a net of 160 for cannon 17 gives 160 / 11.25, about 14.2.
    double cell = diameter / (7 + cannon * 0.25);
    cairo_set_line_width(cr, std::max(1.2, diameter * 0.012));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    // Two families of 45-degree lines, one falling and one rising. Offsets from -diameter to
    // diameter are enough to cover the whole square, and the clip trims them to the circle.
    for (double d = -diameter; d <= diameter; d += cell) {
      cairo_move_to(cr, cx + d - r, cx - r);
      cairo_line_to(cr, cx + d + r, cx + r);
      cairo_move_to(cr, cx + d + r, cx - r);
      cairo_line_to(cr, cx + d - r, cx + r);
    }
    cairo_stroke(cr);
    // The clip has to go before the rim is drawn: the rim is centred on the clip circle, so its
    // outer half would be cut away.
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cx, r * 0.95, 0, 2 * M_PI);
    // The rim's radius of 0.95 r leaves room for its width. At a diameter of 72 it is centred at
    // 34.2 and 3.6 wide, so it ends at exactly 36. The narrower trim stroke then runs along its
    // middle on the same path.
    cairo_set_line_width(cr, std::max(3.0, diameter * 0.05));
    draw::set(cr, darken(c, 0.2));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, std::max(1.5, diameter * 0.02));
    draw::set(cr, trim);
    cairo_stroke(cr);
    int knots = 12;
    for (int i = 0; i < knots; ++i) {
      // Twelve knots, 30 degrees apart, centred on the rim.
      double a = 2 * M_PI * i / knots;
      draw::glossyDisc(cr, cx + std::cos(a) * r * 0.95, cx + std::sin(a) * r * 0.95,
                       std::max(2.0, diameter * 0.028), trim, 1);
    }
  });
}

// A jagged electric bolt from the bottom to the top of a tall strip, kinking at least every 8 px.
void bolt(cairo_t* cr, double cx, double bottom, double top, double wiggle, Rng& rng, Rgb c, double width) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx, bottom);
  // At least nine pieces, so short bolts are jagged too: a length of 36 would give only 4, while
  // 128 gives 16. Each inner point is thrown sideways, but both ends stay on cx, so a bolt starts
  // and ends where the caller put it.
  const int steps = std::max(9, static_cast<int>(std::fabs(top - bottom) / 8));
  for (int i = 1; i < steps; ++i) {
    cairo_line_to(cr, cx + rng.range(-wiggle, wiggle), bottom + (top - bottom) * i / steps);
  }
  cairo_line_to(cr, cx, top);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // One path is stroked three times, from a wide faint halo to a thin white core; the reverse
  // order would bury the core. A width of 1.4 gives strokes of 4.2, 2.24 and 0.84.
  cairo_set_line_width(cr, width * 3);
  draw::set(cr, c, 0.35);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width * 1.6);
  draw::set(cr, c, 0.8);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width * 0.6);
  draw::set(cr, Rgb{1, 1, 1});
  cairo_stroke(cr);
}

// The lightning hub on a linked fish: an electric ball with crackling arcs.
Surface paintHub(int frame) {
  const int size = 96;
  return draw::paint(size, size, [&](cairo_t* cr) {
    double c = size / 2.0;
    // A seed per frame gives each its own kinks, and the same ones on every run.
    Rng rng(100 + frame);
    draw::glow(cr, c, c, 46, hex(0xffe27a), 0.7);
    for (int arc = 0; arc < 7; ++arc) {
      // Seven arcs lie about 51.4 degrees apart, and each frame turns them by 0.45 radians, or
      // 25.8 degrees. That is almost half the gap, so the arcs of one frame fall between those of
      // the frame before.
      double a = 2 * M_PI * arc / 7 + frame * 0.45;
      cairo_save(cr);
      cairo_translate(cr, c, c);
      cairo_rotate(cr, a);
      // In the turned frame the bolt runs straight outwards, from 8 to between 30 and 44 from the
      // centre, inside the half size of 48. The glow and disc painted afterwards cover the inner
      // ends.
      bolt(cr, 0, -8, -rng.range(30, 44), 5, rng, hex(0xfff2a0), 1.4);
      cairo_restore(cr);
    }
    draw::glow(cr, c, c, 20, Rgb{1, 1, 1}, 0.95);
    draw::glossyDisc(cr, c, c, 10, hex(0xfff7c8), 0);
  });
}

// One length of the lightning ray between two fish; the game stretches it to the distance, so the
// bolt kinks often enough to stay jagged when it is drawn several times its length.
Surface paintRay(int frame) {
  const int width = 40, height = 128;
  return draw::paint(width, height, [&](cairo_t* cr) {
    Rng rng(200 + frame);
    // The glow varies only across the width, so stretching the strip lengthwise does not change
    // it.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, width, 0);
    draw::addStop(g, 0, hex(0xffe27a), 0);
    draw::addStop(g, 0.3, hex(0xffd040), 0.25);
    draw::addStop(g, 0.5, hex(0xfff2b0), 0.6);
    draw::addStop(g, 0.7, hex(0xffd040), 0.25);
    draw::addStop(g, 1, hex(0xffe27a), 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Two bolts with different kinks share their end points at the middle of the bottom and top
    // edges. The wide-swinging one swings 10 to each side of 20 and stays within the 40 pixels.
    bolt(cr, width / 2.0, height, 0, 10, rng, hex(0xffc830), 1.0);
    bolt(cr, width / 2.0, height, 0, 6, rng, hex(0xfff0a0), 2.2);
  });
}

// The shading range of 3 to 41 is the star's own extent, 22 plus or minus 19; a change of radius
// has to change both.
Surface paintSpinStar() {
  return draw::paint(44, 44, [](cairo_t* cr) {
    draw::glow(cr, 22, 22, 22, hex(0x9ff7ff), 0.6);
    draw::glossy(
        cr, [&] { draw::star(cr, 22, 22, 19, 6, 4); }, 3, 41, hex(0x3ed0ff), 1.8);
    draw::glossyDisc(cr, 22, 22, 5, hex(0xffffff), 1);
  });
}

Surface paintEnergyOrb() {
  return draw::paint(50, 50, [](cairo_t* cr) {
    draw::glow(cr, 25, 25, 25, hex(0xff8ae6), 0.7);
    cairo_set_line_width(cr, 2.5);
    for (int i = 0; i < 3; ++i) {
      cairo_save(cr);
      cairo_translate(cr, 25, 25);
      cairo_rotate(cr, i * M_PI / 3);
      draw::ellipse(cr, 0, 0, 20, 7);
      // Cairo fixes points in place as they are added, and the path is not part of the saved
      // state. The ellipse therefore stays turned after the restore and is stroked below; the
      // three rings lie 60 degrees apart.
      cairo_restore(cr);
      draw::set(cr, hex(0xffe0fa), 0.85);
      cairo_stroke(cr);
    }
    draw::glossyDisc(cr, 25, 25, 11, hex(0xd04ad8), 1.5);
  });
}

Surface paintLaser() {
  const int width = 72, height = 256;
  return draw::paint(width, height, [&](cairo_t* cr) {
    // Uniform along its length so that stretching it to the screen edge keeps its look.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, width, 0);
    // The stops mirror each other around 0.5. The white core spans 0.47 to 0.53 of 72 pixels, a
    // little over 4 pixels, and both edges fade to zero so that the strip has no visible sides.
    draw::addStop(g, 0.0, hex(0x3aa0ff), 0);
    draw::addStop(g, 0.2, hex(0x3aa0ff), 0.35);
    draw::addStop(g, 0.38, hex(0x7fe0ff), 0.85);
    draw::addStop(g, 0.47, Rgb{1, 1, 1}, 1);
    draw::addStop(g, 0.53, Rgb{1, 1, 1}, 1);
    draw::addStop(g, 0.62, hex(0x7fe0ff), 0.85);
    draw::addStop(g, 0.8, hex(0x3aa0ff), 0.35);
    draw::addStop(g, 1.0, hex(0x3aa0ff), 0);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  });
}

Surface paintReboundBall() {
  return draw::paint(38, 38, [](cairo_t* cr) {
    draw::glow(cr, 19, 19, 19, hex(0x8dffb0), 0.7);
    draw::glossyDisc(cr, 19, 19, 10, hex(0x2ee07a), 1.8);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, 19, 19, 14, 0.3, 2.6);
    draw::set(cr, Rgb{1, 1, 1}, 0.8);
    cairo_stroke(cr);
  });
}

// Everything scales with half the size: at 80 the star's points reach 36.8 from the centre and its
// notches lie at 12. The small white glow goes last, to burn out the middle.
Surface paintFlash(Rgb c, int size, int points) {
  return draw::paint(size, size, [&](cairo_t* cr) {
    double m = size / 2.0;
    draw::glow(cr, m, m, m, c, 0.9);
    cairo_new_path(cr);
    draw::star(cr, m, m, m * 0.92, m * 0.3, points);
    draw::set(cr, lighten(c, 0.6), 0.9);
    cairo_fill(cr);
    draw::glow(cr, m, m, m * 0.35, Rgb{1, 1, 1}, 1);
  });
}

Surface paintBubble(int size, bool cluster) {
  return draw::paint(size, size, [&](cairo_t* cr) {
    auto bubble = [&](double x, double y, double r) {
      // The inner circle is moved up and to the left for a soft sheen. Alpha drops to 0.25 part of
      // the way out and rises to 0.75 at the rim, so the bubble looks hollow.
      cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r);
      draw::addStop(g, 0, Rgb{1, 1, 1}, 0.5);
      draw::addStop(g, 0.7, hex(0x9fe8ff), 0.25);
      draw::addStop(g, 1, hex(0x5fd0ff), 0.75);
      cairo_new_path(cr);
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      cairo_set_source(cr, g);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(g);
      cairo_set_line_width(cr, std::max(1.2, r * 0.1));
      draw::set(cr, hex(0xe8fbff), 0.95);
      cairo_stroke(cr);
      cairo_new_path(cr);
      draw::ellipse(cr, x - r * 0.38, y - r * 0.4, r * 0.25, r * 0.15);
      draw::set(cr, Rgb{1, 1, 1}, 0.95);
      cairo_fill(cr);
    };
    double m = size / 2.0;
    // Positions and radii are fractions of size, so the group keeps its shape at other sizes.
    // Later bubbles overlap earlier ones, so the upper one lies on top.
    if (cluster) {
      bubble(m - size * 0.15, m + size * 0.1, size * 0.26);
      bubble(m + size * 0.2, m + size * 0.12, size * 0.2);
      bubble(m + size * 0.02, m - size * 0.2, size * 0.22);
    } else {
      bubble(m, m, size * 0.44);
    }
  });
}

Surface paintPop() {
  return draw::paint(84, 84, [](cairo_t* cr) {
    Rng rng(7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 12; ++i) {
      double a = 2 * M_PI * i / 12 + rng.range(-0.1, 0.1);
      // Streaks end at most 40 from the centre, and half the line width of 4 adds a round cap of
      // 2. That reaches 42, exactly the edge of the canvas, so longer streaks would be cut.
      double r0 = 18, r1 = rng.range(30, 40);
      cairo_move_to(cr, 42 + std::cos(a) * r0, 42 + std::sin(a) * r0);
      cairo_line_to(cr, 42 + std::cos(a) * r1, 42 + std::sin(a) * r1);
    }
    cairo_set_line_width(cr, 4);
    draw::set(cr, hex(0xbff2ff), 0.9);
    cairo_stroke(cr);
    cairo_arc(cr, 42, 42, 16, 0, 2 * M_PI);
    cairo_set_line_width(cr, 3);
    draw::set(cr, Rgb{1, 1, 1}, 0.9);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
      double a = 2 * M_PI * i / 6 + 0.4;
      draw::glossyDisc(cr, 42 + std::cos(a) * 28, 42 + std::sin(a) * 28, 3.5, hex(0x9fe8ff), 1);
    }
  });
}

Surface paintLineBullet() {
  return draw::paint(42, 64, [](cairo_t* cr) {
    Rng rng(31);
    draw::glow(cr, 21, 22, 22, hex(0xffe27a), 0.7);
    // The tail ends at 26, behind the ball that reaches down to 32; the ball is drawn next and
    // hides the join.
    bolt(cr, 21, 62, 26, 5, rng, hex(0xffd040), 1.2);
    draw::glossyDisc(cr, 21, 21, 11, hex(0xffc83a), 1.6);
    cairo_new_path(cr);
    cairo_move_to(cr, 23, 12);
    cairo_line_to(cr, 16, 23);
    cairo_line_to(cr, 21, 23);
    cairo_line_to(cr, 18, 31);
    cairo_line_to(cr, 26, 19);
    cairo_line_to(cr, 21, 19);
    cairo_close_path(cr);
    draw::set(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
  });
}

Surface paintChargeMarker() {
  return draw::paint(64, 64, [](cairo_t* cr) {
    cairo_arc(cr, 32, 32, 24, 0, 2 * M_PI);
    cairo_set_line_width(cr, 3);
    draw::set(cr, hex(0x9ff7ff), 0.8);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
      double a = i * M_PI / 2;
      cairo_new_path(cr);
      // A star reaches 24 + 7 = 31 from the centre, just inside the half size of 32.
      draw::star(cr, 32 + std::cos(a) * 24, 32 + std::sin(a) * 24, 7, 2, 4);
      draw::set(cr, Rgb{1, 1, 1});
      cairo_fill(cr);
    }
  });
}

Surface paintMuzzleFlash() {
  const int width = 90, height = 110;
  return draw::paint(width, height, [&](cairo_t* cr) {
    // Anchored at its bottom centre on the cannon's tip: the flame bursts upwards.
    draw::glow(cr, 45, 80, 45, hex(0xffd36a), 0.8);
    // Lays a flame of half width w rising h from a base at y = 100. The three calls share that
    // base and go from largest to smallest, with tips at y = 4, 30 and 60, so each inner colour
    // stays visible on the one before. Each fill clears the path for the next.
    auto flame = [&](double w, double h) {
      cairo_move_to(cr, 45 - w, 100);
      cairo_curve_to(cr, 45 - w * 1.2, 100 - h * 0.5, 45 - w * 0.2, 100 - h * 0.7, 45, 100 - h);
      cairo_curve_to(cr, 45 + w * 0.2, 100 - h * 0.7, 45 + w * 1.2, 100 - h * 0.5, 45 + w, 100);
      cairo_close_path(cr);
    };
    flame(30, 96);
    draw::set(cr, hex(0xff9a2e), 0.85);
    cairo_fill(cr);
    flame(18, 70);
    draw::set(cr, hex(0xffe27a), 0.95);
    cairo_fill(cr);
    flame(8, 40);
    draw::set(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
  });
}

Surface paintCoinSparkles() {
  return draw::paint(84, 84, [](cairo_t* cr) {
    draw::glow(cr, 42, 42, 40, hex(0xffd84a), 0.45);
    cairo_arc(cr, 42, 42, 33, 0, 2 * M_PI);
    cairo_set_line_width(cr, 3);
    // Eight units drawn and six left open, repeated around the ring.
    const double dashes[] = {8, 6};
    cairo_set_dash(cr, dashes, 2, 0);
    draw::set(cr, hex(0xffe888), 0.9);
    cairo_stroke(cr);
    // Turns the dashes off again, so that a later stroke on this context would be solid.
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int i = 0; i < 6; ++i) {
      double a = 2 * M_PI * i / 6;
      cairo_new_path(cr);
      draw::star(cr, 42 + std::cos(a) * 33, 42 + std::sin(a) * 33, 8, 2.5, 4);
      draw::set(cr, Rgb{1, 1, 0.85});
      cairo_fill(cr);
    }
  });
}

}  // namespace

std::vector<Frame> bulletFrames() {
  std::vector<Frame> frames;
  for (int j = 1; j <= kCannonCount; ++j) {
    frames.push_back({name("bullet_%02d.png", j), paintBullet(j)});
    // Net diameters grow by 5.5 per cannon from 72, so cannon 5 gets 94.
    frames.push_back({name("net_%02d.png", j), paintNet(j, 72 + 5.5 * (j - 1))});
  }
  frames.push_back({"ef_s_s_03.png", paintSpinStar()});
  frames.push_back({"ef_s_s_11.png", paintEnergyOrb()});
  frames.push_back({"ef_s_s_13.png", paintLaser()});
  frames.push_back({"ef_s_s_16.png", paintReboundBall()});
  frames.push_back({"ef_s_s_22.png", paintChargeMarker()});
  frames.push_back({"ef_s_s_29.png", paintCoinSparkles()});
  frames.push_back({"ef_w_s_02.png", paintFlash(hex(0x8dffb0), 80, 8)});
  frames.push_back({"ef_b3_02.png", paintBubble(54, true)});
  frames.push_back({"ef_b4_02.png", paintBubble(40, false)});
  frames.push_back({"ef_f1_04.png", paintPop()});
  frames.push_back({"ef_t7_03.png", paintLineBullet()});
  frames.push_back({"ef_f01.png", paintMuzzleFlash()});
  // k is both the number in the name and the painter's frame, so it also picks the seed and the
  // hub's turn; starting from another number would change the pictures.
  for (int k = 1; k <= 4; ++k) {
    frames.push_back({name("ef_t04_%02d.png", k), paintHub(k)});
    frames.push_back({name("ef_t5_%02d.png", k), paintRay(k)});
  }
  return frames;
}

}  // namespace assetgen::art
