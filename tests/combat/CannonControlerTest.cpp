/*
 * Fires real cannons on the combat fixture and checks what a shot costs, which bullets it makes,
 * and how nets and spent bullets are cleared away. Each test builds its cannon with makeCannon()
 * and shoots through fire2Point(), which pays from the shared CUser and fills one of two lists,
 * ordinary or special bullets. tick() runs the moves and the recoil, while cannon->update() is
 * called separately to step the bullet lists, so a test that needs both has to call both.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <vector>

#include "CombatFixture.h"
#include "combat/Bullet.h"
#include "combat/CannonControler.h"
#include "combat/ReboundBulletNode.h"
#include "engine/nodes/Sprite.h"
#include "tests/fish/RecordingScreen.h"

using combattest::kPi;
using kelp::Point;

namespace {

class CannonTest : public combattest::CombatTest {
 protected:
  // Multiplier 2 doubles every base cost, which is why the tests reckon a shot as baseCost * 2.
  CannonTest() {
    Common::getInstance()->setUserBei(2);
    CUser::getInstance()->setUserCoins(1000);
  }

  // Cannon numbers start at 1, so the tests read the table at number - 1. A second call replaces
  // the cannon held by the fixture.
  void makeCannon(int number) {
    cannon = kelp::Ref<CannonControler>::adopt(new CannonControler(layer));
    cannon->init(number, 15);
  }
  Point above(float height = 300) const { return cannon->getCannonPosition() + Point(0, height); }

  kelp::Ref<CannonControler> cannon;
};

// Rotations are in degrees clockwise from straight up, so an aim of (300, 300) is 45.
struct VolleyCase {
  int cannon;
  Point aim;  // from the cannon
  std::vector<float> rotations;
  std::vector<float> sideways;  // start offsets across the aim line
  int share;
};

// The share is the cost over the bullets paid for, not over those that fly: cannon 2 costs 12 and
// counts two, so each bullet of its fan of three carries 6.
TEST_F(CannonTest, EachCannonFiresItsVolleyAndSplitsTheCostOverItsBullets) {
  const VolleyCase cases[] = {
      {1, {0, 300}, {0}, {0}, 8},
      {2, {300, 300}, {65, 45, 25}, {0, 0, 0}, 6},  // two bullets per shot make a fan of three
      {3, {0, 300}, {0, 0}, {-20, 20}, 12},
      {6, {0, 300}, {0, 0, 0}, {-20, 0, 20}, 16},
  };
  for (const VolleyCase& c : cases) {
    SCOPED_TRACE(c.cannon);
    makeCannon(c.cannon);
    CUser::getInstance()->setUserCoins(1000);
    // Coins spent on a shot also count as progress in the grade, so this total must rise by the
    // same cost.
    const int progress = CUser::getInstance()->getWinCoinsThisGrade();
    const int cost = cannon->getCannonTable()[c.cannon - 1].baseCost * 2;
    cannon->fire2Point(cannon->getCannonPosition() + c.aim);

    EXPECT_EQ(CUser::getInstance()->getUserCoins(), 1000 - cost);
    EXPECT_EQ(CUser::getInstance()->getWinCoinsThisGrade(), progress + cost);
    const float angle = std::atan2(c.aim.y, c.aim.x);
    // The muzzle lies one sprite height from the cannon along the aim: at 45 degrees a height of
    // 100 puts it about 71 right and 71 up.
    const Point muzzle = cannon->getCannonPosition() + Point(std::cos(angle), std::sin(angle)) *
                                                           cannon->getCannonSprite()->getContentSize().height;
    kelp::Array<Bullet>* bullets = cannon->getBullets();
    ASSERT_EQ(bullets->count(), c.rotations.size());
    for (std::size_t i = 0; i < bullets->count(); ++i) {
      Bullet* bullet = bullets->objectAtIndex(i);
      EXPECT_NEAR(bullet->getSprite()->getRotation(), c.rotations[i], 1e-3f) << i;
      // The offset is added to x alone because the cases with a sideways start all aim straight
      // up, where across the aim means along x.
      EXPECT_NEAR(bullet->getStartPoint().x, muzzle.x + c.sideways[i], 1e-3f) << i;
      EXPECT_EQ(bullet->getSpendCoins(), c.share) << i;
    }
    // The next case builds another cannon on the same layer, so this one's sprite and flying
    // bullets are cleared first.
    cannon->getCannonSprite()->removeFromParent();
    for (const kelp::Ref<Bullet>& bullet : *bullets) bullet->stopAction();
  }
}

TEST_F(CannonTest, TheRicochetCannonFiresFiveReboundBulletsNineDegreesApartAroundTheAim) {
  makeCannon(11);
  cannon->fire2Point(above());
  EXPECT_EQ(CUser::getInstance()->getUserCoins(), 1000 - 144);
  EXPECT_TRUE(cannon->getBullets()->empty());
  kelp::Array<SpecialBulletNode>* specials = cannon->getSpecialBullets();
  ASSERT_EQ(specials->count(), 5u);
  for (std::size_t i = 0; i < specials->count(); ++i) {
    auto* bullet = dynamic_cast<ReboundBulletNode*>(specials->objectAtIndex(i));
    ASSERT_NE(bullet, nullptr);
    const kelp::Vec2 v = bullet->getVelocity();
    // With x before y, atan2 gives the angle clockwise from up, so the five bullets read -18, -9,
    // 0, 9 and 18.
    const float clockwiseFromUp = std::atan2(v.x, v.y) * 180 / kPi;
    EXPECT_NEAR(clockwiseFromUp, -18 + 9 * static_cast<float>(i), 1e-3f);
    EXPECT_NEAR(v.length(), 400, 1e-2f);
    EXPECT_GE(bullet->getLives(), 2);
    EXPECT_LE(bullet->getLives(), 6);
    // Whole-number division: each bullet carries 28 of the 144 coins, and the 4 left over belong
    // to none.
    EXPECT_EQ(bullet->getSpendCoins(), 144 / 5);
    EXPECT_EQ(bullet->getSpeciaType(), 1);
    EXPECT_EQ(bullet->getPosition(), cannon->getCannonPosition() + Point(0, 30));
  }
}

// A shot during the recoil must change nothing, not even the aim: the cannon stays at 90 degrees
// though the second shot points straight up.
TEST_F(CannonTest, AimingTurnsTheCannonAndTheRecoilIgnoresShotsUntilItEnds) {
  makeCannon(1);
  const Point rightAlongTheRow = cannon->getCannonPosition() + Point(300, 0);
  cannon->fire2Point(rightAlongTheRow);
  EXPECT_NEAR(cannon->getCannonSprite()->getRotation(), 90, 1e-3f);
  EXPECT_TRUE(effectPlayed(17));
  tick(5);
  cannon->fire2Point(above());
  EXPECT_EQ(cannon->getBullets()->count(), 1u) << "a shot during the recoil is ignored";
  EXPECT_NEAR(cannon->getCannonSprite()->getRotation(), 90, 1e-3f);
  tick(6);  // 2 x 0.08 seconds have passed
  ASSERT_TRUE(cannon->getReady());
  // The comparison is exact, since the sprite has to be back at its place once the recoil ends.
  EXPECT_EQ(cannon->getCannonSprite()->getPosition(), cannon->getCannonPosition());
  cannon->fire2Point(above());
  EXPECT_NEAR(cannon->getCannonSprite()->getRotation(), 0, 1e-3f);
  EXPECT_EQ(cannon->getBullets()->count(), 2u);
}

TEST_F(CannonTest, AShotThePlayerCannotPayIsRefusedWithTheNoCoinsSound) {
  makeCannon(2);  // 6 coins x multiplier 2
  CUser::getInstance()->setUserCoins(11);
  cannon->fire2Point(above());
  EXPECT_TRUE(cannon->getBullets()->empty());
  EXPECT_EQ(CUser::getInstance()->getUserCoins(), 11);
  EXPECT_TRUE(effectPlayed(7));
  EXPECT_TRUE(cannon->getReady());

  // The sound of the refused shot is still in the recording, and would make the last check fail if
  // it stayed.
  audio->clear();
  // Exactly the price is enough and leaves 0. No ticks are needed before this shot, because a
  // refused one starts no recoil.
  CUser::getInstance()->setUserCoins(12);
  cannon->fire2Point(above());
  EXPECT_EQ(cannon->getBullets()->count(), 3u);
  EXPECT_EQ(CUser::getInstance()->getUserCoins(), 0);
  EXPECT_FALSE(effectPlayed(7));
}

TEST_F(CannonTest, TheScreenHearsOfAnUnaffordableShotAndChoosesWhereBulletsDraw) {
  fishtest::RecordingScreen screen;
  screen.bulletLayer = kelp::Node::create();
  layer->addChild(screen.bulletLayer);
  struct Case {
    int cannon;
    size_t ordinary, special;
  };
  // The ricochet cannon's volley is five special bullets.
  for (const Case& c : {Case{1, 1, 0}, Case{11, 0, 5}}) {
    SCOPED_TRACE(c.cannon);
    makeCannon(c.cannon);
    cannon->setScreen(&screen);
    const int cost = cannon->getCannonTable()[c.cannon - 1].baseCost * 2;
    screen.notEnoughCoins = 0;
    // One coin short must notify the screen once; the next shot, with the exact cost, must leave
    // the count at 1.
    CUser::getInstance()->setUserCoins(cost - 1);
    cannon->fire2Point(above());
    EXPECT_EQ(screen.notEnoughCoins, 1);
    CUser::getInstance()->setUserCoins(cost);
    cannon->fire2Point(above());
    EXPECT_EQ(screen.notEnoughCoins, 1);
    ASSERT_EQ(cannon->getBullets()->count(), c.ordinary);
    ASSERT_EQ(cannon->getSpecialBullets()->count(), c.special);
    // An ordinary bullet is drawn by its sprite and a special one is itself a node, so the parent
    // is looked up differently in the two lists.
    for (const auto& bullet : *cannon->getBullets())
      EXPECT_EQ(bullet->getSprite()->getParent(), screen.bulletLayer);
    for (const auto& bullet : *cannon->getSpecialBullets())
      EXPECT_EQ(bullet->getParent(), screen.bulletLayer);
  }
}

TEST_F(CannonTest, SteppingTheCannonWrapsWithinTheGradeRangeAndIsRemembered) {
  CUser::getInstance()->setUserGrade(3, 0);  // cannons 1 to 3
  makeCannon(1);
  // Stepping down from 1 wraps to 3, the top of the range, and stepping up from 3 wraps back to 1.
  cannon->changeCannon(false);
  EXPECT_EQ(cannon->getCannonNumber(), 3);
  EXPECT_EQ(Common::getInstance()->getUserCannonFromSetting(), 3);
  EXPECT_TRUE(effectPlayed(5));
  cannon->changeCannon(true);
  EXPECT_EQ(cannon->getCannonNumber(), 1);
  EXPECT_EQ(cannon->getCannonSprite()->getRotation(), 0);
  EXPECT_EQ(cannon->getCannonSprite()->getParent(), layer);
}

TEST_F(CannonTest, ANetGrowsOverTheHitPointAndCatchesOverTheMiddleOfItsFullSize) {
  struct NetCase {
    int cannon;
    float fullScale;
  };
  for (const NetCase& c : {NetCase{1, 1.2f}, NetCase{4, 2.5f}}) {
    SCOPED_TRACE(c.cannon);
    makeCannon(c.cannon);
    const Point at(400, 300);
    const std::string& frame = cannon->getCannonTable()[c.cannon - 1].bulletFrame;
    kelp::Ref<Bullet> bullet = Bullet::createWithPosition(at, at, frame, 0, 0);
    layer->addChild(bullet->getSprite());
    kelp::Rect catchRect;
    // The catch rectangle is ready at once, while the net is still at scale 0.1. For a net of 100
    // x 100 at full scale 1.2 it is 96 wide and starts at 400 - 48 = 352. Holding the net by
    // reference lets its parent be checked after it has left the layer.
    kelp::Ref<kelp::Sprite> net = cannon->showNet(at, bullet.get(), catchRect);
    ASSERT_TRUE(net);
    EXPECT_EQ(cannon->getNetsOpened(), 1);
    EXPECT_TRUE(bullet->getRemoved());
    EXPECT_EQ(bullet->getSprite()->getParent(), nullptr);
    const kelp::Size size = net->getContentSize();
    EXPECT_EQ(catchRect,
              kelp::Rect(at.x - 0.4f * c.fullScale * size.width, at.y - 0.4f * c.fullScale * size.height,
                         0.8f * c.fullScale * size.width, 0.8f * c.fullScale * size.height));
    EXPECT_EQ(net->getPosition(), at);
    EXPECT_FLOAT_EQ(net->getScale(), 0.1f);
    tick(13);
    EXPECT_NEAR(net->getScale(), c.fullScale, 1e-3f);
    EXPECT_EQ(net->getParent(), layer);
    tick(19);
    EXPECT_EQ(net->getParent(), nullptr) << "gone half a second after it opened";
  }
}

TEST_F(CannonTest, EachRemovedBulletIsDroppedOnAFrameOfItsOwnThatHoldsTheRestOfTheStepBack) {
  makeCannon(1);
  for (int i = 0; i < 2; ++i) {
    kelp::Ref<Bullet> bullet = Bullet::create();
    bullet->setRemoved(true);
    cannon->getBullets()->addObject(bullet.get());
  }
  kelp::Ref<ReboundBulletNode> special = ReboundBulletNode::createWithCollideTime(3);
  special->setPosition(300, 300);
  special->setVelocity({600, 0});
  layer->addChild(special.get());
  cannon->getSpecialBullets()->addObject(special.get());

  // An update that drops a removed bullet ends there, so two such bullets cost two updates. The
  // third moves the special bullet by 600 x 0.1 = 60, from 300 to 360.
  cannon->update(0.1f);
  EXPECT_EQ(cannon->getBullets()->count(), 1u);
  cannon->update(0.1f);
  EXPECT_TRUE(cannon->getBullets()->empty());
  EXPECT_EQ(special->getPositionX(), 300) << "the special bullets waited for both frames";
  cannon->update(0.1f);
  EXPECT_FLOAT_EQ(special->getPositionX(), 360);
}

TEST_F(CannonTest, EveryShotLeavesTheScreenWithinItsLongestPossibleFlight) {
  makeCannon(1);
  // Enough for 2500 coins a shot, so none of the 400 is refused for want of money.
  CUser::getInstance()->setUserCoins(1000000);
  // On a screen of 800 x 600 the diagonal is 1000, or 1.25 seconds a leg; at 60 frames a second
  // five legs take 5 x 76 = 380 frames, and 5 more are added as slack.
  const float w = screen().width, h = screen().height;
  // A leg from the border is at most the diagonal long, and a bullet flies five legs at 800 units per
  // second, each ending a frame beyond the border at most.
  const int longestFlight =
      static_cast<int>(std::ceil(5 * (std::hypot(w, h) / 800 + combattest::kFrame) / combattest::kFrame)) + 5;
  // The move comes first, so the update sees a bullet that has left the screen in the same frame.
  auto step = [&] {
    tick();
    cannon->update(combattest::kFrame);
  };
  const Point from = cannon->getCannonPosition();
  for (int shot = 0; shot < 400; ++shot) {
    // The height starts one unit above the cannon, so no shot goes level or downwards.
    const Point aim(static_cast<float>(lrand48() % static_cast<long>(w + 1)),
                    from.y + 1 + static_cast<float>(lrand48() % static_cast<long>(h - from.y)));
    // Shots during the recoil are ignored, so each one is followed by steps until the cannon is
    // ready.
    cannon->fire2Point(aim);
    while (!cannon->getReady()) step();
  }
  for (int frame = 0; frame < longestFlight; ++frame) step();
  // Removed bullets may still be waiting in the list, as an update drops one at a time, so just
  // those not marked removed are counted.
  int parked = 0;
  for (const kelp::Ref<Bullet>& bullet : *cannon->getBullets()) {
    if (!bullet->getRemoved()) ++parked;
  }
  EXPECT_EQ(parked, 0);
}

}  // namespace
