/*
 * Paints one frame of a swimming fish by laying out shapes along a straight spine and then
 * shifting their points sideways along a travelling wave. The static path functions only append
 * outlines to a cairo context; a caller wraps them in a callback and hands it to a painting method
 * such as fill or shade. That method goes through bent, which runs the callback and warps the
 * result by swayAt. The eyes take a shorter route and bend only their centres. Later calls paint
 * over earlier ones on the shared context.
 */
#include "tools/assetgen/art/FishPainter.h"

#include <algorithm>
#include <cmath>

namespace assetgen::art {

using draw::Rgb;

// The context is borrowed, neither referenced nor destroyed here, so it has to outlive the
// painter. The length must not be zero, since swayAt divides by it.
FishPainter::FishPainter(cairo_t* cr, double length, double phase, double sway)
    : cr_(cr), length_(length), phase_(phase), sway_(sway) {}

double FishPainter::swayAt(double s) const {
  double t = std::clamp(s / length_, -0.2, 1.2);
  // A wave running from head to tail, growing towards the tail; the head sways a little the
  // other way so that the body reads as flexing rather than sliding.
  double wave = std::sin(phase_ - 2.0 * M_PI * 0.85 * t);
  // Clamping at 0 matters: pow of a negative base with exponent 1.7 is NaN. With length 100 and
  // sway 0.1 the swing peaks at 0.8 at the snout and 10 at the tail tip.
  double grow = 0.08 + 0.92 * std::pow(std::max(t, 0.0), 1.7);
  return sway_ * length_ * grow * wave;
}

void FishPainter::bend(double& x, double& s) const {
  x += swayAt(s);
}

void FishPainter::bent(const std::function<void()>& build) const {
  cairo_new_path(cr_);
  build();
  draw::warpPath(cr_, [this](double& x, double& y) { bend(x, y); });
}

void FishPainter::shadow(const std::function<void()>& build, double alpha) const {
  double offset = 2.0 + length_ * 0.035;
  draw::softShadow(
      cr_, [&] { bent(build); }, offset * 0.7, offset, 1.5 + length_ * 0.02, alpha);
}

void FishPainter::fill(const std::function<void()>& build, Rgb c, double alpha) const {
  bent(build);
  draw::set(cr_, c, alpha);
  cairo_fill(cr_);
}

void FishPainter::fillPattern(const std::function<void()>& build, cairo_pattern_t* pattern) const {
  bent(build);
  cairo_set_source(cr_, pattern);
  cairo_fill(cr_);
}

void FishPainter::outline(const std::function<void()>& build, Rgb c, double width) const {
  bent(build);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr_, width);
  draw::set(cr_, c);
  cairo_stroke(cr_);
}

void FishPainter::shade(const std::function<void()>& build, Rgb base, double halfWidth,
                        double outlineWidth) const {
  // The gradient runs across the unbent spine, so it stays put while the outline sways. With
  // halfWidth 15 the lightest stop lies at x = -6.6.
  cairo_pattern_t* g = cairo_pattern_create_linear(-halfWidth, 0, halfWidth, 0);
  draw::addStop(g, 0.0, draw::darken(base, 0.15));
  draw::addStop(g, 0.28, draw::lighten(base, 0.35));
  draw::addStop(g, 0.55, base);
  draw::addStop(g, 1.0, draw::darken(base, 0.35));
  bent(build);
  cairo_set_source(cr_, g);
  cairo_fill_preserve(cr_);
  cairo_pattern_destroy(g);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr_, outlineWidth);
  draw::set(cr_, draw::darken(base, 0.7));
  cairo_stroke(cr_);
}

void FishPainter::clipTo(const std::function<void()>& build) const {
  // The matching cairo_restore is the caller's job; without it the clip keeps limiting later
  // drawing.
  cairo_save(cr_);
  bent(build);
  cairo_clip(cr_);
}

double FishPainter::halfWidth(const BodyShape& shape, double s) {
  double bodyLength = shape.length * shape.bodyEnd;
  double t = std::clamp(s / bodyLength, 0.0, 1.0);
  double w0 = shape.widest;
  // Head and taper meet at f = 1, so the outline has no step at its widest. The default shape has
  // a body 75 long: s = 0 gives 0, s = 26.25 gives 15 and s = 75 gives 2.7. Widest must stay below
  // 1, or the taper divides by zero.
  double f;
  if (t < w0) {
    // An elliptic head; blunt above 1 sharpens the snout, below 1 rounds it.
    double u = (w0 - t) / w0;
    f = std::pow(std::max(0.0, 1.0 - u * u), 0.5 * shape.blunt);
  } else {
    // A smooth taper down to the narrow root of the tail.
    double u = (t - w0) / (1.0 - w0);
    f = shape.tailRoot + (1.0 - shape.tailRoot) * std::pow(std::cos(M_PI / 2 * u), 1.3);
  }
  return f * shape.width / 2;
}

void FishPainter::bodyPath(cairo_t* cr, const BodyShape& shape) {
  const int steps = 40;
  double bodyLength = shape.length * shape.bodyEnd;
  cairo_new_sub_path(cr);
  for (int i = 0; i <= steps; ++i) {
    double s = bodyLength * i / steps;
    cairo_line_to(cr, -halfWidth(shape, s), s);
  }
  for (int i = steps; i >= 0; --i) {
    double s = bodyLength * i / steps;
    cairo_line_to(cr, halfWidth(shape, s), s);
  }
  cairo_close_path(cr);
}

void FishPainter::tailPath(cairo_t* cr, const BodyShape& shape, double spread, double fork) {
  // Starts 2% of the length inside the body, so the two overlap. With the default shape the root
  // is at 73; fork 1 puts the notch at 79.75, while fork 0 leaves it at the tip, 100.
  double root = shape.length * shape.bodyEnd - shape.length * 0.02;
  double tip = shape.length;
  double rootHalf = std::max(shape.tailRoot * shape.width / 2, 1.0);
  double notch = root + (tip - root) * (1.0 - 0.75 * fork);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -rootHalf, root);
  cairo_curve_to(cr, -spread * 0.5, root + (tip - root) * 0.35, -spread, tip - (tip - root) * 0.2, -spread,
                 tip);
  cairo_curve_to(cr, -spread * 0.4, tip - (tip - root) * 0.1 * fork, -spread * 0.15, notch, 0, notch);
  cairo_curve_to(cr, spread * 0.15, notch, spread * 0.4, tip - (tip - root) * 0.1 * fork, spread, tip);
  cairo_curve_to(cr, spread, tip - (tip - root) * 0.2, spread * 0.5, root + (tip - root) * 0.35, rootHalf,
                 root);
  cairo_close_path(cr);
}

void FishPainter::finPath(cairo_t* cr, double x, double s, double length, double width, double angle) {
  // Fin axis: angle 0 points down the body (+s); positive angles swing outwards to +x.
  double ax = std::sin(angle), as = std::cos(angle);
  // The normal is the axis turned by a quarter, and the fin bulges to that side. Negating only the
  // angle therefore does not mirror a fin; x, angle and width must change sign together.
  double nx = as, ns = -ax;
  double tipX = x + ax * length, tipS = s + as * length;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x - nx * width * 0.2, s - ns * width * 0.2);
  cairo_curve_to(cr, x + ax * length * 0.3 + nx * width * 0.9, s + as * length * 0.3 + ns * width * 0.9,
                 tipX + nx * width * 0.5, tipS + ns * width * 0.5, tipX, tipS);
  cairo_curve_to(cr, tipX - nx * width * 0.1, tipS - ns * width * 0.1,
                 x + ax * length * 0.4 - nx * width * 0.1, s + as * length * 0.4 - ns * width * 0.1,
                 x + nx * width * 0.2, s + ns * width * 0.2);
  cairo_close_path(cr);
}

void FishPainter::eyes(double s, double spread, double radius) const {
  for (int side = -1; side <= 1; side += 2) {
    double x = side * spread, y = s;
    // Only the centre is bent, so the eyes stay round at every phase.
    bend(x, y);
    cairo_new_path(cr_);
    cairo_arc(cr_, x, y, radius, 0, 2 * M_PI);
    draw::set(cr_, Rgb{1, 1, 1});
    cairo_fill_preserve(cr_);
    cairo_set_line_width(cr_, std::max(0.8, radius * 0.25));
    draw::set(cr_, draw::hex(0x1a1a2e));
    cairo_stroke(cr_);
    cairo_new_path(cr_);
    cairo_arc(cr_, x + side * radius * 0.15, y - radius * 0.2, radius * 0.55, 0, 2 * M_PI);
    draw::set(cr_, draw::hex(0x10101c));
    cairo_fill(cr_);
    cairo_new_path(cr_);
    cairo_arc(cr_, x + side * radius * 0.05 - radius * 0.15, y - radius * 0.4, radius * 0.22, 0, 2 * M_PI);
    draw::set(cr_, Rgb{1, 1, 1});
    cairo_fill(cr_);
  }
}

}  // namespace assetgen::art
