/*
 * Moves a bullet in straight lines inside the screen and decides when it touches a fish. Each move
 * steps the position, reflects it at the borders, bursts it if a wall took the last life, and then
 * lifts slow velocity components. Lives start at 0, which stops both movement and hits, so they
 * must be set before the bullet can do anything.
 */
#include "combat/SpecialBulletNode.h"

#include <cmath>

#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"
#include "engine/scene/Director.h"
#include "fish/Fish.h"

namespace {

// A component slower than the minimum keeps its direction at the minimum speed; zero stays zero.
float atLeastMinSpeed(float component) {
  // A velocity of (30, 400) becomes (50, 400), while (0, 400) is left alone so that a vertical
  // flight stays vertical.
  if (component == 0 || std::fabs(component) >= SpecialBulletNode::kMinSpeed) return component;
  return std::copysign(SpecialBulletNode::kMinSpeed, component);
}

}  // namespace

bool SpecialBulletNode::initWithFileName(const std::string& frameName) {
  kelp::Context& context = kelp::Context::current();
  kelp::SpriteFrame* frame = context.spriteFrames().spriteFrameByName(frameName);
  if (!frame || !initWithSpriteFrame(frame)) return false;
  screenSize_ = context.director().getWinSize();
  return true;
}

void SpecialBulletNode::move(float dt) {
  if (lives_ <= 0) return;
  kelp::Vec2 position = getPosition() + velocity_ * dt;
  if (bounceAxis(position.x, velocity_.x, screenSize_.width)) bouncedOffWall();
  // The axes are tested apart, so running into a corner costs two lives when walls count.
  if (bounceAxis(position.y, velocity_.y, screenSize_.height)) bouncedOffWall();
  setPosition(position);
  if (lives_ <= 0 && countsWalls_) runBombAnimation();
  velocity_ = {atLeastMinSpeed(velocity_.x), atLeastMinSpeed(velocity_.y)};
}

bool SpecialBulletNode::bounceAxis(float& position, float& velocity, float limit) {
  if (position > limit) {
    // Putting the bullet back on the border keeps the next step from finding it outside and
    // flipping the velocity again.
    position = limit;
  } else if (position < 0) {
    position = 0;
  } else {
    return false;
  }
  velocity = -velocity;
  return true;
}

void SpecialBulletNode::bouncedOffWall() {
  // After a wall the bullet may meet the same fish again.
  lastFish_ = nullptr;
  if (countsWalls_) --lives_;
}

bool SpecialBulletNode::collideWithFish(Fish* fish) {
  return false;
}

bool SpecialBulletNode::touchesFish(Fish* fish) {
  if (lives_ <= 0 || !fish || !fish->getSprite() || fish == lastFish_) return false;
  const kelp::Rect box = fish->getFishBoundRect();
  // A box starting at x 200 and 100 wide leaves a core from 220 to 280, so grazing the edge is no
  // hit.
  const kelp::Rect core(box.origin.x + 0.2f * box.size.width, box.origin.y + 0.2f * box.size.height,
                        0.6f * box.size.width, 0.6f * box.size.height);
  if (!core.containsPoint(getPosition())) return false;
  lastFish_ = fish;
  return true;
}

void SpecialBulletNode::bombAnimationDone() {
  canRemove_ = true;
}
