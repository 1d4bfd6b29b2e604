#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelp::test {
namespace {

constexpr double kStep = 1.0 / 60;

struct PacingCase {
  const char* name;
  std::vector<double> turns;  // real seconds before each turn of the loop
  std::vector<int> steps;     // steps due at each turn
  double untilNext;           // after the last turn
};

class FramePacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(FramePacing, StepsFollowRealTimeAndTheWaitEndsWhenTheNextIsDue) {
  const PacingCase& c = GetParam();
  FramePacer pacer(kStep, 5);
  std::vector<int> steps;
  for (double seconds : c.turns) steps.push_back(pacer.advance(seconds));
  EXPECT_EQ(steps, c.steps);
  EXPECT_NEAR(pacer.secondsUntilNextStep(), c.untilNext, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, FramePacing,
    ::testing::Values(
        // A swap that vsync does not hold comes back after a few milliseconds: no step is due, so
        // the loop draws nothing and waits out the rest of the step.
        PacingCase{"SwapReturnedEarly", {kStep, 0.004}, {1, 0}, kStep - 0.004},
        PacingCase{"HeldByVsync", {kStep, kStep, kStep}, {1, 1, 1}, kStep},
        PacingCase{"QuarterStepsAddUp",
                   {0.25 * kStep, 0.25 * kStep, 0.25 * kStep, 0.3 * kStep},
                   {0, 0, 0, 1},
                   0.95 * kStep},
        PacingCase{"ASlowPictureCatchesUp", {2.5 * kStep}, {2}, 0.5 * kStep},
        // Past the catch-up limit the stall is dropped, so the game does not race to catch up.
        PacingCase{"AStall", {2.0}, {5}, kStep},
        PacingCase{"AClockThatStepsBack", {-1.0, 0.5 * kStep}, {0, 0}, 0.5 * kStep}),
    [](const ::testing::TestParamInfo<PacingCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kelp::test
