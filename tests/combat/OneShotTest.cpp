/*
 * Plays one ordinary shot through the real game scene, from the touch to the coins arriving, to
 * check that the parts agree on the money. The constructor starts the scene and empties it of
 * fish. The test then adds one fish, picks a seed that gives the net enough budget, touches the
 * sea and lets the director run the frames.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <memory>

#include "CombatFixture.h"
#include "combat/Bullet.h"
#include "combat/CannonControler.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/input/TouchDispatcher.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "fish/FishGroup.h"
#include "fish/FishPath.h"  // the controller's header needs the path records first
#include "scene/GameScene2.h"

namespace {

// A touch on the sea in a running fishing scene, followed through the shot, the net, the catch and
// the coins flying home.
class OneShotTest : public testing::Test {
 protected:
  OneShotTest() {
    test_support::prepareGameContext(context, folders);
    context.director().setFrameSize(1136, 640);
    for (const char* sheet : {"image/common_ui", "image/gold"}) {
      context.spriteFrames().addSpriteFramesWithFile(std::string(sheet) + ".plist",
                                                     Common::getPathWithFileName(sheet, true));
    }
    Common::getInstance()->initCommon();
    srand48(3);
    context.director().runWithScene(GameScene2::scene(1, 1));
    tick();
    scene = GameScene2::getInstance();
    // Only the shot's own fish swims: no spawning.
    scene->unschedule(kelp::scheduleSelector(&GameScene2::updateFish));
    // Done after the spawning is unscheduled, so the list stays empty until the test adds its own
    // fish.
    scene->getFishControler()->getFishes()->removeAllObjects();
  }
  // The scene is swapped for an empty one, with a tick to carry that out, before the shared
  // objects it uses are released.
  ~OneShotTest() override {
    context.director().replaceScene(kelp::Scene::create());
    tick();
    GameScene2::releaseInstance();
    tick();
    Common::releaseCommon();
    CUser::releaseUser();
    ConfigInfo::releaseObj();
    FishPath::releaseObj();
    FishGroup::releaseObj();
  }
  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) context.director().tick(combattest::kFrame);
  }

  // Declared before the context so that it is destroyed after it.
  combattest::ScratchFolders folders;
  kelp::Context context;
  GameScene2* scene = nullptr;
};

// Cannon 1 costs 4 in the test table and the fish is worth 2. At a multiplier of 1 the purse goes
// from 1000 to 996 with the touch and to 998 once the coins are home.
TEST_F(OneShotTest, ATouchPaysForTheShotAndTheCaughtFishPaysItsPriceTimesTheMultiplier) {
  FishControler* fishes = scene->getFishControler();
  CannonControler* cannon = scene->getCannonControler();
  ASSERT_EQ(cannon->getCannonNumber(), 1);
  const kelp::Point spot(568, 420);
  Fish* fish = Fish::createWithType(0, 0, 0);
  fish->getSprite()->setPosition(spot);
  // The fish needs both: its sprite goes into the batch node, the fish itself into the
  // controller's list.
  fishes->getFishBatchNode()->addChild(fish->getSprite());
  fishes->getFishes()->addObject(fish);
  CUser::getInstance()->setUserCoins(1000);
  const int bei = Common::getInstance()->getCurUserBei();
  const int cost = cannon->getCannonTable()[0].baseCost * bei;

  // The net's budget is the first draw after the shot: make it 10 coins, room for the fish's 2.
  for (long seed = 1;; ++seed) {
    srand48(seed);
    if (CannonControler::baseCoinsForDraw(1, static_cast<double>(lrand48()) / 2147483648.0 * 10000) == 10) {
      // The check above has used up the first draw, so the seed is set again to give the shot that
      // same draw.
      srand48(seed);
      break;
    }
  }
  context.touches().touchBegan(1, spot);
  context.touches().touchEnded(1, spot);
  EXPECT_EQ(CUser::getInstance()->getUserCoins(), 1000 - cost);
  ASSERT_EQ(cannon->getBullets()->count(), 1u);
  EXPECT_EQ(cannon->getBullets()->objectAtIndex(0)->getSprite()->getParent(), scene->getBatchNodeBullet());

  tick(60);
  EXPECT_TRUE(fish->getCaught());
  EXPECT_TRUE(cannon->getBullets()->empty());
  // The catch is settled within the first second, but the coins still have to fly, so five more
  // seconds pass before the purse is read.
  tick(300);
  EXPECT_EQ(CUser::getInstance()->getUserCoins(), 1000 - cost + 2 * bei);
}

}  // namespace
