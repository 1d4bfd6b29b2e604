/*
 * Ripples a node's grid in depth, recomputing every vertex from its original position on each
 * update so that offsets never pile up between frames.
 */
#include "engine/actions/WaveEffect3D.h"

#include <cmath>
#include <numbers>

namespace kelp {

WaveEffect3D* WaveEffect3D::create(float duration, const Size& gridSize, unsigned waves, float amplitude) {
  WaveEffect3D* action = makeAutoreleased<WaveEffect3D>();
  return action->initWithDuration(duration, gridSize, waves, amplitude) ? action : nullptr;
}

bool WaveEffect3D::initWithDuration(float duration, const Size& gridSize, unsigned waves, float amplitude) {
  waves_ = waves;
  amplitude_ = amplitude;
  return GridAction::initWithDuration(duration, gridSize);
}

void WaveEffect3D::update(float t) {
  float phase = 2 * std::numbers::pi_v<float> * static_cast<float>(waves_) * t;
  for (int i = 0; i <= columns(); ++i) {
    for (int j = 0; j <= rows(); ++j) {
      GridVertex v = getOriginalVertex(i, j);
      // With waves_ = 2 and t = 0.25 the phase is pi, so a vertex at x + y = 0 sits at its
      // original depth.
      v.z += std::sin(phase + (v.x + v.y) * 0.01f) * amplitude_ * amplitudeRate_;
      setVertex(i, j, v);
    }
  }
}

}  // namespace kelp
