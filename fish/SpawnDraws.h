#pragma once
// The random draws behind the spawning of fish: which type comes by weight, which path a single fish
// swims, the random path values that formations and fish without a path share, the coin toss of
// the direction and the kind of a tool fish. Every draw reads the process-wide generator in the
// order the rules give, so a seed replays the same fish.

#include <cstddef>
#include <map>
#include <vector>

#include "fish/SceneFishData.h"

class Fish;

/// The stage's fish list as the draws see it, and the last random path values drawn.
class SpawnDraws {
 public:
  /// Recent random path values that a new draw must avoid.
  static constexpr size_t kRecentPathValues = 5;

  /// A uniform number in [0, 1) from the process-wide generator.
  static double uniform();

  /// Copies the stage's rows in file order, sums their weights and files the first row of each id.
  /// The draws keep their own copies: the scene frees its list when it leaves the stage, and a
  /// scene that comes back spawns from the same rows.
  void setFishList(const std::vector<SceneFishData*>& rows);
  const std::vector<SceneFishData>& getFishList() const { return fishList_; }
  /// The sum of all weights, in a type wide enough for any table of int weights.
  long long getTotalWeight() const { return totalWeight_; }
  /// The row of fish type `id`, or null when the list has none.
  const SceneFishData* getFishData(int id) const;
  /// True when at least one row was filed by id.
  bool hasFishData() const { return !fishDataById_.empty(); }

  /// A fish type drawn by weight, or -1 when the draw hits a type that `aliveCount` shows at its limit.
  int getFishIdByRandomChance(const std::map<int, int>& aliveCount) const;
  /// A path index for a single fish of `row`, or -1 when the row lists no path; `newest` is the fish
  /// launched last, if any.
  int getPathType(const SceneFishData& row, const Fish* newest) const;
  /// A fresh path value among the normal set's paths, never one of the last five drawn.
  void getRandomPathValue(int& path, bool& reversed);
  const std::vector<int>& getRecentPathValues() const { return recentPathValues_; }

  /// The fresh coin toss of a single fish's direction.
  static bool drawReversed();
  /// The tool kind 1 to 7 of a tool fish, drawn out of 7000.
  static int drawToolKind();
  /// The tool kind for a draw `roll` out of 7000.
  static int chooseToolKind(int roll);
  /// True when the player may be offered the card fish of tool kind `kind` (4 to 6).
  static bool toolCardAllowed(int kind);

 private:
  std::vector<SceneFishData> fishList_;
  std::vector<long long> cumulativeWeights_;
  long long totalWeight_ = 0;
  std::map<int, SceneFishData> fishDataById_;
  std::vector<int> recentPathValues_;
};
