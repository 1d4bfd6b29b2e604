// The simulator's own arithmetic and plumbing: the interval over seeds, the hand-over of a run's figures
// between processes, and the command line.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/sim/Interval.h"
#include "tools/sim/RunResult.h"
#include "tools/sim/SimOptions.h"

namespace {

TEST(IntervalTest, MeanAndStudentInterval) {
  // Mean 2, sample deviation 1, three values: half width t(2) * 1 / sqrt(3).
  const Interval three = Interval::of({1, 2, 3});
  EXPECT_DOUBLE_EQ(three.mean, 2);
  // 4.303 is the two-sided 95% Student value for two degrees of freedom, which makes the half
  // width about 2.484. The tolerance is tight enough that the value must be the one rounded to
  // three decimals.
  EXPECT_NEAR(three.high - three.mean, 4.303 / std::sqrt(3.0), 1e-9);
  EXPECT_NEAR(three.mean - three.low, three.high - three.mean, 1e-12);
  // A single value has no spread to estimate, so its interval shrinks to a point.
  const Interval one = Interval::of({0.9});
  EXPECT_EQ(one.low, one.high);
  EXPECT_EQ(Interval::of({}).count, 0);
  // The input is deliberately unsorted: in order it is 1, 2, 3, 4, and the median lies halfway
  // between 2 and 3.
  EXPECT_DOUBLE_EQ(quantile({4, 1, 3, 2}, 0.5), 2.5);
}

TEST(RunResultTest, TextRoundTripKeepsEveryFigure) {
  RunResult r;
  r.seed = 42;
  r.grade = 3;
  r.cannon = 11;
  r.multiplier = 5;
  r.seconds = 299.5;
  r.startCoins = 500;
  r.endCoins = -3;
  // Too large for 32 bits, so a narrower type on the way would change it.
  r.spent = 123456789012LL;
  r.credited = 98765;
  r.freeCoins = 1000;
  r.belowShotCostAt = 61.25;
  // Nine different values, so two swapped fields would show.
  r.cannons[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  r.fish[18] = {2, 600};
  r.gradeReached[4] = 12.5;
  // A third has no exact decimal form, so the text must carry enough digits to restore it.
  r.stageReached[2] = 100.0 / 3;
  r.coinsEachSecond = {500, 480, 1480};
  RunResult back;
  ASSERT_TRUE(RunResult::fromText(r.toText(), back));
  EXPECT_EQ(back.toText(), r.toText());
  EXPECT_EQ(back.cannons[11].reboundCatches, 9);
  EXPECT_DOUBLE_EQ(back.stageReached[2], 100.0 / 3);
  EXPECT_FALSE(RunResult::fromText(r.toText().substr(0, 40), back));
}

TEST(SimOptionsTest, CommandLines) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
  };
  const Case cases[] = {
      {{"--sweep", "1-3,11", "--rate", "4", "--aim", "dearest", "--minutes", "2"}, true},
      {{"--rate", "held", "--seeds", "60", "--jobs", "6", "--hold-grade"}, true},
      {{"--aim", "closest"}, false},
      {{"--stage", "5"}, false},
      {{"--rate", "0"}, false},
      {{"--sweep", "3-1"}, false},
      {{"--seeds"}, false},
      {{"--colour", "1"}, false},
  };
  for (const Case& c : cases) {
    // The parser gets its arguments as main does, with the program name first.
    std::vector<char*> argv = {const_cast<char*>("pelavo-sim")};
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    std::string error;
    const auto options = parseSimOptions(static_cast<int>(argv.size()), argv.data(), error);
    EXPECT_EQ(options.has_value(), c.ok) << c.args.front() << ": " << error;
  }
  std::vector<const char*> line = {"pelavo-sim", "--sweep", "1-3,11", "--rate", "4", "--minutes", "2",
                                   "--use-specials"};
  std::string error;
  const auto options = parseSimOptions(static_cast<int>(line.size()), const_cast<char**>(line.data()), error);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->cannons, (std::vector<int>{1, 2, 3, 11}));
  // The rate is the number of seconds between taps, not taps per second, while the minutes are
  // turned into seconds.
  EXPECT_DOUBLE_EQ(options->tapEvery, 4);
  EXPECT_DOUBLE_EQ(options->seconds, 120);
  EXPECT_TRUE(options->useSpecials);
  EXPECT_FALSE(options->useSkills);
}

}  // namespace
