/*
 * Paints the application icon with cairo as four layers, back to front: the sea badge, the cannon,
 * the fish and the bubbles. The entry point scales the context once, so the helpers use fixed
 * coordinates on the 256-unit square. The layers share the one context and hand nothing else to
 * each other. Each shape starts from a fresh path, because cairo keeps the current path across
 * save and restore.
 */
#include <cmath>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/art/Art.h"

namespace assetgen::art {

using draw::darken;
using draw::hex;
using draw::lighten;
using draw::Rgb;

namespace {

// Everything below is drawn on a 256-unit square and scaled; only vector operations, so that the
// scalable icon is the same picture as the pixel ones.
constexpr double kUnits = 256;

void badge(cairo_t* cr) {
  auto shape = [&] { draw::roundedRect(cr, 10, 10, 236, 236, 52); };
  cairo_new_path(cr);
  shape();
  cairo_pattern_t* sea = cairo_pattern_create_linear(0, 10, 0, 246);
  draw::addStop(sea, 0, hex(0x3fc6f0));
  draw::addStop(sea, 0.55, hex(0x1670b8));
  draw::addStop(sea, 1, hex(0x0a2f66));
  cairo_set_source(cr, sea);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(sea);
  // Light from the surface, falling in rays.
  cairo_save(cr);
  // The clip keeps the rays inside the rounded corners: the first starts at x = 40 on the top
  // edge, where the corner of radius 52 still curves until x = 62.
  cairo_clip_preserve(cr);
  for (int ray = 0; ray < 3; ++ray) {
    const double x = 40 + ray * 62;
    cairo_new_path(cr);
    cairo_move_to(cr, x, 10);
    cairo_line_to(cr, x + 34, 10);
    cairo_line_to(cr, x + 74, 246);
    cairo_line_to(cr, x + 52, 246);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
    cairo_fill(cr);
  }
  // Dropping the clip before the border is stroked matters, since half of the line's width lies
  // outside the shape and would be cut off.
  cairo_restore(cr);
  cairo_new_path(cr);
  shape();
  cairo_set_line_width(cr, 9);
  draw::set(cr, hex(0xf0b82e));
  cairo_stroke_preserve(cr);
  // The same path is stroked again, narrower: 3 dark units over 9 gold ones leave 3 units of gold
  // on either side.
  cairo_set_line_width(cr, 3);
  draw::set(cr, darken(hex(0xf0b82e), 0.55));
  cairo_stroke(cr);
}

void fishBody(cairo_t* cr) {
  cairo_move_to(cr, 196, 118);
  cairo_curve_to(cr, 176, 70, 96, 66, 70, 112);
  cairo_line_to(cr, 40, 80);
  cairo_curve_to(cr, 46, 108, 46, 132, 40, 160);
  cairo_line_to(cr, 70, 128);
  cairo_curve_to(cr, 96, 174, 176, 168, 196, 122);
  cairo_close_path(cr);
}

void fish(cairo_t* cr) {
  const Rgb orange = hex(0xff8a2a);
  draw::glossy(
      cr, [&] { fishBody(cr); }, 70, 168, orange, 5);
  // White bands, clipped to the body.
  cairo_save(cr);
  cairo_new_path(cr);
  fishBody(cr);
  cairo_clip(cr);
  for (double x : {104.0, 148.0}) {
    cairo_new_path(cr);
    draw::ellipse(cr, x, 120, 9, 60);
    draw::set(cr, hex(0xfdf6ea));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    draw::set(cr, darken(orange, 0.6));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  draw::ellipse(cr, 178, 106, 10, 10);
  draw::set(cr, hex(0xffffff));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  draw::set(cr, darken(orange, 0.7));
  cairo_stroke(cr);
  cairo_new_path(cr);
  draw::ellipse(cr, 181, 106, 5, 5);
  draw::set(cr, hex(0x1a1a2a));
  cairo_fill(cr);
}

void bubbles(cairo_t* cr) {
  const double spots[][3] = {{200, 78, 9}, {214, 50, 6}, {196, 30, 4}};
  for (const auto& b : spots) {
    cairo_new_path(cr);
    cairo_arc(cr, b[0], b[1], b[2], 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_stroke(cr);
  }
}

// The player's cannon at the bottom, aimed up at the catch.
void cannon(cairo_t* cr) {
  const Rgb steel = hex(0x4f8fe0);
  const Rgb gold = hex(0xf0b82e);
  cairo_save(cr);
  cairo_translate(cr, 128, 238);
  // The origin is now the pivot at the cannon's base, so the barrel lies at negative y. With y
  // pointing down, a positive angle of 0.35 radians, about 20 degrees, leans it to the right.
  cairo_rotate(cr, 0.35);
  draw::glossyPanel(cr, -13, -74, 26, 58, 8, steel, 4);
  draw::glossyPanel(cr, -17, -80, 34, 14, 5, gold, 3.5);
  cairo_restore(cr);
  auto dome = [&] {
    cairo_new_sub_path(cr);
    // From pi to 2 pi is the upper half of the circle when y points down, so the dome spans y =
    // 202 (238 - 36) to 238. It is drawn after the barrel and hides its foot.
    cairo_arc(cr, 128, 238, 36, M_PI, 2 * M_PI);
    cairo_close_path(cr);
  };
  draw::glossy(cr, dome, 202, 238, gold, 4);
}

}  // namespace

void paintIcon(cairo_t* cr, double size) {
  cairo_save(cr);
  cairo_scale(cr, size / kUnits, size / kUnits);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  badge(cr);
  cannon(cr);
  fish(cr);
  bubbles(cr);
  cairo_restore(cr);
}

}  // namespace assetgen::art
