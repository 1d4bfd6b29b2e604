/*
 * Condenses a sample into a mean with a confidence interval, or into an interpolated quantile.
 */
#include "tools/sim/Interval.h"

#include <algorithm>
#include <cmath>

namespace {

// Two-sided 97.5 % quantiles of Student's t for 1 to 30 degrees of freedom; beyond, the normal's.
double tQuantile(int freedom) {
  static const double kTable[] = {12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
                                  2.201,  2.179, 2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086,
                                  2.080,  2.074, 2.069, 2.064, 2.060, 2.056, 2.052, 2.048, 2.045, 2.042};
  // One degree of freedom sits at index 0. From 31 to 60 degrees a rounded 2.0 bridges the table
  // and the normal's value.
  if (freedom >= 1 && freedom <= 30) return kTable[freedom - 1];
  return freedom <= 60 ? 2.0 : 1.96;
}

}  // namespace

Interval Interval::of(const std::vector<double>& values) {
  Interval interval;
  interval.count = static_cast<int>(values.size());
  if (values.empty()) return interval;
  double sum = 0;
  for (double v : values) sum += v;
  interval.mean = sum / static_cast<double>(values.size());
  interval.low = interval.high = interval.mean;
  if (values.size() < 2) return interval;
  double squares = 0;
  for (double v : values) squares += (v - interval.mean) * (v - interval.mean);
  const double n = static_cast<double>(values.size());
  // Half the width is t times the standard error. For 1, 2, 3 the squares sum to 2, the error is
  // sqrt(2 / 2 / 3) = 0.577, and t = 4.303 gives about 2.48.
  const double half = tQuantile(interval.count - 1) * std::sqrt(squares / (n - 1) / n);
  interval.low = interval.mean - half;
  interval.high = interval.mean + half;
  return interval;
}

// Takes a copy, so sorting leaves the caller's order alone.
double quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // For 10, 20, 30, 40 and q = 0.5 the place is 1.5, halfway between 20 and 30, which gives 25.
  const double at = q * static_cast<double>(values.size() - 1);
  const size_t below = static_cast<size_t>(std::floor(at));
  // At q = 1 there is no value above the last, so the index is held there.
  const size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}
