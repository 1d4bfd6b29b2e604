// pelavo-sim: plays the real fishing scene without drawing, in fixed frames, with a bot at the touch
// screen, over many seeds, and reports the game's economy. `pelavo-sim --help` lists the options.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/sim/RunPool.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/SimPlot.h"
#include "tools/sim/SimReport.h"

namespace {

// Coins to spare for a sweep: no cannon runs dry within the longest run anyone asks for.
constexpr int kSweepCoins = 1000000000;

// Lays out one run per cannon and seed, all seeds of a cannon in a row: a sweep over cannons 2 and
// 5 with 3 seeds from 10 gives 2/10, 2/11, 2/12, 5/10, 5/11, 5/12.
std::vector<RunSpec> specsOf(const SimOptions& options) {
  std::vector<RunSpec> plans;
  std::vector<int> cannons = options.sweep ? options.cannons : std::vector<int>{options.cannon};
  for (int cannon : cannons) {
    SimOptions one = options;
    if (options.sweep) {
      // These replace whatever the options gave, on a copy, so in a sweep only the cannon number
      // differs between plans of the same seed.
      one.cannon = cannon;
      one.grade = 0;
      one.multiplier = 0;
      one.holdGrade = true;
      one.coins = kSweepCoins;
      one.sharkCaught = true;
    }
    for (int s = 0; s < options.seeds; ++s) plans.push_back({one, options.firstSeed + s});
  }
  return plans;
}

// The tap interval is cut to four characters, not rounded, so 0.125 reads 0.12, and the seconds
// lose their fraction.
std::string titleOf(const SimOptions& options) {
  std::string rate = options.tapEvery > 0
                         ? "one tap every " + std::to_string(options.tapEvery).substr(0, 4) + " s"
                         : std::string("held touch");
  return std::string(options.sweep ? "each cannon at its own top grade" : "one game set-up") + ", " + rate +
         ", aim " + aimName(options.aim) + ", " + std::to_string(options.seeds) + " seeds x " +
         std::to_string(static_cast<int>(options.seconds)) + " s";
}

}  // namespace

// Exits with 0 when every planned run came back, 1 when a file could not be written or runs are
// absent, and 2 for bad options.
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(simUsage(), stdout);
      return 0;
    }
  }
  std::string error;
  const auto options = parseSimOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "pelavo-sim: %s\n%s", error.c_str(), simUsage());
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  auto progress = [&](size_t done, size_t total) {
    if (!options->progress) return;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Average time per finished run times the runs still to go: 10 of 40 done in 20 s leaves about
    // 60 s. It divides by done, which must be at least 1.
    const double left = elapsed / static_cast<double>(done) * static_cast<double>(total - done);
    std::fprintf(stderr, "\rpelavo-sim: %zu of %zu runs, %.0f s gone, about %.0f s to go   ", done, total,
                 elapsed, left);
    if (done == total) std::fputc('\n', stderr);
  };
  const std::vector<RunSpec> plans = specsOf(*options);
  SimReport report(*options, runAll(plans, options->jobs, progress));
  report.print(stdout);
  // The figures are on stdout before either file is tried, so a failed write does not lose them; a
  // failed CSV also skips the plot.
  if (!options->csvFile.empty() && !report.writeCsv(options->csvFile)) {
    std::fprintf(stderr, "pelavo-sim: cannot write %s\n", options->csvFile.c_str());
    return 1;
  }
  if (!options->plotFile.empty() && !drawSimPlot(report, titleOf(*options), options->plotFile)) {
    std::fprintf(stderr, "pelavo-sim: cannot write %s\n", options->plotFile.c_str());
    return 1;
  }
  return report.runs().size() == plans.size() ? 0 : 1;
}
