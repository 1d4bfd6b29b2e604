#include "engine/platform/FixedStepClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelp::test {
namespace {

struct StepCase {
  const char* name;
  std::vector<double> frames;  // real seconds between drawn frames
  std::vector<int> steps;      // steps run at each
  double untilNext;            // after the last frame
};

TEST(FixedStepClock, RealTimeBecomesWholeStepsAndAStallCatchesUpOnlyABoundedAmount) {
  const double step = FixedStepClock::kStep;
  const std::vector<StepCase> cases = {
      {"one step a frame", {step, step, step}, {1, 1, 1}, step},
      {"a fast display waits for a whole step", {step / 2, step / 2, step / 3}, {0, 1, 0}, 2 * step / 3},
      // A swap that vsync does not hold comes back after a few milliseconds: no step is due, and
      // the loop sleeps out the rest of it rather than drawing the same picture again.
      {"a swap returning early", {step, 0.004}, {1, 0}, step - 0.004},
      {"a slow frame runs the steps it missed", {2.5 * step, step / 2}, {2, 1}, step},
      {"a stall of a second runs five and drops the rest", {1.0, step}, {5, 1}, step},
      {"a clock going backwards takes no time away", {-1.0, step}, {0, 1}, step},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    FixedStepClock clock;
    std::vector<int> steps;
    for (double seconds : c.frames) steps.push_back(clock.advance(seconds));
    EXPECT_EQ(steps, c.steps);
    EXPECT_NEAR(clock.secondsUntilNextStep(), c.untilNext, 1e-6);
  }
}

}  // namespace
}  // namespace kelp::test
