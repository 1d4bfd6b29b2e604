#pragma once
// A ripple that runs across a node in depth.

#include "engine/actions/GridAction.h"

namespace kelp {

/// Moves every grid vertex in z by sin(2 pi waves t + (x + y) / 100) x amplitude x amplitude
/// rate: `waves` full waves over the duration, travelling diagonally.
class WaveEffect3D : public GridAction {
 public:
  static WaveEffect3D* create(float duration, const Size& gridSize, unsigned waves, float amplitude);
  bool initWithDuration(float duration, const Size& gridSize, unsigned waves, float amplitude);
  void update(float t) override;

  float getAmplitudeRate() const { return amplitudeRate_; }
  void setAmplitudeRate(float rate) { amplitudeRate_ = rate; }

 private:
  unsigned waves_ = 1;
  float amplitude_ = 0;
  float amplitudeRate_ = 1;
};

}  // namespace kelp
