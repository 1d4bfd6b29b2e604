#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// An exponential fall that reaches exactly zero at the end, so no note is cut off with a click:
// about -50 dB by the end, then a linear taper over the last part.
double fall(double t, double duration) {
  if (duration <= 0.0 || t >= duration) return 0.0;
  const double x = t / duration;
  return std::exp(-5.8 * x) * std::min(1.0, (1.0 - x) * 8.0);
}

constexpr double kShortestAttack = 0.002;

}  // namespace

Envelope::Envelope(double attack, double decay, double sustain, double release)
    : attack_(std::max(attack, kShortestAttack)), decay_(decay), sustain_(sustain), release_(release) {}

Envelope Envelope::hit(double decay) {
  return Envelope(kShortestAttack, decay, 0.0, 0.0);
}

double Envelope::heldLevel(double t) const {
  if (t < 0.0) return 0.0;
  if (t < attack_) return t / attack_;
  const double d = t - attack_;
  if (sustain_ <= 0.0) return fall(d, decay_);
  if (decay_ <= 0.0) return sustain_;
  return sustain_ + (1.0 - sustain_) * std::exp(-5.0 * d / decay_);
}

double Envelope::level(double t, double hold) const {
  if (t < 0.0) return 0.0;
  if (t < hold) return heldLevel(t);
  return heldLevel(hold) * fall(t - hold, release_);
}

}  // namespace soundgen
