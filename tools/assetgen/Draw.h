#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

#include "tools/assetgen/Surface.h"

// The house style in small pieces: colours, rounded shapes, glossy fills, soft shadows and outlined
// English lettering, shared by every painter so that the whole game looks drawn by one hand.
namespace assetgen::draw {

struct Rgb {
  double r = 0;
  double g = 0;
  double b = 0;
};

Rgb hex(uint32_t rgb);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighten(Rgb c, double t);
Rgb darken(Rgb c, double t);

void set(cairo_t* cr, Rgb c, double alpha = 1.0);
void addStop(cairo_pattern_t* pattern, double offset, Rgb c, double alpha = 1.0);

// A new surface of the given size with fn drawing on it.
Surface paint(int width, int height, const std::function<void(cairo_t*)>& fn);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);

// Blurred dark copy of the shape that pathFn builds, offset by (dx, dy).
void softShadow(cairo_t* cr, const std::function<void()>& pathFn, double dx, double dy, double blur,
                double alpha);
// Fills pathFn's shape with a light-to-dark vertical gradient of base, a dark outline and a gloss.
void glossy(cairo_t* cr, const std::function<void()>& pathFn, double top, double bottom, Rgb base,
            double outline = 2.5);
void glossyPanel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb base,
                 double outline = 2.5);
void glossyDisc(cairo_t* cr, double cx, double cy, double radius, Rgb base, double outline = 2.5);
void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);

// Lettering centred on (cx, cy), shrunk to maxWidth when wider: a gradient fill from top to bottom
// colour with a dark outline and a drop shadow, the game's title look.
void title(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb top, Rgb bottom,
           Rgb outline, double maxWidth = 0, double outlineWidth = 0);
// Plain filled lettering centred on (cx, cy).
void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb c, double alpha = 1,
           bool bold = true);

// Drops Cairo's and fontconfig's process-wide caches; call once when no more lettering is drawn, so
// that leak checkers see a clean exit.
void releaseFontCaches();

// Replaces the current path by its flattened copy with every point moved by warp.
using Warp = std::function<void(double& x, double& y)>;
void warpPath(cairo_t* cr, const Warp& warp);

}  // namespace assetgen::draw
