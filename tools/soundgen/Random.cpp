#include "Random.h"

namespace soundgen {

// splitmix64 spreads even tiny seeds over the whole state.
Random::Random(std::uint64_t seed) : state_(seed) {}

double Random::uniform() {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

double Random::range(double low, double high) {
  return low + (high - low) * uniform();
}

float Random::noise() {
  return static_cast<float>(range(-1.0, 1.0));
}

}  // namespace soundgen
