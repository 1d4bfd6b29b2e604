/*
 * Flies a one-shot bullet that ends in one of two ways, each with its own callback on the same
 * target. A hit passes the fish on through runBombAnimation, while leaving the screen is reported
 * straight from move. The life count keeps the two apart.
 */
#include "combat/LineBulletNode.h"

#include "fish/Fish.h"

LineBulletNode* LineBulletNode::createWithCollideWithFishCallBack(kelp::Object* target,
                                                                  kelp::CallFuncOSelector hitCallback) {
  auto* bullet = kelp::makeAutoreleased<LineBulletNode>();
  return bullet->initWithCallBack(target, hitCallback) ? bullet : nullptr;
}

bool LineBulletNode::initWithCallBack(kelp::Object* target, kelp::CallFuncOSelector hitCallback) {
  if (!initWithFileName(kFrame)) return false;
  target_ = target;
  hitCallback_ = hitCallback;
  setLives(1);
  setCanCatchFish(true);
  return true;
}

void LineBulletNode::move(float dt) {
  // A hit has already used the last life, so a spent bullet neither moves on nor reports leaving.
  if (getLives() <= 0) return;
  const kelp::Vec2 position = getPosition() + getVelocity() * dt;
  setPosition(position);
  int lives = getLives();
  // Past a corner both axes count, taking one life to -1, which is why the test below is for above
  // zero.
  if (position.x < 0 || position.x > screenSize().width) --lives;
  if (position.y < 0 || position.y > screenSize().height) --lives;
  setLives(lives);
  if (lives > 0) return;
  bombAnimationDone();
  if (target_ && leaveCallback_) (target_->*leaveCallback_)();
}

bool LineBulletNode::collideWithFish(Fish* fish) {
  if (!touchesFish(fish)) return false;
  setLives(getLives() - 1);
  runBombAnimation();
  // The link settles the fish; the combat step must not settle it again.
  setCanCatchFish(false);
  return true;
}

void LineBulletNode::runBombAnimation() {
  bombAnimationDone();
  if (target_ && hitCallback_ && getLastFish()) (target_->*hitCallback_)(getLastFish());
}
