#pragma once
// A resonant state-variable filter whose cutoff may move every sample without zipper noise or
// blowing up, which sweeps (whooshes, wah basses, closing pads) need.

namespace soundgen {

enum class FilterMode { LowPass, BandPass, HighPass };

class Filter {
 public:
  /// `resonance` is the quality factor: 0.707 is flat, higher values ring at the cutoff.
  Filter(FilterMode mode, double cutoff, double resonance = 0.707);

  void setCutoff(double cutoff);
  float process(float input);

 private:
  FilterMode mode_;
  double damping_;
  double g_ = 0.0;
  double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
  double s1_ = 0.0, s2_ = 0.0;
};

}  // namespace soundgen
