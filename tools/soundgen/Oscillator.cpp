#include "Oscillator.h"

#include <cmath>

#include "Mixer.h"

namespace soundgen {

namespace {

// Smooths the jump of a saw or square over one sample either side, which removes most of the
// aliasing whistle that naive edges make at high pitches.
double polyBlep(double t, double step) {
  if (t < step) {
    const double x = t / step;
    return x + x - x * x - 1.0;
  }
  if (t > 1.0 - step) {
    const double x = (t - 1.0) / step;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, double phase, double pulseWidth)
    : waveform_(waveform), phase_(phase), pulseWidth_(pulseWidth) {}

float Oscillator::next(double frequency) {
  const double step = std::fabs(frequency) / kSampleRate;
  const float sample = shape(step);
  phase_ += step;
  phase_ -= std::floor(phase_);
  return sample;
}

float Oscillator::shape(double step) const {
  switch (waveform_) {
    case Waveform::Saw:
      return static_cast<float>(2.0 * phase_ - 1.0 - polyBlep(phase_, step));
    case Waveform::Square: {
      double value = phase_ < pulseWidth_ ? 1.0 : -1.0;
      value += polyBlep(phase_, step);
      double falling = phase_ - pulseWidth_;
      falling -= std::floor(falling);
      value -= polyBlep(falling, step);
      return static_cast<float>(value);
    }
  }
  return 0.0f;
}

}  // namespace soundgen
