#include <algorithm>
#include <set>
#include <vector>

#include "SceneFixture.h"
#include "SoakPlayer.h"
#include "combat/Bullet.h"
#include "combat/CannonControler.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"

namespace scenetest {
namespace {

// Everything the game made that must be gone once the scene is. The census holds one reference to
// each; sweeping away what only the census holds (and so what only that held) must free them all, so
// anything left is held from outside the game's own objects, or by a cycle: a leak.
class Census {
 public:
  void note(kelp::Object* object) {
    if (object && seen_.insert(object).second) held_.emplace_back(object);
  }
  size_t size() const { return held_.size(); }
  /// Sweeps and answers how many objects survive.
  int sweepLeaks() {
    for (bool freed = true; freed;) {
      freed = false;
      for (kelp::Ref<kelp::Object>& object : held_) {
        if (object && object->refCount() == 1) {
          object.reset();
          freed = true;
        }
      }
    }
    return static_cast<int>(std::count_if(held_.begin(), held_.end(), [](const auto& o) { return bool(o); }));
  }

 private:
  std::set<kelp::Object*> seen_;
  std::vector<kelp::Ref<kelp::Object>> held_;
};

class SoakTest : public SceneTest {
 protected:
  int winCoins() { return CUser::getInstance()->getWinCoinsThisGrade(); }
  int grade() { return CUser::getInstance()->getUserGrade(); }

  /// What the shots cost so far: the progress counter adds every cost, and each upgrade took its need
  /// out of it.
  int spentSince(int startGrade, int startWin) {
    int spent = winCoins() - startWin;
    for (int g = startGrade + 1; g <= grade(); ++g) spent += Common::getInstance()->getUpgradeNeedWinCoins(g);
    return spent;
  }

  /// Prices of the fish caught so far, taken when they are first seen caught, as the death pays them.
  void notePaid(FishControler* fish) {
    for (const kelp::Ref<Fish>& ref : *fish->getFishes()) {
      Fish* f = ref.get();
      if (!f || !f->getCaught() || !paid_.insert(f).second) continue;
      paidCoins += static_cast<int>(fish->getFishWinPriceById(f->getFishType()));
    }
  }

  void noteObjects(GameScene2* layer) {
    for (const kelp::Ref<Fish>& ref : *layer->getFishControler()->getFishes()) {
      Fish* f = ref.get();
      census.note(f);
      if (f) census.note(f->getSprite());
    }
    for (const kelp::Ref<Bullet>& ref : *layer->getCannonControler()->getBullets()) {
      Bullet* b = ref.get();
      census.note(b);
      if (b) census.note(b->getSprite());
    }
    for (const auto& coin : layer->getGoldBatchNode()->getChildren()) census.note(coin.get());
    for (const auto& child : layer->getChildren()) census.note(child.get());
  }

  std::set<Fish*> paid_;
  int paidCoins = 0;
  Census census;
};

TEST_F(SoakTest, FiveMinutesOfShootingKeepTheBooksAndLeaveNothingBehind) {
  // From the first grade, so that upgrades (a new cannon, a card, a new stage) happen during play.
  CUser::getInstance()->setUserGrade(1, 0);
  CUser::getInstance()->setUserCoins(1000000);
  GameScene2* layer = startScene();
  // The fish controller seeds the draws from its fish list when it is built; the game's seed follows it.
  srand48(20261223);
  census.note(layer);
  census.note(layer->getFishControler());
  census.note(layer->getCannonControler());
  FishControler* fish = layer->getFishControler();
  const int start = coins();
  const int startWin = winCoins();
  const int startGrade = grade();
  SoakPlayer player;
  const int frames = static_cast<int>(300 / kFrame);
  for (int frame = 0; frame < frames; ++frame) {
    player.play(touches(), fish, screen(), frame);
    tick();
    notePaid(fish);
    if (frame % 30 == 0) noteObjects(layer);
    int spent = spentSince(startGrade, startWin);
    ASSERT_LE(coins(), start - spent + paidCoins) << "frame " << frame;
  }
  player.finish(touches());
  tickSeconds(5);  // the last coins land, the last labels fade
  notePaid(fish);
  int spent = spentSince(startGrade, startWin);
  EXPECT_EQ(grade(), 4);
  EXPECT_GT(player.taps(), 100);
  EXPECT_GT(spent, 0);
  EXPECT_GT(paidCoins, 0);
  EXPECT_EQ(coins(), start - spent + paidCoins);
  EXPECT_EQ(layer->getPendingGold(), 0);

  leaveScene();
  EXPECT_GT(census.size(), 200u);
  EXPECT_EQ(census.sweepLeaks(), 0);
}

}  // namespace
}  // namespace scenetest
