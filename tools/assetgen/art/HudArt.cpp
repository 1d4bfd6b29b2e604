/*
 * Paints the controls and plates shown around the cannon during play, and returns them as a list
 * of file name and surface. Each helper paints one picture on its own surface, and gameSceneFrames
 * calls them and attaches the names. Several pictures are layers meant to lie on one another, such
 * as the shade on a skill button or the three grade discs, so their sizes and centres depend on
 * each other although no code links them.
 */
#include <cmath>

#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/UiKit.h"

namespace assetgen::art {

using draw::darken;
using draw::hex;
using draw::lighten;
using draw::Rgb;
using ui::Icon;

namespace {

// The console under the cannon: a wide metal plate reaching both cannon buttons.
Surface cannonBase() {
  const int width = 270, height = 74;
  return draw::paint(width, height, [&](cairo_t* cr) {
    // The right half repeats the left with x replaced by width - x, so a change to one side needs
    // its twin on the other.
    auto plate = [&] {
      cairo_move_to(cr, 4, height - 2);
      cairo_curve_to(cr, 10, 18, 30, 10, 70, 10);
      cairo_line_to(cr, width - 70, 10);
      cairo_curve_to(cr, width - 30, 10, width - 10, 18, width - 4, height - 2);
      cairo_close_path(cr);
    };
    draw::softShadow(cr, plate, 0, -2, 4, 0.4);
    draw::glossy(cr, plate, 10, height, ui::navy(), 2.5);
    // This path is left open, so the gold line follows the sides and the top but not the foot.
    cairo_new_path(cr);
    cairo_move_to(cr, 14, height - 4);
    cairo_curve_to(cr, 18, 24, 36, 17, 72, 17);
    cairo_line_to(cr, width - 72, 17);
    cairo_curve_to(cr, width - 36, 17, width - 18, 24, width - 14, height - 4);
    cairo_set_line_width(cr, 2.5);
    draw::set(cr, ui::gold(), 0.9);
    cairo_stroke(cr);
  });
}

// The socket the cannon turns in, centred on the console.
Surface cannonSocket() {
  return draw::paint(84, 74, [](cairo_t* cr) {
    draw::glow(cr, 42, 37, 42, hex(0x6fe0ff), 0.45);
    draw::glossyDisc(cr, 42, 37, 33, ui::gold(), 2);
    cairo_new_path(cr);
    cairo_arc(cr, 42, 37, 27, 0, 2 * M_PI);
    // The dark well has radius 27 inside a gold disc of 33, leaving a 6-unit ring. The gradient
    // starts at radius 4, so the very centre is one flat colour.
    cairo_pattern_t* g = cairo_pattern_create_radial(42, 37, 4, 42, 37, 27);
    draw::addStop(g, 0, hex(0x2a4f8a));
    draw::addStop(g, 1, hex(0x071226));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  });
}

Surface roundIconButton(int size, Rgb body, Icon which) {
  return draw::paint(size, size, [&](cairo_t* cr) {
    // The radius is 4 less than half the size and the centre 1 unit up. Size 52 gives radius 22 at
    // y = 25, with 3 units free above and 5 below.
    double c = size / 2.0;
    ui::roundButton(cr, c, c - 1, c - 4, body);
    ui::icon(cr, which, c, c - 1, size * 0.42);
  });
}

// A top skill button: icon above, its name below.
Surface skillButton(Rgb body, Icon which, const char* caption) {
  const int size = 80;
  return draw::paint(size, size, [&](cairo_t* cr) {
    // The shade in skillShade uses this centre and a radius to match, so move them together. The
    // icon sits 6 above the centre to make room for the caption.
    ui::roundButton(cr, 40, 39, 36, body);
    ui::icon(cr, which, 40, 33, 34);
    draw::title(cr, caption, 40, 59, 11, Rgb{1, 1, 1}, ui::cream(), darken(body, 0.7), 52, 1.6);
  });
}

Surface multiplierBox() {
  const int width = 150, height = 46;
  return draw::paint(width, height, [&](cairo_t* cr) {
    draw::softShadow(
        cr, [&] { draw::roundedRect(cr, 3, 4, width - 6, height - 7, 20); }, 0, 2, 3, 0.35);
    draw::glossyPanel(cr, 2, 2, width - 4, height - 6, 20, ui::gold(), 2);
    ui::inset(cr, 8, 7, width - 16, height - 16, 15);
    draw::label(cr, "x", 22, height / 2.0 - 3, 16, ui::gold(), 0.9);
  });
}

Surface coinBox() {
  const int width = 230, height = 46;
  return draw::paint(width, height, [&](cairo_t* cr) {
    draw::softShadow(
        cr, [&] { draw::roundedRect(cr, 3, 4, width - 6, height - 7, 20); }, 0, 2, 3, 0.35);
    draw::glossyPanel(cr, 2, 2, width - 4, height - 6, 20, ui::gold(), 2);
    ui::inset(cr, 8, 7, width - 16, height - 16, 15);
    ui::coin(cr, 24, height / 2.0 - 2, 15);
  });
}

Surface skillShade() {
  return draw::paint(80, 80, [](cairo_t* cr) {
    // Same centre as skillButton but radius 34 against 36, so a 2-unit rim stays uncovered when
    // the shade lies on a button. No new path is begun here, so the arc relies on the path being
    // empty at the start.
    cairo_arc(cr, 40, 39, 34, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.02, 0.05, 0.12, 0.65);
    cairo_fill(cr);
  });
}

Surface titlePlate() {
  const int width = 200, height = 30;
  return draw::paint(width, height, [&](cairo_t* cr) {
    draw::glossyPanel(cr, 2, 2, width - 4, height - 4, 12, ui::navy(), 2);
    cairo_new_path(cr);
    draw::roundedRect(cr, 5, 5, width - 10, height - 10, 9);
    cairo_set_line_width(cr, 1.2);
    draw::set(cr, ui::gold(), 0.8);
    cairo_stroke(cr);
  });
}

Surface countdownPlate() {
  const int width = 198, height = 60;
  return draw::paint(width, height, [&](cairo_t* cr) {
    draw::glossyPanel(cr, 2, 10, width - 4, height - 14, 16, ui::navy(), 2);
    // The inset spans x 58 to 186 and leaves the left part of the plate free. The caption is
    // centred at 123, close to the inset's middle of 122.
    ui::inset(cr, 58, 16, width - 70, 28, 12);
    draw::label(cr, "free coins in", width / 2.0 + 24, 52, 10, ui::cream(), 0.85, false);
  });
}

// Drawn over the countdown plate at the same centre, so it must hide all of it (rim and caption):
// 2 px beyond the plate all round, its middle 26 px above its foot, where the game centres the
// COLLECT! lettering.
Surface collectButton() {
  const int width = 200, height = 58;
  return draw::paint(width, height, [&](cairo_t* cr) {
    draw::softShadow(
        cr, [&] { draw::roundedRect(cr, 2, 8, width - 4, height - 10, 18); }, 0, 1, 2, 0.35);
    // Measured from each picture's centre, the countdown plate spans -97 to 97 by -20 to 26, and
    // this panel -99 to 99 by -22 to 28. Resizing either picture moves its centre, so work out
    // both again.
    draw::glossyPanel(cr, 1, 7, width - 2, height - 8, 18, ui::gold(), 2);
    draw::glossyPanel(cr, 5, 11, width - 10, height - 16, 14, ui::leaf(), 1.5);
  });
}

Surface collectText() {
  return draw::paint(130, 34, [](cairo_t* cr) {
    ui::coin(cr, 14, 17, 11);
    draw::title(cr, "COLLECT!", 74, 17, 18, Rgb{1, 1, 1}, ui::cream(), hex(0x1a4a18), 100, 2.2);
  });
}

Surface gradeBack() {
  return draw::paint(80, 80, [](cairo_t* cr) {
    auto disc = [&] {
      // Drops the current point so that the arc is not joined to an earlier one, without clearing
      // the path as cairo_new_path would.
      cairo_new_sub_path(cr);
      cairo_arc(cr, 40, 40, 37, 0, 2 * M_PI);
    };
    draw::softShadow(cr, disc, 0, 2, 3, 0.4);
    draw::glossyDisc(cr, 40, 40, 37, ui::gold(), 2);
    cairo_new_path(cr);
    cairo_arc(cr, 40, 40, 32, 0, 2 * M_PI);
    draw::set(cr, hex(0x0a1730));
    cairo_fill(cr);
  });
}

Surface gradeRing() {
  return draw::paint(64, 64, [](cairo_t* cr) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 64, 64);
    draw::addStop(g, 0, hex(0x9dffb0));
    draw::addStop(g, 1, hex(0x1fc0e0));
    // A full disc, not a ring: with gradeFace centred on it, the face's radius of 23 leaves a band
    // of 8 visible. Radius 31 in turn fits just inside the dark well of 32 in gradeBack.
    cairo_arc(cr, 32, 32, 31, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  });
}

Surface gradeFace() {
  return draw::paint(50, 50, [](cairo_t* cr) {
    draw::glossyDisc(cr, 25, 25, 23, ui::navy(), 1.5);
    draw::label(cr, "LV", 25, 9, 9, ui::gold(), 0.95);
  });
}

Surface menuButtonBack() {
  return draw::paint(78, 78, [](cairo_t* cr) {
    draw::softShadow(
        cr, [&] { draw::roundedRect(cr, 4, 5, 70, 68, 18); }, 0, 2, 3, 0.35);
    draw::glossyPanel(cr, 3, 3, 72, 70, 18, ui::gold(), 2);
    draw::glossyPanel(cr, 8, 8, 62, 60, 14, ui::sea(), 1.5);
  });
}

Surface iconOnly(int size, Icon which) {
  // The icon gets 80% of the picture, so size 56 asks for 44.8 and leaves 5.6 on each side.
  return draw::paint(size, size,
                     [&](cairo_t* cr) { ui::icon(cr, which, size / 2.0, size / 2.0, size * 0.8); });
}

Surface notEnoughCoins() {
  const int width = 400, height = 78;
  return draw::paint(width, height, [&](cairo_t* cr) {
    draw::softShadow(
        cr, [&] { draw::roundedRect(cr, 6, 8, width - 12, height - 14, 30); }, 0, 3, 4, 0.4);
    draw::glossyPanel(cr, 4, 4, width - 8, height - 12, 30, ui::gold(), 2.5);
    draw::glossyPanel(cr, 10, 10, width - 20, height - 24, 24, ui::coral(), 2);
    ui::coin(cr, 44, height / 2.0 - 4, 18);
    // The lettering is centred at 220 rather than 200 to leave room for the coin at x = 44.
    draw::title(cr, "Not enough coins!", width / 2.0 + 20, height / 2.0 - 4, 28, Rgb{1, 1, 1}, ui::cream(),
                hex(0x5a1010), width - 110);
  });
}

}  // namespace

std::vector<Frame> gameSceneFrames() {
  std::vector<Frame> frames;
  frames.push_back({"main_cannon_bg.png", cannonBase()});
  frames.push_back({"main_cannon_num.png", cannonSocket()});
  frames.push_back({"main_cannon_add.png", roundIconButton(52, ui::sea(), Icon::Plus)});
  frames.push_back({"main_cannon_sub.png", roundIconButton(52, ui::sea(), Icon::Minus)});
  frames.push_back({"main_sbg.png", multiplierBox()});
  frames.push_back({"main_cannon_coin.png", coinBox()});
  frames.push_back({"main_btn_fast.png", skillButton(hex(0xf08a1e), Icon::Fast, "FAST")});
  frames.push_back({"main_btn_auto.png", skillButton(hex(0x3fb050), Icon::Auto, "AUTO")});
  // The file name says pause, while the caption on the button reads FREEZE.
  frames.push_back({"main_btn_pause.png", skillButton(hex(0x3a8ee8), Icon::Freeze, "FREEZE")});
  frames.push_back({"main_skin.png", skillShade()});
  frames.push_back({"main_lbg1.png", titlePlate()});
  frames.push_back({"main_lbg2.png", countdownPlate()});
  frames.push_back({"main_lbtn.png", collectButton()});
  frames.push_back({"main_ltext.png", collectText()});
  frames.push_back({"main_lg_bg1.png", gradeBack()});
  frames.push_back({"main_lg_bg3.png", gradeRing()});
  frames.push_back({"main_lg_bg.png", gradeFace()});
  frames.push_back({"btn_bg.png", menuButtonBack()});
  frames.push_back({"main_logo_export.png", iconOnly(44, Icon::Open)});
  frames.push_back({"main_logo_collect.png", iconOnly(44, Icon::Fold)});
  frames.push_back({"main_logo_help.png", iconOnly(56, Icon::Help)});
  // Shows the sound icon, although the name speaks of a setting.
  frames.push_back({"main_logo_setting.png", iconOnly(56, Icon::Sound)});
  frames.push_back({"main_logo_return.png", iconOnly(56, Icon::Home)});
  frames.push_back({"noEnough_gold.png", notEnoughCoins()});
  return frames;
}

}  // namespace assetgen::art
