/*
 * Pools the runs of a simulation and presents them as a text report or as CSV rows. The
 * constructor works out the totals and return intervals per cannon once, and the printed table and
 * the plot read those. The other sections gather their figures from the stored runs each time they
 * are printed. Returns are taken per run and then summarised over the runs, whereas the net and
 * rebound percentages come from counts added up over all runs.
 */
#include "tools/sim/SimReport.h"

#include <algorithm>
#include <fstream>

namespace {

// An empty or negative whole gives 0, so a cannon without nets prints 0 % instead of dividing by
// zero. The casts keep the fraction: 1 of 4 is 0.25.
double share(long long part, long long whole) {
  return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0;
}

// Rounding comes before the split, so 119.6 becomes 120 and prints 2:00, never 1:60. Minutes do
// not roll over into hours: 3700 prints 61:40.
std::string clock(double seconds) {
  char text[32];
  const int whole = static_cast<int>(seconds + 0.5);
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

// A counter added to CannonTally must be added here too, or its total misses the runs.
void add(CannonTally& into, const CannonTally& c) {
  into.shots += c.shots;
  into.spent += c.spent;
  into.credited += c.credited;
  into.bullets += c.bullets;
  into.nets += c.nets;
  into.emptyNets += c.emptyNets;
  into.bulletsWithoutNet += c.bulletsWithoutNet;
  into.reboundBullets += c.reboundBullets;
  into.reboundCatches += c.reboundCatches;
}

}  // namespace

SimReport::SimReport(const SimOptions& options, std::vector<RunResult> runs)
    : options_(options), runs_(std::move(runs)) {
  std::map<int, std::vector<double>> perCannon;
  std::vector<double> overall;
  // Reads the member, since the parameter `runs` has been moved from.
  for (const RunResult& run : runs_) {
    // A run that spent nothing has no return; counting it as 0 would drag the mean down.
    if (run.spent > 0) overall.push_back(run.playerReturn());
    for (const auto& [cannon, tally] : run.cannons) {
      // Done for every tally, even one that spent nothing, so each cannon with an interval also
      // has a total. printCannons relies on that.
      add(cannonTotals_[cannon], tally);
      // Each run is one sample whatever it spent: 90 of 100 and 10 of 20 give 0.9 and 0.5, not a
      // pooled 0.83.
      if (tally.spent > 0) perCannon[cannon].push_back(share(tally.credited, tally.spent));
    }
  }
  for (const auto& [cannon, returns] : perCannon) cannonReturns_[cannon] = Interval::of(returns);
  overall_ = Interval::of(overall);
}

// The text brings its own comma because print puts it straight after the aim's name.
const char* SimReport::specialsName() const {
  if (options_.useSpecials && options_.useSkills) return ", cards, tool fish and skills used";
  if (options_.useSpecials) return ", cards and tool fish used";
  return options_.useSkills ? ", skills used" : "";
}

void SimReport::print(std::FILE* out) const {
  const char* rate = options_.tapEvery > 0 ? "tap" : "held touch";
  // The temporary string behind c_str() lives until the end of this whole call, so the pointer
  // stays valid while printing. Cutting to four characters turns "0.500000" into "0.50". The
  // length shown is the first run's.
  std::fprintf(
      out, "pelavo-sim: stage %d, %s%s, aim %s%s, %zu runs of %.0f s\n", options_.stage, rate,
      options_.tapEvery > 0 ? (" every " + std::to_string(options_.tapEvery).substr(0, 4) + " s").c_str()
                            : "",
      aimName(options_.aim), specialsName(), runs_.size(), runs_.empty() ? 0.0 : runs_.front().seconds);
  if (runs_.empty()) return;
  printCannons(out);
  printCoinsOverTime(out);
  printMilestones(out, "time to grade", &RunResult::gradeReached);
  printMilestones(out, "time to stage", &RunResult::stageReached);
  printFish(out);
  printShotCost(out);
}

void SimReport::printCannons(std::FILE* out) const {
  std::fprintf(out, "\nreturn to player (coins credited / coins spent), 95 %% interval over seeds\n");
  std::fprintf(out,
               "cannon seeds  shots/s  spent/s  return  [  low,  high]  empty nets  no net  rebound hit\n");
  for (const auto& [cannon, interval] : cannonReturns_) {
    const CannonTally& t = cannonTotals_.at(cannon);
    double seconds = 0;
    // Counts the full length of each run that used the cannon, even if it was used for only part
    // of it, so shots/s and spent/s are averages over whole runs. The floor of one second below
    // avoids a division by zero.
    for (const RunResult& run : runs_) seconds += run.cannons.count(cannon) ? run.seconds : 0;
    std::fprintf(out, "%6d %5d %8.2f %8.1f  %6.3f [%6.3f,%6.3f]  %9.1f%% %6.1f%% %10.1f%%\n", cannon,
                 interval.count, t.shots / std::max(seconds, 1.0), t.spent / std::max(seconds, 1.0),
                 interval.mean, interval.low, interval.high, 100 * share(t.emptyNets, t.nets),
                 100 * share(t.bulletsWithoutNet, t.bullets),
                 100 * share(t.reboundCatches, t.reboundBullets));
  }
  std::fprintf(out, "overall %4d %34.3f [%6.3f,%6.3f]\n", overall_.count, overall_.mean, overall_.low,
               overall_.high);
}

void SimReport::printCoinsOverTime(std::FILE* out) const {
  size_t longest = 0;
  for (const RunResult& run : runs_) longest = std::max(longest, run.coinsEachSecond.size());
  if (longest == 0) return;
  // A line per minute up to 20 minutes of play, beyond that one per ten minutes.
  const size_t step = longest > 1200 ? 600 : 60;
  std::fprintf(out, "\ncoins over time (median of seeds [10 %%, 90 %%])\n");
  // Second 0 is the starting coins and second n is entry n - 1, hence the <=. A run that ended
  // earlier drops out of the later lines, so those cover fewer seeds, but the longest run is in
  // every line and `coins` is never empty.
  for (size_t second = 0; second <= longest; second += step) {
    std::vector<double> coins;
    for (const RunResult& run : runs_) {
      if (second == 0)
        coins.push_back(run.startCoins);
      else if (second <= run.coinsEachSecond.size())
        coins.push_back(run.coinsEachSecond[second - 1]);
    }
    std::fprintf(out, "  %7s %10.0f [%.0f, %.0f]\n", clock(static_cast<double>(second)).c_str(),
                 quantile(coins, 0.5), quantile(coins, 0.1), quantile(coins, 0.9));
  }
}

// `field` is a pointer to a member, so one body serves both the grades and the stages: run.*field
// picks the map to read.
void SimReport::printMilestones(std::FILE* out, const char* title,
                                std::map<int, double> RunResult::*field) const {
  std::map<int, std::vector<double>> times;
  for (const RunResult& run : runs_) {
    // A run that never got to a key has no entry for it, so the times describe only the runs that
    // did; 7/10 at the end of a line says three did not.
    for (const auto& [key, seconds] : run.*field) times[key].push_back(seconds);
  }
  if (times.empty()) return;
  std::fprintf(out, "\n%s (median [10 %%, 90 %%], seeds that got there)\n", title);
  for (const auto& [key, seconds] : times) {
    std::fprintf(out, "  %2d: %7s [%s, %s]  %zu/%zu\n", key, clock(quantile(seconds, 0.5)).c_str(),
                 clock(quantile(seconds, 0.1)).c_str(), clock(quantile(seconds, 0.9)).c_str(), seconds.size(),
                 runs_.size());
  }
}

void SimReport::printFish(std::FILE* out) const {
  std::map<int, FishTally> totals;
  long long coins = 0;
  for (const RunResult& run : runs_) {
    for (const auto& [type, tally] : run.fish) {
      totals[type].catches += tally.catches;
      totals[type].coins += tally.coins;
      // The grand total has to be complete before the first line is printed, as every share is
      // taken of it.
      coins += tally.coins;
    }
  }
  std::fprintf(out, "\ncatches per fish type (all seeds)\n  type  catches      coins  share\n");
  for (const auto& [type, tally] : totals) {
    std::fprintf(out, "  %4d %8lld %10lld %5.1f%%\n", type, tally.catches, tally.coins,
                 100 * share(tally.coins, coins));
  }
}

void SimReport::printShotCost(std::FILE* out) const {
  std::vector<double> firsts;
  for (const RunResult& run : runs_) {
    // A negative time marks a run that never fell below the cost; 0 is a real time and counts.
    if (run.belowShotCostAt >= 0) firsts.push_back(run.belowShotCostAt);
  }
  // Leaves the line open for the median that may follow; the free coins text starts with the
  // newline that closes it.
  std::fprintf(out, "\nseeds whose coins fell below a shot's cost: %zu of %zu (%.0f %%)", firsts.size(),
               runs_.size(),
               100 * share(static_cast<long long>(firsts.size()), static_cast<long long>(runs_.size())));
  if (!firsts.empty()) std::fprintf(out, ", first at a median of %s", clock(quantile(firsts, 0.5)).c_str());
  long long free = 0;
  for (const RunResult& run : runs_) free += run.freeCoins;
  std::fprintf(out, "\nfree coins collected: %lld in all\n", free);
}

// One figure per row, so runs with different cannons, fish and milestones fit the same six
// columns. What `key` means depends on `kind`: the cannon, fish type, grade, stage or second, and
// 0 for figures of the whole run.
bool SimReport::writeCsv(const std::string& file) const {
  std::ofstream out(file);
  out << "seed,setup_cannon,kind,key,field,value\n";
  for (const RunResult& run : runs_) {
    auto row = [&](const char* kind, long long key, const char* field, double value) {
      out << run.seed << ',' << run.cannon << ',' << kind << ',' << key << ',' << field << ',' << value
          << '\n';
    };
    row("run", 0, "grade", run.grade);
    row("run", 0, "multiplier", run.multiplier);
    row("run", 0, "seconds", run.seconds);
    row("run", 0, "spent", static_cast<double>(run.spent));
    row("run", 0, "credited", static_cast<double>(run.credited));
    row("run", 0, "free_coins", static_cast<double>(run.freeCoins));
    // Stays negative for a run that never fell below the cost, so a reader must filter those out
    // before averaging.
    row("run", 0, "below_shot_cost_at", run.belowShotCostAt);
    for (const auto& [cannon, t] : run.cannons) {
      row("cannon", cannon, "shots", static_cast<double>(t.shots));
      row("cannon", cannon, "spent", static_cast<double>(t.spent));
      row("cannon", cannon, "credited", static_cast<double>(t.credited));
      row("cannon", cannon, "bullets", static_cast<double>(t.bullets));
      row("cannon", cannon, "nets", static_cast<double>(t.nets));
      row("cannon", cannon, "empty_nets", static_cast<double>(t.emptyNets));
      row("cannon", cannon, "bullets_without_net", static_cast<double>(t.bulletsWithoutNet));
      row("cannon", cannon, "rebound_bullets", static_cast<double>(t.reboundBullets));
      row("cannon", cannon, "rebound_catches", static_cast<double>(t.reboundCatches));
    }
    for (const auto& [type, f] : run.fish) {
      row("fish", type, "catches", static_cast<double>(f.catches));
      row("fish", type, "coins", static_cast<double>(f.coins));
    }
    for (const auto& [grade, seconds] : run.gradeReached) row("grade", grade, "seconds", seconds);
    for (const auto& [stage, seconds] : run.stageReached) row("stage", stage, "seconds", seconds);
    // Keys count from 1, the coins after the first second; the starting coins get no row.
    for (size_t s = 0; s < run.coinsEachSecond.size(); ++s)
      row("coins", static_cast<long long>(s + 1), "coins", run.coinsEachSecond[s]);
  }
  // If the file did not open, the stream has been in a failed state since then and the writes did
  // nothing, so this one test covers that as well.
  return static_cast<bool>(out);
}
