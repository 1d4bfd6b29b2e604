/*
 * Checks what a hit on a fish leads to: a catch, a win tip or only a flash. The net tests put fish
 * and a bullet on one point, seed the random draws and call cannon->update by hand. One update
 * lets the bullet meet the fish and open its nets, and a second one drops the finished bullet. The
 * tip test calls the cannon directly and reads the recording screen, while the rebound test feeds
 * a bullet through the cannon's list of special bullets.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <vector>

#include "WorldFixture.h"
#include "combat/Bullet.h"
#include "combat/CannonControler.h"
#include "combat/ReboundBulletNode.h"
#include "engine/base/Integer.h"
#include "engine/nodes/Sprite.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "fish/SceneFishData.h"
#include "tests/fish/RecordingScreen.h"

using kelp::Point;

namespace {

// Fish types of the real fish list by price: 2, 3 and 5 coins, and the shark.
constexpr int kPrice2 = 0;
constexpr int kPrice3 = 2;
constexpr int kPrice5 = 4;
constexpr int kShark = 18;

class CatchTest : public combattest::WorldTest {};

// K in the messages is the running sum of prices in a net, and a fish is taken while that sum
// stays below the budget. With a first budget of 8 the sums are 2 and 5, which pass, and 10, which
// fails, so the fish of 5 is left for the second net. There its sum starts again at 5, which fails
// against 4 and passes against 8.
TEST_F(CatchTest, ANetCatchesTheCoveredFishWhilePricesFitUnderTheBudget) {
  struct BudgetCase {
    const char* what;
    int firstBase, secondBase;
    bool fiveCaught;
  };
  // The bullet goes on testing the fish left after its first net; a further hit opens a second net
  // with a budget of its own.
  const BudgetCase cases[] = {
      {"5 + 5 is not below 8, and a second net of 4 cannot hold 5 either", 8, 4, false},
      {"a second net of 8 takes the fish the first one left", 8, 8, true},
  };
  for (const BudgetCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Point spot(568, 400);
    Fish* two = addFish(kPrice2, spot);
    Fish* three = addFish(kPrice3, spot);
    Fish* five = addFish(kPrice5, spot);
    // The sums above hold only at this price, so a changed fish table stops the test here instead
    // of failing later with a puzzling result.
    ASSERT_EQ(fishes->getFishPriceById(kPrice5), 5);
    Bullet* bullet = placeBullet(spot);

    // Seeded after the fish and the bullet are in place, so any draw made while placing them
    // cannot shift the budgets.
    srand48(combattest::seedForCannon1Bases({c.firstBase, c.secondBase}));
    cannon->update(combattest::kFrame);

    EXPECT_TRUE(bullet->getCaught());
    EXPECT_TRUE(bullet->getRemoved());
    EXPECT_TRUE(two->getCaught()) << "K = 2";
    EXPECT_TRUE(three->getCaught()) << "K = 5";
    EXPECT_EQ(five->getCaught(), c.fiveCaught);
    cannon->update(combattest::kFrame);
    EXPECT_TRUE(cannon->getBullets()->empty()) << "the finished bullet is dropped on the next frame";
    // In the first case the fish of 5 is still uncaught, and left in the list it would take part
    // in the second case.
    fishes->getFishes()->removeAllObjects();
  }
}

TEST_F(CatchTest, TheShapedHitTestUsesTheMiddleOfAFishOrTheHeadBandOfTheLongFish) {
  struct ShapeCase {
    const char* what;
    int type;
    float rotation;
    float fx, fy;  // where a small rectangle sits, as fractions of the fish's bounding box
    bool hit;
  };
  // The middle 60 percent runs from 20 to 80 percent of the box, so a probe at 5 percent misses.
  // For the needlefish the same two spots swap their results once it is turned by -45: 60 percent
  // hits only when level, 20 percent only when turned.
  const ShapeCase cases[] = {
      {"middle of an ordinary fish", kPrice2, 0, 0.5f, 0.5f, true},
      {"outside its middle 60 percent", kPrice2, 0, 0.05f, 0.5f, false},
      {"needlefish level: the band from 40 to 90 percent", 5, 0, 0.6f, 0.5f, true},
      {"needlefish level: its tail", 5, 0, 0.2f, 0.5f, false},
      {"needlefish level: below the band", 5, 0, 0.6f, 0.1f, false},
      {"needlefish turned: the band moves to 10 to 40 percent", 5, -45, 0.2f, 0.5f, true},
      {"needlefish turned: no longer at 60 percent", 5, -45, 0.6f, 0.5f, false},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Fish* fish = addFish(c.type, {500, 300});
    fish->getSprite()->setRotation(c.rotation);
    const kelp::Rect box = fish->getFishBoundRect();
    const Point at(box.origin.x + c.fx * box.size.width, box.origin.y + c.fy * box.size.height);
    kelp::Sprite* probe = kelp::Sprite::createWithSpriteFrameName("bullet_01.png");
    probe->setPosition(at);
    layer->addChild(probe);
    // The rectangle is 4 by 4 around the probe's centre, small enough to fall on one side of a
    // band's edge. The fish is passed in directly, so fish left over from earlier cases have no
    // say in the result.
    EXPECT_EQ(cannon->deleteCollide({at.x - 2, at.y - 2, 4, 4}, probe, fish, 0.6f), c.hit);
    probe->removeFromParent();
  }
}

// With a budget of 0 even a price of 2 is not below it, so the shark can only come from the sure
// catch. That catch is spent through the killed-shark flag, which is why a second shark under the
// same budget stays free.
TEST_F(CatchTest, AnEmptyBudgetCatchesNothingButThePlayersFirstShark) {
  const Point spot(568, 360);
  Fish* shark = addFish(kShark, spot);
  Fish* small = addFish(kPrice2, spot);
  placeBullet(spot);
  srand48(combattest::seedForCannon1Bases({0, 0}));  // the small fish the shark's net left opens a second net
  cannon->update(combattest::kFrame);
  EXPECT_TRUE(shark->getCaught());
  EXPECT_FALSE(small->getCaught());
  EXPECT_TRUE(Common::getInstance()->getKilledShark());

  // Placed away from the small fish, which is still uncaught, so this bullet meets the shark alone
  // and one seeded budget is enough.
  Fish* secondShark = addFish(kShark, {300, 360});
  placeBullet({300, 360});
  srand48(combattest::seedForCannon1Bases({0}));
  cannon->update(combattest::kFrame);
  EXPECT_FALSE(secondShark->getCaught()) << "the sure catch is used up";
}

TEST_F(CatchTest, ToolFishAreCaughtByTheirChancePerHit) {
  struct ChanceCase {
    int toolType;
    int low, high;  // catches expected out of 1000 hits
  };
  // The first range lies around 200 of 1000, one hit in five. The ranges leave room for chance,
  // and the fixed seed keeps the counts the same on each run.
  const ChanceCase cases[] = {{3, 160, 240}, {7, 15, 50}};
  srand48(11);
  for (const ChanceCase& c : cases) {
    SCOPED_TRACE(c.toolType);
    int caught = 0;
    Fish* fish = addFish(kPrice2, {500, 300}, c.toolType);
    for (int hit = 0; hit < 1000; ++hit) {
      placeBullet(fish->getSprite()->getPosition());
      cannon->update(combattest::kFrame);
      cannon->update(combattest::kFrame);  // drops the finished bullet
      if (fish->getCaught()) {
        ++caught;
        // A caught fish is replaced at once, so the next hit again meets a fish that can be
        // caught.
        fish = addFish(kPrice2, {500, 300}, c.toolType);
      }
    }
    EXPECT_GE(caught, c.low);
    EXPECT_LE(caught, c.high);
  }
}

TEST_F(CatchTest, BigCatchesRaiseTheWinTipByTheirRatioToTheBulletsShare) {
  struct RatioCase {
    int ratio;
    int type;
  };
  // The pairs sit on both sides of each step: the type changes at 5, 8, 11 and 15. Types do not
  // grow with the ratio, as 14 comes before 11.
  const RatioCase ratios[] = {{4, 0},   {5, 5},   {7, 5},   {8, 8},  {10, 8},
                              {11, 14}, {14, 14}, {15, 11}, {90, 11}};
  for (const RatioCase& r : ratios) EXPECT_EQ(CannonControler::tipTypeForRatio(r.ratio), r.type) << r.ratio;

  cannon->showWinBigCoins(100, 1);
  EXPECT_FALSE(tipShown()) << "100 coins are no big win";
  cannon->showWinBigCoins(101, 30);
  EXPECT_FALSE(tipShown()) << "ratio 3";
  // 101 / 10 gives 10 in whole numbers, which is type 8; the call before gave 3, below the first
  // step at 5.
  cannon->showWinBigCoins(101, 10);
  EXPECT_TRUE(tipShown());
  ASSERT_EQ(screen.winTips.size(), 1u);
  EXPECT_EQ(screen.winTips[0].type, 8);
  EXPECT_EQ(screen.winTips[0].coins, 101);
  // The tip's shower is the screen's.
  const fishtest::RecordingScreen::WinTip& tip = screen.winTips[0];
  (tip.target->*tip.callback)(kelp::Integer::create(30));
  EXPECT_EQ(screen.showers, std::vector<int>{30});
  layer->removeChildByTag(CannonControler::kTagWinTip);

  // A shot cheaper than its bullet count leaves bullets carrying 0 coins; their ratio divides by 1.
  cannon->showWinBigCoins(150, 0);
  EXPECT_TRUE(tipShown());
  layer->removeChildByTag(CannonControler::kTagWinTip);

  cannon->setScreen(nullptr);
  cannon->showWinBigCoins(150, 10);
  EXPECT_FALSE(tipShown()) << "no screen, no tip";
  cannon->setScreen(&screen);

  // A bare node is enough here because the upgrade tip is recognised by its tag.
  layer->addChild(kelp::Node::create(), 17, CannonControler::kTagUpgradeTip);
  cannon->showWinBigCoins(150, 10);
  EXPECT_FALSE(tipShown()) << "the upgrade tip keeps the screen";
}

// The bullet has no velocity and the updates pass no time, so it moves only where the test puts it
// and walls take none of its two lives.
TEST_F(CatchTest, AReboundBulletFlashesTheFishesItPassesAndCatchesWithItsLastLife) {
  Fish* first = addFish(kPrice5, {300, 300});
  Fish* second = addFish(kPrice5, {700, 300});
  kelp::Ref<ReboundBulletNode> bullet = ReboundBulletNode::createWithCollideTime(2);
  bullet->setPosition(first->getSprite()->getPosition());
  bullet->setVelocity({0, 0});
  layer->addChild(bullet.get());
  cannon->getSpecialBullets()->addObject(bullet.get());

  cannon->update(0);
  EXPECT_EQ(bullet->getLives(), 1);
  EXPECT_FALSE(first->getCaught()) << "a life left: the fish only flashes";
  cannon->update(0);
  EXPECT_EQ(bullet->getLives(), 1) << "the same fish is not hit twice in a row";

  bullet->setPosition(second->getSprite()->getPosition());
  cannon->update(0);
  EXPECT_EQ(bullet->getLives(), 0);
  EXPECT_TRUE(bullet->getHadBomb());
  EXPECT_TRUE(second->getCaught()) << "the last life bursts on the fish and catches it";

  tick(31);  // the burst shows for half a second
  cannon->update(0);
  EXPECT_TRUE(cannon->getSpecialBullets()->empty());
  EXPECT_EQ(bullet->getParent(), nullptr);
}

}  // namespace
