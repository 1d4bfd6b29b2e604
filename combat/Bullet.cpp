/*
 * Flies a shot as a sprite on one long straight move action, and turns it back at the screen
 * border a limited number of times. The first leg starts when the sprite is set up; each bounce
 * reflects the heading, moves the start point to the border and runs the next leg. The bounce
 * relies on the start point being where the current leg began, and on the leg length and pace
 * stored at set-up, which keep the speed equal on every leg.
 */
#include "combat/Bullet.h"

#include <algorithm>
#include <cmath>

#include "combat/collisionLib.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/Context.h"
#include "engine/scene/Director.h"

namespace {

constexpr float kPi = 3.141592f;
constexpr float kBorderTolerance = 10;
constexpr const char* kSpinningFrame = "ef_s_s_03.png";
constexpr float kSpinSeconds = 0.5f;

kelp::Size screenSize() {
  return kelp::Context::current().director().getWinSize();
}

}  // namespace

Bullet* Bullet::create() {
  auto* bullet = kelp::makeAutoreleased<Bullet>();
  return bullet->init() ? bullet : nullptr;
}

Bullet* Bullet::createWithPosition(const kelp::Point& start, const kelp::Point& target,
                                   const std::string& frameName, float angleRadians, float angleDegrees) {
  Bullet* bullet = create();
  bullet->setStartPoint(start);
  bullet->initBulletSprite(start, target, frameName, angleRadians, angleDegrees);
  return bullet;
}

Bullet::Bullet() : Moving(MovingTypeBullet) {}

// The angle comes in twice and both must agree: the radians steer the move, the degrees turn the
// picture. Without a frame of that name the bullet is left with no sprite and no leg.
void Bullet::initBulletSprite(const kelp::Point& start, const kelp::Point& /*target*/,
                              const std::string& frameName, float angleRadians, float angleDegrees) {
  kelp::Sprite* sprite = kelp::Sprite::createWithSpriteFrameName(frameName);
  if (!sprite) return;
  setSprite(sprite);
  // A heading of 90 degrees leaves the picture unturned, and a heading of 0 turns it by 90.
  sprite->setRotation(90 - angleDegrees);
  sprite->setPosition(start);
  const kelp::Size screen = screenSize();
  // Every leg ends well beyond the border, so the bullet is outside before its move runs out. A leg
  // may run corner to corner after a rebound, so only the diagonal is long enough: the longer side
  // alone left about one shot in sixty parked on screen.
  travelDistance_ = std::hypot(screen.width, screen.height) + 100;
  secondsPerUnit_ = kSecondsPerUnit;
  if (frameName == kSpinningFrame) {
    sprite->runAction(kelp::RepeatForever::create(kelp::RotateBy::create(kSpinSeconds, 360)));
  }
  const kelp::Point end =
      start + kelp::Point(std::cos(angleRadians), std::sin(angleRadians)) * travelDistance_;
  sprite->runAction(kelp::MoveTo::create(travelDistance_ * secondsPerUnit_, end));
}

// The box takes the unrotated, unscaled content size centred on the sprite's position, so it does
// not turn with the bullet. Without a sprite it is empty.
kelp::Rect Bullet::geBulletRect() const {
  kelp::Sprite* sprite = getSprite();
  if (!sprite) return {};
  const kelp::Size& size = sprite->getContentSize();
  const kelp::Point& at = sprite->getPosition();
  return {at.x - size.width / 2, at.y - size.height / 2, size.width, size.height};
}

void Bullet::stopAction() {
  if (kelp::Sprite* sprite = getSprite()) sprite->removeFromParentAndCleanup(true);
  removed_ = true;
}

void Bullet::removeSprite() {
  if (kelp::Sprite* sprite = getSprite()) {
    sprite->stopAllActions();
    sprite->removeFromParentAndCleanup(true);
  }
  removed_ = true;
}

void Bullet::doBulletBounce(const kelp::Point& c0, const kelp::Point& c1, const kelp::Point& c2,
                            const kelp::Point& c3) {
  kelp::Sprite* sprite = getSprite();
  // A shot that has used up its rebounds ends at this border.
  if (!sprite || reboundCount_ >= kMaxRebounds) {
    removeSprite();
    return;
  }
  ++reboundCount_;
  const kelp::Point from = startPoint_;
  const kelp::Point at = sprite->getPosition();
  // The last two corners are swapped so that the list walks round the screen's outline instead of
  // crossing it.
  const collisionLib::Corners screen{c0, c1, c3, c2};
  int side = -1;
  kelp::Point hit = collisionLib::segment_cross_Rect(screen, from, at, kBorderTolerance, &side);
  const kelp::Point axis = collisionLib::getReflex(screen, from, at, kBorderTolerance);
  float heading = 0;
  if (axis.x != 0 || axis.y != 0) {
    // Mirrors the path about the axis, as twice the axis angle less the incoming one: 30 degrees
    // against a vertical axis of 90 leaves at 150.
    heading = 2 * std::atan2(axis.y, axis.x) - std::atan2(hit.y - from.y, hit.x - from.x);
  } else {
    // No usable crossing (a path along an axis): go straight back from the border.
    hit = {std::clamp(at.x, 0.0f, c2.x - c0.x), std::clamp(at.y, c0.y, c1.y - c0.y)};
    heading = std::atan2(hit.y - from.y, hit.x - from.x) + kPi;
  }
  const kelp::Point leg = kelp::Point(std::cos(heading), std::sin(heading)) * travelDistance_;
  // The next leg is relative, so the sprite must stand on the border first. The same point then
  // serves the next bounce as its start.
  sprite->setPosition(hit);
  startPoint_ = hit;
  // The old move would otherwise go on pulling the sprite outwards beside the new one.
  sprite->stopAllActions();
  // 4.712388 is 270 degrees in radians, so this is 450 less the heading, the launch formula of 90
  // less the heading plus a full turn.
  sprite->setRotation((4.712388f - std::atan2(leg.y, leg.x)) * 180 / kPi + 180);
  runLeg(leg);
}

// The vector must be travelDistance_ long, as the duration is worked out from that length and not
// from the vector.
void Bullet::runLeg(const kelp::Point& vector) {
  getSprite()->runAction(kelp::MoveBy::create(travelDistance_ * secondsPerUnit_, vector));
}
