#pragma once
// Runs many simulated games, several at a time. Every game runs in a child process of its own: the
// game's singletons and the random generator are process-wide, and each game needs them to itself.

#include <functional>
#include <vector>

#include "tools/sim/RunResult.h"
#include "tools/sim/SimOptions.h"

struct RunSpec {
  SimOptions options;
  long seed = 0;
};

/// The results of `plans` in their order, `jobs` at a time; `progress` hears (done, total) after each.
/// A run that fails is reported on stderr and left out.
std::vector<RunResult> runAll(const std::vector<RunSpec>& plans, int jobs,
                              const std::function<void(size_t, size_t)>& progress);
