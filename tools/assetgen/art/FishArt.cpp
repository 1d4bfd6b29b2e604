/*
 * Paints the swimming frames for eighteen kinds of fish, seen from above with the head at the top.
 * fishFrames goes through the kinds and the steps of the swimming loop; thirteen kinds are drawn
 * by paintFish from a row of kLooks, and five have painters of their own that take just the length
 * from their row. A painter sizes its image, sets up a FishPainter with the step's phase, and
 * layers shadow or glow, rear parts, body, details and eyes. Shapes are passed around as small
 * functions that add a path, so one shape can serve for shadow, fill, clip and outline.
 */
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/FishPainter.h"

namespace assetgen::art {

using draw::darken;
using draw::hex;
using draw::lighten;
using draw::Rgb;

namespace {

// Bands, Spots and Scales are repeated according to markCount; Stripe and Patches have a fixed
// layout and ignore it.
enum class Marking { None, Bands, Spots, Stripe, Scales, Patches };
// FanFins and Whiskers are painted beneath the body by extraBehind, the others over it by
// extraOnTop. Some also act elsewhere in paintFish: FanFins and Whiskers widen the frame, and Bill
// moves the eyes back.
enum class Extra { None, Spikes, Bill, FanFins, Whiskers, Flukes, Crest };

// One ordinary fish type: how long it is on screen and how it looks from above.
struct FishLook {
  // The game's scale is divided out when drawing: 50 units at scale 1.5 become a fish 33 units
  // long in the image.
  double units;       // on-screen length in design units (the frame is drawn at units / scale)
  double scale;       // the scale the game draws the type with
  double widthRatio;  // body width over length
  // These are handed to BodyShape in this order. bodyEnd is a fraction of the length, and markings
  // and pectoral fins are placed relative to it so that they stay on the body and off the tail.
  double bodyEnd, widest, blunt, tailRoot;
  Rgb body, fin, accent;
  Marking marking;
  // Number of bands or spots, or of rows for scales.
  int markCount;
  double tailSpread;  // half span of the tail fin, as a fraction of the length
  double fork;
  // At 0 the pectoral fins are not painted, as for the lionfish, whose fan of spines takes their
  // place.
  double pectoral;  // pectoral fin length, as a fraction of the length
  Extra extra;
  // Also added to the half width of the frame, so a larger swing yields a wider image.
  double sway;  // tail swing, as a fraction of the length
};

// Blank border round the drawing; the painters shift down by it, so the head end starts below the
// top edge.
constexpr double kMargin = 4;

std::string frameName(int type, int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "%d_%02d.png", type, frame);
  return name;
}

// Soft shadow of several shapes at once, so that overlapping parts do not darken twice.
void groupShadow(const FishPainter& p, const std::vector<std::function<void()>>& shapes, double alpha) {
  cairo_t* cr = p.cr();
  double offset = 2.0 + p.length() * 0.04;
  // The shapes are first merged into one black silhouette in a group of their own; the
  // transparency is applied afterwards to the whole, which is why overlaps do not add up.
  cairo_push_group(cr);
  for (const auto& shape : shapes) p.fill(shape, Rgb{0, 0, 0});
  cairo_pattern_t* silhouette = cairo_pop_group(cr);
  const double blur = 1.0 + p.length() * 0.015;
  const int taps = 8;
  // The silhouette is painted eight times on a small circle to soften its edge. With alpha 0.3
  // each pass has 0.06, and where the eight overlap they add up to about 0.39. The circle's centre
  // lies to the right and below, so the shadow falls that way.
  for (int i = 0; i < taps; ++i) {
    double a = 2 * M_PI * i / taps;
    cairo_save(cr);
    cairo_translate(cr, offset * 0.6 + blur * std::cos(a), offset + blur * std::sin(a));
    // The source must be set after the translation, because cairo fixes a pattern to the
    // coordinates in force at this call; set earlier, the eight copies would land on the same
    // spot.
    cairo_set_source(cr, silhouette);
    cairo_paint_with_alpha(cr, alpha / taps * 1.6);
    cairo_restore(cr);
  }
  cairo_pattern_destroy(silhouette);
}

// Fills a fin with a gradient that fades from front to back and outlines it. The gradient is
// fitted to the extents of the path that bent leaves on the context, so it follows the fin as it
// moves. The fill stays slightly transparent, while the outline is solid.
void finFill(const FishPainter& p, const std::function<void()>& shape, Rgb fin, double outline) {
  cairo_t* cr = p.cr();
  p.bent(shape);
  double x1, y1, x2, y2;
  cairo_path_extents(cr, &x1, &y1, &x2, &y2);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y1, 0, y2);
  draw::addStop(g, 0, lighten(fin, 0.25), 0.95);
  draw::addStop(g, 1, fin, 0.8);
  cairo_set_source(cr, g);
  // The path is kept for the outline stroke below.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  draw::set(cr, darken(fin, 0.6));
  cairo_stroke(cr);
}

// Paints the pattern of the skin inside the body outline. Shapes may be larger than the body,
// since the clip cuts them off. The cases leave by break and not by return, because the
// cairo_restore at the end has to undo the clip.
void markings(const FishPainter& p, const FishLook& look, const BodyShape& shape) {
  cairo_t* cr = p.cr();
  double L = shape.length, W = shape.width;
  auto body = [&] { FishPainter::bodyPath(cr, shape); };
  p.clipTo(body);
  switch (look.marking) {
    case Marking::Bands:
      for (int i = 0; i < look.markCount; ++i) {
        // Bands spread evenly from 0.22 to 0.84 of the body: three of them sit at 0.22, 0.53 and
        // 0.84. The lower limit of 1 avoids a division by zero for a single band.
        double s = L * shape.bodyEnd * (0.22 + 0.62 * i / std::max(1, look.markCount - 1));
        double band = L * 0.045;
        // A dark band goes down first and a narrower one in the accent colour over it, so that a
        // dark edge remains on both sides.
        p.fill([&] { draw::roundedRect(cr, -W, s - band, 2 * W, 2 * band, band * 0.5); },
               darken(look.accent, 0.55));
        p.fill([&] { draw::roundedRect(cr, -W, s - band * 0.7, 2 * W, 1.4 * band, band * 0.4); },
               look.accent);
      }
      break;
    case Marking::Spots:
      for (int i = 0; i < look.markCount; ++i) {
        // The remainders scatter the spots without random numbers, so they keep their places from
        // frame to frame instead of flickering. The first four take 0, 37, 74 and 11 hundredths of
        // the spotted stretch.
        double s = L * shape.bodyEnd * (0.25 + 0.65 * ((i * 37) % 100) / 100.0);
        double x = W * 0.42 * std::sin(i * 2.4);
        double r = W * (0.06 + 0.04 * ((i * 53) % 7) / 7.0);
        p.fill([&] { draw::ellipse(cr, x, s, r, r * 1.1); }, look.accent, 0.9);
      }
      break;
    case Marking::Stripe:
      p.fill([&] { draw::ellipse(cr, 0, L * shape.bodyEnd * 0.55, W * 0.12, L * shape.bodyEnd * 0.42); },
             look.accent, 0.85);
      break;
    case Marking::Scales:
      for (int row = 0; row < look.markCount; ++row) {
        for (int col = -3; col <= 3; ++col) {
          double s = L * shape.bodyEnd * (0.25 + 0.7 * row / look.markCount);
          // Odd rows shift by 0.08 of the width, half the column spacing of 0.16, so the scales
          // interlock like roof tiles. The arcs bulge towards the tail.
          double x = col * W * 0.16 + (row % 2) * W * 0.08;
          p.outline([&] { cairo_arc(cr, x, s, W * 0.09, 0.15 * M_PI, 0.85 * M_PI); }, darken(look.body, 0.25),
                    1.0);
        }
      }
      break;
    case Marking::Patches:
      // Two patches lie beside the head, and a broad one crosses the middle of the back.
      p.fill([&] { draw::ellipse(cr, -W * 0.3, L * 0.22, W * 0.22, L * 0.1); }, look.accent);
      p.fill([&] { draw::ellipse(cr, W * 0.3, L * 0.22, W * 0.22, L * 0.1); }, look.accent);
      p.fill([&] { draw::ellipse(cr, 0, L * 0.5, W * 0.5, L * 0.12); }, look.accent, 0.9);
      break;
    case Marking::None:
      break;
  }
  // A light back stripe for roundness.
  p.fill([&] { draw::ellipse(cr, -W * 0.16, L * shape.bodyEnd * 0.45, W * 0.1, L * shape.bodyEnd * 0.3); },
         Rgb{1, 1, 1}, 0.22);
  // Ends the clip that clipTo set at the top.
  cairo_restore(cr);
}

void extraBehind(const FishPainter& p, const FishLook& look, const BodyShape& shape) {
  cairo_t* cr = p.cr();
  double L = shape.length, W = shape.width;
  // Doubling the phase gives two beats per loop and still ends where it began.
  double beat = std::sin(p.phase() * 2);
  if (look.extra == Extra::FanFins) {
    // Long feathery spines fanning out on both sides.
    for (int side = -1; side <= 1; side += 2) {
      for (int i = 0; i < 6; ++i) {
        // Spines further back start lower, are shorter and lean further: over the six, the length
        // falls from 0.42 to 0.27 of the fish and the angle grows from 1.0 to 1.6 radians, give or
        // take the beat. Multiplying by side mirrors them.
        double s = L * (0.2 + i * 0.07);
        double angle = side * (1.0 + i * 0.12 + 0.1 * beat);
        auto spine = [&, s, angle] {
          FishPainter::finPath(cr, side * W * 0.3, s, L * (0.42 - i * 0.03), L * 0.06, angle);
        };
        finFill(p, spine, i % 2 ? look.fin : look.accent, 1.0);
      }
    }
  }
  if (look.extra == Extra::Whiskers) {
    for (int side = -1; side <= 1; side += 2) {
      // Adding side to the phase puts the two whiskers out of step, so they do not move as mirror
      // images.
      double sway = std::sin(p.phase() + side) * W * 0.2;
      p.outline(
          [&] {
            cairo_move_to(cr, side * W * 0.15, L * 0.05);
            cairo_curve_to(cr, side * W * 0.7, -L * 0.02, side * W * 1.1 + sway, L * 0.1,
                           side * W * 0.9 + sway, L * 0.3);
          },
          look.accent, std::max(1.2, L * 0.012));
    }
  }
}

void extraOnTop(const FishPainter& p, const FishLook& look, const BodyShape& shape) {
  cairo_t* cr = p.cr();
  double L = shape.length, W = shape.width;
  switch (look.extra) {
    case Extra::Spikes:
      for (int i = 0; i < 14; ++i) {
        double a = 2 * M_PI * i / 14;
        // Fourteen spikes stand on a circle of 0.42 body widths round a point at 0.38 of the
        // length. Their tips are pushed out by 1.28, to about 0.54 widths, so they just clear the
        // body's half width of 0.5.
        double s = L * 0.38 + std::cos(a) * W * 0.42, x = std::sin(a) * W * 0.42;
        double tx = x * 1.28, ts = L * 0.38 + (s - L * 0.38) * 1.28;
        p.fill(
            [&] {
              // The foot of a spike runs 2 units to either side along the circle, so it points
              // straight outwards at any angle.
              cairo_move_to(cr, x - std::cos(a) * 2, s + std::sin(a) * 2);
              cairo_line_to(cr, tx, ts);
              cairo_line_to(cr, x + std::cos(a) * 2, s - std::sin(a) * 2);
              cairo_close_path(cr);
            },
            lighten(look.accent, 0.3));
      }
      break;
    case Extra::Bill:
      p.shade(
          [&] {
            // The tip sits at 0, the very front of the length, so the bill lies within the fish's
            // length and does not need a taller frame.
            cairo_move_to(cr, -W * 0.12, L * 0.07);
            cairo_line_to(cr, 0, -L * 0.0);
            cairo_line_to(cr, W * 0.12, L * 0.07);
            cairo_close_path(cr);
          },
          look.accent, W * 0.12, 1.2);
      break;
    case Extra::Crest: {
      // A tall frilled dorsal fin running down the back.
      auto crest = [&] {
        const int n = 10;
        cairo_move_to(cr, 0, L * 0.12);
        for (int i = 0; i <= n; ++i) {
          double s = L * (0.12 + 0.5 * i / n);
          // The sine makes the fin rise and fall along the back, and the extra on odd steps frills
          // it. The highest point is at i = 5, with 0.22 + 0.06 = 0.28 body widths. The second
          // loop closes the shape just across the midline.
          double h = W * 0.22 * std::sin(M_PI * i / n) + (i % 2 ? W * 0.06 : 0);
          cairo_line_to(cr, -h, s);
        }
        for (int i = n; i >= 0; --i) cairo_line_to(cr, W * 0.04, L * (0.12 + 0.5 * i / n));
        cairo_close_path(cr);
      };
      finFill(p, crest, look.accent, 1.2);
      break;
    }
    case Extra::Flukes:
      // A blowhole and a pale chin make the sea mammals read at a glance.
      p.fill([&] { draw::ellipse(cr, 0, L * 0.16, W * 0.05, W * 0.03); }, darken(look.body, 0.6));
      break;
    default:
      break;
  }
}

// Draws one step of an ordinary fish from its row in kLooks. The frame size is worked out first
// from the parts that reach furthest, then the layers go on from back to front. The size depends
// on the look and not on the step, so the frames of one kind match and the fish does not jump
// during the animation.
Frame paintFish(int type, int frame, const FishLook& look) {
  const double L = std::round(look.units / look.scale);
  BodyShape shape{L, L * look.widthRatio, look.bodyEnd, look.widest, look.blunt, look.tailRoot};
  double finReach = shape.width * 0.5 + L * look.pectoral * 0.9;
  // The longest spine starts 0.3 body widths from the midline and is 0.42 of the length long; this
  // covers it lying straight out to the side.
  if (look.extra == Extra::FanFins) finReach = shape.width * 0.3 + L * 0.42;
  // Whisker tips come to 0.9 body widths plus up to 0.2 of sway, which 1.2 covers.
  if (look.extra == Extra::Whiskers) finReach = std::max(finReach, shape.width * 1.2);
  // For the clownfish, 33 units long and 13.2 wide, the pectoral fins reach furthest with 13.1;
  // the swing adds 4.3. The image becomes 45 wide and 43 high.
  double halfSpan = std::max({shape.width * 0.5, finReach, L * look.tailSpread}) + look.sway * L;
  const int width = static_cast<int>(std::ceil(2 * halfSpan + 2 * kMargin + L * 0.06));
  const int height = static_cast<int>(std::ceil(L + 2 * kMargin + L * 0.05));
  // The step after the last would have the phase of the first, so the loop closes without showing
  // a frame twice. Motion added to the painters should use whole multiples of the phase to keep
  // this.
  const double phase = 2 * M_PI * frame / kSwimFrames;

  Surface image = draw::paint(width, height, [&](cairo_t* cr) {
    // The fish stands slightly left of centre, which leaves more room on the right, where the
    // shadow falls.
    cairo_translate(cr, width / 2.0 - L * 0.02, kMargin);
    FishPainter p(cr, L, phase, look.sway);
    const double line = std::max(1.0, L * 0.018);
    double beat = std::sin(phase * 2);
    auto body = [&] { FishPainter::bodyPath(cr, shape); };
    auto tail = [&] {
      // The tail opens and closes between 0.8 and 1.0 of its spread, so it stays within the width
      // reserved above.
      FishPainter::tailPath(cr, shape, L * look.tailSpread * (0.9 + 0.1 * std::cos(phase)), look.fork);
    };
    double finS = L * shape.bodyEnd * 0.3;
    auto leftFin = [&] {
      // The fin is rooted at 0.8 of the body's half width, inside the outline, so the body painted
      // later hides the joint. The left fin's angle is the negative of the right one's, which
      // makes them beat together.
      FishPainter::finPath(cr, -FishPainter::halfWidth(shape, finS) * 0.8, finS, L * look.pectoral,
                           L * look.pectoral * 0.5, -(0.9 + 0.3 * beat));
    };
    auto rightFin = [&] {
      FishPainter::finPath(cr, FishPainter::halfWidth(shape, finS) * 0.8, finS, L * look.pectoral,
                           L * look.pectoral * 0.5, 0.9 + 0.3 * beat);
    };
    // This has to come before the coloured parts, or the shadow would darken them. Fans, whiskers
    // and other extras are not in the list and cast none.
    groupShadow(p, {body, tail, leftFin, rightFin}, 0.3);
    extraBehind(p, look, shape);
    finFill(p, tail, look.fin, line);
    if (look.pectoral > 0) {
      finFill(p, leftFin, look.fin, line * 0.8);
      finFill(p, rightFin, look.fin, line * 0.8);
    }
    // The outline is left out here, with 0 where other calls pass a line width, and drawn after
    // the markings so that it covers their clipped ends.
    p.shade(body, look.body, shape.width / 2, 0);
    markings(p, look, shape);
    p.outline(body, darken(look.body, 0.7), line);
    extraOnTop(p, look, shape);
    double eyeS = L * (look.extra == Extra::Bill ? 0.14 : 0.1);
    // Large fish get eyes that are smaller in proportion, and tiny ones a minimum: the minnow, 28
    // units long, would get 1.26 and is raised to 1.8.
    double eyeR = std::max(1.8, L * (L > 90 ? 0.036 : 0.045));
    p.eyes(eyeS, FishPainter::halfWidth(shape, eyeS) * 0.75, eyeR);
  });
  // Steps count from 0 but file names from 1, so step 0 of type 3 becomes 3_01.png.
  return Frame{frameName(type, frame + 1), std::move(image)};
}

// Sea turtle: shell with plates, four flippers rowing.
Frame paintTurtle(int type, int frame, double units) {
  // The scale of 1.5 is fixed here and in the other special painters; the scale in their kLooks
  // rows is not read, so changing it there alone has no effect.
  const double L = std::round(units / 1.5);
  const int width = static_cast<int>(std::ceil(L * 1.25 + 2 * kMargin));
  const int height = static_cast<int>(std::ceil(L * 1.05 + 2 * kMargin));
  const double phase = 2 * M_PI * frame / kSwimFrames;
  Surface image = draw::paint(width, height, [&](cairo_t* cr) {
    cairo_translate(cr, width / 2.0, kMargin);
    FishPainter p(cr, L, phase, 0.015);
    Rgb skin = hex(0x8fbf5a), shell = hex(0x4f8a3a), plate = hex(0x7bb34c);
    double line = std::max(1.2, L * 0.02);
    double row = std::sin(phase);
    auto flipper = [&](int side, double s, double len, double angle) {
      // The values are copied into the returned function because the arguments are gone by the
      // time it runs; cr can stay a reference, as it outlives the drawing.
      return [=, &cr] { FishPainter::finPath(cr, side * L * 0.22, s, len, len * 0.45, side * angle); };
    };
    // Front and back flippers take the row with opposite signs, so one pair sweeps forward while
    // the other sweeps back. Left and right share the angle and are mirrored by side.
    auto frontL = flipper(-1, L * 0.32, L * 0.42, 1.5 + 0.55 * row);
    auto frontR = flipper(1, L * 0.32, L * 0.42, 1.5 + 0.55 * row);
    auto backL = flipper(-1, L * 0.7, L * 0.22, 0.7 - 0.3 * row);
    auto backR = flipper(1, L * 0.7, L * 0.22, 0.7 - 0.3 * row);
    auto head = [&] { draw::ellipse(cr, 0, L * 0.12, L * 0.11, L * 0.13); };
    auto tailTip = [&] { FishPainter::finPath(cr, 0, L * 0.8, L * 0.14, L * 0.06, 0); };
    auto carapace = [&] { draw::ellipse(cr, 0, L * 0.5, L * 0.3, L * 0.34); };
    groupShadow(p, {frontL, frontR, backL, backR, head, carapace}, 0.3);
    for (const auto& f : std::vector<std::function<void()>>{frontL, frontR, backL, backR, tailTip})
      finFill(p, f, skin, line);
    // The head is painted before the shell, which then overlaps its rear edge.
    p.shade(head, skin, L * 0.11, line);
    p.eyes(L * 0.09, L * 0.07, std::max(1.8, L * 0.028));
    p.shade(carapace, shell, L * 0.3, line);
    p.clipTo(carapace);
    // Three plates run down the middle at 0.33, 0.50 and 0.67 of the length. The side plates sit
    // at 0.41 and 0.59, between them, and the clip trims whatever passes the shell's edge.
    for (int i = 0; i < 3; ++i) {
      p.shade([&, i] { draw::ellipse(cr, 0, L * (0.33 + i * 0.17), L * 0.1, L * 0.075); }, plate, L * 0.1,
              line * 0.6);
    }
    for (int side = -1; side <= 1; side += 2) {
      for (int i = 0; i < 2; ++i) {
        p.shade(
            [&, side, i] { draw::ellipse(cr, side * L * 0.2, L * (0.41 + i * 0.18), L * 0.085, L * 0.075); },
            plate, L * 0.08, line * 0.6);
      }
    }
    cairo_restore(cr);
    p.fill([&] { draw::ellipse(cr, -L * 0.12, L * 0.36, L * 0.07, L * 0.12); }, Rgb{1, 1, 1}, 0.2);
  });
  return Frame{frameName(type, frame + 1), std::move(image)};
}

// Manta ray: wide diamond wings beating, a thin tail.
Frame paintRay(int type, int frame, double units) {
  const double L = std::round(units / 1.5);
  const int width = static_cast<int>(std::ceil(L * 1.45 + 2 * kMargin));
  const int height = static_cast<int>(std::ceil(L + 2 * kMargin));
  const double phase = 2 * M_PI * frame / kSwimFrames;
  Surface image = draw::paint(width, height, [&](cairo_t* cr) {
    cairo_translate(cr, width / 2.0, kMargin);
    FishPainter p(cr, L, phase, 0.01);
    double flap = std::sin(phase);
    // The wings look shorter at both ends of the stroke, hence the absolute value: the span
    // shrinks twice per loop, from 0.66 to 0.56 of the length, while the tips move forward and
    // back once.
    double span = L * (0.66 - 0.1 * std::abs(flap));
    double tipS = L * (0.42 + 0.08 * flap);
    Rgb top = hex(0x2f4f86), edge = hex(0x9fc3ff);
    auto wings = [&] {
      cairo_move_to(cr, 0, L * 0.02);
      cairo_curve_to(cr, L * 0.18, L * 0.05, span * 0.8, tipS - L * 0.12, span, tipS);
      cairo_curve_to(cr, span * 0.7, tipS + L * 0.08, L * 0.2, L * 0.55, 0, L * 0.6);
      cairo_curve_to(cr, -L * 0.2, L * 0.55, -span * 0.7, tipS + L * 0.08, -span, tipS);
      cairo_curve_to(cr, -span * 0.8, tipS - L * 0.12, -L * 0.18, L * 0.05, 0, L * 0.02);
      cairo_close_path(cr);
    };
    auto tail = [&] {
      // The tail starts at 0.55 of the length, under the wings, which reach to 0.6. Its tip trails
      // the middle by one radian, which gives a whip-like wave, and the extra unit on the
      // returning side keeps the tip from closing to nothing.
      cairo_move_to(cr, -L * 0.02, L * 0.55);
      cairo_curve_to(cr, -L * 0.01, L * 0.75, std::sin(phase) * L * 0.05, L * 0.9,
                     std::sin(phase - 1) * L * 0.06, L);
      cairo_line_to(cr, std::sin(phase - 1) * L * 0.06 + 1, L);
      cairo_curve_to(cr, std::sin(phase) * L * 0.05 + 1.5, L * 0.9, L * 0.01, L * 0.75, L * 0.02, L * 0.55);
      cairo_close_path(cr);
    };
    auto horns = [&] {
      // An angle of 0 points a fin to the rear, so angles close to pi make the horns point ahead.
      FishPainter::finPath(cr, -L * 0.07, L * 0.06, L * 0.1, L * 0.05, M_PI - 0.3);
      FishPainter::finPath(cr, L * 0.07, L * 0.06, L * 0.1, L * 0.05, -(M_PI - 0.3));
    };
    groupShadow(p, {wings, tail}, 0.3);
    p.fill(tail, darken(top, 0.3));
    finFill(p, horns, darken(top, 0.1), 1.2);
    p.shade(wings, top, span, std::max(1.2, L * 0.018));
    // The pale wing tips are ellipses larger than the tips themselves; the clip trims them to the
    // wing.
    p.clipTo(wings);
    for (int side = -1; side <= 1; side += 2) {
      p.fill([&] { draw::ellipse(cr, side * span * 0.72, tipS, span * 0.3, L * 0.08); }, edge, 0.35);
    }
    p.fill([&] { draw::ellipse(cr, 0, L * 0.3, L * 0.09, L * 0.2); }, Rgb{1, 1, 1}, 0.18);
    cairo_restore(cr);
    p.eyes(L * 0.1, L * 0.09, std::max(1.8, L * 0.028));
  });
  return Frame{frameName(type, frame + 1), std::move(image)};
}

// Jellyfish: a glowing bell near the top that pulses, trailing frilly tentacles.
Frame paintJelly(int type, int frame, double units) {
  const double L = std::round(units / 1.5);
  const int width = static_cast<int>(std::ceil(L * 0.8 + 2 * kMargin));
  const int height = static_cast<int>(std::ceil(L + 2 * kMargin));
  const double phase = 2 * M_PI * frame / kSwimFrames;
  Surface image = draw::paint(width, height, [&](cairo_t* cr) {
    cairo_translate(cr, width / 2.0, kMargin);
    FishPainter p(cr, L, phase, 0.05);
    double pulse = std::sin(phase);
    // Width and height change in opposite directions, so the bell flattens as it spreads: 0.38 by
    // 0.36 of the length at one extreme, 0.30 by 0.44 at the other.
    double bellW = L * (0.34 + 0.04 * pulse), bellH = L * (0.4 - 0.04 * pulse);
    Rgb bell = hex(0xff7fc8), glowC = hex(0xffc2ec);
    // A soft glow stands in for the shadow that the other painters cast.
    draw::glow(cr, 0, bellH * 0.55, L * 0.45, glowC, 0.35);
    for (int i = 0; i < 6; ++i) {
      double x = (i - 2.5) * bellW * 0.3;
      p.outline(
          [&, x, i] {
            cairo_move_to(cr, x, bellH * 0.85);
            for (int k = 1; k <= 8; ++k) {
              // Eight short lines lead from under the bell almost to the end of the frame. The
              // strands drift apart on the way, by 5 percent per step, and adding i shifts the
              // wave so that they do not move in unison.
              double s = bellH * 0.85 + (L - bellH * 0.9) * k / 8.0;
              cairo_line_to(cr, x * (1 + 0.05 * k) + std::sin(phase * 1 + k * 0.8 + i) * L * 0.035, s);
            }
          },
          i % 2 ? bell : lighten(bell, 0.4), std::max(1.2, L * 0.02));
    }
    auto bellPath = [&] {
      cairo_move_to(cr, -bellW, bellH * 0.8);
      cairo_curve_to(cr, -bellW * 1.05, -bellH * 0.1, bellW * 1.05, -bellH * 0.1, bellW, bellH * 0.8);
      // After the dome, the path returns from right to left in six points that alternate between
      // 0.92 and 0.8 of the bell's height, which makes the ragged hem.
      for (int k = 5; k >= 0; --k) {
        double x = -bellW + 2 * bellW * k / 5.0;
        cairo_line_to(cr, x + bellW * 0.2, bellH * (k % 2 ? 0.92 : 0.8));
      }
      cairo_close_path(cr);
    };
    cairo_pattern_t* g =
        cairo_pattern_create_radial(-bellW * 0.3, bellH * 0.2, 0, 0, bellH * 0.4, bellW * 1.2);
    draw::addStop(g, 0, lighten(bell, 0.7), 0.95);
    draw::addStop(g, 0.6, bell, 0.85);
    draw::addStop(g, 1, darken(bell, 0.25), 0.8);
    p.fillPattern(bellPath, g);
    cairo_pattern_destroy(g);
    p.outline(bellPath, darken(bell, 0.5), std::max(1.2, L * 0.02));
    p.fill([&] { draw::ellipse(cr, 0, bellH * 0.5, bellW * 0.45, bellH * 0.2); }, hex(0xfff0a0), 0.6);
    p.eyes(bellH * 0.42, bellW * 0.35, std::max(1.8, L * 0.035));
  });
  return Frame{frameName(type, frame + 1), std::move(image)};
}

// Octopus: round mantle at the top, eight wavy arms trailing.
Frame paintOctopus(int type, int frame, double units) {
  const double L = std::round(units / 1.5);
  const int width = static_cast<int>(std::ceil(L * 0.85 + 2 * kMargin));
  const int height = static_cast<int>(std::ceil(L + 2 * kMargin + 3));
  const double phase = 2 * M_PI * frame / kSwimFrames;
  Surface image = draw::paint(width, height, [&](cairo_t* cr) {
    cairo_translate(cr, width / 2.0, kMargin);
    FishPainter p(cr, L, phase, 0.04);
    Rgb skin = hex(0xb05fd6);
    double line = std::max(1.2, L * 0.02);
    std::vector<std::function<void()>> arms;
    for (int i = 0; i < 8; ++i) {
      double root = (i - 3.5) * L * 0.055;
      double spread = (i - 3.5) * L * 0.04;
      // The arms run only later, for shadow and shading, after the loop has ended. Its values are
      // therefore captured by copy; references to them would no longer be valid.
      arms.push_back([&, root, spread, i] {
        const int n = 12;
        for (int k = 0; k <= n; ++k) {
          double t = double(k) / n, s = L * (0.38 + 0.6 * t);
          // The wave grows with t, so the root stays still and the tip swings most, while the half
          // thickness shrinks from 0.03 of the length to nothing. The outermost tip gets to about
          // 0.38 of the length from the middle, within the frame's 0.425.
          double x = root + spread * t + std::sin(phase + t * 4 + i) * L * 0.05 * t - L * 0.03 * (1 - t);
          // The first call starts the shape: without a current point, cairo treats a line as a
          // move.
          cairo_line_to(cr, x, s);
        }
        for (int k = n; k >= 0; --k) {
          double t = double(k) / n, s = L * (0.38 + 0.6 * t);
          // The other edge is traced back up to the root, with one extra unit so the tip keeps
          // some thickness.
          double x = root + spread * t + std::sin(phase + t * 4 + i) * L * 0.05 * t + L * 0.03 * (1 - t) + 1;
          cairo_line_to(cr, x, s);
        }
        cairo_close_path(cr);
      });
    }
    auto mantle = [&] { draw::ellipse(cr, 0, L * 0.24, L * 0.25 * (1 + 0.04 * std::sin(phase)), L * 0.24); };
    // A copy, since the arms are needed again by themselves for the shading.
    std::vector<std::function<void()>> all = arms;
    all.push_back(mantle);
    groupShadow(p, all, 0.3);
    for (const auto& arm : arms) p.shade(arm, darken(skin, 0.05), L * 0.35, line * 0.8);
    // The mantle is painted after the arms and reaches down to 0.48 of the length, so it covers
    // their roots at 0.38.
    p.shade(mantle, skin, L * 0.25, line);
    p.clipTo(mantle);
    for (int i = 0; i < 6; ++i) {
      p.fill(
          [&, i] {
            draw::ellipse(cr, L * 0.15 * std::sin(i * 2.1), L * (0.1 + 0.05 * i), L * 0.025, L * 0.02);
          },
          lighten(skin, 0.5), 0.7);
    }
    cairo_restore(cr);
    p.eyes(L * 0.34, L * 0.1, std::max(2.0, L * 0.04));
  });
  return Frame{frameName(type, frame + 1), std::move(image)};
}

// Lobster: claws ahead, segmented tail flapping behind.
Frame paintLobster(int type, int frame, double units) {
  const double L = std::round(units / 1.5);
  const int width = static_cast<int>(std::ceil(L * 0.75 + 2 * kMargin));
  const int height = static_cast<int>(std::ceil(L + 2 * kMargin + 3));
  const double phase = 2 * M_PI * frame / kSwimFrames;
  Surface image = draw::paint(width, height, [&](cairo_t* cr) {
    cairo_translate(cr, width / 2.0, kMargin);
    FishPainter p(cr, L, phase, 0.025);
    Rgb shellC = hex(0xe0452e);
    double line = std::max(1.2, L * 0.018);
    // Ranges from 0.05 to 0.45 and sets how wide the dark gap in the claws opens.
    double pinch = 0.25 + 0.2 * std::sin(phase);
    std::vector<std::function<void()>> parts;
    for (int side = -1; side <= 1; side += 2) {
      parts.push_back([&, side] {
        // The angle is close to pi, so the arms point ahead to the claws.
        FishPainter::finPath(cr, side * L * 0.07, L * 0.28, L * 0.2, L * 0.06, side * (M_PI - 0.55));
      });
      parts.push_back([&, side] { draw::ellipse(cr, side * L * 0.2, L * 0.08, L * 0.085, L * 0.11); });
    }
    auto carapace = [&] { draw::ellipse(cr, 0, L * 0.36, L * 0.12, L * 0.17); };
    std::vector<std::function<void()>> segs;
    for (int i = 0; i < 5; ++i) {
      // Five tail segments follow one another every 0.07 of the length and narrow from 0.1 to 0.06
      // in half width. The index is copied because the functions run after the loop.
      segs.push_back(
          [&, i] { draw::ellipse(cr, 0, L * (0.53 + i * 0.07), L * (0.1 - i * 0.01), L * 0.045); });
    }
    auto fan = [&] {
      // The lobster has no fish body; this shape exists just to tell tailPath where the fan
      // begins, at 0.86 of the length.
      FishPainter::tailPath(cr, BodyShape{L, L * 0.2, 0.86, 0.4, 1, 0.5}, L * (0.15 + 0.03 * std::sin(phase)),
                            0.1);
    };
    std::vector<std::function<void()>> all = parts;
    all.push_back(carapace);
    all.insert(all.end(), segs.begin(), segs.end());
    all.push_back(fan);
    groupShadow(p, all, 0.3);
    // Feelers and legs come before the shell parts, which then cover their roots. They are not in
    // the shadow list.
    for (int side = -1; side <= 1; side += 2) {
      double sw = std::sin(phase + side) * L * 0.05;
      p.outline(
          [&, side, sw] {
            cairo_move_to(cr, side * L * 0.03, L * 0.22);
            cairo_curve_to(cr, side * L * 0.1, L * 0.0, side * L * 0.3 + sw, -L * 0.0, side * L * 0.32 + sw,
                           L * 0.35);
          },
          darken(shellC, 0.3), std::max(1.0, L * 0.01));
      for (int k = 0; k < 3; ++k) {
        // Adding k shifts the beat from leg to leg, so the three legs of a side move in a ripple.
        double beat = std::sin(phase * 2 + k) * 0.2;
        finFill(
            p,
            [&, side, k, beat] {
              FishPainter::finPath(cr, side * L * 0.09, L * (0.34 + k * 0.06), L * 0.14, L * 0.025,
                                   side * (1.6 + beat));
            },
            darken(shellC, 0.15), line * 0.6);
      }
    }
    finFill(p, fan, shellC, line);
    // Painted from the rear forwards, so that a segment overlaps the one behind it like plates of
    // armour.
    for (auto it = segs.rbegin(); it != segs.rend(); ++it) p.shade(*it, shellC, L * 0.1, line);
    for (const auto& part : parts) p.shade(part, lighten(shellC, 0.05), L * 0.1, line);
    for (int side = -1; side <= 1; side += 2) {
      p.fill(
          [&, side] {
            // The dark wedge is the gap between the pincers. Its point moves out by 0.06 of the
            // length times pinch: for a length of 110, from 0.3 to 3 units.
            cairo_move_to(cr, side * L * 0.2, -L * 0.0);
            cairo_line_to(cr, side * (L * 0.2 + L * 0.06 * pinch), L * 0.08);
            cairo_line_to(cr, side * L * 0.2, L * 0.1);
            cairo_close_path(cr);
          },
          darken(shellC, 0.5));
    }
    p.shade(carapace, shellC, L * 0.12, line);
    p.fill([&] { draw::ellipse(cr, -L * 0.03, L * 0.33, L * 0.03, L * 0.1); }, Rgb{1, 1, 1}, 0.3);
    p.eyes(L * 0.22, L * 0.05, std::max(1.8, L * 0.025));
  });
  return Frame{frameName(type, frame + 1), std::move(image)};
}

// The row's position is the fish type, so the order must match the cases in fishFrames, and values
// follow the field order of FishLook. Rows of separately drawn kinds are zero except for length
// and scale.
const FishLook kLooks[] = {
    // 0 minnow
    {42, 1.5, 0.3, 0.72, 0.32, 1.0, 0.22, hex(0x9be36a), hex(0xd8f59a), hex(0x4fa84a), Marking::Stripe, 0,
     0.2, 0.6, 0.18, Extra::None, 0.14},
    // 1 clownfish
    {50, 1.5, 0.4, 0.72, 0.36, 0.8, 0.24, hex(0xff8a1e), hex(0xffb04a), hex(0xffffff), Marking::Bands, 3,
     0.22, 0.1, 0.22, Extra::None, 0.13},
    // 2 blue tang
    {58, 1.5, 0.42, 0.72, 0.36, 0.9, 0.2, hex(0x2f7ff0), hex(0xffd23a), hex(0x14306e), Marking::Stripe, 0,
     0.24, 0.7, 0.22, Extra::None, 0.12},
    // 3 pufferfish
    {64, 1.5, 0.72, 0.78, 0.48, 0.8, 0.2, hex(0xf0d37a), hex(0xf7e6a6), hex(0xb58b3a), Marking::Spots, 7,
     0.18, 0.2, 0.18, Extra::Spikes, 0.07},
    // 4 parrotfish
    {72, 1.5, 0.38, 0.72, 0.34, 0.9, 0.22, hex(0x2ec4b6), hex(0xff7eb6), hex(0x1d8f86), Marking::Scales, 5,
     0.26, 0.35, 0.24, Extra::None, 0.12},
    // 5 needlefish
    {100, 1.8, 0.15, 0.8, 0.4, 1.4, 0.3, hex(0x8fd0ff), hex(0xc9ecff), hex(0x2a6fb0), Marking::Stripe, 0,
     0.14, 0.8, 0.12, Extra::Bill, 0.09},
    // 6 octopus (drawn separately)
    {92, 1.5, 0, 0, 0, 0, 0, {}, {}, {}, Marking::None, 0, 0, 0, 0, Extra::None, 0},
    // 7 sea turtle (separately)
    {115, 1.5, 0, 0, 0, 0, 0, {}, {}, {}, Marking::None, 0, 0, 0, 0, Extra::None, 0},
    // 8 manta ray (separately)
    {125, 1.5, 0, 0, 0, 0, 0, {}, {}, {}, Marking::None, 0, 0, 0, 0, Extra::None, 0},
    // 9 lionfish
    {120, 1.5, 0.32, 0.74, 0.32, 1.0, 0.2, hex(0xe8553a), hex(0xffe0d0), hex(0xffffff), Marking::Bands, 4,
     0.22, 0.3, 0.0, Extra::FanFins, 0.09},
    // 10 jellyfish (separately)
    {125, 1.5, 0, 0, 0, 0, 0, {}, {}, {}, Marking::None, 0, 0, 0, 0, Extra::None, 0},
    // 11 swordfish
    {160, 1.5, 0.2, 0.78, 0.32, 1.6, 0.16, hex(0x3c6fd0), hex(0x6e9cf0), hex(0xbfd6ff), Marking::Stripe, 0,
     0.24, 0.95, 0.18, Extra::Bill, 0.09},
    // 12 koi
    {160, 1.5, 0.28, 0.7, 0.34, 0.9, 0.2, hex(0xfff4ea), hex(0xffd9c2), hex(0xf04a2a), Marking::Patches, 0,
     0.3, 0.2, 0.22, Extra::Whiskers, 0.12},
    // 13 lobster (separately)
    {165, 1.5, 0, 0, 0, 0, 0, {}, {}, {}, Marking::None, 0, 0, 0, 0, Extra::None, 0},
    // 14 dolphin
    {185, 1.5, 0.22, 0.8, 0.3, 1.5, 0.2, hex(0x7fa6c8), hex(0x6f93b4), hex(0xd6e6f2), Marking::Stripe, 0, 0.2,
     0.5, 0.2, Extra::Flukes, 0.09},
    // 15 grouper
    {205, 1.5, 0.36, 0.74, 0.34, 0.8, 0.24, hex(0x9a6a3e), hex(0x7d5230), hex(0x5a3820), Marking::Spots, 12,
     0.22, 0.1, 0.18, Extra::None, 0.08},
    // 16 orca
    {230, 1.5, 0.28, 0.8, 0.32, 1.2, 0.2, hex(0x23262f), hex(0x1b1d24), hex(0xf4f6fa), Marking::Patches, 0,
     0.22, 0.45, 0.22, Extra::Flukes, 0.08},
    // 17 golden dragonfish
    {250, 1.5, 0.22, 0.76, 0.3, 1.1, 0.18, hex(0xffc22e), hex(0xff7a1e), hex(0xff4a2a), Marking::Scales, 7,
     0.26, 0.6, 0.2, Extra::Crest, 0.11},
};

}  // namespace

std::vector<Frame> fishFrames() {
  std::vector<Frame> frames;
  // The count has to equal the number of rows in kLooks; a new kind needs a row and a higher limit
  // here.
  for (int type = 0; type < 18; ++type) {
    for (int f = 0; f < kSwimFrames; ++f) {
      switch (type) {
        case 6:
          frames.push_back(paintOctopus(type, f, kLooks[type].units));
          break;
        case 7:
          frames.push_back(paintTurtle(type, f, kLooks[type].units));
          break;
        case 8:
          frames.push_back(paintRay(type, f, kLooks[type].units));
          break;
        case 10:
          frames.push_back(paintJelly(type, f, kLooks[type].units));
          break;
        case 13:
          frames.push_back(paintLobster(type, f, kLooks[type].units));
          break;
        // A kind with a zeroed row must have its own case above, since here it would be drawn with
        // a body of no width.
        default:
          frames.push_back(paintFish(type, f, kLooks[type]));
          break;
      }
    }
  }
  return frames;
}

}  // namespace assetgen::art
