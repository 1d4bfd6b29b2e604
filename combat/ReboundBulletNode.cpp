/*
 * Spends one store of lives on walls and fish alike. Creation sets the lives and flags, the
 * inherited move charges the walls and collideWithFish charges the fish. Whichever takes the last
 * life calls runBombAnimation, and its delayed callback then marks the bullet as removable.
 */
#include "combat/ReboundBulletNode.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"
#include "fish/Fish.h"

namespace {

// The angle between two points taken as vectors from the screen origin; 0 when either is the origin.
float angleBetween(const kelp::Vec2& a, const kelp::Vec2& b) {
  const float lengths = a.length() * b.length();
  if (lengths == 0) return 0;
  // Rounding can push the quotient just past 1, where acos gives NaN, and that would spread into
  // the velocity.
  return std::acos(std::clamp(a.dot(b) / lengths, -1.0f, 1.0f));
}

}  // namespace

ReboundBulletNode* ReboundBulletNode::createWithCollideTime(int lives) {
  auto* bullet = kelp::makeAutoreleased<ReboundBulletNode>();
  return bullet->initWithCollideTime(lives) ? bullet : nullptr;
}

bool ReboundBulletNode::initWithCollideTime(int lives) {
  if (!initWithFileName(kFrame)) return false;
  setLives(lives);
  setCountsWalls(true);
  setCanCatchFish(true);
  setReboundType(true);
  return true;
}

bool ReboundBulletNode::collideWithFish(Fish* fish) {
  // A hit also records the fish as the last one, so overlapping it on the next frame costs no
  // second life.
  if (!touchesFish(fish)) return false;
  fish->setFishGoldMoveDone(false);
  const kelp::Vec2& velocity = getVelocity();
  const float alpha = angleBetween(fish->getSprite()->getPosition(), getPosition());
  // The turn mixes the radian angle with the fish's rotation in degrees; the game's feel depends on it.
  const float heading =
      (alpha + fish->getSprite()->getRotation()) * 0.5f - std::atan2(velocity.y, velocity.x);
  // The doubling builds up: a bullet at speed 300 leaves its first fish at 600 and its second at
  // 1200.
  const float speed = 2 * velocity.length();
  setVelocity({speed * std::cos(heading), speed * std::sin(heading)});
  setLives(getLives() - 1);
  // With no lives left, move and touchesFish both return early, so the burst stays where it is and
  // cannot start twice.
  if (getLives() <= 0) runBombAnimation();
  return true;
}

void ReboundBulletNode::runBombAnimation() {
  if (kelp::SpriteFrame* burst = kelp::Context::current().spriteFrames().spriteFrameByName(kBurstFrame)) {
    setDisplayFrame(burst);
  }
  setHadBomb(true);
  runAction(kelp::Sequence::create(
      {kelp::DelayTime::create(kBurstSeconds),
       kelp::CallFunc::create(this, kelp::callfuncSelector(&SpecialBulletNode::bombAnimationDone))}));
}
