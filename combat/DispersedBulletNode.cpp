/*
 * Runs both stages of a scatter shot with one class, split by the origin flag. An origin bullet
 * ends on touching a fish, the others when their age runs out, and both paths meet in
 * runBombAnimation, which reports to the target.
 */
#include "combat/DispersedBulletNode.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"

DispersedBulletNode* DispersedBulletNode::createWithCollideWithFishCallBack(
    bool origin, kelp::Object* target, kelp::CallFuncNSelector callback) {
  auto* bullet = kelp::makeAutoreleased<DispersedBulletNode>();
  return bullet->initWithCallBack(origin, target, callback) ? bullet : nullptr;
}

bool DispersedBulletNode::initWithCallBack(bool origin, kelp::Object* target,
                                           kelp::CallFuncNSelector callback) {
  if (!initWithFileName(kFrame)) return false;
  origin_ = origin;
  target_ = target;
  callback_ = callback;
  setLives(1);
  runAction(kelp::RepeatForever::create(kelp::RotateBy::create(1, kSpinDegreesPerSecond)));
  return true;
}

void DispersedBulletNode::move(float dt) {
  SpecialBulletNode::move(dt);
  // Counted by the combat step rather than by an action, so the burst only ever reaches the
  // controller from inside its own step.
  if (origin_ || getCanRemove()) return;
  // Age grows by whole steps, so the burst comes on the first step at or past the limit: with dt
  // 0.5, the fourth.
  age_ += dt;
  if (age_ >= kLifeSeconds) runBombAnimation();
}

bool DispersedBulletNode::collideWithFish(Fish* fish) {
  if (!origin_ || !touchesFish(fish)) return false;
  setLives(getLives() - 1);
  runBombAnimation();
  return true;
}

void DispersedBulletNode::runBombAnimation() {
  // A bullet already due for removal must not report a second burst.
  if (getCanRemove()) return;
  bombAnimationDone();
  if (target_ && callback_) (target_->*callback_)(this);
}
