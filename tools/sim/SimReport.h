#pragma once
// The figures of many runs put together: the return per cannon and overall with its 95 % interval over
// seeds, coins over time, the time to each grade and stage, catches per fish type, empty nets, and the
// share of seeds whose coins fell below a shot's cost.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tools/sim/Interval.h"
#include "tools/sim/RunResult.h"
#include "tools/sim/SimOptions.h"

class SimReport {
 public:
  SimReport(const SimOptions& options, std::vector<RunResult> runs);

  void print(std::FILE* out) const;
  /// Every run's raw figures in long form (seed, set-up cannon, kind, key, field, value).
  bool writeCsv(const std::string& file) const;

  const std::vector<RunResult>& runs() const { return runs_; }
  /// The return of each cannon over the seeds that used it.
  const std::map<int, Interval>& cannonReturns() const { return cannonReturns_; }
  const Interval& overallReturn() const { return overall_; }

 private:
  /// What of the specials the bot uses, for the heading.
  const char* specialsName() const;
  void printCannons(std::FILE* out) const;
  void printCoinsOverTime(std::FILE* out) const;
  void printMilestones(std::FILE* out, const char* title, std::map<int, double> RunResult::*field) const;
  void printFish(std::FILE* out) const;
  void printShotCost(std::FILE* out) const;

  SimOptions options_;
  std::vector<RunResult> runs_;
  std::map<int, Interval> cannonReturns_;
  std::map<int, CannonTally> cannonTotals_;
  Interval overall_;
};
