#pragma once
// A mean over seeds with its 95 % confidence interval (Student's t), and the quantiles of a sample.

#include <vector>

struct Interval {
  double mean = 0;
  double low = 0;
  double high = 0;
  int count = 0;

  /// The mean of `values` and its 95 % interval; a single value has an interval of zero width.
  static Interval of(const std::vector<double>& values);
};

/// The `q`-quantile (0 to 1) of `values`, linearly interpolated; 0 for an empty sample.
double quantile(std::vector<double> values, double q);
