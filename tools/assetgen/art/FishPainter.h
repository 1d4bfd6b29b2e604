#pragma once

#include <cairo.h>

#include <functional>

#include "tools/assetgen/Draw.h"

namespace assetgen::art {

// Outline of a fish body seen from above: head at s = 0, tail root at s = bodyEnd * length.
struct BodyShape {
  double length = 100;     // snout to tail tip, pixels
  double width = 30;       // widest body width, pixels
  double bodyEnd = 0.75;   // fraction of the length where the tail fin begins
  double widest = 0.35;    // fraction of the body where it is widest
  double blunt = 0.7;      // below 1 a rounder head, above 1 a pointed one
  double tailRoot = 0.18;  // half width at the tail root, as a fraction of width
};

// Draws one frame of a swimming creature in "fish space": x across (0 on the spine), s along the
// body from the snout downwards. Every path is bent by the swim wave of the frame's phase before it
// is filled, so body, fins and markings flex together.
class FishPainter {
 public:
  FishPainter(cairo_t* cr, double length, double phase, double sway);

  cairo_t* cr() const { return cr_; }
  double length() const { return length_; }
  double phase() const { return phase_; }
  // The sideways shift of the spine at s for this frame.
  double swayAt(double s) const;
  void bend(double& x, double& s) const;

  // Builds a path with build() in fish space and bends it.
  void bent(const std::function<void()>& build) const;
  void shadow(const std::function<void()>& build, double alpha = 0.28) const;
  void fill(const std::function<void()>& build, draw::Rgb c, double alpha = 1) const;
  void fillPattern(const std::function<void()>& build, cairo_pattern_t* pattern) const;
  void outline(const std::function<void()>& build, draw::Rgb c, double width) const;
  // Fills with a sideways gradient that lights the left flank, then outlines.
  void shade(const std::function<void()>& build, draw::Rgb base, double halfWidth, double outlineWidth) const;
  // Clips to the bent shape for markings; pair with cairo_restore.
  void clipTo(const std::function<void()>& build) const;

  static double halfWidth(const BodyShape& shape, double s);
  static void bodyPath(cairo_t* cr, const BodyShape& shape);
  // A forked tail fin from the body end to the tail tip; fork 0 gives a fan, 1 a deep fork.
  static void tailPath(cairo_t* cr, const BodyShape& shape, double spread, double fork);
  // A leaf-shaped fin attached at (x, s), pointing along angle (radians, 0 = towards the tail).
  static void finPath(cairo_t* cr, double x, double s, double length, double width, double angle);

  // Two cartoon eyes on either side of the head at s, with the pupils looking forward.
  void eyes(double s, double spread, double radius) const;

 private:
  cairo_t* cr_;
  double length_;
  double phase_;
  double sway_;
};

}  // namespace assetgen::art
