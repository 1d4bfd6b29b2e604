/*
 * Advances one 64-bit state per draw, so equal seeds give equal sequences.
 */
#include "tools/assetgen/Rng.h"

namespace assetgen {

uint64_t Rng::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Rng::range(double lo, double hi) {
  // The top 53 bits fit a double exactly, giving 0 up to just under 1.
  double unit = static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
  return lo + (hi - lo) * unit;
}

int Rng::below(int n) {
  return static_cast<int>(next() % static_cast<uint64_t>(n));
}

}  // namespace assetgen
