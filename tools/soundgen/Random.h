#pragma once
// A small seeded generator of our own, so the same seed gives the same sounds on every machine
// and standard library.

#include <cstdint>

namespace soundgen {

class Random {
 public:
  explicit Random(std::uint64_t seed);

  /// Uniform in [0, 1).
  double uniform();
  /// Uniform in [low, high).
  double range(double low, double high);
  /// Uniform in [-1, 1): white noise.
  float noise();

 private:
  std::uint64_t state_;
};

}  // namespace soundgen
