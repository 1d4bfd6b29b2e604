#include "scene/TouchShots.h"

#include "combat/CannonControler.h"
#include "engine/input/ControlButton.h"
#include "engine/input/Touch.h"
#include "scene/GameScene2.h"

namespace {
// Touches in the bottom bar belong to the cannon's buttons, never to the water.
constexpr float kHudBandHeight = 74;
}  // namespace

TouchShots::TouchShots(GameScene2& scene) : scene_(scene) {}

void TouchShots::began(const kelp::Touch* touch) {
  if (!onWater(touch) || scene_.isAutoFireOn() || upgradeTipShown()) return;
  aimPoint_ = touch->getLocation();
  fireAt(aimPoint_);
  if (CannonControler* cannon = scene_.getCannonControler()) {
    scene_.schedule(kelp::scheduleSelector(&GameScene2::autoFire), cannon->getFireSpeed());
  }
}

void TouchShots::moved(const kelp::Touch* touch) {
  if (!onWater(touch)) return;
  aimPoint_ = touch->getLocation();
  if (!scene_.isAutoFireOn() && !upgradeTipShown()) fireAt(aimPoint_);
}

void TouchShots::ended() {
  if (!scene_.isAutoFireOn()) scene_.unschedule(kelp::scheduleSelector(&GameScene2::autoFire));
}

void TouchShots::repeat() {
  if (!upgradeTipShown()) fireAt(aimPoint_);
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
