#pragma once
// The books of a simulated game, kept from outside the game after every frame: what the shots cost, which
// fish were caught and what they paid, which nets came up empty, the coins second by second.

#include <set>
#include <vector>

#include "combat/Bullet.h"
#include "combat/SpecialBulletNode.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "fish/Fish.h"
#include "tools/sim/RunResult.h"

class GameScene2;

class RunLedger {
 public:
  /// Starts the books on a built scene; `holdGrade` clears the progress toward the next grade as it grows.
  RunLedger(GameScene2* scene, bool holdGrade, RunResult& result);

  /// Reads what the frame just ticked did; `playing` is false while the last coins land after play.
  void afterFrame(GameScene2* scene, double seconds, bool playing);
  long long shots() const { return shots_; }

 private:
  struct Net {
    kelp::Vec2 point;
    int catches = 0;
  };

  void bookSpending(GameScene2* scene, double seconds);
  void bookBullets(GameScene2* scene, CannonTally& tally, std::vector<Net>& nets);
  void bookCatches(GameScene2* scene, CannonTally& tally, std::vector<Net>& nets);
  void bookShotCost(GameScene2* scene, double seconds);
  void holdGrade();

  bool holdGrade_;
  RunResult& result_;
  int grade_;
  int winCoins_;
  long long shots_ = 0;
  /// The cannon in use while the frame ran.
  int cannon_;
  // Held, so that an object's address is not taken by a new one while it is still on the books.
  std::vector<kelp::Ref<Bullet>> bullets_;
  std::set<const Bullet*> netted_;
  std::vector<kelp::Ref<SpecialBulletNode>> specialBullets_;
  std::vector<kelp::Ref<Fish>> caught_;
};
