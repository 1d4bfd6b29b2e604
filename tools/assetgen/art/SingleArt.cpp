/*
 * Draws the standalone interface pictures and returns them as a list of names and surfaces. Each
 * helper paints one picture on its own surface in pixel coordinates, and the list builder at the
 * end calls them all and attaches the names. Lettered pictures and buttons go through the shared
 * interface kit, which keeps their gold rims and title style alike. Several shapes are lambdas
 * that only build a path, so that the shadow and the glossy fill can trace the same outline.
 */
#include <cmath>
#include <string>

#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/UiKit.h"

namespace assetgen::art {

using draw::darken;
using draw::hex;
using draw::lighten;
using draw::Rgb;

namespace {

// A cartoon hand pointing right (+x); the game turns it to point up at the top buttons.
Surface finger() {
  const int width = 78, height = 62;
  return draw::paint(width, height, [&](cairo_t* cr) {
    Rgb skin = hex(0xffd7b0);
    auto hand = [&] {
      cairo_move_to(cr, 6, 22);
      cairo_line_to(cr, 34, 20);
      cairo_line_to(cr, 66, 20);
      cairo_curve_to(cr, 76, 20, 76, 32, 66, 32);
      cairo_line_to(cr, 44, 32);
      cairo_curve_to(cr, 50, 34, 50, 42, 44, 43);
      cairo_curve_to(cr, 50, 45, 50, 52, 43, 53);
      cairo_curve_to(cr, 47, 56, 44, 61, 38, 60);
      cairo_line_to(cr, 20, 58);
      cairo_curve_to(cr, 10, 56, 6, 50, 6, 44);
      cairo_close_path(cr);
    };
    draw::softShadow(cr, hand, 2, 3, 3, 0.35);
    draw::glossy(cr, hand, 18, 60, skin, 2.5);
    cairo_new_path(cr);
    // The two creases begin near the notches of the outline at (44, 43) and (43, 53) and run
    // inwards, which separates the curled fingers.
    cairo_move_to(cr, 40, 43);
    cairo_line_to(cr, 26, 43);
    cairo_move_to(cr, 39, 53);
    cairo_line_to(cr, 26, 52);
    cairo_set_line_width(cr, 1.8);
    draw::set(cr, darken(skin, 0.45));
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The cuff comes last because it has to cover the hand's left edge at x = 6; it spans x = 1 to
    // 11.
    draw::roundedRect(cr, 1, 18, 10, 44, 3);
    draw::set(cr, ui::sea());
    cairo_fill(cr);
  });
}

Surface upgradeBanner() {
  const int width = 560, height = 116;
  return draw::paint(width, height, [&](cairo_t* cr) {
    // A ribbon with a notch cut 30 units into each end, so the notch points lie at x = 36 and x =
    // 524. The gold frame drawn later runs from 50 to 510 and stays clear of them.
    auto band = [&] {
      cairo_move_to(cr, 6, 20);
      cairo_line_to(cr, width - 6, 20);
      cairo_line_to(cr, width - 36, height / 2.0);
      cairo_line_to(cr, width - 6, height - 20);
      cairo_line_to(cr, 6, height - 20);
      cairo_line_to(cr, 36, height / 2.0);
      cairo_close_path(cr);
    };
    draw::softShadow(cr, band, 0, 4, 5, 0.45);
    draw::glossy(cr, band, 20, height - 20, hex(0x7a3ad0), 3);
    cairo_new_path(cr);
    draw::roundedRect(cr, 50, 28, width - 100, height - 56, 16);
    cairo_set_line_width(cr, 2);
    draw::set(cr, ui::gold(), 0.85);
    cairo_stroke(cr);
  });
}

Surface unlocked() {
  return draw::paint(120, 70, [](cairo_t* cr) {
    cairo_save(cr);
    // Moving the origin to the centre first makes the stamp turn about its own middle. At -0.18
    // radians, about 10 degrees with the right end raised, the 108 x 44 frame reaches some 57
    // units sideways and 31 up and down, which still fits the 120 x 70 surface with its line.
    cairo_translate(cr, 60, 35);
    cairo_rotate(cr, -0.18);
    cairo_new_path(cr);
    draw::roundedRect(cr, -54, -22, 108, 44, 10);
    cairo_set_line_width(cr, 4);
    draw::set(cr, hex(0x6ff07a));
    cairo_stroke(cr);
    draw::title(cr, "UNLOCKED", 0, 0, 19, Rgb{1, 1, 1}, hex(0xbff0c8), hex(0x124a18), 96, 2.4);
    cairo_restore(cr);
  });
}

// The card guide's hole: clear in the middle, the guide's dimness outside, a light ring between.
// Drawn at twice its size, the clear middle takes in a whole card button (78 x 98) with its count.
Surface guideCircle() {
  const int size = 100;
  return draw::paint(size, size, [&](cairo_t* cr) {
    double c = size / 2.0;
    // The corners lie 1.414 times c from the centre, so a radius of 1.42 c takes the gradient over
    // the whole square. The stops below are fractions of c divided by 1.42 for that reason.
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c * 1.42);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    // Clear up to 0.64 * 50 = 32 pixels from the centre. At twice the size that is 64, just more
    // than the 62.6 from the middle of a 78 x 98 card to its corner.
    cairo_pattern_add_color_stop_rgba(g, 0.64 / 1.42, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.74 / 1.42, 0, 0, 0, 0.63);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.63);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_new_path(cr);
    // The ring at radius 33 covers 31.75 to 34.25 and so hides the start of the dimming at 32.
    cairo_arc(cr, c, c, c * 0.66, 0, 2 * M_PI);
    cairo_set_line_width(cr, 2.5);
    draw::set(cr, hex(0xfff2a0), 0.9);
    cairo_stroke(cr);
  });
}

Surface targetReticle() {
  const int size = 100;
  return draw::paint(size, size, [&](cairo_t* cr) {
    double c = size / 2.0;
    Rgb red = hex(0xff4a3a);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
      cairo_new_path(cr);
      for (int i = 0; i < 4; ++i) {
        // The arcs are centred on the diagonals and reach 0.5 radians to either side. The ticks
        // stand a quarter of pi back from each, in the gaps on the axes, and run from radius 30 to
        // 46.
        double a = i * M_PI / 2 + M_PI / 4;
        // Without a new subpath cairo would join the end of the previous tick to the start of this
        // arc with a line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, c, 40, a - 0.5, a + 0.5);
        cairo_move_to(cr, c + std::cos(a - M_PI / 4) * 30, c + std::sin(a - M_PI / 4) * 30);
        cairo_line_to(cr, c + std::cos(a - M_PI / 4) * 46, c + std::sin(a - M_PI / 4) * 46);
      }
      cairo_set_line_width(cr, pass == 0 ? 8 : 4);
      if (pass == 0) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
      } else {
        draw::set(cr, red);
      }
      cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 5, 0, 2 * M_PI);
    draw::set(cr, red);
    cairo_fill(cr);
  });
}

// The dialog background; it is stretched sideways through its middle column only.
Surface popBackground() {
  const int width = 300, height = 420;
  return draw::paint(width, height, [&](cairo_t* cr) {
    draw::softShadow(
        cr, [&] { draw::roundedRect(cr, 8, 10, width - 16, height - 16, 34); }, 0, 4, 6, 0.45);
    draw::glossyPanel(cr, 6, 6, width - 12, height - 14, 34, ui::gold(), 3);
    cairo_new_path(cr);
    // This inner panel lies 8 units inside the gold one on all four sides, which makes the visible
    // rim even. The gradient below runs over exactly its height, from 14 to 404.
    draw::roundedRect(cr, 14, 14, width - 28, height - 30, 28);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 14, 0, height - 16);
    draw::addStop(g, 0, hex(0x2a5aa0));
    draw::addStop(g, 0.2, hex(0x1d3b6e));
    draw::addStop(g, 1, hex(0x0f2246));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 2);
    draw::set(cr, darken(ui::gold(), 0.5));
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The content area begins 60 units below the inner panel's top but ends 14 above its bottom,
    // leaving a band free at the head. It is translucent, so the gradient still shows through.
    draw::roundedRect(cr, 24, 74, width - 48, height - 104, 18);
    draw::set(cr, hex(0x07142e), 0.45);
    cairo_fill(cr);
  });
}

Surface closeButton(int size) {
  // All measures follow from the size, so each button is drawn at its own resolution. At 50 the
  // disc has radius 21 and the cross arms reach 8.5 from the centre; the centre sits one pixel
  // high, and the cross uses the same c - 1 to stay in the middle.
  return draw::paint(size, size, [&](cairo_t* cr) {
    double c = size / 2.0;
    ui::roundButton(cr, c, c - 1, c - 4, ui::coral());
    cairo_new_path(cr);
    double s = size * 0.17;
    cairo_move_to(cr, c - s, c - 1 - s);
    cairo_line_to(cr, c + s, c - 1 + s);
    cairo_move_to(cr, c + s, c - 1 - s);
    cairo_line_to(cr, c - s, c - 1 + s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, size * 0.13 + 3);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    // The path is kept so that the white cross can be stroked over its wider dark copy, which
    // shows 1.5 units on each side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, size * 0.13);
    draw::set(cr, Rgb{1, 1, 1});
    cairo_stroke(cr);
  });
}

// The frame round the new stage's picture; stretched, the middle is hidden under the picture.
// The frame round the new stage's picture. It is stretched to 1.1 x 1.2 of the picture, which leaves
// its lower edge over the SET SAIL! button: the gold sits inside a clear margin, so that what shows
// is a slim frame hugging the picture and clear of the button.
Surface pictureFrame() {
  const int width = 120, height = 80, margin = 14;
  return draw::paint(width, height, [&](cairo_t* cr) {
    draw::glossyPanel(cr, margin, margin, width - 2 * margin, height - 2 * margin, 12, ui::gold(), 2);
    cairo_new_path(cr);
    // A further 7 units inside the gold panel, so the rim is 7 wide before stretching: 92 x 52 of
    // gold around 78 x 38 of dark.
    draw::roundedRect(cr, margin + 7, margin + 7, width - 2 * margin - 14, height - 2 * margin - 14, 7);
    draw::set(cr, hex(0x0a1a36));
    cairo_fill(cr);
  });
}

// The iris of the start animation: the clear hole is round, the corners are black.
Surface irisMask() {
  const int size = 64;
  return draw::paint(size, size, [&](cairo_t* cr) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // The clear operator erases what is already painted, alpha included, so the black must be laid
    // down first. Radius 31 on a 64-pixel square leaves one black pixel where the circle comes
    // nearest to each side.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 1, 0, 2 * M_PI);
    cairo_fill(cr);
  });
}

// The short headings share one surface size and letter size, so only text and colours differ and
// they can take each other's place.
Surface word(const std::string& text, Rgb top, Rgb bottom) {
  return ui::titleWord(190, 56, text, 30, top, bottom);
}

}  // namespace

std::vector<Frame> singleImages() {
  std::vector<Frame> images;
  images.push_back({"guide_finger", finger()});
  images.push_back({"upgrade_bg", upgradeBanner()});
  images.push_back({"jiesuo", unlocked()});
  images.push_back({"guide_circle", guideCircle()});
  images.push_back({"aotu_target_tip", targetReticle()});
  images.push_back({"pop_bg", popBackground()});
  images.push_back({"pop_close_btn", closeButton(50)});
  images.push_back({"pop_close_big_btn", closeButton(66)});
  images.push_back({"guanka_unlock_title",
                    ui::titleWord(460, 72, "NEW STAGE UNLOCKED!", 38, hex(0xfff7b0), hex(0xffa818))});
  images.push_back({"guanka_unlock_bg", pictureFrame()});
  images.push_back({"qihang_btn", ui::textButton(230, 60, "SET SAIL!", ui::leaf(), 26)});
  images.push_back({"gongneng", word("NEW SKILLS", Rgb{1, 1, 1}, hex(0x9fe8ff))});
  images.push_back({"wuqi", word("NEW CANNON", Rgb{1, 1, 1}, hex(0xffd0a0))});
  images.push_back({"daoju", word("NEW CARD", Rgb{1, 1, 1}, hex(0xc8ffb0))});
  images.push_back({"start_game_mask", irisMask()});
  images.push_back({"about_title", ui::titleWord(280, 72, "ABOUT", 46, hex(0xfff7b0), hex(0xffa818))});
  images.push_back(
      {"service_mes", ui::titleWord(420, 72, "CUSTOMER SERVICE", 38, hex(0xfff7b0), hex(0xffa818))});
  images.push_back({"call_service_btn", ui::textButton(210, 68, "CALL US", hex(0xe0507a), 26)});
  return images;
}

}  // namespace assetgen::art
