#include <gtest/gtest.h>

#include <stdlib.h>

#include "SceneFixture.h"
#include "combat/Bullet.h"
#include "combat/CannonControler.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"

namespace scenetest {
namespace {

// Catches in a running fishing scene: a touch followed through the shot, the net, the catch and the
// coins flying home, and the payment of a catch made by the cannon side.
class GameSceneCatchTest : public SceneTest {
 protected:
  GameSceneCatchTest() {
    srand48(3);
    scene = startScene();
    // Only the test's own fish swim: no spawning.
    scene->unschedule(kelp::scheduleSelector(&GameScene2::updateFish));
    scene->getFishControler()->getFishes()->removeAllObjects();
  }

  GameScene2* scene = nullptr;
};

TEST_F(GameSceneCatchTest, ATouchPaysForTheShotAndTheCaughtFishPaysItsPriceTimesTheMultiplier) {
  FishControler* fishes = scene->getFishControler();
  CannonControler* cannon = scene->getCannonControler();
  ASSERT_EQ(cannon->getCannonNumber(), 1);
  const kelp::Point spot(568, 420);
  Fish* fish = Fish::createWithType(0, 0, 0);
  fish->getSprite()->setPosition(spot);
  fishes->getFishBatchNode()->addChild(fish->getSprite());
  fishes->getFishes()->addObject(fish);
  CUser::getInstance()->setUserCoins(1000);
  const int bei = Common::getInstance()->getCurUserBei();
  const int cost = cannon->getCannonTable()[0].baseCost * bei;
  const int price = static_cast<int>(fishes->getFishWinPriceById(0));

  // The net's budget is the first draw after the shot: make it room for the fish.
  for (long seed = 1;; ++seed) {
    srand48(seed);
    if (CannonControler::baseCoinsForDraw(1, static_cast<double>(lrand48()) / 2147483648.0 * 10000) > price) {
      srand48(seed);
      break;
    }
  }
  touches().touchBegan(1, spot);
  touches().touchEnded(1, spot);
  EXPECT_EQ(coins(), 1000 - cost);
  ASSERT_EQ(cannon->getBullets()->count(), 1u);
  EXPECT_EQ(cannon->getBullets()->objectAtIndex(0)->getSprite()->getParent(), scene->getBatchNodeBullet());

  tick(60);
  EXPECT_TRUE(fish->getCaught());
  EXPECT_TRUE(cannon->getBullets()->empty());
  tick(300);
  EXPECT_EQ(coins(), 1000 - cost + price);
}

TEST_F(GameSceneCatchTest, ACatchPaysItsPriceTimesTheMultiplierOrTheCoinFishsCoins) {
  FishControler* fishes = scene->getFishControler();
  const int multiplier = Common::getInstance()->getCurUserBei();

  Fish* plain = fishes->showSingleFish(9, {0, 0}, 0, false, -1, false, false, false);
  ASSERT_NE(plain, nullptr);
  const int price = static_cast<int>(fishes->getFishPriceById(9) * static_cast<float>(multiplier));
  EXPECT_EQ(price, static_cast<int>(fishes->getFishWinPriceById(9)));
  const int before = coins();
  fishes->setFishDead(plain);
  tickSeconds(0.9f);
  EXPECT_EQ(coins(), before) << "the coins wait for the look to end";
  tickSeconds(4);
  EXPECT_EQ(coins(), before + price);

  const kelp::Ref<Fish> coinFish(Fish::createWithType(6, 7, 120));
  scene->addChild(coinFish->getSprite());
  fishes->setFishDead(coinFish.get());
  tickSeconds(5);
  EXPECT_EQ(coins(), before + price + 120);
}

}  // namespace
}  // namespace scenetest
