#pragma once

#include <cstdint>

namespace assetgen {

// A small seeded generator (splitmix64) so that every run draws the same scatter of bubbles, rocks
// and sparkles; the standard distributions differ between library versions, this does not.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next();
  // Uniform in [lo, hi).
  double range(double lo, double hi);
  int below(int n);

 private:
  uint64_t state_;
};

}  // namespace assetgen
