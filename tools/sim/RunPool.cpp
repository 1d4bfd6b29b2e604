/*
 * Spreads simulated games over child processes and brings their results back in the order of the
 * plans. Each child writes its figures as text to a temporary file and reports success by its exit
 * status; the parent waits for whichever child ends, reads its file and starts the next plan. With
 * one job the games run one after another in this process instead.
 */
#include "tools/sim/RunPool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "tools/sim/EconomyRun.h"

namespace fs = std::filesystem;

namespace {

// The name contains the calling process's id, so parent and child agree on it only if the parent
// computes it.
fs::path resultFile(size_t index) {
  return fs::temp_directory_path() /
         ("pelavo-sim-result-" + std::to_string(::getpid()) + "-" + std::to_string(index));
}

// In the child: play, write the figures, leave without running the parent's exit handlers.
[[noreturn]] void runChild(const RunSpec& plan, const fs::path& file) {
  // Stays 1 unless the game finished and its figures were written.
  int status = 1;
  try {
    const RunResult result = EconomyRun(plan.options, plan.seed).run();
    std::ofstream(file) << result.toText();
    status = 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pelavo-sim: seed %ld: %s\n", plan.seed, error.what());
  }
  // _exit does not flush the C streams, so an error message could be lost without this.
  std::fflush(nullptr);
  ::_exit(status);
}

// The file is removed whether or not the run succeeded. A result counts only if the child exited
// normally with 0 and its text parses in full.
std::optional<RunResult> collect(const fs::path& file, int status) {
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::error_code ignored;
  fs::remove(file, ignored);
  RunResult result;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !RunResult::fromText(text, result))
    return std::nullopt;
  return result;
}

std::vector<RunResult> runInTurn(const std::vector<RunSpec>& plans,
                                 const std::function<void(size_t, size_t)>& progress) {
  std::vector<RunResult> results;
  for (const RunSpec& plan : plans) {
    try {
      results.push_back(EconomyRun(plan.options, plan.seed).run());
    } catch (const std::exception& error) {
      std::fprintf(stderr, "pelavo-sim: seed %ld: %s\n", plan.seed, error.what());
    }
    progress(results.size(), plans.size());
  }
  return results;
}

}  // namespace

std::vector<RunResult> runAll(const std::vector<RunSpec>& plans, int jobs,
                              const std::function<void(size_t, size_t)>& progress) {
  // One at a time needs no child: every run sets up and gives back the game's singletons itself.
  if (jobs <= 1) return runInTurn(plans, progress);
  // Process id of each live child, mapped to the index of its plan.
  std::map<pid_t, size_t> running;
  std::vector<std::optional<RunResult>> results(plans.size());
  size_t next = 0;
  size_t done = 0;
  while (done < plans.size()) {
    while (next < plans.size() && static_cast<int>(running.size()) < jobs) {
      // Output still buffered here would be copied into the child and printed a second time by its
      // own flush.
      std::fflush(nullptr);
      const fs::path file = resultFile(next);  // named by the parent's id, before the fork
      const pid_t child = ::fork();
      if (child == 0) runChild(plans[next], file);
      if (child < 0) {
        std::perror("pelavo-sim: fork");
        return {};
      }
      running[child] = next++;
    }
    int status = 0;
    // Children end in no fixed order; the index found through the id puts each result in its
    // plan's slot.
    const pid_t finished = ::waitpid(-1, &status, 0);
    if (finished < 0) break;
    auto it = running.find(finished);
    if (it == running.end()) continue;
    results[it->second] = collect(resultFile(it->second), status);
    if (!results[it->second]) std::fprintf(stderr, "pelavo-sim: seed %ld failed\n", plans[it->second].seed);
    running.erase(it);
    progress(++done, plans.size());
  }
  // Failed runs leave no gap, so the list can be shorter than the plans; a result is identified by
  // its seed, not its position.
  std::vector<RunResult> ordered;
  for (auto& result : results) {
    if (result) ordered.push_back(std::move(*result));
  }
  return ordered;
}
