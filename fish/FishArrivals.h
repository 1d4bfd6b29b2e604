#pragma once
// The planned arrivals of a fishing scene: formations launched on their timer, their delayed
// members, the fish tides and the cycle that alternates them with circling waves. The fish
// controller owns one and forwards its formation, tide and circle operations to it; the fish
// themselves are still created, launched and retired by the controller.

#include <map>
#include <memory>
#include <vector>

#include "core/CSVTable.h"
#include "engine/base/Geometry.h"
#include "fish/FishGroupData.h"
#include "fish/TideRecords.h"

class Fish;
class FishControler;

/// Formations, tides and circling waves of one fish controller.
class FishArrivals {
 public:
  /// Seconds between two formation launches, and between two entries of the cycle.
  static constexpr float kFormationSeconds = 20;
  static constexpr float kCycleSeconds = 90;
  /// After a grade upgrade the next cycle entry comes this soon.
  static constexpr float kUpgradeCycleSeconds = 20;

  explicit FishArrivals(FishControler& controller);

  /// Reads the formation table, once.
  void readGroupRows();
  /// Reads the tide table, once.
  void loadTideConfig();
  /// The tides of the rows of "config/fishTide.csv"; a row short of cells throws kelp::AssetError.
  static std::map<int, std::unique_ptr<_GroupTideList>> tidesFromTable(const CSVTable& table);

  /// Adds `dt` to the formation and tide timers.
  void countTime(float dt);
  /// A random formation when its timer is due, no tide runs, none swims and the screen has `room`.
  void launchFormationWhenDue(bool room);
  /// The next entry of the cycle when its timer is due and no tide runs.
  void runCycleWhenDue();
  /// Counts down the waiting formation members and launches those that are due.
  void launchDueDelayFish(float dt);
  /// Counts down the fish of the running tide, launches those that are due and ends the tide when
  /// all have been launched.
  void runTide(float dt);

  void addGroupFish(int index, float speed, int path, bool reversed);
  void addLineupGroup(int index, int path, bool reversed);
  void addDelayGroup(int index, int path, bool reversed);
  void showTide();
  void showTideForUpgrade();
  void addTideGroup(int id);
  void removeCurrentRunTide();
  void addCircleFish();
  void startCircleFishAnimation();
  /// Puts a circling fish of path type `path` (1001 to 1004) in the middle and starts its moves.
  void launchCircleFish(Fish* fish, int path);
  std::vector<kelp::Point> getCircleFishPos(int k);
  void circleFishMoveAction(Fish* fish);

  /// One member of formation `groupId` has left or could not be launched.
  void countDownFormation(int groupId);
  /// The speed factor of formation `groupId`'s path, 1.0 when it does not run.
  float formationSpeed(int groupId) const;
  /// The fish-list row of the current circling wave.
  int getCircleKind() const { return circleKind_; }

  bool tideRunning() const { return runningTide_ != nullptr; }
  const _GroupTideList* getRunningTide() const { return runningTide_.get(); }
  const std::map<int, _RunFishGroup>& getRunningGroups() const { return runningGroups_; }
  const std::vector<std::unique_ptr<_DelayFish>>& getDelayFish() const { return delayList_; }
  const std::map<int, std::unique_ptr<_GroupTideList>>& getTideTable() const { return tideTable_; }
  int getNextTide() const { return nextTide_; }
  float getTideTimer() const { return tideTimer_; }

 private:
  void launchRandomFormation();

  FishControler& controller_;
  std::vector<std::unique_ptr<FishGroupData>> groupRows_;
  std::map<int, _RunFishGroup> runningGroups_;
  std::vector<std::unique_ptr<_DelayFish>> delayList_;
  std::map<int, std::unique_ptr<_GroupTideList>> tideTable_;
  std::unique_ptr<_GroupTideList> runningTide_;
  int nextTide_ = 0;
  bool upgradeTide_ = false;
  int circleKind_ = 7;
  std::vector<kelp::Point> innerRing_;
  std::vector<kelp::Point> outerRing_;
  float groupTimer_ = 0;
  float tideTimer_ = 0;
};
