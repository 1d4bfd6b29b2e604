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
#include "fish/FishGroupData.h"
#include "fish/FishPath.h"
#include "fish/SceneFishData.h"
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
  static constexpr size_t kRecentPathValues = 5;
  /// The golden shader's float uniform: seconds of sheen movement.
  static constexpr const char* kGoldenTimeUniform = "u_time";

  /// A controller over `parent` (the scene layer) for stage `stageNumber` (0: nothing spawns by itself),
  /// initialised with the stage's fish list and auto-released. The rows stay owned by the caller and
  /// must outlive the controller.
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
  /// Freezes (true) or unfreezes (false, back to speed 1.0) the path of every live fish.
  void stopMove(bool stop);
  /// Brings the next tide or circling wave forward to 20 seconds from now.
  void showTideForUpgrade();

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
  int getFishIdByRandomChance() const;
  /// A path index for a single fish of `row`, or -1 when the row lists no path.
  int getPathType(const SceneFishData& row) const;
  /// A fresh path value among the normal set's paths, never one of the last five drawn.
  void getRandomPathValue(int& path, bool& reversed);
  /// Creates, counts, places and launches one fish; `path` -1 draws a random path value.
  /// Returns the fish, or null when nothing could be launched.
  Fish* showSingleFish(int type, kelp::Point point, int path, bool reversed, int groupId, bool golden,
                       bool tool, bool tide);
  /// Sends `fish` along path `path`: `a` pushes the start off the screen, `b` the end, `point` shifts
  /// the whole path; reversed paths run end to start, mirrored around the offset.
  void runPath(Fish* fish, int path, float a, float b, kelp::Point point, bool reversed);
  /// Retires a fish that left the screen or finished its death.
  void fishMoveOut(Fish* fish);

  // --- Formations, tides and circling waves ---
  void addGroupFish(int index, float speed, int path, bool reversed);
  void addLineupGroup(int index, int path, bool reversed);
  void addDelayGroup(int index, int path, bool reversed);
  void loadTideConfig();
  /// Runs the next entry of the cycle: circling wave, tide 1, tide 2, tide 3, again.
  void showTide();
  void addTideGroup(int id);
  void removeCurrentRunTide();
  void addCircleFish();
  void startCircleFishAnimation();
  /// The five points the circling fish of slot `k` visits.
  std::vector<kelp::Point> getCircleFishPos(int k);
  void circleFishMoveAction(Fish* fish);

  // --- State, for the scene's HUD and for checks ---
  /// Live fish of `type` as counted for the alive limits.
  int getAliveCount(int type) const;
  const std::vector<int>& getRecentPathValues() const { return recentPathValues_; }
  const _GroupTideList* getRunningTide() const { return runningTide_.get(); }
  const std::map<int, _RunFishGroup>& getRunningGroups() const { return runningGroups_; }
  const std::vector<std::unique_ptr<_DelayFish>>& getDelayFish() const { return delayList_; }
  const std::map<int, std::unique_ptr<_GroupTideList>>& getTideTable() const { return tideTable_; }
  int getNextTide() const { return nextTide_; }
  float getTideTimer() const { return tideTimer_; }
  bool getGoldenActive() const { return goldenActive_; }
  int getCoinPool() const { return coinPool_; }
  Fish* getShark() const { return shark_; }
  Fish* getToolFish() const { return toolFish_; }

 private:
  FishControler(kelp::Node* parent, int stageNumber);

  void loadFishSheets();
  kelp::SpriteBatchNode* makeBatchNode(const char* plist, const char* textureName, unsigned capacity);
  void buildAnimations(int id, bool shark);
  void readGroupRows();
  void makeShaders();

  void spawnSingleFish();
  void launchRandomFormation();
  void showSharkWhenCentred();
  void launchDueDelayFish(float dt);
  void runTide(float dt);

  Fish* createToolFish(int type);
  int chooseToolKind(int roll) const;
  bool toolCardAllowed(int kind) const;
  /// True when `path` names a path with at least one segment in the set, or a circling slot.
  bool pathExists(int path, bool tide) const;
  void giveDeadCoins(Fish* fish) const;

  void addBezierSteps(Fish* fish, const _BezierPath& path, float a, float b, kelp::Point point, bool reversed,
                      std::vector<kelp::FiniteTimeAction*>& steps);
  void addDirectSteps(Fish* fish, const _DirectPath& path, float a, float b, kelp::Point point, bool reversed,
                      std::vector<kelp::FiniteTimeAction*>& steps);
  void launchCircleFish(Fish* fish, int path);
  float pathSpeedOf(const Fish* fish) const;
  void countDownFormation(int groupId);
  void fishMoveOutCallback(kelp::Object* fish);
  void circleFishMoveCallback(kelp::Object* fish);
  bool tideRunning() const { return runningTide_ != nullptr; }
  int aliveFishCount() const { return static_cast<int>(fishes_->count()); }

  kelp::Node* parent_;
  WorldScreen* screen_ = nullptr;
  int stageNumber_;
  kelp::Ref<kelp::Array<Fish>> fishes_;
  kelp::SpriteBatchNode* fishBatchNode_ = nullptr;
  kelp::SpriteBatchNode* sharkBatchNode_ = nullptr;
  std::vector<SceneFishData*> fishList_;
  std::vector<int> cumulativeWeights_;
  int totalWeight_ = 0;
  std::map<int, SceneFishData> fishDataById_;
  std::map<int, int> aliveCount_;
  std::vector<int> recentPathValues_;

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

  float spawnTimer_ = 0;
  float groupTimer_ = 0;
  float tideTimer_ = 0;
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
