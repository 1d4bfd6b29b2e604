/*
 * Follows the three special shots, scatter, laser and line, from arming to the moment the buttons
 * come back. Arming sets the cannon's bullet type and holds fire for half a second; fire2Point
 * then launches the shot. From there the cannon's update moves the bullets and the director's tick
 * runs the actions, so tests with flying bullets advance both through step. The recording screen
 * shows what the player would be told: coins, tips and button states.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "WorldFixture.h"
#include "combat/DispersedBulletNode.h"
#include "combat/DispersedSubBulletNode.h"
#include "combat/LineBulletNode.h"
#include "combat/PrepareFireNode.h"
#include "combat/SpecialShot.h"

using kelp::Point;

namespace {

constexpr int kCheap = 2;      // price 3
constexpr int kBigCheap = 15;  // price 50, a wide target
constexpr int kGoldenTool = 2;

class SpecialShotTest : public combattest::WorldTest {
 protected:
  Point cannonAt() const { return cannon->getCannonPosition(); }
  // 31 frames are just over the half second for which a newly armed cannon refuses to fire.
  void armAndWait(int type) {
    cannon->setCannonBulletType(type);
    tick(31);
  }
  // One frame of the scene: the combat step, then the engine's actions.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      cannon->update(combattest::kFrame);
      tick();
    }
  }
  // Steps until `done` holds, at most `limit` frames; false when it never did.
  bool stepUntil(const std::function<bool()>& done, int limit) {
    // The condition is tested before each step, so nothing moves if it already holds, and once
    // more at the end, so success on the last allowed frame still counts.
    for (int i = 0; i < limit && !done(); ++i) step();
    return done();
  }
  template <class T>
  int specialsOf() const {
    int n = 0;
    for (const kelp::Ref<SpecialBulletNode>& bullet : *cannon->getSpecialBullets()) {
      // The list mixes all kinds of special bullets, so the kind is told by its class.
      if (dynamic_cast<T*>(bullet.get())) ++n;
    }
    return n;
  }
  // The same tag marks the muzzle flash on the cannon's sprite. Looking on the layer is what
  // singles out the laser, and the result is null while no beam is there.
  kelp::Sprite* laser() const {
    return dynamic_cast<kelp::Sprite*>(layer->getChildByTag(SpecialShot::kTagFlash));
  }
};

TEST_F(SpecialShotTest, ArmingHoldsFireForHalfASecondAndTheSpecialShotChargesNothing) {
  struct ArmCase {
    int type;
    int stillArmed;  // the special type after the shot
  };
  // The scatter and line shots are used up by firing, so the type falls back to 0. The laser stays
  // armed because further touches have to steer it.
  const ArmCase cases[] = {
      {CannonBulletTypeDispersed, 0}, {CannonBulletTypeLaser, 2}, {CannonBulletTypeLine, 0}};
  // Equally far right and up, which makes the 45 degrees expected of the cannon, the laser and the
  // line bullet.
  const Point aim = cannonAt() + Point(200, 200);
  for (const ArmCase& c : cases) {
    SCOPED_TRACE(c.type);
    cannon->setCannonBulletType(c.type);
    kelp::Sprite* cannonSprite = cannon->getCannonSprite();
    ASSERT_NE(dynamic_cast<PrepareFireNode*>(cannonSprite->getChildByTag(SpecialShot::kTagMarker)), nullptr);
    EXPECT_EQ(layer->getChildByTag(SpecialShot::kTagFinger) != nullptr, c.type == CannonBulletTypeLaser)
        << "only the laser shows how to sweep it";

    // The first shot comes after 29 frames, 0.48 seconds, and must do nothing. Two more frames
    // pass the half second, and the same call then fires.
    tick(29);
    cannon->fire2Point(aim);
    EXPECT_TRUE(cannon->getSpecialBullets()->empty()) << "held for half a second";
    EXPECT_EQ(laser(), nullptr);
    tick(2);
    // Read just before the shot that counts, so any change would be due to that shot.
    const int coins = CUser::getInstance()->getUserCoins();
    const int progress = CUser::getInstance()->getWinCoinsThisGrade();
    cannon->fire2Point(aim);

    EXPECT_EQ(CUser::getInstance()->getUserCoins(), coins);
    EXPECT_EQ(CUser::getInstance()->getWinCoinsThisGrade(), progress);
    EXPECT_EQ(cannonSprite->getChildByTag(SpecialShot::kTagMarker), nullptr)
        << "the marker goes with the shot";
    EXPECT_EQ(cannon->getCannonBulletType(), c.stillArmed);
    EXPECT_NEAR(cannonSprite->getRotation(), 45, 1e-3f);
    switch (c.type) {
      case CannonBulletTypeDispersed: {
        ASSERT_EQ(specialsOf<DispersedBulletNode>(), 1);
        auto* origin = static_cast<DispersedBulletNode*>(cannon->getSpecialBullets()->objectAtIndex(0));
        EXPECT_TRUE(origin->isOrigin());
        EXPECT_FALSE(origin->getCanCatchFish());
        // The speed is 400, and at 45 degrees its share to the right is about 282.8.
        EXPECT_NEAR(origin->getVelocity().x, 400 * std::sin(combattest::kPi / 4), 1e-2f);
        EXPECT_NE(cannonSprite->getChildByTag(SpecialShot::kTagFlash), nullptr) << "the muzzle flash";
        break;
      }
      case CannonBulletTypeLaser:
        ASSERT_NE(laser(), nullptr);
        EXPECT_NEAR(laser()->getRotation(), 45, 1e-3f);
        EXPECT_EQ(layer->getChildByTag(SpecialShot::kTagFinger), nullptr)
            << "the first sweep takes the hint away";
        EXPECT_TRUE(cannon->getReady()) << "the laser never recoils";
        EXPECT_TRUE(effectPlayed(15));
        break;
      case CannonBulletTypeLine:
        ASSERT_EQ(specialsOf<LineBulletNode>(), 1);
        EXPECT_NEAR(cannon->getSpecialBullets()->objectAtIndex(0)->getRotation(), 45, 1e-3f);
        break;
    }
    tick(4 * 60);  // the laser runs out, flashes fade
    // Emptying the list alone does not take the bullets off the layer, so they are detached first
    // and the next case starts with none in sight.
    for (const kelp::Ref<SpecialBulletNode>& bullet : *cannon->getSpecialBullets())
      bullet->removeFromParent();
    cannon->getSpecialBullets()->removeAllObjects();
  }
  EXPECT_EQ(cannon->getCannonBulletType(), CannonBulletTypeNormal);
}

// Two fish stand straight above the cannon, one at 45 degrees to the right and one to the left
// that the beam does not reach. The first touch sends the beam up and the second swings it right,
// so each fish shows which touch, if any, caught it.
TEST_F(SpecialShotTest, TheLaserTurnsWithTheCannonAndKillsTheOrdinaryFishUnderItsBeamForThreeSeconds) {
  Fish* above = addFish(kCheap, cannonAt() + Point(0, 300));
  Fish* toolAbove = addFish(kCheap, cannonAt() + Point(0, 450), kGoldenTool);
  Fish* right = addFish(kCheap, cannonAt() + Point(300, 300));
  Fish* aside = addFish(kCheap, cannonAt() + Point(-300, 200));
  // Makes this fish the automatic target, so that catching it must be reported to the screen as
  // one target lost.
  right->setAutoTarget(true);
  armAndWait(CannonBulletTypeLaser);

  cannon->fire2Point(cannonAt() + Point(0, 300));
  // Held by a reference so the beam can still be asked for its parent after it has left the layer.
  const kelp::Ref<kelp::Sprite> beam = laser();
  EXPECT_TRUE(above->getCaught());
  EXPECT_FALSE(toolAbove->getCaught()) << "tool fish keep their effects for a catch of their own";
  EXPECT_FALSE(right->getCaught());
  cannon->fire2Point(cannonAt() + Point(300, 300));
  EXPECT_NEAR(laser()->getRotation(), cannon->getCannonSprite()->getRotation(), 1e-3f);
  EXPECT_TRUE(right->getCaught()) << "the beam follows the touch";
  EXPECT_FALSE(aside->getCaught());
  EXPECT_EQ(screen.autoTargetsLost, 1);
  EXPECT_FALSE(screen.coinsWon.back().fly) << "laser coins appear where the fish was";

  // 175 frames are 2.92 seconds, with the laser still on; ten more make 3.08, past its three
  // seconds.
  tick(3 * 60 - 5);
  EXPECT_EQ(cannon->getCannonBulletType(), CannonBulletTypeLaser);
  EXPECT_TRUE(screen.winTips.empty());
  tick(10);
  EXPECT_EQ(cannon->getCannonBulletType(), CannonBulletTypeNormal);
  ASSERT_EQ(screen.winTips.size(), 1u) << "the laser's tip shows whatever it caught";
  EXPECT_EQ(screen.winTips[0].type, 5);
  // An ordinary catch needs more than 100 coins for a tip, so 6 coins show that the closing tip
  // does not depend on that limit.
  EXPECT_EQ(screen.winTips[0].coins, 6) << "two fish of price 3";
  EXPECT_EQ(screen.buttonStates, std::vector<bool>{true});
  EXPECT_NE(beam->getParent(), nullptr);
  tick(15);
  EXPECT_EQ(beam->getParent(), nullptr) << "the beam folds away";
}

TEST_F(SpecialShotTest, ALaserOrLinkClosesWithATipByItsWorth) {
  struct TipCase {
    int coins;
    int tipType;
  };
  // The type changes at 200 and at 500 coins. Even 0 coins give type 5, although a ratio below 5
  // would mean no tip, so the closing ratio does not fall that low.
  const TipCase cases[] = {{0, 5}, {150, 5}, {199, 5}, {200, 8}, {499, 8}, {500, 14}, {700, 14}, {1000, 14}};
  for (const TipCase& c : cases) {
    EXPECT_EQ(CannonControler::tipTypeForRatio(CannonControler::closingTipRatio(c.coins)), c.tipType)
        << c.coins;
  }
}

TEST_F(SpecialShotTest, AScatterShotBecomesEightBulletsThenSixtyFourThatCatchTheFishTheyMeet) {
  Fish* target = addFish(kBigCheap, cannonAt() + Point(0, 300));
  armAndWait(CannonBulletTypeDispersed);
  // The shot is aimed at the fish, so the origin meets it on the way and has the chance to catch
  // it, which it must not take.
  cannon->fire2Point(target->getSprite()->getPosition());
  ASSERT_TRUE(stepUntil([&] { return specialsOf<DispersedBulletNode>() == 8; }, 120));
  step();
  EXPECT_EQ(specialsOf<DispersedBulletNode>(), 8) << "the origin has gone";
  EXPECT_FALSE(target->getCaught()) << "the origin catches nothing";
  EXPECT_TRUE(effectPlayed(16));
  EXPECT_TRUE(screen.buttonStates.empty());

  // The eight fly on through fish for two seconds; a fish waits where the first one will burst.
  step(110);
  EXPECT_EQ(specialsOf<DispersedSubBulletNode>(), 0);
  const SpecialBulletNode* first = cannon->getSpecialBullets()->objectAtIndex(0);
  // The eight have flown about 111 frames by now. Eight more bring them close to the two seconds
  // at which they burst, so the fish is set where the first bullet will be 8/60 of a second later.
  Fish* prey = addFish(kBigCheap, first->getPosition() + first->getVelocity() * (8 * combattest::kFrame));
  ASSERT_TRUE(stepUntil([&] { return specialsOf<DispersedSubBulletNode>() > 0; }, 20));
  // Eight bullets give eight each. The wait ends on the first frame with a sub-bullet, so finding
  // all 64 at once means that the eight burst together.
  EXPECT_EQ(specialsOf<DispersedSubBulletNode>(), 64);
  EXPECT_EQ(specialsOf<DispersedBulletNode>(), 0);
  EXPECT_EQ(screen.buttonStates.front(), true) << "the buttons come back with the last burst";
  EXPECT_TRUE(prey->getCaught());
  EXPECT_FALSE(prey->getFishGoldMoveDone());
  // The prey alone is worth 50; more is allowed because other fish may be caught too.
  EXPECT_GE(cannon->getScatterCoins(), 50);
}

// With no fish in the way the bullet can only leave the screen. The buttons must come back by this
// path as well, since no lightning will run to return them.
TEST_F(SpecialShotTest, ALineBulletThatLeavesTheScreenStartsNoLightningAndGivesTheButtonsBack) {
  armAndWait(CannonBulletTypeLine);
  cannon->fire2Point(cannonAt() + Point(300, 100));
  ASSERT_TRUE(stepUntil([&] { return cannon->getSpecialBullets()->empty(); }, 300));
  EXPECT_EQ(screen.buttonStates, std::vector<bool>{true});
  EXPECT_FALSE(cannon->getLink().isRunning());
  EXPECT_FALSE(effectPlayed(13));
}

TEST_F(SpecialShotTest, ALineBulletHitAmongTwentyFishChainsFourteenMoreHopByHop) {
  Fish* hit = addFish(kCheap, cannonAt() + Point(0, 250));
  // Spread from x = 100 to x = 1000 on three heights, all of them on the screen.
  for (int i = 0; i < 19; ++i)
    addFish(kCheap, {100.0f + 50 * static_cast<float>(i), 500.0f - 10 * static_cast<float>(i % 3)});
  armAndWait(CannonBulletTypeLine);
  cannon->fire2Point(hit->getSprite()->getPosition());
  ASSERT_TRUE(stepUntil([&] { return cannon->getLink().isRunning(); }, 120));

  // A reference to the cannon's own link, so the waits and checks below follow it as it runs.
  const LinkLightning& link = cannon->getLink();
  ASSERT_EQ(link.getLinkFishes().size(), 15u) << "20 x 0.7 chosen, and the hit fish once";
  EXPECT_EQ(link.getLinkFishes().back().get(), hit);
  EXPECT_EQ(link.getPointsA().size(), 14u) << "the first hop left the hit fish";
  EXPECT_TRUE(effectPlayed(13));
  EXPECT_EQ(link.getLightning().size(), 2u) << "a hub on the hit fish and a ray to the next";
  // All linked fish are caught when the link starts, while the lightning has made only its first
  // hop.
  for (const kelp::Ref<Fish>& fish : link.getLinkFishes()) EXPECT_TRUE(fish->getCaught());
  // The 14 chosen fish count at price 3, doubled, which makes 84. The sum is fixed at the start,
  // and the tip at the end shows the same number.
  EXPECT_EQ(link.getLinkCoins(), 14 * 3 * 2);

  ASSERT_TRUE(stepUntil([&] { return !link.isRunning(); }, 600));
  EXPECT_EQ(test_support::timesEffectPlayed(*audio, 14), 15) << "one hub per linked fish";
  EXPECT_EQ(screen.coinsWon.size(), 15u);
  ASSERT_EQ(screen.winTips.size(), 1u);
  EXPECT_EQ(screen.winTips[0].coins, 84);
  EXPECT_EQ(screen.buttonStates, std::vector<bool>{true});
}

// The marker is looked up on the sprite the cannon has after the change, so it has to be there
// too. Firing then still has to wait out the half second.
TEST_F(SpecialShotTest, ACannonChangedWhileArmedKeepsTheShotArmed) {
  cannon->setCannonBulletType(CannonBulletTypeLaser);
  cannon->changeCannonToGrade(2);
  EXPECT_NE(cannon->getCannonSprite()->getChildByTag(SpecialShot::kTagMarker), nullptr);
  tick(31);
  cannon->fire2Point(cannonAt() + Point(0, 300));
  EXPECT_NE(laser(), nullptr) << "the laser still starts, and so it still ends";
}

}  // namespace
