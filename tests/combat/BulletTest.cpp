/*
 * Flies single bullets without a cannon and checks how they rebound, when they are used up and
 * what rectangle they report. A test launches with shoot(), then flyOutAndBounce() ticks until the
 * bullet is off the screen and calls the rebound by hand. headingOf() measures the new flight
 * between two frames, so it moves the bullet on and has to come after the checks of the border
 * position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CombatFixture.h"
#include "combat/Bullet.h"

using combattest::CombatTest;
using kelp::Point;

namespace {

class BulletTest : public CombatTest {
 protected:
  Bullet* shoot(Point from, float degrees) {
    const float radians = degrees * combattest::kPi / 180;
    Bullet* bullet = Bullet::createWithPosition(from, from, "bullet_01.png", radians, degrees);
    layer->addChild(bullet->getSprite());
    held.emplace_back(bullet);  // the cannon's list holds bullets in the game
    return bullet;
  }
  // A bullet exactly on an edge still counts as inside, so one put back on the border is flown
  // again.
  bool outside(const Bullet* bullet) {
    const Point at = bullet->getSprite()->getPosition();
    return at.x < 0 || at.x > screen().width || at.y < 0 || at.y > screen().height;
  }
  // Flies until the bullet has left the screen, then rebounds as the combat step does.
  void flyOutAndBounce(Bullet* bullet) {
    for (int i = 0; i < 600 && !outside(bullet); ++i) tick();
    const float w = screen().width, h = screen().height;
    bullet->doBulletBounce({0, 0}, {0, h}, {w, 0}, {w, h});
  }
  float headingOf(Bullet* bullet) {
    tick();  // a new move starts on the frame after it was given
    const Point before = bullet->getSprite()->getPosition();
    tick();
    const Point step = bullet->getSprite()->getPosition() - before;
    EXPECT_NEAR(step.length(), 800 * combattest::kFrame, 0.05f) << "bullets fly at 800 units per second";
    return std::atan2(step.y, step.x) * 180 / combattest::kPi;
  }

  // The layer is given just the sprite, so these references keep the bullets themselves for the
  // whole test.
  std::vector<kelp::Ref<Bullet>> held;
};

struct ReboundCase {
  const char* what;
  Point from;
  float degrees;
  Point border;
  float backDegrees;
};

// From 200 left of the right edge at 30 degrees the bullet climbs 200 x tan 30 = 115.5, so it
// restarts at y 315.5, heading 180 - 30 = 150. Near a corner the heading back is -90 minus the old
// one: 45 gives -135, but 30 gives -120, not the straight reverse -150.
TEST_F(BulletTest, LeavingTheScreenRestartsTheFlightFromTheBorderAlongTheMirroredHeading) {
  const float w = screen().width, h = screen().height;
  const ReboundCase cases[] = {
      {"straight up finds no crossing and comes straight back", {300, 100}, 90, {300, h}, -90},
      {"right edge at 30 degrees", {w - 200, 200}, 30, {w, 200 + 200 * std::tan(combattest::kPi / 6)}, 150},
      {"top edge at 60 degrees", {400, h - 200}, 60, {400 + 200 / std::tan(combattest::kPi / 3), h}, -60},
      {"within reach of the top-right corner at 45 degrees", {w - 300, h - 300}, 45, {w, h}, -135},
      {"within reach of the top-right corner at 30 degrees",
       {w - 300 * std::sqrt(3.0f), h - 300},
       30,
       {w, h},
       -120},
  };
  for (const ReboundCase& c : cases) {
    SCOPED_TRACE(c.what);
    Bullet* bullet = shoot(c.from, c.degrees);
    flyOutAndBounce(bullet);
    ASSERT_FALSE(bullet->getRemoved());
    EXPECT_NEAR(bullet->getSprite()->getPositionX(), c.border.x, 1.5f);
    EXPECT_NEAR(bullet->getSprite()->getPositionY(), c.border.y, 1.5f);
    EXPECT_EQ(bullet->getStartPoint(), bullet->getSprite()->getPosition());
    EXPECT_NEAR(combattest::normalisedDegrees(headingOf(bullet) - c.backDegrees), 0, 0.5f);
    bullet->stopAction();
  }
}

TEST_F(BulletTest, FourReboundsThenTheNextExitRemovesTheBullet) {
  Bullet* bullet = shoot({300, 100}, 90);
  for (int rebound = 1; rebound <= Bullet::kMaxRebounds; ++rebound) {
    flyOutAndBounce(bullet);
    ASSERT_FALSE(bullet->getRemoved()) << "rebound " << rebound;
    ASSERT_EQ(bullet->getSprite()->getParent(), layer);
  }
  // The fifth exit sets the removed flag and also takes the sprite off the layer.
  flyOutAndBounce(bullet);
  EXPECT_TRUE(bullet->getRemoved());
  EXPECT_EQ(bullet->getSprite()->getParent(), nullptr);
}

// Content of 20 x 40 at (100, 100) must give (90, 80, 20, 40), despite the scale of 3 and the turn
// of 37 degrees.
TEST_F(BulletTest, TheRectangleIsTheUnscaledContentCentredOnThePositionWhateverTheRotation) {
  Bullet* bullet = shoot({100, 100}, 37);
  bullet->getSprite()->setScale(3);
  const kelp::Size size = bullet->getSprite()->getContentSize();
  EXPECT_EQ(bullet->geBulletRect(),
            kelp::Rect(100 - size.width / 2, 100 - size.height / 2, size.width, size.height));
}

}  // namespace
