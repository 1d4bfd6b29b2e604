#pragma once
// One simulated game: the real fishing scene on the null renderer, driven in fixed frames through
// Director::tick, played by the bot through the touch dispatcher, its books kept by a ledger.

#include <filesystem>

#include "tools/sim/RunResult.h"
#include "tools/sim/SimOptions.h"

class EconomyRun {
 public:
  static constexpr float kFrame = 1.0f / 60;
  /// Seconds after play during which the coins still in the air land.
  static constexpr float kLandingSeconds = 5;

  /// A run of `options` with `seed` for the game's random draws (and the bot's random aim).
  EconomyRun(const SimOptions& options, long seed) : options_(options), seed_(seed) {}

  /// Plays the game in a fresh engine context, with a scratch settings store, and gives its figures.
  /// Must be the only engine context in the process while it runs.
  RunResult run();

 private:
  void setUpProfile(RunResult& result);
  void play(RunResult& result);

  SimOptions options_;
  long seed_;
};
