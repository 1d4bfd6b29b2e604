#pragma once
// The owner of every fish of a running fishing scene: it loads the fish sheets, animations and
// shaders, decides on a fixed rhythm which fish appear and on which path, launches formations, tides
// and circling waves, counts and retires the fish, and plays and pays the death of caught fish.
//
// Data that names something absent never stops the game: a path, formation or tide that does not
// exist, a list that is empty, a tide row whose lists are too short or a random path value beyond the
// set a fish swims simply launches nothing in that attempt, and the rhythm goes on.

#include <map>
#include <memory>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Node.h"
#include "fish/Fish.h"
#include "fish/FishArrivals.h"
#include "fish/SceneFishData.h"
#include "fish/SpawnDraws.h"
#include "fish/TideRecords.h"
#include "fish/WorldScreen.h"

/// Spawns, launches, counts, retires and pays the fish of one fishing scene; the scene drives it.
class FishControler : public kelp::Object {
 public:
  /// Live fish above which no new single fish or formation is started.
  static constexpr int kMaxAliveForSpawn = 29;
  /// Path types from here on are the four slots of a circling wave.
  static constexpr int kCirclePathBase = 1001;
  /// Recent random path values that a new draw must avoid.
  static constexpr size_t kRecentPathValues = SpawnDraws::kRecentPathValues;
  /// The golden shader's float uniform: seconds of sheen movement.
  static constexpr const char* kGoldenTimeUniform = "u_time";

  /// A controller over `parent` (the scene layer) for stage `stageNumber` (0: nothing spawns by itself),
  /// initialised with the stage's fish list and auto-released. The controller keeps copies of the rows.
  static FishControler* create(kelp::Node* parent, int stageNumber,
                               const std::vector<SceneFishData*>& fishList);

  ~FishControler() override;
  /// Loads sheets, animations, tables, paths, formations and shaders; returns true.
  bool init(const std::vector<SceneFishData*>& fishList);

  virtual kelp::Array<Fish>* getFishes() const { return fishes_.get(); }
  virtual void setFishes(kelp::Array<Fish>* fishes) { fishes_ = kelp::Ref<kelp::Array<Fish>>(fishes); }
  virtual kelp::SpriteBatchNode* getFishBatchNode() const { return fishBatchNode_; }
  virtual void setFishBatchNode(kelp::SpriteBatchNode* node) { fishBatchNode_ = node; }
  virtual kelp::SpriteBatchNode* getFishSharkBatchNode() const { return sharkBatchNode_; }
  virtual void setFishSharkBatchNode(kelp::SpriteBatchNode* node) { sharkBatchNode_ = node; }

  // --- Called by the scene ---
  /// The screen that shows and pays the coins of a catch; null shows and pays nothing.
  void setScreen(WorldScreen* screen) { screen_ = screen; }
  WorldScreen* getScreen() const { return screen_; }
  /// One tick of the spawning rhythm; `dt` is the elapsed time in seconds (the scene calls it every 0.1 s).
  void updateFish(float dt);
  /// Freezes (true) or unfreezes (false, back to speed 1.0) the path of every live fish; a caught fish
  /// stays where it is.
  void stopMove(bool stop);
  /// Brings the next tide or circling wave forward to 20 seconds from now.
  void showTideForUpgrade() { arrivals_.showTideForUpgrade(); }

  // --- Called by the cannon side ---
  float getFishPriceById(int type) const;
  /// The price times the current multiplier.
  float getFishWinPriceById(int type) const;
  /// Plays the death of a caught fish and has the scene show and pay its coins.
  void setFishDead(Fish* fish);
  void addGoldCircleFishCoins(int coins) { coinPool_ += coins; }
  void resetCoinsFishCondition() { coinPool_ = 0; }

  // --- Single fish ---
  /// One spawn attempt: `type` -1 draws a type, above 1000 launches that circling slot.
  void addSingleFish(bool golden, int type, bool tool);
  /// A fish type drawn by weight, or -1 when the draw hits a type at its alive limit.
  int getFishIdByRandomChance() const { return draws_.getFishIdByRandomChance(aliveCount_); }
  /// A path index for a single fish of `row`, or -1 when the row lists no path.
  int getPathType(const SceneFishData& row) const { return draws_.getPathType(row, fishes_->lastObject()); }
  /// A fresh path value among the normal set's paths, never one of the last five drawn.
  void getRandomPathValue(int& path, bool& reversed) { draws_.getRandomPathValue(path, reversed); }
  /// Creates, counts, places and launches one fish; `path` -1 draws a random path value.
  /// Returns the fish, or null when nothing could be launched.
  Fish* showSingleFish(int type, kelp::Point point, int path, bool reversed, int groupId, bool golden,
                       bool tool, bool tide);
  /// Sends `fish` along path `path`: `a` pushes the start off the screen, `b` the end, `point` shifts
  /// the whole path; reversed paths run end to start, mirrored around the offset.
  void runPath(Fish* fish, int path, float a, float b, kelp::Point point, bool reversed);
  /// Retires a fish that left the screen or finished its death.
  void fishMoveOut(Fish* fish);

  /// True when `path` names a path with at least one segment in the set, or a circling slot.
  bool pathExists(int path, bool tide) const;
  /// Gives `fish` the dead coins of its type's row, when the list has rows.
  void giveDeadCoins(Fish* fish) const;
  /// The scene layer the controller was made over.
  kelp::Node* getParent() const { return parent_; }

  // --- Formations, tides and circling waves (kept by the arrivals) ---
  void addGroupFish(int index, float speed, int path, bool reversed) {
    arrivals_.addGroupFish(index, speed, path, reversed);
  }
  void addLineupGroup(int index, int path, bool reversed) { arrivals_.addLineupGroup(index, path, reversed); }
  void addDelayGroup(int index, int path, bool reversed) { arrivals_.addDelayGroup(index, path, reversed); }
  void loadTideConfig() { arrivals_.loadTideConfig(); }
  /// Runs the next entry of the cycle: circling wave, tide 1, tide 2, tide 3, again.
  void showTide() { arrivals_.showTide(); }
  void addTideGroup(int id) { arrivals_.addTideGroup(id); }
  void removeCurrentRunTide() { arrivals_.removeCurrentRunTide(); }
  void addCircleFish() { arrivals_.addCircleFish(); }
  void startCircleFishAnimation() { arrivals_.startCircleFishAnimation(); }
  /// The five points the circling fish of slot `k` visits.
  std::vector<kelp::Point> getCircleFishPos(int k) { return arrivals_.getCircleFishPos(k); }
  void circleFishMoveAction(Fish* fish) { arrivals_.circleFishMoveAction(fish); }

  // --- Call-backs of the path, circling and death actions, with the fish they carry ---
  void fishMoveOutCallback(kelp::Object* fish);
  void circleFishMoveCallback(kelp::Object* fish);

  // --- State, for the scene's HUD and for checks ---
  /// Live fish of `type` as counted for the alive limits.
  int getAliveCount(int type) const;
  const std::vector<int>& getRecentPathValues() const { return draws_.getRecentPathValues(); }
  const _GroupTideList* getRunningTide() const { return arrivals_.getRunningTide(); }
  const std::map<int, _RunFishGroup>& getRunningGroups() const { return arrivals_.getRunningGroups(); }
  const std::vector<std::unique_ptr<_DelayFish>>& getDelayFish() const { return arrivals_.getDelayFish(); }
  const std::map<int, std::unique_ptr<_GroupTideList>>& getTideTable() const {
    return arrivals_.getTideTable();
  }
  int getNextTide() const { return arrivals_.getNextTide(); }
  float getTideTimer() const { return arrivals_.getTideTimer(); }
  bool getGoldenActive() const { return goldenActive_; }
  int getCoinPool() const { return coinPool_; }
  Fish* getShark() const { return shark_; }
  Fish* getToolFish() const { return toolFish_; }

 private:
  FishControler(kelp::Node* parent, int stageNumber);

  void spawnSingleFish();
  void showSharkWhenCentred();
  Fish* createToolFish(int type);
  float pathSpeedOf(const Fish* fish) const;
  int aliveFishCount() const { return static_cast<int>(fishes_->count()); }

  kelp::Node* parent_;
  WorldScreen* screen_ = nullptr;
  int stageNumber_;
  kelp::Ref<kelp::Array<Fish>> fishes_;
  kelp::SpriteBatchNode* fishBatchNode_ = nullptr;
  kelp::SpriteBatchNode* sharkBatchNode_ = nullptr;
  SpawnDraws draws_;
  FishArrivals arrivals_{*this};
  std::map<int, int> aliveCount_;

  float spawnTimer_ = 0;
  float toolTimer_ = 30;
  bool goldenActive_ = false;
  Fish* shark_ = nullptr;
  Fish* toolFish_ = nullptr;
  int coinPool_ = 0;
  kelp::Ref<kelp::ShaderProgram> hitShader_;
  kelp::Ref<kelp::ShaderProgram> goldenShader_;
  /// Seconds the golden sheen has moved; it stands still while the fish are frozen.
  float goldenTime_ = 0;
};
