/*
 * Provides the common building blocks of the interface art: buttons, insets, title words, icons,
 * coins and card symbols. Some functions create and return a surface of their own, while the
 * others draw into the caller's context at a given centre or corner. Icons are built as plain
 * paths and then handed to one of two private finishers, which add a dark edge and use the path
 * up. Sizes are mostly fractions of the requested size, so the same shapes serve large and small
 * pictures.
 */
#include "tools/assetgen/art/UiKit.h"

#include <cmath>

namespace assetgen::art::ui {

using draw::darken;
using draw::hex;
using draw::lighten;
using draw::Rgb;

Surface textButton(int width, int height, const std::string& text, Rgb body, double textSize) {
  return draw::paint(width, height, [&](cairo_t* cr) {
    double r = height * 0.45;
    draw::softShadow(
        cr, [&] { draw::roundedRect(cr, 4, 5, width - 8, height - 9, r); }, 0, 2, 3, 0.35);
    draw::glossyPanel(cr, 3, 2, width - 6, height - 7, r, gold(), 2);
    // The coloured face lies 4 units inside the gold panel on each side, and its corner radius is
    // 4 smaller, which keeps the rim equally wide round the corners. For a button of 230 x 60 that
    // is 224 x 53 of gold around a face of 216 x 45.
    draw::glossyPanel(cr, 7, 6, width - 14, height - 15, r - 4, body, 1.5);
    draw::title(cr, text, width / 2.0, height / 2.0 - 2, textSize, Rgb{1, 1, 1}, cream(), darken(body, 0.7),
                width - 30);
  });
}

// Draws a shadow, a gold disc and a coloured face on top. The face has 0.84 of the radius, so a
// button of radius 21 shows a gold ring about 3.4 wide.
void roundButton(cairo_t* cr, double cx, double cy, double radius, Rgb body) {
  auto disc = [&] {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  };
  draw::softShadow(cr, disc, 0, 2.5, 3, 0.35);
  draw::glossyDisc(cr, cx, cy, radius, gold(), 2);
  draw::glossyDisc(cr, cx, cy, radius * 0.84, body, 1.5);
}

void inset(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_path(cr);
  draw::roundedRect(cr, x, y, w, h, r);
  // The gradient is tied to y and y + h rather than to zero, so the shading fits the box wherever
  // it is placed.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  draw::addStop(g, 0, hex(0x050b18), 0.95);
  draw::addStop(g, 1, hex(0x13284a), 0.95);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so ours can be released as soon as the
  // fill is done.
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, 1.5);
  draw::set(cr, hex(0x6fa8e0), 0.7);
  cairo_stroke(cr);
}

Surface titleWord(int width, int height, const std::string& text, double size, Rgb top, Rgb bottom) {
  return draw::paint(width, height, [&](cairo_t* cr) {
    draw::title(cr, text, width / 2.0, height / 2.0, size, top, bottom, hex(0x3a1a08), width - 12);
  });
}

namespace {

// Expects the path to be ready and leaves it empty. The dark line is 3 units wider than the
// coloured one at every icon size, so the edge is always 1.5 units. The cap and join settings stay
// changed afterwards; the caller's save and restore undo them.
void stroked(cairo_t* cr, Rgb colour, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, width + 3);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width);
  draw::set(cr, colour);
  cairo_stroke(cr);
}

// The dark line is stroked first and the fill then covers its inner half, so 1.5 units remain
// outside the shape. Like its partner it uses up the current path.
void filled(cairo_t* cr, Rgb colour) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 3);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_stroke_preserve(cr);
  draw::set(cr, colour);
  cairo_fill(cr);
}

}  // namespace

void icon(cairo_t* cr, Icon which, double cx, double cy, double size, Rgb colour) {
  // Offsets in the cases are fractions of half the size, measured from the centre, so with size 40
  // a factor of 0.6 means 12 units.
  const double s = size / 2;
  cairo_save(cr);
  // cairo_save does not set the path aside, so anything the caller left there would otherwise be
  // drawn with the icon.
  cairo_new_path(cr);
  switch (which) {
    case Icon::Plus:
      cairo_move_to(cr, cx - s * 0.6, cy);
      cairo_line_to(cr, cx + s * 0.6, cy);
      cairo_move_to(cr, cx, cy - s * 0.6);
      cairo_line_to(cr, cx, cy + s * 0.6);
      stroked(cr, colour, s * 0.32);
      break;
    case Icon::Minus:
      cairo_move_to(cr, cx - s * 0.6, cy);
      cairo_line_to(cr, cx + s * 0.6, cy);
      stroked(cr, colour, s * 0.32);
      break;
    case Icon::Fast:
      for (int i = 0; i < 2; ++i) {
        double x = cx - s * 0.45 + i * s * 0.55;
        cairo_move_to(cr, x - s * 0.2, cy - s * 0.55);
        cairo_line_to(cr, x + s * 0.3, cy);
        cairo_line_to(cr, x - s * 0.2, cy + s * 0.55);
      }
      // Both chevrons are stroked as one path, so the dark edge of one cannot lie on top of the
      // other's colour.
      stroked(cr, colour, s * 0.22);
      break;
    case Icon::Auto:
      cairo_arc(cr, cx, cy, s * 0.55, 0, 2 * M_PI);
      stroked(cr, colour, s * 0.14);
      cairo_new_path(cr);
      for (int i = 0; i < 4; ++i) {
        // Four ticks on the axes cross the circle of radius 0.55 s, from 0.3 s to 0.85 s, leaving
        // the middle free for the dot.
        double a = i * M_PI / 2;
        cairo_move_to(cr, cx + std::cos(a) * s * 0.3, cy + std::sin(a) * s * 0.3);
        cairo_line_to(cr, cx + std::cos(a) * s * 0.85, cy + std::sin(a) * s * 0.85);
      }
      stroked(cr, colour, s * 0.14);
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy, s * 0.1, 0, 2 * M_PI);
      filled(cr, colour);
      break;
    case Icon::Freeze:
      // Three full diameters 60 degrees apart make the six arms; e picks the end of a diameter and
      // b the side of the twig.
      for (int i = 0; i < 3; ++i) {
        double a = i * M_PI / 3;
        double dx = std::cos(a) * s * 0.8, dy = std::sin(a) * s * 0.8;
        cairo_move_to(cr, cx - dx, cy - dy);
        cairo_line_to(cr, cx + dx, cy + dy);
        for (int e = -1; e <= 1; e += 2) {
          double ex = cx + e * dx * 0.6, ey = cy + e * dy * 0.6;
          for (int b = -1; b <= 1; b += 2) {
            // At the far end (e = -1) the arm points the opposite way, so half a turn is added;
            // the twigs then lean outwards at both ends, 0.7 radians or about 40 degrees off the
            // arm.
            double ba = a + (e > 0 ? 0 : M_PI) + b * 0.7;
            cairo_move_to(cr, ex, ey);
            cairo_line_to(cr, ex + std::cos(ba) * s * 0.28, ey + std::sin(ba) * s * 0.28);
          }
        }
      }
      stroked(cr, colour, s * 0.13);
      break;
    case Icon::Help:
      // Text instead of a path, so this case needs neither of the two finishers.
      draw::title(cr, "?", cx, cy, size * 0.9, colour, lighten(colour, 0.5), hex(0x10203a), 0, size * 0.06);
      break;
    case Icon::Sound:
      cairo_move_to(cr, cx - s * 0.75, cy - s * 0.25);
      cairo_line_to(cr, cx - s * 0.4, cy - s * 0.25);
      cairo_line_to(cr, cx, cy - s * 0.65);
      cairo_line_to(cr, cx, cy + s * 0.65);
      cairo_line_to(cr, cx - s * 0.4, cy + s * 0.25);
      cairo_line_to(cr, cx - s * 0.75, cy + s * 0.25);
      cairo_close_path(cr);
      filled(cr, colour);
      cairo_new_path(cr);
      cairo_arc(cr, cx + s * 0.05, cy, s * 0.35, -0.8, 0.8);
      // Keeps the outer sound wave from being joined to the end of the inner one.
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx + s * 0.05, cy, s * 0.7, -0.8, 0.8);
      stroked(cr, colour, s * 0.13);
      break;
    case Icon::Music:
      // One open line forms the left stem, the beam and the right stem. The note heads are filled
      // afterwards and cover the lower ends of both stems.
      cairo_move_to(cr, cx - s * 0.25, cy + s * 0.45);
      cairo_line_to(cr, cx - s * 0.25, cy - s * 0.6);
      cairo_line_to(cr, cx + s * 0.55, cy - s * 0.8);
      cairo_line_to(cr, cx + s * 0.55, cy + s * 0.3);
      stroked(cr, colour, s * 0.14);
      cairo_new_path(cr);
      draw::ellipse(cr, cx - s * 0.45, cy + s * 0.5, s * 0.25, s * 0.19);
      draw::ellipse(cr, cx + s * 0.35, cy + s * 0.35, s * 0.25, s * 0.19);
      filled(cr, colour);
      break;
    case Icon::Home:
      // The outline is a single closed path. The doorway is a notch in its lower edge, 0.3 s wide,
      // so no separate hole has to be cut.
      cairo_move_to(cr, cx - s * 0.8, cy - s * 0.05);
      cairo_line_to(cr, cx, cy - s * 0.8);
      cairo_line_to(cr, cx + s * 0.8, cy - s * 0.05);
      cairo_line_to(cr, cx + s * 0.55, cy - s * 0.05);
      cairo_line_to(cr, cx + s * 0.55, cy + s * 0.7);
      cairo_line_to(cr, cx + s * 0.15, cy + s * 0.7);
      cairo_line_to(cr, cx + s * 0.15, cy + s * 0.25);
      cairo_line_to(cr, cx - s * 0.15, cy + s * 0.25);
      cairo_line_to(cr, cx - s * 0.15, cy + s * 0.7);
      cairo_line_to(cr, cx - s * 0.55, cy + s * 0.7);
      cairo_line_to(cr, cx - s * 0.55, cy - s * 0.05);
      cairo_close_path(cr);
      filled(cr, colour);
      break;
    case Icon::Open:
    case Icon::Fold: {
      // Chevrons pointing left to open the side bar, right to fold it away.
      double d = which == Icon::Open ? -1 : 1;
      for (int i = 0; i < 2; ++i) {
        double x = cx + d * (i * s * 0.5 - s * 0.25);
        cairo_move_to(cr, x - d * s * 0.3, cy - s * 0.55);
        cairo_line_to(cr, x + d * s * 0.2, cy);
        cairo_line_to(cr, x - d * s * 0.3, cy + s * 0.55);
      }
      stroked(cr, colour, s * 0.22);
      break;
    }
    case Icon::Lock:
      // The arc runs over the top from left to right, and the line carries on down the right leg;
      // the left leg is a piece of its own. The legs end at cy, just below the top of the lock's
      // body, which is painted over them.
      cairo_arc(cr, cx, cy - s * 0.2, s * 0.38, M_PI, 2 * M_PI);
      cairo_line_to(cr, cx + s * 0.38, cy);
      cairo_move_to(cr, cx - s * 0.38, cy);
      cairo_line_to(cr, cx - s * 0.38, cy - s * 0.2);
      stroked(cr, colour, s * 0.16);
      cairo_new_path(cr);
      draw::roundedRect(cr, cx - s * 0.6, cy - s * 0.05, s * 1.2, s * 0.85, s * 0.15);
      filled(cr, colour);
      cairo_new_path(cr);
      draw::ellipse(cr, cx, cy + s * 0.3, s * 0.1, s * 0.14);
      draw::set(cr, hex(0x3a2a10));
      cairo_fill(cr);
      break;
    case Icon::Headset:
      cairo_arc(cr, cx, cy, s * 0.62, M_PI * 1.05, M_PI * 1.95);
      stroked(cr, colour, s * 0.16);
      cairo_new_path(cr);
      draw::roundedRect(cr, cx - s * 0.8, cy - s * 0.15, s * 0.34, s * 0.62, s * 0.12);
      draw::roundedRect(cr, cx + s * 0.46, cy - s * 0.15, s * 0.34, s * 0.62, s * 0.12);
      filled(cr, colour);
      cairo_new_path(cr);
      // The microphone arm starts inside the right ear cup, so its end joins the cup without a
      // gap, and curves down to the middle.
      cairo_move_to(cr, cx + s * 0.6, cy + s * 0.45);
      cairo_curve_to(cr, cx + s * 0.6, cy + s * 0.8, cx + s * 0.2, cy + s * 0.8, cx, cy + s * 0.8);
      stroked(cr, colour, s * 0.1);
      break;
    case Icon::Arrow:
      // Points left; mirror with a negative size for a right arrow.
      cairo_move_to(cr, cx - s * 0.75, cy);
      cairo_line_to(cr, cx + s * 0.05, cy - s * 0.7);
      cairo_line_to(cr, cx + s * 0.05, cy - s * 0.3);
      cairo_line_to(cr, cx + s * 0.7, cy - s * 0.3);
      cairo_line_to(cr, cx + s * 0.7, cy + s * 0.3);
      cairo_line_to(cr, cx + s * 0.05, cy + s * 0.3);
      cairo_line_to(cr, cx + s * 0.05, cy + s * 0.7);
      cairo_close_path(cr);
      filled(cr, colour);
      break;
  }
  cairo_restore(cr);
}

void coin(cairo_t* cr, double cx, double cy, double radius) {
  Rgb g = hex(0xffc21e);
  // The lower limits keep thin lines visible on small coins. Below a radius of 10 both the rim and
  // the inner ring stop shrinking, at 1.2 and 1.0.
  draw::glossyDisc(cr, cx, cy, radius, g, std::max(1.2, radius * 0.12));
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius * 0.7, 0, 2 * M_PI);
  cairo_set_line_width(cr, std::max(1.0, radius * 0.1));
  draw::set(cr, darken(g, 0.3));
  cairo_stroke(cr);
  draw::title(cr, "$", cx, cy + radius * 0.03, radius * 1.05, hex(0xfff6c0), hex(0xe0a010), darken(g, 0.55),
              0, std::max(0.8, radius * 0.07));
}

void cardSymbol(cairo_t* cr, int card, double cx, double cy, double size, bool dim) {
  // Card 1 is drawn as bubbles and card 2 as a tube with a bulb; any other number gets the
  // lightning bolt. Dimming replaces the colour with grey and leaves out the glow.
  Rgb c = card == 1 ? hex(0x6fe0ff) : card == 2 ? hex(0x7fb8ff) : hex(0xffd84a);
  if (dim) c = hex(0x8a96a8);
  double s = size / 2;
  if (!dim) draw::glow(cr, cx, cy, s * 1.1, c, 0.6);
  if (card == 1) {
    // Each row holds an x offset, a y offset and a radius in units of s. With size 40 the first
    // bubble sits 6 left and 4 below the centre, with radius 8.4.
    const double spots[][3] = {{-0.3, 0.2, 0.42}, {0.35, 0.25, 0.32}, {0.05, -0.4, 0.36}};
    for (const auto& b : spots) {
      draw::glossyDisc(cr, cx + b[0] * s, cy + b[1] * s, b[2] * s, c, 1.5);
    }
  } else if (card == 2) {
    cairo_new_path(cr);
    draw::roundedRect(cr, cx - s * 0.16, cy - s * 0.95, s * 0.32, s * 1.5, s * 0.16);
    // Both ends have the same y, so the shading runs only across the tube: coloured at the edges
    // with a white streak down the middle.
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - s * 0.16, 0, cx + s * 0.16, 0);
    draw::addStop(g, 0, c);
    draw::addStop(g, 0.5, Rgb{1, 1, 1});
    draw::addStop(g, 1, c);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The bulb reaches from 0.28 s to 0.96 s below the centre and so covers the lower end of the
    // tube at 0.55 s. Its own blue must also give way to grey when dimmed.
    draw::glossyDisc(cr, cx, cy + s * 0.62, s * 0.34, dim ? c : hex(0x3a78d8), 1.5);
  } else {
    draw::glossy(
        cr,
        [&] {
          cairo_move_to(cr, cx + s * 0.2, cy - s * 0.95);
          cairo_line_to(cr, cx - s * 0.55, cy + s * 0.1);
          cairo_line_to(cr, cx - s * 0.02, cy + s * 0.1);
          cairo_line_to(cr, cx - s * 0.25, cy + s * 0.95);
          cairo_line_to(cr, cx + s * 0.55, cy - s * 0.2);
          cairo_line_to(cr, cx + s * 0.05, cy - s * 0.2);
          cairo_close_path(cr);
        },
        cy - s, cy + s, c, 1.8);
  }
}

}  // namespace assetgen::art::ui
