#pragma once
// The raw figures of one simulated game: what was spent and won per cannon and per fish type, the coins
// second by second, when each grade came and whether the coins ever fell below a shot's cost.

#include <map>
#include <string>
#include <vector>

/// What one cannon did during a run.
struct CannonTally {
  long long shots = 0;
  long long spent = 0;
  /// Coins of the fish caught while this cannon was in use.
  long long credited = 0;
  long long bullets = 0;
  /// Ordinary bullets that hit and opened a net, and those nets that caught nothing.
  long long nets = 0;
  long long emptyNets = 0;
  /// Ordinary bullets that went without opening a net.
  long long bulletsWithoutNet = 0;
  /// Rebound bullets and the fish they caught.
  long long reboundBullets = 0;
  long long reboundCatches = 0;
};

struct FishTally {
  long long catches = 0;
  long long coins = 0;
};

struct RunResult {
  long seed = 0;
  /// The set-up the run resolved: grade, cannon and multiplier at the start.
  int grade = 0;
  int cannon = 0;
  int multiplier = 0;
  double seconds = 0;
  int startCoins = 0;
  int endCoins = 0;
  long long spent = 0;
  /// Coins paid by catches: the change in coins plus what was spent, less the free coins.
  long long credited = 0;
  long long freeCoins = 0;
  std::map<int, CannonTally> cannons;
  std::map<int, FishTally> fish;
  /// Coins at the end of every whole second of play.
  std::vector<int> coinsEachSecond;
  /// Seconds of play at which each grade above the starting one was reached.
  std::map<int, double> gradeReached;
  /// Seconds of play at which each stage was unlocked.
  std::map<int, double> stageReached;
  /// Seconds of play at which the coins first fell below the cost of a shot; below 0: never.
  double belowShotCostAt = -1;

  double playerReturn() const {
    return spent > 0 ? static_cast<double>(credited) / static_cast<double>(spent) : 0;
  }

  /// One line of text that fromText reads back (runs in parallel hand their results over this way).
  std::string toText() const;
  static bool fromText(const std::string& text, RunResult& result);
};
