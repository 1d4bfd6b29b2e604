/*
 * Runs a two-pole filter one sample at a time. Setting the cutoff derives the coefficients;
 * processing advances two stored states and picks the low, band or high output by mode. A cutoff
 * change leaves those states alone, so sweeps carry on smoothly.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Mixer.h"

namespace soundgen {

Filter::Filter(FilterMode mode, double cutoff, double resonance) : mode_(mode), damping_(1.0 / resonance) {
  setCutoff(cutoff);
}

// Trapezoidal integration (the topology-preserving form) keeps the filter stable at any cutoff.
void Filter::setCutoff(double cutoff) {
  // The upper limit stays below half the sample rate, where the tangent would run off to infinity.
  const double limited = std::clamp(cutoff, 10.0, 0.45 * kSampleRate);
  g_ = std::tan(std::numbers::pi * limited / kSampleRate);
  a1_ = 1.0 / (1.0 + g_ * (g_ + damping_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

float Filter::process(float input) {
  const double v3 = input - s2_;
  const double band = a1_ * s1_ + a2_ * v3;
  const double low = s2_ + a2_ * s1_ + a3_ * v3;
  s1_ = 2.0 * band - s1_;
  s2_ = 2.0 * low - s2_;
  switch (mode_) {
    case FilterMode::LowPass:
      return static_cast<float>(low);
    case FilterMode::BandPass:
      return static_cast<float>(band);
    case FilterMode::HighPass:
      return static_cast<float>(input - damping_ * band - low);
  }
  return 0.0f;
}

}  // namespace soundgen
