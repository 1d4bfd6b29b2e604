/*
 * Builds two sets of interface images: the common one with digits, skill cards and stage titles,
 * and the one for reward messages. Digit sets share one path: a DigitStyle goes through addDigits
 * to glyph, which centres one text in one cell. Cards and reward titles are layered instead, from
 * shadow to panels or ribbon to lettering. Both public functions return frames whose names are put
 * together here, so a changed prefix changes the image names.
 */
#include <cmath>
#include <string>
#include <utility>

#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/UiKit.h"

namespace assetgen::art {

using draw::darken;
using draw::hex;
using draw::lighten;
using draw::Rgb;

namespace {

// One digit set: every glyph has the same cell so that numbers keep their width; the digit label
// overlaps neighbours by 3 units, which the cell's transparent sides absorb.
struct DigitStyle {
  int width;
  int height;
  double size;
  Rgb top;
  Rgb bottom;
  Rgb outline;
};

// The text is centred in the cell and its outline scales with the font size, 0.12 of it. The width
// comes in separately from the style; the calls here pass the style's own width.
Surface glyph(const DigitStyle& style, const std::string& text, int width) {
  return draw::paint(width, style.height, [&](cairo_t* cr) {
    draw::title(cr, text, width / 2.0, style.height / 2.0, style.size, style.top, style.bottom, style.outline,
                width - 3, style.size * 0.12);
  });
}

// The file name is the prefix followed by the digit, so prefix "gd" yields gd0.png to gd9.png.
void addDigits(std::vector<Frame>& frames, const std::string& prefix, const DigitStyle& style) {
  for (int d = 0; d <= 9; ++d) {
    frames.push_back({prefix + std::to_string(d) + ".png", glyph(style, std::to_string(d), style.width)});
  }
}

// A skill card: card 1 scatter, 2 laser, 3 lightning; state 1 in hand, 2 none left (greyed).
Surface card(int n, int state) {
  const int width = 78, height = 98;
  bool empty = state == 2;
  Rgb body = empty ? hex(0x56606e) : (n == 1 ? hex(0x1f9ed8) : n == 2 ? hex(0x3a5fd8) : hex(0xe89a1e));
  // Card numbers start at 1 and index this table directly, so slot 0 is only a filler; n must stay
  // within 1 to 3.
  const char* names[] = {"", "BUBBLE", "LASER", "THUNDER"};
  return draw::paint(width, height, [&](cairo_t* cr) {
    draw::softShadow(
        cr, [&] { draw::roundedRect(cr, 4, 5, width - 8, height - 9, 12); }, 0, 2, 3, 0.4);
    draw::glossyPanel(cr, 3, 3, width - 6, height - 8, 12, empty ? hex(0x9aa2ae) : ui::gold(), 2);
    draw::glossyPanel(cr, 8, 8, width - 16, height - 18, 9, body, 1.5);
    ui::cardSymbol(cr, n, width / 2.0, 40, 40, empty);
    draw::title(cr, names[n], width / 2.0, 72, 11, Rgb{1, 1, 1}, empty ? hex(0xc8ccd2) : ui::cream(),
                darken(body, 0.7), width - 20, 1.6);
  });
}

}  // namespace

std::vector<Frame> commonUiFrames() {
  std::vector<Frame> frames;
  const DigitStyle gold{22, 30, 26, hex(0xfff3a0), hex(0xffa818), hex(0x4a2208)};
  addDigits(frames, "gd", gold);
  frames.push_back({"gd+.png", glyph(gold, "+", gold.width)});
  // The two letters get a broader cell and a smaller size than the gold digits, 34 and 20 against
  // 22 and 26, but the same height and colours, so they line up in a row.
  frames.push_back(
      {"gdLv.png", glyph(DigitStyle{34, 30, 20, gold.top, gold.bottom, gold.outline}, "Lv", 34)});
  addDigits(frames, "m", DigitStyle{20, 28, 24, Rgb{1, 1, 1}, hex(0x9fe8ff), hex(0x0c2a52)});
  const DigitStyle timer{16, 22, 19, Rgb{1, 1, 1}, hex(0xbff0c8), hex(0x0c2a20)};
  addDigits(frames, "t", timer);
  // The colon keeps the timer digits' height, size and colours in a cell of 10 instead of 16,
  // which closes up the gap between the digit pairs.
  frames.push_back(
      {"colon.png", glyph(DigitStyle{10, 22, 19, timer.top, timer.bottom, timer.outline}, ":", 10)});
  for (int n = 1; n <= 3; ++n) {
    for (int state = 1; state <= 2; ++state) {
      // The name joins card number and state without a separator: card_32.png is card 3 in state
      // 2.
      frames.push_back({"card_" + std::to_string(n) + std::to_string(state) + ".png", card(n, state)});
    }
  }
  // Here, not in the stage select's sheet: a game entered straight from the command line shows them too.
  for (Frame& title : stageTitleFrames()) frames.push_back(std::move(title));
  return frames;
}

namespace {

// A reward title: the words in the upper part, a ribbon across the lower third for the amount.
Surface tipTitle(const std::string& words, Rgb ribbon, Rgb top, Rgb bottom) {
  const int width = 470, height = 180;
  return draw::paint(width, height, [&](cairo_t* cr) {
    double ribbonY = height * 0.7;
    auto band = [&] {
      // With the ribbon centred at y = 126, the band runs from 100 to 152. Its ends are notched 30
      // units inwards, at x = 50 and x = 420, like a swallowtail.
      cairo_move_to(cr, 20, ribbonY - 26);
      cairo_line_to(cr, width - 20, ribbonY - 26);
      cairo_line_to(cr, width - 50, ribbonY);
      cairo_line_to(cr, width - 20, ribbonY + 26);
      cairo_line_to(cr, 20, ribbonY + 26);
      cairo_line_to(cr, 50, ribbonY);
      cairo_close_path(cr);
    };
    draw::softShadow(cr, band, 0, 3, 4, 0.4);
    draw::glossy(cr, band, ribbonY - 26, ribbonY + 26, ribbon, 2.5);
    cairo_new_path(cr);
    // A darker inset on the ribbon gives the amount a plain background to stand on.
    draw::roundedRect(cr, 70, ribbonY - 20, width - 140, 40, 14);
    draw::set(cr, darken(ribbon, 0.55), 0.8);
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
      // Seven sparkles stand 65 units apart, from x = 40 to x = 430, and alternate between y = 26
      // and y = 36.
      double x = 40 + i * (width - 80) / 6.0;
      cairo_new_path(cr);
      draw::star(cr, x, 26 + (i % 2) * 10, 7, 2.5, 4);
      draw::set(cr, Rgb{1, 1, 0.85}, 0.9);
      cairo_fill(cr);
    }
    draw::title(cr, words, width / 2.0, 62, 58, top, bottom, hex(0x3a1206), width - 40, 6);
  });
}

Surface tipLight() {
  const int size = 440;
  return draw::paint(size, size, [&](cairo_t* cr) {
    double c = size / 2.0;
    const int rays = 16;
    // Sixteen wedges start 0.39 radians apart and are 0.18 wide, so a little more than half the
    // circle stays clear between them. The gradient reaches zero opacity at the image edge, so no
    // ray ends in a hard line.
    for (int i = 0; i < rays; ++i) {
      double a = 2 * M_PI * i / rays;
      cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 10, c, c, c);
      draw::addStop(g, 0, hex(0xfff2b0), 0.75);
      draw::addStop(g, 1, hex(0xffd84a), 0);
      cairo_new_path(cr);
      cairo_move_to(cr, c, c);
      cairo_arc(cr, c, c, c, a - 0.09, a + 0.09);
      cairo_close_path(cr);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
    }
    // The glow comes last and covers the point where the wedges meet.
    draw::glow(cr, c, c, c * 0.55, hex(0xfff6d0), 0.7);
  });
}

}  // namespace

std::vector<Frame> gameTipFrames() {
  std::vector<Frame> frames;
  // The numbers in these names are 0, 2, 3, 5 and 6, so a frame's place in the list is not its
  // number.
  frames.push_back({"tip_content_0.png", tipTitle("LEVEL UP!", hex(0x2f9e4a), hex(0xfff7b0), hex(0xffb21e))});
  frames.push_back(
      {"tip_content_2.png", tipTitle("NICE CATCH!", hex(0x2f7fd8), Rgb{1, 1, 1}, hex(0x9fe8ff))});
  frames.push_back(
      {"tip_content_3.png", tipTitle("GREAT CATCH!", hex(0x9a46d8), hex(0xffe6ff), hex(0xff9ae8))});
  frames.push_back(
      {"tip_content_5.png", tipTitle("SUPER CATCH!", hex(0xe0502a), hex(0xfff7b0), hex(0xff8a1e))});
  frames.push_back({"tip_content_6.png", tipTitle("JACKPOT!", hex(0xd81e3a), hex(0xfffbe0), hex(0xffc21e))});
  frames.push_back({"tip_light.png", tipLight()});
  const DigitStyle big{40, 54, 48, hex(0xfff6b8), hex(0xffa010), hex(0x3a1206)};
  addDigits(frames, "tip", big);
  return frames;
}

}  // namespace assetgen::art
