/*
 * Provides the colours, shapes, shading and lettering for pictures drawn with cairo. paint()
 * creates a surface and lets a callback draw on it. roundedRect, ellipse and star only add a path,
 * which the caller fills or strokes; softShadow and glossy take a callback that lays such a path,
 * because they start from an empty one and may need it more than once. Text is turned into a path
 * as well, so title() can outline it and fill it with a gradient.
 */
#include "tools/assetgen/Draw.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen::draw {

// Takes 0xRRGGBB: 0xffd86a becomes about (1, 0.85, 0.42).
Rgb hex(uint32_t rgb) {
  return Rgb{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

// t = 0 gives a and t = 1 gives b; t is not clamped, so values outside that range overshoot.
Rgb mix(Rgb a, Rgb b, double t) {
  return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb lighten(Rgb c, double t) {
  return mix(c, Rgb{1, 1, 1}, t);
}
Rgb darken(Rgb c, double t) {
  return mix(c, Rgb{0, 0, 0}, t);
}

void set(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void addStop(cairo_pattern_t* pattern, double offset, Rgb c, double alpha) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, alpha);
}

// fn runs before paint() returns, so it may capture the caller's locals by reference.
Surface paint(int width, int height, const std::function<void(cairo_t*)>& fn) {
  Surface surface(width, height);
  Canvas canvas(surface);
  fn(canvas.cr());
  return surface;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Keeps opposite corners from overlapping: a 40 by 20 box with r 15 gets 10, which makes its
  // ends half circles.
  r = std::min({r, w / 2, h / 2});
  // Without a new sub-path, cairo would draw a line from the current point to the start of the
  // first arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // A scale of zero cannot be inverted and would put the context into an error state, hence the
  // small minimum.
  cairo_scale(cr, std::max(rx, 1e-3), std::max(ry, 1e-3));
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  // Undoes the scale but keeps the path, so a later stroke has an even width all round.
  cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner points alternate, with the first tip straight up when turn is 0. Five points
    // give ten corners 36 degrees apart.
    double a = turn - M_PI / 2 + i * M_PI / points;
    double r = (i % 2 == 0) ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void softShadow(cairo_t* cr, const std::function<void()>& pathFn, double dx, double dy, double blur,
                double alpha) {
  cairo_save(cr);
  cairo_translate(cr, dx, dy);
  const int steps = 6;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Six strokes from wide to narrow, each with a sixth of alpha. With blur 6 the widths run 12,
  // 10, 8, 6, 4, 2, so the outermost reaches 6 beyond the edge and the overlap darkens towards the
  // shape.
  for (int i = steps; i >= 1; --i) {
    cairo_new_path(cr);
    // cairo_stroke() clears the path, so it is laid again for each pass.
    pathFn();
    cairo_set_line_width(cr, blur * 2.0 * i / steps);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha / steps);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  pathFn();
  cairo_set_source_rgba(cr, 0, 0, 0, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

// top and bottom are the y range of the gradients and should match the extent of the path that
// pathFn lays.
void glossy(cairo_t* cr, const std::function<void()>& pathFn, double top, double bottom, Rgb base,
            double outline) {
  cairo_save(cr);
  cairo_new_path(cr);
  pathFn();
  cairo_pattern_t* body = cairo_pattern_create_linear(0, top, 0, bottom);
  addStop(body, 0, lighten(base, 0.35));
  addStop(body, 0.5, base);
  addStop(body, 1, darken(base, 0.3));
  cairo_set_source(cr, body);
  // The path is kept because the outline and the clip below still need it.
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so ours can be dropped at once.
  cairo_pattern_destroy(body);
  if (outline > 0) {
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set(cr, darken(base, 0.65));
    cairo_stroke_preserve(cr);
  }
  // The gloss: a soft white sheen on the upper half, clipped to the shape.
  cairo_clip(cr);
  cairo_pattern_t* sheen = cairo_pattern_create_linear(0, top, 0, top + (bottom - top) * 0.55);
  cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0.0);
  cairo_set_source(cr, sheen);
  cairo_paint(cr);
  cairo_pattern_destroy(sheen);
  cairo_restore(cr);
}

void glossyPanel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb base, double outline) {
  auto path = [&] { roundedRect(cr, x, y, w, h, r); };
  glossy(cr, path, y, y + h, base, outline);
}

void glossyDisc(cairo_t* cr, double cx, double cy, double radius, Rgb base, double outline) {
  auto path = [&] {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  };
  glossy(cr, path, cy - radius, cy + radius, base, outline);
}

// Fades from alpha at the centre through 45% of it at 0.4 of the radius to nothing at the rim.
// There is no save and restore here: the current path is cleared and the gradient stays set as the
// source, so set a colour before drawing on.
void glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  addStop(g, 0, c, alpha);
  addStop(g, 0.4, c, alpha * 0.45);
  addStop(g, 1, c, 0);
  cairo_set_source(cr, g);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

namespace {

// Hinting and sub-pixel order off: lettering comes out the same on every machine with the same font.
void useFont(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_font_size(cr, size);
}

// Puts the text's path on cr centred on (cx, cy); returns the horizontal squeeze applied.
void centredTextPath(cairo_t* cr, const std::string& text, double cx, double cy, double size, bool bold,
                     double maxWidth) {
  useFont(cr, size, bold);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  // Only shrinks, in both directions alike: text 300 wide with maxWidth 200 is scaled by two
  // thirds. A maxWidth of 0 turns this off.
  double squeeze = (maxWidth > 0 && ext.width > maxWidth) ? maxWidth / ext.width : 1.0;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, squeeze, squeeze);
  // Centres the visible ink, not the baseline: with a bearing of 2 and a width of 100 the text
  // starts at -52, so its ink runs from -50 to 50.
  cairo_move_to(cr, -ext.x_bearing - ext.width / 2, -ext.y_bearing - ext.height / 2);
  cairo_text_path(cr, text.c_str());
  cairo_restore(cr);
}

}  // namespace

void title(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb top, Rgb bottom,
           Rgb outline, double maxWidth, double outlineWidth) {
  // Zero or less picks a width from the size: 40 gives 6.4, and small text gets at least 2.
  if (outlineWidth <= 0) outlineWidth = std::max(2.0, size * 0.16);
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Shadow, then a thick outline, then the gradient face with a thin light rim.
  cairo_new_path(cr);
  centredTextPath(cr, text, cx, cy + size * 0.07, size, true, maxWidth);
  cairo_set_line_width(cr, outlineWidth * 2.0);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_stroke(cr);
  cairo_new_path(cr);
  centredTextPath(cr, text, cx, cy, size, true, maxWidth);
  // Doubled because a stroke lies half inside the letters, where the face drawn next covers it.
  cairo_set_line_width(cr, outlineWidth * 2.0);
  set(cr, outline);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* face = cairo_pattern_create_linear(0, cy - size * 0.45, 0, cy + size * 0.45);
  addStop(face, 0, top);
  addStop(face, 1, bottom);
  cairo_set_source(cr, face);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);
  cairo_set_line_width(cr, std::max(0.8, size * 0.025));
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb c, double alpha,
           bool bold) {
  cairo_save(cr);
  cairo_new_path(cr);
  centredTextPath(cr, text, cx, cy, size, bold, 0);
  set(cr, c, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Cairo goes first because its font caches hold fontconfig objects that must be released before
// FcFini(). Call this only when no cairo object is in use any more.
void releaseFontCaches() {
  cairo_debug_reset_static_data();
  FcFini();
}

void warpPath(cairo_t* cr, const Warp& warp) {
  // Flattening turns curves into short line pieces, so moving only their end points bends the
  // curve. A straight line has just its two ends moved and stays straight. The copy must be taken
  // before cairo_new_path() clears the original.
  cairo_path_t* flat = cairo_copy_path_flat(cr);
  cairo_new_path(cr);
  for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
    const cairo_path_data_t& head = flat->data[i];
    // A close element has no point after its header, so it is handled before index i + 1 is read.
    // header.length counts the header too, which is why the loop advances by it.
    if (head.header.type == CAIRO_PATH_CLOSE_PATH) {
      cairo_close_path(cr);
      continue;
    }
    double x = flat->data[i + 1].point.x;
    double y = flat->data[i + 1].point.y;
    warp(x, y);
    if (head.header.type == CAIRO_PATH_MOVE_TO) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_path_destroy(flat);
}

}  // namespace assetgen::draw
