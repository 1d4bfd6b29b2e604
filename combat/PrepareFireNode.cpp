/*
 * Keeps three copies of one sprite frame pulsing, turned by 0, 30 and 60 degrees. Each waits at
 * scale 0 for its own delay, then startPulse gives it an endless jump to 1.5 and shrink to 0. The
 * delays are 0, 0.25 and 0.5 seconds and a pulse lasts 0.5, so the third spark runs in step with
 * the first.
 */
#include "combat/PrepareFireNode.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Sprite.h"

namespace {

constexpr float kSparkTurnDegrees = 30;
constexpr float kPulseStartScale = 1.5f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseStagger = 0.25f;

}  // namespace

PrepareFireNode* PrepareFireNode::create() {
  auto* node = kelp::makeAutoreleased<PrepareFireNode>();
  return node->init() ? node : nullptr;
}

bool PrepareFireNode::init() {
  if (!kelp::Node::init()) return false;
  for (int i = 0; i < kSparks; ++i) {
    kelp::Sprite* spark = kelp::Sprite::createWithSpriteFrameName(kFrame);
    if (!spark) return false;
    spark->setRotation(kSparkTurnDegrees * static_cast<float>(i));
    // A spark waiting for its turn stays out of sight.
    spark->setScale(0);
    addChild(spark);
    spark->runAction(kelp::Sequence::create(
        {kelp::DelayTime::create(kPulseStagger * static_cast<float>(i)),
         kelp::CallFuncN::create(this, kelp::callfuncNSelector(&PrepareFireNode::startPulse))}));
  }
  return true;
}

void PrepareFireNode::startPulse(kelp::Node* spark) {
  // An endless repeat never finishes, so it is started from a callback instead of being a step of
  // the delay sequence.
  spark->runAction(kelp::RepeatForever::create(kelp::Sequence::create(
      {kelp::ScaleTo::create(0, kPulseStartScale), kelp::ScaleTo::create(kPulseSeconds, 0)})));
}

void PrepareFireNode::removeSelf() {
  removeAllChildrenWithCleanup(true);
  // Leaving the parent may drop the last reference to the marker, so this comes last and no member
  // is touched after it.
  removeFromParentAndCleanup(true);
}
