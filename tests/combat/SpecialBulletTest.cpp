/*
 * Drives the special bullets without a cannon: each is put on the layer and moved by calling move
 * directly, while tick runs only the engine's actions, such as a burst. This keeps flight time and
 * animation time apart, so each can be measured alone. The cases cover bouncing, losing lives at
 * walls, and the different ways the kinds end and tell their owner.
 */
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "combat/DispersedBulletNode.h"
#include "combat/DispersedSubBulletNode.h"
#include "combat/LineBulletNode.h"
#include "combat/ReboundBulletNode.h"

using kelp::Vec2;

namespace {

class SpecialBulletTest : public combattest::CombatTest {
 protected:
  kelp::Ref<ReboundBulletNode> bulletAt(Vec2 at, Vec2 velocity, int lives) {
    kelp::Ref<ReboundBulletNode> bullet = ReboundBulletNode::createWithCollideTime(lives);
    bullet->setPosition(at);
    bullet->setVelocity(velocity);
    layer->addChild(bullet.get());
    return bullet;
  }
};

// One call of move: the state before it, and the position, velocity and lives expected after it.
struct MoveCase {
  const char* what;
  Vec2 from;
  Vec2 velocity;
  int lives;
  Vec2 to;
  Vec2 velocityAfter;
  int livesAfter;
};

TEST_F(SpecialBulletTest, MovingBouncesInsideTheScreenAndKeepsAMinimumSpeed) {
  const float w = screen().width, h = screen().height;
  // A frame is 1/60 of a second, so 600 covers 10 points. From w - 1 that would end at w + 9, and
  // the position is held at w. The slow bullet shows the order of steps: it covers 30 / 60 = 0.5
  // at its old speed, and only then is the speed raised to 50.
  const MoveCase cases[] = {
      {"slow components are pushed up to 50, a still one stays",
       {300, 300},
       {-30, 0},
       3,
       {299.5f, 300},
       {-50, 0},
       3},
      {"the right wall turns the bullet back and costs a life",
       {w - 1, 300},
       {600, 120},
       3,
       {w, 302},
       {-600, 120},
       2},
      {"a corner is two walls", {2, 2}, {-600, -600}, 3, {0, 0}, {600, 600}, 1},
      {"no lives, no move", {300, 300}, {600, 0}, 0, {300, 300}, {600, 0}, 0},
      {"the top wall", {500, h - 1}, {0, 300}, 2, {500, h}, {0, -300}, 1},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    kelp::Ref<ReboundBulletNode> bullet = bulletAt(c.from, c.velocity, c.lives);
    bullet->move(combattest::kFrame);
    EXPECT_NEAR(bullet->getPositionX(), c.to.x, 1e-3f);
    EXPECT_NEAR(bullet->getPositionY(), c.to.y, 1e-3f);
    EXPECT_EQ(bullet->getVelocity(), c.velocityAfter);
    EXPECT_EQ(bullet->getLives(), c.livesAfter);
    bullet->removeFromParent();
  }
}

TEST_F(SpecialBulletTest, TheWallThatTakesTheLastLifeBurstsTheBulletAndFreesItHalfASecondLater) {
  kelp::Ref<ReboundBulletNode> bullet = bulletAt({screen().width - 1, 300}, {600, 0}, 1);
  bullet->move(combattest::kFrame);
  EXPECT_EQ(bullet->getLives(), 0);
  EXPECT_TRUE(bullet->getHadBomb());
  EXPECT_TRUE(
      bullet->isFrameDisplayed(context.spriteFrames().spriteFrameByName(ReboundBulletNode::kBurstFrame)));
  // 29 frames are 0.48 seconds and 31 are 0.52, so the two checks stand on either side of the half
  // second.
  tick(29);
  EXPECT_FALSE(bullet->getCanRemove());
  tick(2);
  EXPECT_TRUE(bullet->getCanRemove());
}

// Counts the calls special bullets make to their owner.
class CallCounter : public kelp::Object {
 public:
  void burst(kelp::Node*) { ++bursts; }
  void hit(kelp::Object*) { ++hits; }
  void left() { ++leaves; }
  int bursts = 0, hits = 0, leaves = 0;
};

TEST_F(SpecialBulletTest, EachKindSpendsItsLivesOnWallsAndEndsItsOwnWay) {
  kelp::Ref<CallCounter> owner = kelp::Ref<CallCounter>::adopt(new CallCounter);
  const auto burst = kelp::callfuncNSelector(&CallCounter::burst);
  struct KindCase {
    const char* what;
    kelp::Ref<SpecialBulletNode> bullet;
    int livesAfter;
    bool ended;
    int bursts, leaves;
  };
  // Built ahead of the table because it needs a second callback, for leaving the screen.
  kelp::Ref<LineBulletNode> line = LineBulletNode::createWithCollideWithFishCallBack(
      owner.get(), kelp::callfuncOSelector(&CallCounter::hit));
  line->setBulletMoveOutScreenActionDone(kelp::callfuncSelector(&CallCounter::left));
  // One move from the corner passes two walls. The sub-bullet ends there with 0 lives, and the
  // line bullet goes down to -1 but still reports leaving once.
  KindCase cases[] = {
      {"a sub-bullet bursts at its second wall", DispersedSubBulletNode::create(), 0, true, 0, 0},
      {"an origin scatter bullet loses nothing at walls",
       DispersedBulletNode::createWithCollideWithFishCallBack(true, owner.get(), burst), 1, false, 0, 0},
      {"a line bullet out on both axes has left once", line, -1, true, 0, 1},
  };
  for (KindCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The owner is shared by the cases, so these counts start afresh. The hits are left to add up,
    // which lets the check after the loop speak for all the cases.
    owner->bursts = owner->leaves = 0;
    c.bullet->setPosition({2, 2});
    c.bullet->setVelocity({-600, -600});
    layer->addChild(c.bullet.get());
    c.bullet->move(combattest::kFrame);
    c.bullet->move(combattest::kFrame);
    EXPECT_EQ(c.bullet->getLives(), c.livesAfter);
    // A kind ends either by bursting or by being removable at once, so one of the two is enough.
    EXPECT_EQ(c.bullet->getHadBomb() || c.bullet->getCanRemove(), c.ended);
    EXPECT_EQ(owner->leaves, c.leaves);
    // 40 frames give the sub-bullet's pop time to finish, which the check after the loop relies
    // on.
    tick(40);
  }
  EXPECT_TRUE(cases[0].bullet->getCanRemove()) << "once its pop has played";
  EXPECT_EQ(owner->hits, 0);
}

// Only move is called, so the two seconds are counted from the time passed to it and not by the
// engine's clock. 118 frames are 1.97 seconds and 122 are 2.03. At 400 a second the bullet gets
// from 300 to about 1113, short of the wall at 1136, so a wall cannot be what bursts it.
TEST_F(SpecialBulletTest, OneOfTheEightScatterBulletsBurstsByItselfAfterTwoSecondsOfFlight) {
  kelp::Ref<CallCounter> owner = kelp::Ref<CallCounter>::adopt(new CallCounter);
  kelp::Ref<DispersedBulletNode> bullet = DispersedBulletNode::createWithCollideWithFishCallBack(
      false, owner.get(), kelp::callfuncNSelector(&CallCounter::burst));
  bullet->setPosition({300, 300});
  bullet->setVelocity({400, 0});
  layer->addChild(bullet.get());
  for (int frame = 0; frame < 118; ++frame) bullet->move(combattest::kFrame);
  EXPECT_EQ(owner->bursts, 0);
  for (int frame = 0; frame < 4; ++frame) bullet->move(combattest::kFrame);
  EXPECT_EQ(owner->bursts, 1) << "and only once";
  EXPECT_TRUE(bullet->getCanRemove());
}

}  // namespace
