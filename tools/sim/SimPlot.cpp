/*
 * Draws two charts side by side into an image in memory and writes it out as a PNG: coin curves of
 * the first few runs on the left, a dot with its interval per cannon on the right. Each chart
 * copies its page rectangle, sets the value range from the data, and then places everything
 * through that copy's mapping. Colour, line width and dash belong to the one Cairo context both
 * charts share, so a setting lasts until the next step changes it.
 */
#include "tools/sim/SimPlot.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "tools/sim/SimReport.h"

namespace {

constexpr int kWidth = 1400;
constexpr int kHeight = 560;
// Must not exceed the rows of kColours in drawCoins, which are indexed by run without a bounds
// check.
constexpr size_t kSeedsDrawn = 5;
// The axis label in drawReturns spells out this band as text and has to change with it.
constexpr double kBandLow = 0.90;
constexpr double kBandHigh = 0.97;
// Starting coins from which drawCoins plots the change since the start instead of the coins.
constexpr int kRelativeFrom = 1000000;

// Cairo's y grows downwards, so py measures up from the bottom edge: with y 70 and h 420, y0 lands
// at 490 and y1 at 70. The two ends of a range must differ, or the mapping divides by zero.
struct Frame {
  double x, y, w, h;      // the plotting area on the page
  double x0, x1, y0, y1;  // the values at its edges
  double px(double v) const { return x + (v - x0) / (x1 - x0) * w; }
  double py(double v) const { return y + h - (v - y0) / (y1 - y0) * h; }
};

// The position is the left end of the baseline, not the top corner, and the words take the
// context's current colour.
void text(cairo_t* cr, double x, double y, const char* words, double size = 13) {
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, words);
}

// A round step for an axis spanning `range` with about five ticks.
double tickStep(double range) {
  // Rounds the raw step up to 1, 2, 5 or 10 times a power of ten. A range of 4200 gives raw 840
  // and power 100; 500 is too small, so the step is 1000. The range must be above zero for the
  // logarithm.
  const double raw = range / 5;
  const double power = std::pow(10, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0}) {
    if (raw <= m * power) return m * power;
  }
  return 10 * power;
}

void axes(cairo_t* cr, const Frame& f, const char* xLabel, const char* yLabel, bool xTicks) {
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, f.x, f.y, f.w, f.h);
  cairo_stroke(cr);
  char label[32];
  const double yStep = tickStep(f.y1 - f.y0);
  // Starts at the first multiple of the step inside the range: from -130 with step 50, ceil(-2.6)
  // is -2, so -100. The 1e-9 keeps a last tick that repeated addition has pushed just past the
  // edge.
  for (double v = std::ceil(f.y0 / yStep) * yStep; v <= f.y1 + 1e-9; v += yStep) {
    std::snprintf(label, sizeof label, yStep < 1 ? "%.2f" : "%.0f", v);
    text(cr, f.x - 52, f.py(v) + 4, label, 11);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.08);
    cairo_move_to(cr, f.x, f.py(v));
    cairo_line_to(cr, f.x + f.w, f.py(v));
    cairo_stroke(cr);
    // Back from the faint grid colour, which the next label would otherwise take.
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  }
  if (xTicks) {
    const double xStep = tickStep(f.x1 - f.x0);
    for (double v = std::ceil(f.x0 / xStep) * xStep; v <= f.x1 + 1e-9; v += xStep) {
      std::snprintf(label, sizeof label, "%.0f", v);
      text(cr, f.px(v) - 8, f.y + f.h + 16, label, 11);
    }
  }
  text(cr, f.x + f.w / 2 - 40, f.y + f.h + 36, xLabel);
  text(cr, f.x, f.y - 10, yLabel);
}

void drawCoins(cairo_t* cr, const SimReport& report, const Frame& area) {
  const auto& runs = report.runs();
  const size_t drawn = std::min(kSeedsDrawn, runs.size());
  // Runs with coins to spare (a sweep) show what they won or lost; a real profile shows its coins.
  const bool relative = !runs.empty() && runs.front().startCoins >= kRelativeFrom;
  // The first run decides `relative` for all. With 1000000 coins at the start and 1000250 now,
  // this gives 250.
  auto value = [&](const RunResult& run, int coins) {
    return static_cast<double>(coins) - (relative ? run.startCoins : 0);
  };
  // These starting values keep both axes from collapsing when there are no runs or the coins never
  // move.
  double longest = 1, most = 1, least = 0;
  for (size_t i = 0; i < drawn; ++i) {
    longest = std::max(longest, static_cast<double>(runs[i].coinsEachSecond.size()));
    most = std::max(most, value(runs[i], runs[i].startCoins));
    for (int c : runs[i].coinsEachSecond) {
      most = std::max(most, value(runs[i], c));
      least = std::min(least, value(runs[i], c));
    }
  }
  Frame f = area;
  f.x0 = 0;
  f.x1 = longest / 60;
  // `least` is at most 0 and `most` at least 1, so the factor pushes both edges outwards.
  f.y0 = least * 1.05;
  f.y1 = most * 1.05;
  axes(cr, f, "minutes of play",
       relative ? "coins won or lost since the start, one line per seed" : "coins, one line per seed", true);
  static const double kColours[][3] = {
      {0.1, 0.4, 0.8}, {0.85, 0.35, 0.1}, {0.2, 0.6, 0.2}, {0.6, 0.2, 0.7}, {0.5, 0.5, 0.1}};
  cairo_set_line_width(cr, 1.5);
  for (size_t i = 0; i < drawn; ++i) {
    cairo_set_source_rgb(cr, kColours[i][0], kColours[i][1], kColours[i][2]);
    cairo_move_to(cr, f.px(0), f.py(value(runs[i], runs[i].startCoins)));
    // Entry s holds the coins after second s + 1, so entry 59 is drawn at minute 1; the start
    // itself comes from startCoins.
    for (size_t s = 0; s < runs[i].coinsEachSecond.size(); ++s) {
      cairo_line_to(cr, f.px(static_cast<double>(s + 1) / 60),
                    f.py(value(runs[i], runs[i].coinsEachSecond[s])));
    }
    cairo_stroke(cr);
  }
}

void drawReturns(cairo_t* cr, const SimReport& report, const Frame& area) {
  const auto& returns = report.cannonReturns();
  if (returns.empty()) return;
  // The least range shown, so the band and the line at 1 are in view whatever the data; intervals
  // reaching beyond it widen it.
  double low = 0.8, high = 1.1;
  for (const auto& [cannon, r] : returns) {
    low = std::min(low, r.low - 0.02);
    high = std::max(high, r.high + 0.02);
  }
  Frame f = area;
  f.x0 = 0;
  // The map is ordered, so its last key is the highest cannon; one more leaves room to its right.
  f.x1 = static_cast<double>(returns.rbegin()->first) + 1;
  f.y0 = low;
  f.y1 = high;
  cairo_set_source_rgba(cr, 0.2, 0.7, 0.3, 0.18);
  // The higher return has the smaller y, so the rectangle starts at kBandHigh and its height comes
  // out positive.
  cairo_rectangle(cr, f.x, f.py(kBandHigh), f.w, f.py(kBandLow) - f.py(kBandHigh));
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 0.8, 0.1, 0.1, 0.6);
  const double dash = 5;
  cairo_set_dash(cr, &dash, 1, 0);
  cairo_move_to(cr, f.x, f.py(1));
  cairo_line_to(cr, f.x + f.w, f.py(1));
  cairo_stroke(cr);
  // Without this the frame, grid and interval bars would be dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);
  axes(cr, f, "cannon", "return to player, 95 % interval (band 0.90-0.97)", false);
  char label[8];
  for (const auto& [cannon, r] : returns) {
    const double x = f.px(cannon);
    cairo_set_source_rgb(cr, 0.1, 0.2, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, x, f.py(r.low));
    cairo_line_to(cr, x, f.py(r.high));
    cairo_stroke(cr);
    // cairo_stroke has cleared the path, so no line joins the bar to the dot.
    cairo_arc(cr, x, f.py(r.mean), 3.5, 0, 2 * M_PI);
    cairo_fill(cr);
    std::snprintf(label, sizeof label, "%d", cannon);
    text(cr, x - 5, f.y + f.h + 16, label, 11);
  }
}

}  // namespace

bool drawSimPlot(const SimReport& report, const std::string& title, const std::string& file) {
  // When creation fails Cairo returns an inert error object, not null, so the drawing calls go
  // unchecked and the status of the final write tells.
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
  cairo_t* cr = context.get();
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_source_rgb(cr, 0, 0, 0);
  text(cr, 20, 26, title.c_str(), 15);
  drawCoins(cr, report, {80, 70, 560, 420, 0, 1, 0, 1});
  drawReturns(cr, report, {780, 70, 580, 420, 0, 1, 0, 1});
  return cairo_surface_write_to_png(surface.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}
