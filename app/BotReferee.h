#pragma once
// The checks a bot game runs after every frame: the coin books, fish that never leave, and the
// objects a finished stage leaves behind.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Object.h"

class Fish;
class GameScene2;
class StartScene;

/// Watches the running program from the outside and writes down every broken rule:
/// - the purse is exactly the start minus what shots cost plus what was credited, at every frame,
///   and what shots cost is also what the grade progress counted;
/// - no fish stays caught, or stands still while no freeze runs, for more than kStuckSeconds of
///   running game, and the game is not held still (menu, pop-up) for more than kHeldSeconds on end;
/// - each time the stage select has settled after a stage, the live nodes, and the live objects
///   outside the engine's texture, frame and animation caches, are those of its first settled visit
///   after a stage that showed the same stage. Per shown stage, because what the screen builds
///   depends on it (the first stage has no left neighbour); after a stage, because the first game
///   makes what Common keeps for the whole run (the tool-fish sprites). Anything a stage leaves
///   behind shows as growth from one visit to the next.
class BotReferee {
 public:
  static constexpr int kStuckSeconds = 30;
  /// Longer than the bot ever keeps the menu open: a pop-up nothing closes holds the game for good.
  static constexpr int kHeldSeconds = 60;
  /// Frames the stage select stands still (buttons open, no pop-up) before it is counted.
  static constexpr int kSettleFrames = 90;
  /// More faults than this are not written down (the run fails at the first anyway).
  static constexpr std::size_t kMaxFaults = 20;

  /// After each step of the frame loop; `step` counts them from the launch.
  void check(std::uint64_t step);

  /// Lets go of the fish it watches (the end of a run, while the game still lives).
  void forgetFish() { watched_.clear(); }

  const std::vector<std::string>& faults() const { return faults_; }
  /// True once this visit of the stage select has been counted: the bot may leave it.
  bool stageSelectCounted() const { return counted_; }
  /// Stages left, so far.
  int scenesEnded() const { return scenesEnded_; }
  long long coinsSpent() const;
  long long coinsCredited() const;

 private:
  struct Watch {
    kelp::Ref<Fish> fish;  // held, so that a new fish at a freed one's address is not taken for it
    int caughtFrames = 0;
    int stillFrames = 0;
  };

  void fault(std::uint64_t step, const std::string& what);
  void checkBooks(std::uint64_t step);
  void watchFish(GameScene2& game, std::uint64_t step);
  void countObjects(StartScene& start, std::uint64_t step);

  std::vector<std::string> faults_;
  bool started_ = false;
  long long startCoins_ = 0;
  long long startSpent_ = 0;
  long long startCredited_ = 0;
  int startGrade_ = 0;
  int startWin_ = 0;

  std::map<Fish*, Watch> watched_;
  std::uint64_t lastGameFrame_ = 0;
  int heldFrames_ = 0;

  bool inGame_ = false;
  bool counted_ = false;
  int settledFrames_ = 0;
  int scenesEnded_ = 0;
  struct Census {
    std::size_t objects = 0;
    std::size_t nodes = 0;
    int afterStage = 0;
  };
  std::map<int, Census> baselines_;  // by the stage the stage select shows
};
