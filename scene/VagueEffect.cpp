/*
 * Warps a grid over time by raising each vertex according to its distance from a centre; create()
 * hands out only actions whose set-up succeeded.
 */
#include "scene/VagueEffect.h"

VagueEffect* VagueEffect::create(float duration, const kelp::Size& gridSize, const kelp::Vec2& centre,
                                 float radius) {
  auto* effect = kelp::makeAutoreleased<VagueEffect>();
  return effect->initWithDuration(duration, gridSize, centre, radius) ? effect : nullptr;
}

VagueEffect* VagueEffect::copy() const {
  return create(getDuration(), getGridSize(), centre_, radius_);
}

bool VagueEffect::initWithDuration(float duration, const kelp::Size& gridSize, const kelp::Vec2& centre,
                                   float radius) {
  // A zero radius would divide by zero; such a warp has nowhere to grow from.
  if (radius <= 0 || !kelp::GridAction::initWithDuration(duration, gridSize)) return false;
  centre_ = centre;
  radius_ = radius;
  return true;
}

void VagueEffect::update(float t) {
  for (int i = 0; i <= columns(); ++i) {
    for (int j = 0; j <= rows(); ++j) {
      // Each step starts from the original vertex, so lifts do not add up from frame to frame.
      kelp::GridVertex v = getOriginalVertex(i, j);
      float distance = centre_.distance(kelp::Vec2(v.x, v.y));
      // With amplitude 500 and rate 1, a vertex one radius away rises 1250 at t = 0.5 and 2500 at
      // t = 1.
      v.z += amplitude_ * amplitudeRate_ * (distance / radius_ * t * 5);
      setVertex(i, j, v);
    }
  }
}
