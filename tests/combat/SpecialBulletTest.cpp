#include <gtest/gtest.h>

#include "CombatFixture.h"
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
  tick(29);
  EXPECT_FALSE(bullet->getCanRemove());
  tick(2);
  EXPECT_TRUE(bullet->getCanRemove());
}

}  // namespace
