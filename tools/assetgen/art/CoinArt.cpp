/*
 * Paints the eight frames of a spinning gold coin. goldFrames gives paintCoin a turn for each
 * frame, and the coin is a flat disc squeezed sideways by the cosine of that turn. The rim is
 * painted before the face and a little to the right, so that a sliver of it shows as the coin's
 * edge.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/art/Art.h"

namespace assetgen::art {

using draw::darken;
using draw::hex;
using draw::lighten;
using draw::Rgb;

namespace {

constexpr int kCoinFrames = 8;
constexpr int kCoinSize = 40;

// One step of a spinning gold coin; turn 0 faces the viewer, 0.5 is edge-on.
Surface paintCoin(double turn) {
  return draw::paint(kCoinSize, kCoinSize, [&](cairo_t* cr) {
    // The floor of 0.12 keeps the edge-on coin visible: in frame 8 the turn is 0.5 and the cosine
    // is practically 0.
    double squeeze = std::max(0.12, std::abs(std::cos(turn * M_PI)));
    double c = kCoinSize / 2.0, r = 17;
    Rgb gold = hex(0xffc21e);
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_scale(cr, squeeze, 1);
    // The rim seen as the coin turns.
    cairo_new_path(cr);
    cairo_arc(cr, 1.5, 0, r, 0, 2 * M_PI);
    draw::set(cr, darken(gold, 0.45));
    cairo_fill(cr);
    cairo_pattern_t* face = cairo_pattern_create_linear(-r, -r, r, r);
    draw::addStop(face, 0, lighten(gold, 0.6));
    draw::addStop(face, 0.45, gold);
    draw::addStop(face, 1, darken(gold, 0.3));
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    cairo_set_line_width(cr, 2);
    draw::set(cr, darken(gold, 0.6));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * 0.72, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.6);
    draw::set(cr, darken(gold, 0.25));
    cairo_stroke(cr);
    cairo_restore(cr);
    // Frames 2 to 6 pass, the narrowest at about 0.71; frames 1 and 7, at about 0.38, are too thin
    // for the sign.
    if (squeeze > 0.45) {
      cairo_save(cr);
      cairo_translate(cr, c, c);
      cairo_scale(cr, squeeze, 1);
      draw::title(cr, "$", 0, 0.5, 17, hex(0xfff6c0), hex(0xe0a010), darken(gold, 0.55), 0, 1.2);
      cairo_restore(cr);
    }
    cairo_new_path(cr);
    draw::ellipse(cr, c - 6 * squeeze, c - 8, 4 * squeeze, 2.5);
    draw::set(cr, Rgb{1, 1, 1}, 0.8);
    cairo_fill(cr);
  });
}

}  // namespace

std::vector<Frame> goldFrames() {
  // Frame 4 faces the viewer: it is also the coin of the full-screen shower.
  std::vector<Frame> frames;
  for (int k = 1; k <= kCoinFrames; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "ef_c_%04d.png", k);
    // The turns run from -0.375 to 0.5 in steps of an eighth, half a revolution in total, so frame
    // 1 follows frame 8 without a jump.
    frames.push_back({name, paintCoin((k - 4) / 8.0)});
  }
  return frames;
}

}  // namespace assetgen::art
