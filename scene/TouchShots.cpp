/*
 * Turns touches on the fishing scene into cannon shots or, while auto fire is on, into the choice
 * of a fish to follow. A press fires at once and starts the scene's autoFire timer; moving the
 * finger shifts the aim point that repeat() shoots at, and lifting it stops the timer. With auto
 * fire on, chooseAutoTarget() marks a fish and followAutoTarget() copies its position into that
 * same aim point. The cannon and fish controllers are looked up on each use, and a null one makes
 * the step do nothing.
 */
#include "scene/TouchShots.h"

#include "combat/CannonControler.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/ControlButton.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Sprite.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "scene/GameScene2.h"

namespace {
// Touches in the bottom bar belong to the cannon's buttons, never to the water.
constexpr float kHudBandHeight = 74;
}  // namespace

TouchShots::TouchShots(GameScene2& scene) : scene_(scene) {}

void TouchShots::began(const kelp::Touch* touch) {
  if (!onWater(touch)) return;
  if (scene_.isAutoFireOn()) {
    chooseAutoTarget(touch->getLocation());
    return;
  }
  if (upgradeTipShown()) return;
  aimPoint_ = touch->getLocation();
  fireAt(aimPoint_);
  if (CannonControler* cannon = scene_.getCannonControler()) {
    scene_.schedule(kelp::scheduleSelector(&GameScene2::autoFire), cannon->getFireSpeed());
  }
}

void TouchShots::moved(const kelp::Touch* touch) {
  if (!onWater(touch)) return;
  // Stored even when no shot follows, so that a later repeat() shoots at the newest point.
  aimPoint_ = touch->getLocation();
  if (!scene_.isAutoFireOn() && !upgradeTipShown()) fireAt(aimPoint_);
}

void TouchShots::ended() {
  // Auto fire runs on the same timer, so lifting the finger must not stop it then.
  if (!scene_.isAutoFireOn()) scene_.unschedule(kelp::scheduleSelector(&GameScene2::autoFire));
}

void TouchShots::repeat() {
  if (!upgradeTipShown()) fireAt(aimPoint_);
}

void TouchShots::chooseAutoTarget(kelp::Vec2 point) {
  FishControler* fishes = scene_.getFishControler();
  if (!fishes) return;
  kelp::Sprite* marker = scene_.getAutoTargetMarker();
  Fish* found = nullptr;
  float size = 1;
  for (const kelp::Ref<Fish>& fish : *fishes->getFishes()) {
    if (!fish) break;
    kelp::Sprite* sprite = fish->getSprite();
    // Runs before the check for an earlier hit, so that fish further down the list lose an old
    // mark too and at most one stays marked.
    fish->setAutoTarget(false);
    if (found || !sprite) continue;
    // The middle of the fish's box, so that a tap on a fin's tip or the water round it does not count.
    const kelp::Rect box = sprite->boundingBox();
    const float x = box.origin.x, y = box.origin.y, w = box.size.width, h = box.size.height;
    // A box at (100, 200) of 200 by 100 is hit only for x from 120 to 260 and y from 220 to 280.
    if (!kelp::Rect(x + 0.1f * w, y + 0.2f * h, 0.7f * w, 0.6f * h).containsPoint(point)) continue;
    fish->setAutoTarget(true);
    found = fish.get();
    // A fish 150 wide at scale 1 gives 1.5, so the marker shrinks from 4.5 to 1.5.
    size = sprite->getContentSize().width * sprite->getScale() / 100;
  }
  if (!found || !marker) return;
  scene_.autoTargetFishDeadAndHideTip();
  // The ring drops onto the fish from three times its size.
  marker->setScale(3 * size);
  marker->runAction(kelp::Spawn::create({kelp::FadeIn::create(0.5f), kelp::ScaleTo::create(0.5f, size)}));
}

void TouchShots::followAutoTarget() {
  FishControler* fishes = scene_.getFishControler();
  if (!fishes) return;
  for (const kelp::Ref<Fish>& fish : *fishes->getFishes()) {
    if (!fish) break;
    if (!fish->getAutoTarget() || !fish->getSprite()) continue;
    aimPoint_ = fish->getSprite()->getPosition();
    if (kelp::Sprite* marker = scene_.getAutoTargetMarker()) marker->setPosition(aimPoint_);
    return;
  }
}

bool TouchShots::onWater(const kelp::Touch* touch) const {
  return touch->getLocation().y >= kHudBandHeight && !onHudButton(touch);
}

bool TouchShots::onHudButton(const kelp::Touch* touch) const {
  // An enabled button claims its touches itself; a disabled one lets them through to the water.
  for (const kelp::Ref<kelp::Node>& child : scene_.getChildren()) {
    auto* button = dynamic_cast<kelp::ControlButton*>(child.get());
    if (button && button->isVisible() && button->isTouchInside(touch)) return true;
  }
  return false;
}

bool TouchShots::upgradeTipShown() const {
  return scene_.getChildByTag(GameSceneTag::kUpgradeTip) != nullptr;
}

void TouchShots::fireAt(kelp::Vec2 point) {
  if (CannonControler* cannon = scene_.getCannonControler()) cannon->fire2Point(point);
}
