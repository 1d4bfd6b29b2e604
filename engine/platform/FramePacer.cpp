/*
 * Banks real time and pays it out in whole steps, capped per call.
 */
#include "engine/platform/FramePacer.h"

#include <algorithm>

namespace kelp {

FramePacer::FramePacer(double step, int maxCatchUp) : step_(step), maxCatchUp_(std::max(maxCatchUp, 1)) {}

int FramePacer::advance(double seconds) {
  accumulated_ += std::max(seconds, 0.0);
  int steps = 0;
  for (; accumulated_ >= step_ && steps < maxCatchUp_; ++steps) accumulated_ -= step_;
  // Reaching the cap alone drops nothing: at a cap of 5, 5.5 steps keep the half and 6.5 keep
  // none.
  if (accumulated_ >= step_) accumulated_ = 0;
  return steps;
}

double FramePacer::secondsUntilNextStep() const {
  return std::max(step_ - accumulated_, 0.0);
}

}  // namespace kelp
