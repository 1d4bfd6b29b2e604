/*
 * Ends a small bubble in two phases: a hit or a used-up wall count starts the pop, and the bullet
 * is released for removal only when the pop's last action calls bombAnimationDone. The had-bomb
 * flag marks the time between.
 */
#include "combat/DispersedSubBulletNode.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"
#include "fish/Fish.h"

DispersedSubBulletNode* DispersedSubBulletNode::create() {
  auto* bullet = kelp::makeAutoreleased<DispersedSubBulletNode>();
  return bullet->initSubBullet() ? bullet : nullptr;
}

bool DispersedSubBulletNode::initSubBullet() {
  if (!initWithFileName(kFrame)) return false;
  setLives(2);
  setCountsWalls(true);
  setCanCatchFish(true);
  runAction(kelp::RepeatForever::create(kelp::RotateBy::create(1, kSpinDegreesPerSecond)));
  return true;
}

bool DispersedSubBulletNode::collideWithFish(Fish* fish) {
  if (!touchesFish(fish)) return false;
  // A fish ends the bullet however many wall lives remain.
  setLives(0);
  fish->setFishGoldMoveDone(false);
  runBombAnimation();
  return true;
}

void DispersedSubBulletNode::runBombAnimation() {
  if (getHadBomb()) return;
  // Set before anything else: the combat step settles the fish right after this call.
  setHadBomb(true);
  // Ends the endless spin, so that only the pop drives the sprite.
  stopAllActions();
  if (kelp::SpriteFrame* pop = kelp::Context::current().spriteFrames().spriteFrameByName(kPopFrame)) {
    setDisplayFrame(pop);
  }
  setScale(0.6f);
  // The steps run in turn, so the bullet stays around for 0.3 + 0.1 + 0.1 = 0.5 seconds after the
  // hit.
  runAction(kelp::Sequence::create(
      {kelp::ScaleTo::create(0.3f, 1.2f), kelp::ScaleTo::create(0.1f, 0.9f), kelp::FadeOut::create(0.1f),
       kelp::CallFunc::create(this, kelp::callfuncSelector(&SpecialBulletNode::bombAnimationDone))}));
}
