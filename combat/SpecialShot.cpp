/*
 * Carries an armed shot from its marker on the cannon to its effect. arm stores the type, and fire
 * turns it into a laser, a scatter bullet or a line bullet. The two bullets disarm the shot at
 * once, while the laser stays armed and each further shot sweeps it until its timer ends it. A
 * scatter shot goes on through two callbacks, the first bullet bursting into eight and each of
 * those into eight smaller ones. Beam, marker and finger hint are found again by tag, so their
 * tags and parents must match between the methods.
 */
#include "combat/SpecialShot.h"

#include <algorithm>
#include <cmath>

#include "combat/CannonBulletType.h"
#include "combat/CannonControler.h"
#include "combat/DispersedBulletNode.h"
#include "combat/DispersedSubBulletNode.h"
#include "combat/LineBulletNode.h"
#include "combat/PrepareFireNode.h"
#include "core/Common.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "fish/WorldScreen.h"

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr int kEffectLaser = 15;
constexpr int kEffectScatterPop = 16;
constexpr float kBulletSpeed = 400;
constexpr float kSubBulletSpeed = 500;
constexpr int kBurstCount = 8;
constexpr float kBurstStepDegrees = 45;
constexpr int kOriginSpecialKind = 2;
constexpr float kFingerSeconds = 0.9f;
constexpr float kFingerTurn = 120;

// A velocity of `speed` along `degrees`, measured clockwise from straight up.
kelp::Vec2 velocityAlong(float degrees, float speed) {
  // Zero degrees points up, so sine gives x and cosine gives y: 90 degrees at speed 400 is (400,
  // 0), straight to the right.
  const float radians = degrees * kRadiansPerDegree;
  return kelp::Vec2(std::sin(radians), std::cos(radians)) * speed;
}

// The heading from `from` to `to`, clockwise from straight up.
float headingTo(const kelp::Point& from, const kelp::Point& to) {
  // The x difference goes first for the same reason: a target 100 right and 100 up gives 45
  // degrees.
  return std::atan2(to.x - from.x, to.y - from.y) * kDegreesPerRadian;
}

}  // namespace

void SpecialShot::arm(int type) {
  type_ = type;
  showCannonPrepareAnimation();
  laserCoins_ = 0;
  if (type == CannonBulletTypeLaser) showFingerHint();
}

void SpecialShot::showCannonPrepareAnimation() {
  kelp::Sprite* cannon = cannon_.getCannonSprite();
  // The old marker goes first, so the tag names one marker at most. If the new one cannot be made
  // the cannon stays bare, and fire copes with a missing marker.
  cannon->removeChildByTag(kTagMarker, true);
  PrepareFireNode* marker = PrepareFireNode::create();
  if (!marker) return;
  const kelp::Size& size = cannon->getContentSize();
  marker->setAnchorPoint({0.5f, 0});
  // The marker stands on the middle of the cannon's top edge and, as its child, turns with it.
  marker->setPosition(size.width * 0.5f, size.height);
  cannon->addChild(marker, 1, kTagMarker);
}

void SpecialShot::showFingerHint() {
  kelp::Layer* parent = cannon_.getParentLayer();
  parent->removeChildByTag(kTagFinger, true);
  kelp::Texture2D* texture = Common::getInstance()->getFingerTexture();
  kelp::Sprite* finger = texture ? kelp::Sprite::createWithTexture(texture) : nullptr;
  if (!finger) return;
  const float w = cannon_.getScreenSize().width, h = cannon_.getScreenSize().height;
  // On a 1000 by 600 screen these are (300, 180), (700, 180) and (500, 360).
  const kelp::Point left(0.3f * w, 0.3f * h), right(0.7f * w, 0.3f * h), top(0.5f * w, 0.6f * h);
  finger->setRotation(-150);
  finger->setPosition(left);
  // The finger sweeps along an arch and back, turning as a hand would.
  finger->runAction(kelp::RepeatForever::create(
      kelp::Sequence::create({kelp::BezierTo::create(kFingerSeconds, {right, left, top}),
                              kelp::BezierTo::create(kFingerSeconds, {left, right, top})})));
  // The turn takes as long as the sweep, so both reverse together: from -150 degrees to -30 on the
  // way out, and back again.
  finger->runAction(kelp::RepeatForever::create(
      kelp::Sequence::create({kelp::RotateBy::create(kFingerSeconds, kFingerTurn),
                              kelp::RotateBy::create(kFingerSeconds, -kFingerTurn)})));
  parent->addChild(finger, cannon_.getCannonZOrder(), kTagFinger);
}

void SpecialShot::fire(const kelp::Point& target) {
  kelp::Sprite* cannon = cannon_.getCannonSprite();
  auto* marker = dynamic_cast<PrepareFireNode*>(cannon->getChildByTag(kTagMarker));
  if (type_ == CannonBulletTypeLaser) {
    // Started by the first shot whether or not the marker is still there: an armed laser always
    // runs, and so always ends.
    if (!cannon_.getParentLayer()->getChildByTag(kTagFlash)) startLaser();
  } else if (marker) {
    // The flash takes its place from the marker, so this must come before the marker is removed.
    showMuzzleFlash(marker->getPosition());
  }
  if (marker) marker->removeSelf();
  // The type is read only now because startLaser puts it back to normal when the beam's frame is
  // missing; the switch then falls to the default and does nothing.
  switch (type_) {
    case CannonBulletTypeLaser:
      // The laser stays armed until its time is up; every shot meanwhile sweeps it.
      sweepLaser();
      // Returning here skips the reset below, which would disarm the laser after its first shot.
      return;
    case CannonBulletTypeDispersed:
      launchScatter(target);
      break;
    case CannonBulletTypeLine:
      launchLine(target);
      break;
    default:
      break;
  }
  // Scatter and line are single shots, disarmed even when their bullet could not be made.
  type_ = CannonBulletTypeNormal;
}

void SpecialShot::startLaser() {
  laserCoins_ = 0;
  kelp::Sprite* laser = kelp::Sprite::createWithSpriteFrameName(kLaserFrame);
  if (!laser) {
    // No beam to run: the card's shot is over at once.
    type_ = CannonBulletTypeNormal;
    if (WorldScreen* screen = cannon_.getScreen()) screen->setCanTouchButton(true);
    return;
  }
  kelp::Sprite* cannon = cannon_.getCannonSprite();
  const kelp::Size& screen = cannon_.getScreenSize();
  // Long enough to reach a top corner from the bottom centre.
  const float length = std::sqrt(screen.width * screen.width / 4 + screen.height * screen.height);
  laser->setAnchorPoint({0.5f, 0});
  laser->setOpacity(0);
  // Only the length is stretched: a frame 200 high scales by 4 to reach 800, and its width stays
  // as drawn.
  laser->setScaleY(length / laser->getContentSize().height);
  laser->setRotation(cannon->getRotation());
  laser->setPosition(cannon->getPosition());
  // The beam carries its own timer, so the end of the shot does not depend on the player firing
  // again.
  laser->runAction(kelp::Sequence::create(
      {kelp::FadeIn::create(0.01f), kelp::DelayTime::create(kLaserSeconds),
       kelp::CallFuncN::create(&cannon_, kelp::callfuncNSelector(&CannonControler::laserBulletActionDone))}));
  // The tag is what lets fire see that a beam is already running and sweep it instead of starting
  // a second one.
  cannon_.getParentLayer()->addChild(laser, 1, kTagFlash);
  Common::playEffect(kEffectLaser);
}

void SpecialShot::showMuzzleFlash(const kelp::Point& at) {
  kelp::Sprite* flash = kelp::Sprite::createWithSpriteFrameName(kMuzzleFlashFrame);
  if (!flash) return;
  flash->setAnchorPoint({0.5f, 0});
  flash->setOpacity(0);
  flash->setPosition(at);
  flash->runAction(kelp::Sequence::create({kelp::FadeIn::create(0.01f), kelp::DelayTime::create(0.3f),
                                           kelp::FadeOut::create(0.5f), kelp::RemoveSelf::create()}));
  // It shares the laser's tag but hangs on the cannon, so the search for a beam on the parent
  // layer does not find it.
  cannon_.getCannonSprite()->addChild(flash, 1, kTagFlash);
}

void SpecialShot::sweepLaser() {
  kelp::Layer* parent = cannon_.getParentLayer();
  // The first sweep dismisses the finger hint, since the player has now used the laser.
  parent->removeChildByTag(kTagFinger, true);
  auto* laser = dynamic_cast<kelp::Sprite*>(parent->getChildByTag(kTagFlash));
  if (!laser) return;
  // Hits are tested only when a shot calls this, so the beam must take the cannon's present angle
  // before the loop.
  laser->setRotation(cannon_.getCannonSprite()->getRotation());
  FishControler* fishes = cannon_.getFishControler();
  for (const kelp::Ref<Fish>& fish : cannon_.liveFishes()) {
    // Tool fish keep their effects for a catch of their own.
    if (fish->getCaught() || fish->getFishToolType() != 0 || !fish->getSprite()) continue;
    if (!laserDeleteCollide(laser, fish->getSprite())) continue;
    fish->setFishGoldMoveDone(false);
    cannon_.killFish(fish.get());
    // The sum grows over all sweeps of one beam and is shown when the beam ends.
    laserCoins_ += static_cast<int>(fishes->getFishPriceById(fish->getFishType()));
  }
}

bool SpecialShot::laserDeleteCollide(kelp::Sprite* laser, kelp::Sprite* fishSprite) {
  const kelp::Rect beam = laser->boundingBox();
  // A first cut: the middle of the beam's box, from the bottom of the screen up.
  const kelp::Rect band(beam.origin.x + 0.2f * beam.size.width, 0, 0.6f * beam.size.width, beam.size.height);
  // The box of a tilted beam is far wider than the beam itself, so this test only discards distant
  // fish cheaply and the one below decides.
  if (!band.intersectsRect(fishSprite->boundingBox())) return false;
  // The laser's own space undoes its turn and stretch, so a plain rectangle test works at any
  // angle.
  const kelp::Point p = laser->convertToNodeSpace(CannonControler::worldPositionOf(fishSprite));
  const kelp::Size& fish = fishSprite->getContentSize();
  // A fish of 100 by 60 gives a margin of 36, so it is hit when its position lies up to 36 units
  // outside the beam, measured in the laser's space.
  const float margin = 0.6f * std::min(fish.width, fish.height);
  const kelp::Size& size = laser->getContentSize();
  return p.x >= -margin && p.x <= size.width + margin && p.y >= -margin && p.y <= size.height + margin;
}

void SpecialShot::laserBulletActionDone(kelp::Node* laser) {
  // The beam folds away; untagged, it cannot be taken for the next laser meanwhile.
  laser->setTag(kelp::Node::kInvalidTag);
  laser->runAction(kelp::Sequence::create(
      {kelp::ScaleTo::create(0.2f, 0, laser->getScaleY()), kelp::RemoveSelf::create()}));
  // A card armed while the beam ran keeps its shot.
  if (type_ == CannonBulletTypeLaser) type_ = CannonBulletTypeNormal;
  // The tip needs the total, so it is shown before the coins are cleared.
  cannon_.showTipLayer(CannonControler::closingTipRatio(laserCoins_), laserCoins_);
  laserCoins_ = 0;
  if (WorldScreen* screen = cannon_.getScreen()) screen->setCanTouchButton(true);
}

void SpecialShot::launchScatter(const kelp::Point& target) {
  const kelp::Point& from = cannon_.getCannonPosition();
  // This bullet reports to the first burst, whose eight bullets report to the second. The bullets
  // of the second burst are given no callback, which ends the chain.
  DispersedBulletNode* bullet = DispersedBulletNode::createWithCollideWithFishCallBack(
      true, &cannon_, kelp::callfuncNSelector(&CannonControler::dispersedOriganBulletNodeCallBack));
  if (!bullet) return;
  bullet->setSpeciaType(kOriginSpecialKind);
  bullet->setPosition(from);
  bullet->setVelocity(velocityAlong(headingTo(from, target), kBulletSpeed));
  cannon_.addSpecialBullet(bullet);
}

void SpecialShot::launchLine(const kelp::Point& target) {
  const kelp::Point& from = cannon_.getCannonPosition();
  LineBulletNode* bullet = LineBulletNode::createWithCollideWithFishCallBack(
      &cannon_, kelp::callfuncOSelector(&CannonControler::lineBulletMoveActionDone));
  if (!bullet) return;
  bullet->setBulletMoveOutScreenActionDone(kelp::callfuncSelector(&CannonControler::lineBulletMoveOutScreen));
  const float heading = headingTo(from, target);
  bullet->setSpeciaType(kOriginSpecialKind);
  bullet->setPosition(from);
  // Sprite rotation is also clockwise in degrees, so one heading both turns the picture and steers
  // the bullet.
  bullet->setRotation(heading);
  bullet->setVelocity(velocityAlong(heading, kBulletSpeed));
  cannon_.addSpecialBullet(bullet);
}

// Only the node's position is used, so any node can set off the burst; a bubble tool fish passes
// its own sprite.
void SpecialShot::dispersedOriganBulletNodeCallBack(kelp::Node* bullet) {
  const kelp::Point at = CannonControler::worldPositionOf(bullet);
  // The burst fans out around the line from the bottom centre of the screen through the burst.
  const float base = std::atan2(at.x - cannon_.getScreenSize().width / 2, at.y) * kDegreesPerRadian;
  // With a base of 10 degrees the bullets leave at 10, 55, 100 and so on up to 325, a full circle.
  for (int i = 0; i < kBurstCount; ++i) {
    DispersedBulletNode* scatter = DispersedBulletNode::createWithCollideWithFishCallBack(
        false, &cannon_, kelp::callfuncNSelector(&CannonControler::dispersedBulletNodeCallBack));
    if (!scatter) return;
    scatter->setPosition(at);
    scatter->setVelocity(velocityAlong(base + kBurstStepDegrees * static_cast<float>(i), kBulletSpeed));
    cannon_.addSpecialBullet(scatter);
  }
  playPop();
}

void SpecialShot::dispersedBulletNodeCallBack(kelp::Node* bullet) {
  const kelp::Point at = CannonControler::worldPositionOf(bullet);
  for (int i = 0; i < kBurstCount; ++i) {
    DispersedSubBulletNode* sub = DispersedSubBulletNode::create();
    // Leaving the loop instead of the method matters: the buttons must be released below even when
    // a bullet cannot be made.
    if (!sub) break;
    sub->setPosition(at);
    sub->setVelocity(velocityAlong(kBurstStepDegrees * static_cast<float>(i), kSubBulletSpeed));
    cannon_.addSpecialBullet(sub);
  }
  playPop();
  if (WorldScreen* screen = cannon_.getScreen()) screen->setCanTouchButton(true);
}

void SpecialShot::playPop() {
  // Several bursts can land in one combat step; the flag lets the first one sound and holds until
  // newStep clears it.
  if (popPlayed_) return;
  popPlayed_ = true;
  Common::playEffect(kEffectScatterPop);
}
