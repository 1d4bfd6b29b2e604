#pragma once

#include <cairo.h>

#include <string>

#include "tools/assetgen/Draw.h"

// Pieces shared by the HUD, the pop-ups and the front-end screens: button faces, title banners and
// the white icons drawn on buttons.
namespace assetgen::art::ui {

// Common palette.
inline draw::Rgb navy() {
  return draw::hex(0x1d3b6e);
}
inline draw::Rgb deepNavy() {
  return draw::hex(0x0f1f3d);
}
inline draw::Rgb gold() {
  return draw::hex(0xffc83a);
}
inline draw::Rgb cream() {
  return draw::hex(0xfff3c4);
}
inline draw::Rgb sea() {
  return draw::hex(0x25a8e0);
}
inline draw::Rgb leaf() {
  return draw::hex(0x3fc25a);
}
inline draw::Rgb coral() {
  return draw::hex(0xf0503c);
}
inline draw::Rgb ink() {
  return draw::hex(0x14101e);
}

// A pill or rounded button with a gold rim, the given body colour and centred lettering.
Surface textButton(int width, int height, const std::string& text, draw::Rgb body, double textSize);
// A round glossy button with a gold rim; the icon is drawn by the caller afterwards.
void roundButton(cairo_t* cr, double cx, double cy, double radius, draw::Rgb body);
// A dark inset screen, for places where digits are shown.
void inset(cairo_t* cr, double x, double y, double w, double h, double r);
// A big title word (gold face, dark outline) on a transparent picture of the given size.
Surface titleWord(int width, int height, const std::string& text, double size, draw::Rgb top,
                  draw::Rgb bottom);

// Icons, white with a soft dark edge, centred on (cx, cy) and about size across.
enum class Icon {
  Plus,
  Minus,
  Fast,
  Auto,
  Freeze,
  Help,
  Sound,
  Music,
  Home,
  Open,
  Fold,
  Lock,
  Headset,
  Arrow
};
void icon(cairo_t* cr, Icon which, double cx, double cy, double size, draw::Rgb colour = draw::Rgb{1, 1, 1});

// A small gold coin.
void coin(cairo_t* cr, double cx, double cy, double radius);
// A skill card's picture: 1 scatter bubbles, 2 laser, 3 lightning.
void cardSymbol(cairo_t* cr, int card, double cx, double cy, double size, bool dim);

}  // namespace assetgen::art::ui
