/*
 * Works out what happened in a frame by comparing the game's state with what the ledger remembers
 * from the frame before. Spending comes from the progress counter, bullets and catches from
 * objects not yet on the books. The nets opened in a frame are gathered before its catches,
 * because each catch is then assigned to one of them. Totals go straight into the RunResult the
 * caller passed in, which must outlive the ledger.
 */
#include "tools/sim/RunLedger.h"

#include <algorithm>
#include <limits>

#include "combat/Bullet.h"
#include "combat/CannonControler.h"
#include "combat/SpecialBulletNode.h"
#include "core/CUser.h"
#include "core/Common.h"
#include "engine/nodes/Sprite.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "scene/GameScene2.h"

namespace {

// Compares addresses, so two different objects with equal contents stay distinct.
template <typename T>
bool holds(const std::vector<kelp::Ref<T>>& list, const T* object) {
  return std::any_of(list.begin(), list.end(),
                     [&](const kelp::Ref<T>& held) { return held.get() == object; });
}

// What a caught fish pays, as its death computes it.
int paidFor(FishControler* controller, const Fish* fish) {
  if (fish->getFishToolType() == 7) return fish->getWinGold();
  return static_cast<int>(controller->getFishWinPriceById(fish->getFishType()));
}

}  // namespace

RunLedger::RunLedger(GameScene2* scene, bool holdGrade, RunResult& result)
    : holdGrade_(holdGrade),
      result_(result),
      grade_(CUser::getInstance()->getUserGrade()),
      winCoins_(CUser::getInstance()->getWinCoinsThisGrade()),
      cannon_(scene->getCannonControler()->getCannonNumber()) {}

void RunLedger::afterFrame(GameScene2* scene, double seconds, bool playing) {
  // Booked under the cannon remembered from the end of the previous frame, since the current one
  // may have changed during the tick. The reference survives later insertions because std::map
  // does not move its elements.
  CannonTally& tally = result_.cannons[cannon_];
  std::vector<Net> nets;
  bookSpending(scene, seconds);
  bookBullets(scene, tally, nets);
  bookCatches(scene, tally, nets);
  for (const Net& net : nets) tally.emptyNets += net.catches == 0 ? 1 : 0;
  if (playing) bookShotCost(scene, seconds);
  if (holdGrade_) holdGrade();
  cannon_ = scene->getCannonControler()->getCannonNumber();
}

void RunLedger::bookSpending(GameScene2*, double seconds) {
  // Every shot's cost goes into the progress toward the next grade, and every upgrade takes its need
  // out of it: the progress counter is the record of what was spent.
  CUser* user = CUser::getInstance();
  Common* common = Common::getInstance();
  // Progress of 80 toward a need of 100, then a shot of 30, leaves grade + 1 with progress 10: 10
  // - 80 + 100 = 30 spent. Several grades in one frame add one need each.
  long long spent = user->getWinCoinsThisGrade() - winCoins_;
  for (int g = grade_ + 1; g <= user->getUserGrade(); ++g) {
    spent += common->getUpgradeNeedWinCoins(g);
    // emplace keeps the first time a grade was reached.
    result_.gradeReached.emplace(g, seconds);
    if (const int stage = common->getUserGradeUnlockScene(g)) result_.stageReached.emplace(stage, seconds);
  }
  grade_ = user->getUserGrade();
  winCoins_ = user->getWinCoinsThisGrade();
  if (spent <= 0) return;
  CannonTally& tally = result_.cannons[cannon_];
  tally.spent += spent;
  // A frame with any spending counts as one shot, whatever the amount.
  ++tally.shots;
  ++shots_;
  result_.spent += spent;
}

void RunLedger::bookBullets(GameScene2* scene, CannonTally& tally, std::vector<Net>& nets) {
  CannonControler* cannon = scene->getCannonControler();
  kelp::Array<Bullet>* live = cannon->getBullets();
  for (const kelp::Ref<Bullet>& bullet : *live) {
    if (!holds(bullets_, bullet.get())) {
      bullets_.push_back(bullet);
      ++tally.bullets;
    }
    // A bullet can stay caught for several frames; only its first insertion into netted_ opens a
    // net on the books.
    if (bullet->getCaught() && netted_.insert(bullet.get()).second) {
      ++tally.nets;
      nets.push_back({bullet->getSprite()->getPosition()});
    }
  }
  // A bullet that left the game's list leaves both books together. Erasing its address from
  // netted_ tells whether it ever opened a net, and must happen before the reference is dropped
  // and the address can be reused.
  std::erase_if(bullets_, [&](const kelp::Ref<Bullet>& bullet) {
    if (live->containsObject(bullet.get())) return false;
    if (!netted_.erase(bullet.get())) ++tally.bulletsWithoutNet;
    return true;
  });
  kelp::Array<SpecialBulletNode>* special = cannon->getSpecialBullets();
  for (const kelp::Ref<SpecialBulletNode>& bullet : *special) {
    // Special bullets of other kinds are remembered too, though only those with a rebound type are
    // counted.
    if (holds(specialBullets_, bullet.get())) continue;
    specialBullets_.push_back(bullet);
    if (bullet->getReboundType()) ++tally.reboundBullets;
  }
  std::erase_if(specialBullets_, [&](const kelp::Ref<SpecialBulletNode>& bullet) {
    return !special->containsObject(bullet.get());
  });
}

void RunLedger::bookCatches(GameScene2* scene, CannonTally& tally, std::vector<Net>& nets) {
  FishControler* controller = scene->getFishControler();
  // A caught fish stays on the books while it has a sprite, which keeps it from being paid twice
  // in later frames.
  std::erase_if(caught_, [](const kelp::Ref<Fish>& fish) { return fish->getSprite() == nullptr; });
  for (const kelp::Ref<Fish>& fish : *controller->getFishes()) {
    if (!fish || !fish->getCaught() || !fish->getSprite() || holds(caught_, fish.get())) continue;
    caught_.push_back(fish);
    const int coins = paidFor(controller, fish.get());
    tally.credited += coins;
    FishTally& kind = result_.fish[fish->getFishType()];
    ++kind.catches;
    kind.coins += coins;
    // Nets of the same frame share the catch by distance: the nearest net took the fish.
    const kelp::Vec2 at = fish->getSprite()->getPosition();
    Net* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Net& net : nets) {
      if (net.point.distance(at) < best) {
        best = net.point.distance(at);
        nearest = &net;
      }
    }
    // With no net opened in this frame, the catch is put down to a rebound bullet.
    if (nearest) {
      ++nearest->catches;
    } else {
      ++tally.reboundCatches;
    }
  }
}

void RunLedger::bookShotCost(GameScene2* scene, double seconds) {
  // Only the first time is kept; the field starts at -1.
  if (result_.belowShotCostAt >= 0) return;
  CannonControler* cannon = scene->getCannonControler();
  // Cannon numbers start at 1, table rows at 0.
  const int baseCost =
      cannon->getCannonTable().at(static_cast<size_t>(cannon->getCannonNumber() - 1)).baseCost;
  if (CUser::getInstance()->getUserCoins() < baseCost * Common::getInstance()->getCurUserBei()) {
    result_.belowShotCostAt = seconds;
  }
}

void RunLedger::holdGrade() {
  // Cleared well before the need is reached, so that no credit ever finds the upgrade due; clearing
  // writes the store, so it is done seldom.
  Common* common = Common::getInstance();
  if (grade_ >= common->getMaxGrade()) return;
  // With a need of 1000 the progress is cleared once it reaches 500.
  if (winCoins_ * 2 < common->getUpgradeNeedWinCoins(grade_ + 1)) return;
  CUser::getInstance()->setUserGrade(grade_, 0);
  // The remembered progress must follow the reset. Left at 500, a next shot of 20 would compute 20
  // - 500 and be dropped as no spending.
  winCoins_ = 0;
}
