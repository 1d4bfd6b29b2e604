#pragma once
// One periodic voice source driven a sample at a time, so pitch can glide or wobble freely.

namespace soundgen {

// Sines are computed directly where they are needed; these are the shapes with edges to tame.
enum class Waveform { Saw, Square };

class Oscillator {
 public:
  /// `phase` in cycles [0, 1); `pulseWidth` is the high part of a square cycle.
  explicit Oscillator(Waveform waveform, double phase = 0.0, double pulseWidth = 0.5);

  /// The current sample, then advances by one sample at `frequency` Hz.
  float next(double frequency);

 private:
  float shape(double step) const;

  Waveform waveform_;
  double phase_;
  double pulseWidth_;
};

}  // namespace soundgen
