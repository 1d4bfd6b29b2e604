#include "engine/platform/FixedStepClock.h"

#include <algorithm>

namespace kelp {

int FixedStepClock::advance(double seconds) {
  // A clock that went backwards gives no time rather than taking time away.
  if (seconds > 0) accumulated_ += seconds;
  int steps = 0;
  for (; accumulated_ >= kStep && steps < kMaxCatchUpSteps; ++steps) accumulated_ -= kStep;
  if (steps == kMaxCatchUpSteps) accumulated_ = 0;
  return steps;
}

double FixedStepClock::secondsUntilNextStep() const {
  return std::max(static_cast<double>(kStep) - accumulated_, 0.0);
}

}  // namespace kelp
