/*
 * Builds the shark's animation frames, a looping swim followed by a single run of the jaw show.
 * The frame builder turns each frame number into a phase, a jaw opening and a lunge, and one
 * painter draws every pose from those three numbers. Inside the painter the order carries the
 * picture: shadow, fins, body with its markings, outline, dorsal fin, then mouth and eyes. Nearly
 * all measurements are fractions of the body length, with the snout at y = 0 and the tail at y =
 * L.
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

// Drawn at this scale by the game: 250 pixels make a shark 400 units long.
constexpr double kLength = 250;
constexpr double kMargin = 6;

// The shark seen from above; jaw opens its mouth (0 closed, 1 wide open, teeth showing) and lunge
// thrashes the body harder, both for its show.
Surface paintShark(double phase, double jaw, double lunge) {
  const double L = kLength;
  BodyShape shape{L, L * 0.26, 0.78, 0.3, 1.9, 0.12};
  const int width = static_cast<int>(std::ceil(L * 0.78 + 2 * kMargin));
  // The extra 12 rows make room for the shadow, which falls up to 13 units lower than the shark:
  // the tail ends at 6 + 250 = 256, the shadow near 269, and the surface is 274 high.
  const int height = static_cast<int>(std::ceil(L + 2 * kMargin + 12));
  return draw::paint(width, height, [&](cairo_t* cr) {
    // The origin goes to the snout on the body's centre line. The shift of 4 to the left leaves
    // more room on the right, where the shadow falls.
    cairo_translate(cr, width / 2.0 - 4, kMargin);
    FishPainter p(cr, L, phase, 0.07 + 0.05 * lunge);
    Rgb skin = hex(0x6f8596), finC = hex(0x5a6f80);
    const double line = 3.0;
    // Doubling the phase makes the side fins beat twice in each swim cycle. Their tips move
    // sideways by at most 0.12 * 0.3 * 250 = 9 units.
    double beat = std::sin(phase * 2) * 0.12;
    auto body = [&] { FishPainter::bodyPath(cr, shape); };
    auto tail = [&] {
      cairo_move_to(cr, -4, L * 0.76);
      cairo_curve_to(cr, -L * 0.08, L * 0.84, -L * 0.2, L * 0.92, -L * 0.22, L);
      cairo_curve_to(cr, -L * 0.1, L * 0.94, -L * 0.03, L * 0.9, 0, L * 0.88);
      cairo_curve_to(cr, L * 0.03, L * 0.9, L * 0.1, L * 0.94, L * 0.22, L);
      cairo_curve_to(cr, L * 0.2, L * 0.92, L * 0.08, L * 0.84, 4, L * 0.76);
      cairo_close_path(cr);
    };
    auto fins = [&] {
      for (int side = -1; side <= 1; side += 2) {
        double s = L * 0.3;
        // The root sits at 0.8 of the half width, inside the body, so the body painted later
        // covers the joint.
        double x = side * FishPainter::halfWidth(shape, s) * 0.8;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x, s - L * 0.03);
        cairo_curve_to(cr, side * L * 0.2, s + L * 0.02, side * L * (0.33 + beat * 0.3), s + L * 0.12,
                       side * L * (0.34 + beat * 0.3), s + L * 0.2);
        cairo_curve_to(cr, side * L * 0.22, s + L * 0.12, side * L * 0.12, s + L * 0.1, x, s + L * 0.08);
        cairo_close_path(cr);
      }
    };
    auto smallFins = [&] {
      FishPainter::finPath(cr, -L * 0.04, L * 0.62, L * 0.09, L * 0.04, -0.9);
      FishPainter::finPath(cr, L * 0.04, L * 0.62, L * 0.09, L * 0.04, 0.9);
    };
    auto dorsal = [&] {
      cairo_move_to(cr, -L * 0.02, L * 0.36);
      cairo_curve_to(cr, -L * 0.03, L * 0.42, -L * 0.015, L * 0.5, 0, L * 0.56);
      cairo_curve_to(cr, L * 0.015, L * 0.5, L * 0.03, L * 0.42, L * 0.02, L * 0.36);
      cairo_close_path(cr);
    };
    auto drawFin = [&](const std::function<void()>& shapeFn, Rgb c) {
      p.shade(shapeFn, c, L * 0.3, line * 0.8);
    };

    // Shadow of everything together.
    cairo_push_group(cr);
    for (const auto& part : std::vector<std::function<void()>>{body, tail, fins, smallFins})
      p.fill(part, Rgb{});
    cairo_pattern_t* silhouette = cairo_pop_group(cr);
    // Eight faint copies on a circle of radius 3 around the offset (7, 10) give a soft edge. Where
    // all eight overlap the darkness reaches 1 - 0.95^8, about 0.34, and it thins out towards the
    // rim.
    for (int i = 0; i < 8; ++i) {
      double a = 2 * M_PI * i / 8;
      cairo_save(cr);
      cairo_translate(cr, 7 + 3 * std::cos(a), 10 + 3 * std::sin(a));
      // The source must be set after the translation, because cairo fixes a pattern to the
      // coordinates in force at this call.
      cairo_set_source(cr, silhouette);
      cairo_paint_with_alpha(cr, 0.05);
      cairo_restore(cr);
    }
    cairo_pattern_destroy(silhouette);

    // These fins go under the body and the dorsal fin goes over it, as seen from above.
    drawFin(tail, finC);
    drawFin(smallFins, finC);
    drawFin(fins, finC);
    p.shade(body, skin, shape.width / 2, 0);
    // The clip lasts until the cairo_restore below and keeps the markings on the skin. The outline
    // follows after it, so that it is stroked at full width and covers their edges.
    p.clipTo(body);
    // Darker back fading to pale flanks, and gill slits.
    p.fill([&] { draw::ellipse(cr, 0, L * 0.45, shape.width * 0.2, L * 0.36); }, darken(skin, 0.25), 0.5);
    for (int side = -1; side <= 1; side += 2) {
      for (int g = 0; g < 4; ++g) {
        double s = L * (0.2 + g * 0.025);
        p.outline(
            [&, side, s] {
              cairo_move_to(cr, side * FishPainter::halfWidth(shape, s) * 0.95, s);
              cairo_line_to(cr, side * FishPainter::halfWidth(shape, s) * 0.65, s + L * 0.012);
            },
            darken(skin, 0.5), 1.4);
      }
    }
    p.fill([&] { draw::ellipse(cr, -shape.width * 0.22, L * 0.4, shape.width * 0.08, L * 0.2); },
           Rgb{1, 1, 1}, 0.2);
    cairo_restore(cr);
    p.outline(body, darken(skin, 0.7), line);
    drawFin(dorsal, darken(finC, 0.1));

    if (jaw > 0) {
      // The open mouth: a dark red gape across the snout lined with white teeth.
      double gapeW = FishPainter::halfWidth(shape, L * 0.08) * (0.8 + 0.5 * jaw);
      double gapeS = L * 0.05, depth = L * 0.1 * jaw;
      auto mouth = [&] {
        cairo_move_to(cr, -gapeW, gapeS + depth * 0.2);
        cairo_curve_to(cr, -gapeW * 0.6, gapeS - depth * 0.9, gapeW * 0.6, gapeS - depth * 0.9, gapeW,
                       gapeS + depth * 0.2);
        cairo_curve_to(cr, gapeW * 0.5, gapeS + depth * 1.2, -gapeW * 0.5, gapeS + depth * 1.2, -gapeW,
                       gapeS + depth * 0.2);
        cairo_close_path(cr);
      };
      p.fill(mouth, hex(0x5a0f1a));
      p.clipTo(mouth);
      p.fill([&] { draw::ellipse(cr, 0, gapeS + depth * 0.3, gapeW * 0.5, depth * 0.4); }, hex(0xb8324a));
      // Nine teeth in each row, the outermost at 0.88 of the gape's half width. The factors shrink
      // towards the corners so that both rows follow the curved lips: the upper offset falls from
      // 0.6 of the depth in the middle to 0.12 at the ends.
      for (int i = -4; i <= 4; ++i) {
        double x = i * gapeW * 0.22;
        double top = gapeS - depth * 0.6 * (1 - std::abs(i) / 5.0);
        double bottom = gapeS + depth * 0.85 * (1 - std::abs(i) / 6.0);
        p.fill(
            [&, x, top] {
              // The base starts 3 units beyond the row line, and the clip to the mouth trims it
              // along the lip.
              cairo_move_to(cr, x - gapeW * 0.09, top - 3);
              cairo_line_to(cr, x, top + depth * 0.35);
              cairo_line_to(cr, x + gapeW * 0.09, top - 3);
              cairo_close_path(cr);
            },
            Rgb{1, 1, 1});
        p.fill(
            [&, x, bottom] {
              cairo_move_to(cr, x - gapeW * 0.09, bottom + 3);
              cairo_line_to(cr, x, bottom - depth * 0.35);
              cairo_line_to(cr, x + gapeW * 0.09, bottom + 3);
              cairo_close_path(cr);
            },
            Rgb{1, 1, 1});
      }
      cairo_restore(cr);
      p.outline(mouth, hex(0x2a0508), 2.0);
    }
    // Small mean eyes, angrier during the show.
    for (int side = -1; side <= 1; side += 2) {
      double x = side * FishPainter::halfWidth(shape, L * 0.13) * 0.8, s = L * 0.13;
      p.fill([&] { draw::ellipse(cr, x, s, 5.5, 4.5); }, Rgb{1, 1, 1});
      p.fill([&] { draw::ellipse(cr, x + side * 1, s - 0.5, 3.2, 3.2); }, hex(0x101018));
      p.outline(
          [&] {
            // The brow's inner end moves towards the snout and its outer end away from it as the
            // jaw opens, so the slant grows from 2 units when closed to 7 when wide open.
            cairo_move_to(cr, x - side * 6, s - 6 - 3 * jaw);
            cairo_line_to(cr, x + side * 6, s - 4 + 2 * jaw);
          },
          darken(skin, 0.7), 2.4);
    }
  });
}

// Formats one frame number into a file name. The format must take exactly one int, and snprintf
// would cut a result longer than 31 characters.
std::string name(const char* format, int k) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, k);
  return buffer;
}

}  // namespace

std::vector<Frame> sharkFrames() {
  std::vector<Frame> frames;
  for (int f = 0; f < kSwimFrames; ++f) {
    // Dividing by the full count stops the last frame one step short of a whole turn, so the loop
    // does not show the first pose twice.
    frames.push_back({name("18_%02d.png", f + 1), paintShark(2 * M_PI * f / kSwimFrames, 0, 0)});
  }
  // The show: the jaws open wide with a thrash and snap shut, once through.
  for (int f = 0; f < kSwimFrames; ++f) {
    // Here t reaches both 0 and 1, as the show plays through once. This needs at least two frames,
    // or the division would be by zero.
    double t = double(f) / (kSwimFrames - 1);
    // The jaw eases open along a quarter sine until t = 0.75, then closes in a straight line,
    // being half shut at 0.85 and shut at 0.95. The max keeps it at 0 from there on.
    double jaw = t < 0.75 ? std::sin(M_PI / 2 * t / 0.75) : std::max(0.0, 1.0 - (t - 0.75) / 0.2);
    // The phase makes two full turns, so the show ends in the body pose it began with.
    frames.push_back({name("sh_s_%04d.png", f + 1), paintShark(4 * M_PI * t, jaw, 1.0)});
  }
  return frames;
}

}  // namespace assetgen::art
