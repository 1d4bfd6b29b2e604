/*
 * Paints the four undersea backdrops and returns them as named frames. Each scene opens one kWidth
 * by kHeight canvas and works from back to front, with the water first because it covers
 * everything and the vignette last because it must darken all the rest. The helpers share the
 * Cairo context and one Rng passed by reference, so every draw from it shifts the values that
 * later shapes in that scene receive. Each scene seeds its own Rng with a fixed number, so adding
 * or reordering draws reshapes the remainder of that scene but leaves the other three alone.
 */
#include <cmath>
#include <functional>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Rng.h"
#include "tools/assetgen/art/Art.h"

namespace assetgen::art {

using draw::darken;
using draw::hex;
using draw::lighten;
using draw::mix;
using draw::Rgb;

namespace {

// Wide enough for 21:9 phones at 640 units high; narrower screens see the middle.
constexpr int kWidth = 1536;
// Scene coordinates run from 0 to 640 downwards. A 21:9 view of this height needs 640 * 21 / 9,
// about 1493 units, which fits inside the 1536 above.
constexpr int kHeight = 640;

// Paints the whole surface, so anything drawn before it would be lost. The context holds its own
// reference to the gradient once it is the source, which is why the pattern can be destroyed right
// after painting here and in the other helpers.
void water(cairo_t* cr, Rgb top, Rgb bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kHeight);
  draw::addStop(g, 0, top);
  draw::addStop(g, 1, bottom);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

// Each ray is a slanted quadrilateral that widens on its way down. With x = 500, w = 100 and slant
// = 200 it spans 500 to 600 at the top and 700 to 920 at the bottom. The gradient reaches zero
// alpha at 576, nine tenths of the height, so the lower edge of the shape never shows.
void sunRays(cairo_t* cr, Rng& rng, Rgb c, double strength) {
  for (int i = 0; i < 9; ++i) {
    double x = rng.range(0, kWidth), w = rng.range(40, 120), slant = rng.range(120, 260);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kHeight * 0.9);
    draw::addStop(g, 0, c, strength * rng.range(0.5, 1));
    draw::addStop(g, 1, c, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + w, 0);
    cairo_line_to(cr, x + w * 2.2 + slant, kHeight);
    cairo_line_to(cr, x + slant, kHeight);
    cairo_close_path(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

// Flat, faint ellipses kept within the top 50 units. Their low alpha lets overlapping ones build
// up into brighter patches.
void surfaceShimmer(cairo_t* cr, Rng& rng, Rgb c) {
  for (int i = 0; i < 60; ++i) {
    double x = rng.range(0, kWidth), y = rng.range(0, 50), w = rng.range(20, 70);
    cairo_new_path(cr);
    draw::ellipse(cr, x, y, w, rng.range(2, 5));
    draw::set(cr, c, rng.range(0.1, 0.3));
    cairo_fill(cr);
  }
}

// maxR has to stay above the fixed lower bound of 0.8. The glow is given 2.5 times the drawn size,
// so a maxR of 2.2 leads to at most 5.5.
void motes(cairo_t* cr, Rng& rng, Rgb c, int count, double maxR, double alpha) {
  for (int i = 0; i < count; ++i) {
    double x = rng.range(0, kWidth), y = rng.range(0, kHeight), r = rng.range(0.8, maxR);
    draw::glow(cr, x, y, r * 2.5, c, alpha * rng.range(0.4, 1));
  }
}

// The highlight sits up and to the left by 0.35 of the radius and is a quarter of its size, so it
// stays inside the ring at any radius.
void bubbles(cairo_t* cr, Rng& rng, int count) {
  for (int i = 0; i < count; ++i) {
    double x = rng.range(0, kWidth), y = rng.range(0, kHeight), r = rng.range(2, 7);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 0.85, 0.97, 1, 0.45);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.25, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_fill(cr);
  }
}

// A rolling floor line from left to right, filled down to the bottom edge.
void seabed(cairo_t* cr, Rng& rng, double base, double hills, Rgb top, Rgb bottom) {
  // The outline starts in the bottom left corner and ends in the bottom right one, so closing it
  // runs along the bottom edge. 1536 is a multiple of the step of 16, so the last floor point
  // lands exactly on the right edge; another width or step could leave a slanted end.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, kHeight);
  double phase = rng.range(0, 6);
  for (int x = 0; x <= kWidth; x += 16) {
    // Two sines of different lengths, about 1047 and 370 units, keep the hills from repeating
    // visibly. Together they stay within 1.4 * hills of base: 520 with hills of 18 gives heights
    // between 494.8 and 545.2.
    double y = base + std::sin(x * 0.006 + phase) * hills + std::sin(x * 0.017 + phase * 2) * hills * 0.4;
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, kWidth, kHeight);
  cairo_close_path(cr);
  // Crests can rise above base - hills, where the gradient starts; Cairo pads a gradient with its
  // end colour, so they simply take the top colour.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, base - hills, 0, kHeight);
  draw::addStop(g, 0, top);
  draw::addStop(g, 1, bottom);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Draws a rough dome standing on y. The angle runs from pi to 2 pi, which is the upper half
// because y grows downwards, in eight steps of 22.5 degrees, each with its own radius. The first
// line_to after new_path acts as a move_to, and closing the path gives the base.
void rock(cairo_t* cr, Rng& rng, double x, double y, double r, Rgb c) {
  cairo_new_path(cr);
  const int n = 9;
  for (int i = 0; i < n; ++i) {
    double a = M_PI + M_PI * i / (n - 1);
    double rr = r * rng.range(0.75, 1.05);
    cairo_line_to(cr, x + std::cos(a) * rr * 1.3, y + std::sin(a) * rr);
  }
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(x - r, y - r, x + r, y);
  draw::addStop(g, 0, lighten(c, 0.25));
  draw::addStop(g, 1, darken(c, 0.35));
  cairo_set_source(cr, g);
  // The path is kept so that the outline below follows the same random points.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, 2);
  draw::set(cr, darken(c, 0.55), 0.8);
  cairo_stroke(cr);
}

// Draws one segment and then two thinner, shorter ones from its end, turned to either side, until
// depth reaches 0. A depth of 4 gives 1 + 2 + 4 + 8 + 16 = 31 segments, with a round dot on each
// of the 16 tips. It draws in the caller's colour and expects an empty path; each stroke clears
// the path again before the next move or arc.
void branch(cairo_t* cr, Rng& rng, double x, double y, double angle, double len, double width, int depth) {
  double ex = x + std::cos(angle) * len, ey = y + std::sin(angle) * len;
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, ex, ey);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  if (depth == 0) {
    cairo_arc(cr, ex, ey, width * 0.6, 0, 2 * M_PI);
    cairo_fill(cr);
    return;
  }
  for (int k = 0; k < 2; ++k) {
    branch(cr, rng, ex, ey, angle + (k == 0 ? -1 : 1) * rng.range(0.25, 0.6), len * rng.range(0.6, 0.8),
           width * 0.72, depth - 1);
  }
}

// Paints the same coral twice, first thick and dark, then thinner in its own colour, so that the
// dark pass shows as an edge.
void branchCoral(cairo_t* cr, Rng& rng, double x, double y, double size, Rgb c) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int pass = 0; pass < 2; ++pass) {
    // Each pass works on a fresh copy of the generator, so both grow identical branches. Using rng
    // itself would give the second pass a different shape that does not cover the first.
    Rng same = rng;
    draw::set(cr, pass == 0 ? darken(c, 0.45) : c);
    cairo_save(cr);
    // The shift up and to the left leaves more of the dark pass showing at the lower right, as
    // shading.
    if (pass == 1) cairo_translate(cr, -1.5, -1.5);
    branch(cr, same, x, y, -M_PI / 2 + same.range(-0.2, 0.2), size * 0.35, size * (pass == 0 ? 0.1 : 0.07),
           4);
    cairo_restore(cr);
  }
  // The passes advanced only their copies, so the shared generator is moved on here.
  rng.next();
}

void fanCoral(cairo_t* cr, Rng& rng, double x, double y, double size, Rgb c) {
  cairo_save(cr);
  cairo_new_path(cr);
  draw::ellipse(cr, x, y - size * 0.45, size * 0.5, size * 0.45);
  // The ellipse becomes the outline of the fan: ribs and rings are drawn past it and cut off.
  // Clipping also clears the path, and the restore at the end lifts the clip for later shapes.
  cairo_clip(cr);
  cairo_set_line_width(cr, 2);
  draw::set(cr, c, 0.85);
  // Ribs from the root, spread evenly from straight left over the top to straight right, 180 / 13
  // or about 13.8 degrees apart.
  for (int i = 0; i < 14; ++i) {
    double a = -M_PI + M_PI * i / 13;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::cos(a) * size, y + std::sin(a) * size);
  }
  for (double r = size * 0.2; r < size; r += size * 0.14) {
    // Without a new sub-path Cairo would join the last rib or ring to the start of this arc with a
    // straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, M_PI, 2 * M_PI);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  rng.next();
}

// Unlike the branch and fan corals, which grow up from y, this one is centred on y, so a caller
// has to raise it to make it rest on the floor.
void brainCoral(cairo_t* cr, Rng& rng, double x, double y, double r, Rgb c) {
  cairo_new_path(cr);
  draw::ellipse(cr, x, y, r * 1.2, r);
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.5, r * 0.1, x, y, r * 1.2);
  draw::addStop(g, 0, lighten(c, 0.4));
  draw::addStop(g, 1, darken(c, 0.35));
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, 2);
  draw::set(cr, darken(c, 0.4), 0.7);
  for (int i = 0; i < 6; ++i) {
    double yy = y - r * 0.7 + i * r * 0.28;
    cairo_move_to(cr, x - r * 0.9, yy);
    for (int k = 1; k <= 8; ++k) cairo_line_to(cr, x - r * 0.9 + k * r * 0.225, yy + ((k % 2) ? -4 : 4));
  }
  cairo_save(cr);
  cairo_new_path(cr);
  // The clip is a little smaller than the body, so the grooves stop short of its edge.
  draw::ellipse(cr, x, y, r * 1.15, r * 0.95);
  cairo_clip(cr);
  cairo_new_path(cr);
  // Six zigzag grooves across the body, each overshooting it on both sides for the clip to trim.
  // For r = 40 the rows lie 11.2 apart, from 28 above the centre to 28 below, and turn every 9.6
  // units by 4 up or down.
  for (int i = 0; i < 6; ++i) {
    double yy = y - r * 0.7 + i * r * 0.28;
    cairo_move_to(cr, x - r * 1.2, yy);
    for (int k = 1; k <= 10; ++k) cairo_line_to(cr, x - r * 1.2 + k * r * 0.24, yy + ((k % 2) ? -4 : 4));
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  rng.next();
}

// A kelp strand: a swaying stalk with leaves, from the floor up to height.
void kelp(cairo_t* cr, Rng& rng, double x, double floor, double height, Rgb c, double alpha) {
  double phase = rng.range(0, 6), sway = rng.range(15, 35);
  // Sideways position of the stalk at t, from 0 at the floor to 1 at the tip. The sway is scaled
  // by t, so the root stays at x while the tip swings most. Stalk and leaves both use it, which
  // keeps the leaves attached.
  auto at = [&](double t) { return x + std::sin(t * 5 + phase) * sway * t; };
  cairo_new_path(cr);
  cairo_move_to(cr, x, floor);
  for (int i = 1; i <= 30; ++i) {
    double t = i / 30.0;
    cairo_line_to(cr, at(t), floor - height * t);
  }
  cairo_set_line_width(cr, 6);
  draw::set(cr, darken(c, 0.3), alpha);
  cairo_stroke(cr);
  // Fourteen leaves from an eighth of the height upwards, odd ones to the right and even ones to
  // the left. Every third is lighter, so that they stand apart.
  for (int i = 2; i < 16; ++i) {
    double t = i / 16.0, px = at(t), py = floor - height * t;
    double side = (i % 2) ? 1 : -1, len = rng.range(26, 46);
    cairo_new_path(cr);
    cairo_move_to(cr, px, py);
    cairo_curve_to(cr, px + side * len * 0.5, py - 18, px + side * len, py - 8, px + side * len * 1.1,
                   py + 6);
    cairo_curve_to(cr, px + side * len * 0.6, py + 4, px + side * len * 0.3, py + 6, px, py);
    cairo_close_path(cr);
    draw::set(cr, i % 3 == 0 ? lighten(c, 0.15) : c, alpha);
    cairo_fill(cr);
  }
}

// Soft haze over the middle band: fish swim there and must read against a calm backdrop.
void midHaze(cairo_t* cr, Rgb c, double alpha) {
  // Full alpha within 50 units of the centre, fading to nothing at a radius of 768, which is
  // exactly the distance to the left and right edges.
  cairo_pattern_t* g = cairo_pattern_create_radial(kWidth / 2.0, kHeight * 0.45, 50, kWidth / 2.0,
                                                   kHeight * 0.45, kWidth * 0.5);
  draw::addStop(g, 0, c, alpha);
  draw::addStop(g, 1, c, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

void vignette(cairo_t* cr, double alpha) {
  // Clear within 288 units of the centre, then darkening outwards. A corner is 832 away, which is
  // (832 - 288) / (952 - 288), about 0.82 of the way, so an alpha of 0.25 darkens it by roughly
  // 0.2.
  cairo_pattern_t* g = cairo_pattern_create_radial(kWidth / 2.0, kHeight / 2.0, kHeight * 0.45, kWidth / 2.0,
                                                   kHeight / 2.0, kWidth * 0.62);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, alpha);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

Surface coralReef() {
  return draw::paint(kWidth, kHeight, [](cairo_t* cr) {
    Rng rng(1);
    water(cr, hex(0x3fd0e8), hex(0x1a72b0));
    sunRays(cr, rng, hex(0xe8ffff), 0.22);
    surfaceShimmer(cr, rng, hex(0xffffff));
    seabed(cr, rng, 520, 18, hex(0x5aa0b8), hex(0x3a7a98));
    // Bluish far corals go in before the sandy floor, which then covers their feet and sets them
    // back in the distance.
    for (int i = 0; i < 9; ++i)
      branchCoral(cr, rng, rng.range(0, kWidth), rng.range(520, 540), rng.range(90, 140), hex(0x5a8ab0));
    seabed(cr, rng, 575, 14, hex(0xe8d39a), hex(0xc8a870));
    const Rgb corals[] = {hex(0xff7a8a), hex(0xffa04a), hex(0xc070e0), hex(0xff5a7a), hex(0xffd04a)};
    for (int i = 0; i < 16; ++i) {
      // The first eight corals stand in the left 420 units and the other eight in the right 420,
      // which keeps the middle open.
      double x = (i < 8) ? rng.range(0, 420) : rng.range(kWidth - 420, kWidth);
      double y = rng.range(585, 640);
      // The bound has to match the number of colours in the array.
      Rgb c = corals[rng.below(5)];
      switch (rng.below(3)) {
        case 0:
          branchCoral(cr, rng, x, y, rng.range(110, 170), c);
          break;
        case 1:
          fanCoral(cr, rng, x, y, rng.range(70, 110), c);
          break;
        default:
          brainCoral(cr, rng, x, y - 10, rng.range(28, 45), c);
          break;
      }
    }
    for (int i = 0; i < 8; ++i)
      rock(cr, rng, rng.range(300, kWidth - 300), rng.range(600, 640), rng.range(14, 30), hex(0xa08868));
    midHaze(cr, hex(0x9fe8ff), 0.12);
    bubbles(cr, rng, 40);
    motes(cr, rng, hex(0xffffff), 60, 1.5, 0.3);
    vignette(cr, 0.25);
  });
}

Surface kelpForest() {
  return draw::paint(kWidth, kHeight, [](cairo_t* cr) {
    Rng rng(2);
    water(cr, hex(0x4fc89a), hex(0x0f4a5a));
    sunRays(cr, rng, hex(0xf0ffd8), 0.2);
    surfaceShimmer(cr, rng, hex(0xf0ffe0));
    // The far kelp is rooted at 600 and half transparent; the floor painted next runs around 575
    // and covers the roots.
    for (int i = 0; i < 22; ++i)
      kelp(cr, rng, rng.range(0, kWidth), 600, rng.range(380, 600), hex(0x2f7a5a), 0.45);
    seabed(cr, rng, 575, 20, hex(0x6a6a4a), hex(0x3a3a2a));
    for (int i = 0; i < 12; ++i)
      rock(cr, rng, rng.range(0, kWidth), rng.range(590, 640), rng.range(20, 50), hex(0x6a705a));
    for (int i = 0; i < 12; ++i) {
      double x = (i < 6) ? rng.range(0, 380) : rng.range(kWidth - 380, kWidth);
      // Rooted at 650, below the bottom edge at 640, so the foot of the near kelp is out of sight.
      kelp(cr, rng, x, 650, rng.range(480, 660), hex(0x5aa83a), 1.0);
    }
    midHaze(cr, hex(0xa8f0c8), 0.1);
    bubbles(cr, rng, 35);
    motes(cr, rng, hex(0xf0ffd0), 80, 1.5, 0.3);
    vignette(cr, 0.3);
  });
}

Surface glowTrench() {
  return draw::paint(kWidth, kHeight, [](cairo_t* cr) {
    Rng rng(3);
    water(cr, hex(0x1a2a5a), hex(0x050818));
    // Jagged trench walls on both sides, darker near the viewer.
    for (int layer = 0; layer < 2; ++layer) {
      for (int side = 0; side < 2; ++side) {
        cairo_new_path(cr);
        double edge = side == 0 ? 0 : kWidth;
        double reach = layer == 0 ? 360 : 240;
        cairo_move_to(cr, edge, 0);
        for (int y = 0; y <= kHeight; y += 40) {
          // Distance of the wall from its own edge: a sine between 0 and reach, plus up to 30 of
          // jitter either way. At y = 0 the left wall of the first layer is 360 * 0.5 = 180, give
          // or take 30. The right wall is mirrored below, and side and layer shift the sine so
          // that no two walls match.
          double x = reach * (0.5 + 0.5 * std::sin(y * 0.01 + side * 2 + layer)) + rng.range(-30, 30);
          cairo_line_to(cr, side == 0 ? x : kWidth - x, y);
        }
        cairo_line_to(cr, edge, kHeight);
        cairo_close_path(cr);
        draw::set(cr, layer == 0 ? hex(0x1c1f44) : hex(0x0c0e24));
        cairo_fill(cr);
      }
    }
    seabed(cr, rng, 590, 15, hex(0x1a1a3a), hex(0x08081a));
    // Glowing tube worms and mushrooms on the floor and the walls.
    const Rgb glows[] = {hex(0x4af0ff), hex(0xff5ae0), hex(0x8aff6a), hex(0x9a7aff)};
    for (int i = 0; i < 26; ++i) {
      double x = (i % 2) ? rng.range(0, 380) : rng.range(kWidth - 380, kWidth);
      double y = rng.range(380, 640);
      Rgb c = glows[rng.below(4)];
      double h = rng.range(20, 60);
      cairo_new_path(cr);
      cairo_move_to(cr, x, y);
      // Only the two control points wander; the stem starts and ends at x, so the glow and the
      // bright dot below sit exactly on its tip.
      cairo_curve_to(cr, x + rng.range(-10, 10), y - h * 0.5, x + rng.range(-12, 12), y - h * 0.8, x, y - h);
      cairo_set_line_width(cr, rng.range(3, 6));
      draw::set(cr, darken(c, 0.5));
      cairo_stroke(cr);
      draw::glow(cr, x, y - h, rng.range(14, 26), c, 0.7);
      cairo_new_path(cr);
      cairo_arc(cr, x, y - h, 3.5, 0, 2 * M_PI);
      draw::set(cr, lighten(c, 0.6));
      cairo_fill(cr);
    }
    motes(cr, rng, hex(0x7af0ff), 140, 2.2, 0.55);
    motes(cr, rng, hex(0xff8af0), 50, 2.0, 0.45);
    midHaze(cr, hex(0x3a4aa0), 0.15);
    vignette(cr, 0.35);
  });
}

Surface sunkenShip() {
  return draw::paint(kWidth, kHeight, [](cairo_t* cr) {
    Rng rng(4);
    water(cr, hex(0x3aa8b0), hex(0x0f3a52));
    sunRays(cr, rng, hex(0xfff8e0), 0.18);
    surfaceShimmer(cr, rng, hex(0xffffff));
    seabed(cr, rng, 560, 12, hex(0x4a8a98), hex(0x2a5a70));
    // The wreck: a tilted hull on the right, a broken mast, portholes.
    Rgb wood = hex(0x4a3a30);
    cairo_save(cr);
    // The ship is laid out around its own origin and then placed. The small negative turn lifts
    // its right end: the left end of the rail lands near (824, 520) and the right end near (1470,
    // 371).
    cairo_translate(cr, kWidth - 380, 520);
    cairo_rotate(cr, -0.12);
    cairo_new_path(cr);
    cairo_move_to(cr, -330, -40);
    cairo_line_to(cr, 330, -110);
    cairo_curve_to(cr, 340, 20, 280, 110, 150, 140);
    cairo_line_to(cr, -250, 150);
    cairo_curve_to(cr, -330, 100, -350, 30, -330, -40);
    cairo_close_path(cr);
    draw::set(cr, wood, 0.95);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    draw::set(cr, darken(wood, 0.5));
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3);
    draw::set(cr, lighten(wood, 0.15), 0.7);
    // Plank lines are 32 apart at the left end and 40 at the right, so they fan out with the hull.
    for (int i = 0; i < 5; ++i) {
      cairo_move_to(cr, -320, -10 + i * 32);
      cairo_curve_to(cr, -100, -30 + i * 28, 150, -60 + i * 35, 320, -80 + i * 40);
    }
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
      // Each porthole is 110 further right and 12 higher, close to the slope of the rail, which
      // rises 70 over 660.
      double x = -220 + i * 110, y = 10 - i * 12;
      cairo_new_path(cr);
      cairo_arc(cr, x, y, 14, 0, 2 * M_PI);
      draw::set(cr, hex(0x0a1a22));
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 4);
      draw::set(cr, hex(0xb08a3a), 0.8);
      cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 60, -75);
    cairo_line_to(cr, 150, -390);
    cairo_line_to(cr, 170, -385);
    cairo_line_to(cr, 85, -78);
    cairo_close_path(cr);
    draw::set(cr, darken(wood, 0.15));
    cairo_fill(cr);
    // The cross spar takes the mast's colour, which is still the source.
    cairo_move_to(cr, 90, -260);
    cairo_line_to(cr, 250, -230);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The near sand is painted after the restore, in scene coordinates, and buries the lower hull.
    seabed(cr, rng, 590, 12, hex(0xd8c08a), hex(0xa88a5a));
    // A treasure chest and barrels on the left.
    draw::glow(cr, 250, 585, 90, hex(0xffd84a), 0.35);
    draw::glossyPanel(cr, 190, 560, 120, 60, 8, hex(0x8a5a2a), 3);
    draw::glossyPanel(cr, 185, 535, 130, 34, 12, hex(0x9a6a32), 3);
    draw::glossyPanel(cr, 240, 560, 20, 26, 4, hex(0xffc83a), 2);
    // Coins in a row along the top of the lid, raised by 0, 4 or 8 in turn to look heaped.
    for (int i = 0; i < 7; ++i) draw::glossyDisc(cr, 205 + i * 15, 535 - (i % 3) * 4, 7, hex(0xffc21e), 1.2);
    for (int i = 0; i < 2; ++i) {
      double x = 60 + i * 70;
      draw::glossyPanel(cr, x, 548 + i * 20, 52, 70, 14, hex(0x7a5030), 3);
      cairo_set_line_width(cr, 4);
      draw::set(cr, hex(0x3a3a40));
      cairo_move_to(cr, x, 565 + i * 20);
      cairo_line_to(cr, x + 52, 565 + i * 20);
      cairo_move_to(cr, x, 600 + i * 20);
      cairo_line_to(cr, x + 52, 600 + i * 20);
      cairo_stroke(cr);
    }
    for (int i = 0; i < 10; ++i)
      rock(cr, rng, rng.range(0, kWidth), rng.range(605, 640), rng.range(12, 26), hex(0x8a7a62));
    for (int i = 0; i < 5; ++i)
      kelp(cr, rng, rng.range(0, 360), 650, rng.range(200, 340), hex(0x4a8a3a), 0.9);
    midHaze(cr, hex(0x9fe0e0), 0.1);
    bubbles(cr, rng, 40);
    motes(cr, rng, hex(0xffffff), 70, 1.5, 0.3);
    vignette(cr, 0.3);
  });
}

}  // namespace

// The name is the key each picture is delivered under, so the pairing of name and painter matters
// here.
std::vector<Frame> backgrounds() {
  std::vector<Frame> images;
  images.push_back({"t_bg_1", coralReef()});
  images.push_back({"t_bg_2", kelpForest()});
  images.push_back({"t_bg_3", glowTrench()});
  images.push_back({"t_bg_4", sunkenShip()});
  return images;
}

}  // namespace assetgen::art
