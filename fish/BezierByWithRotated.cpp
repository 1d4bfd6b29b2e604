#include "fish/BezierByWithRotated.h"

#include <cmath>
#include <numbers>

#include "engine/scene/Node.h"

float BezierByWithRotated::caculateBezierat(float a, float b, float c, float d, float t) {
  return std::pow(1 - t, 3.0f) * a + 3 * t * std::pow(1 - t, 2.0f) * b + 3 * std::pow(t, 2.0f) * (1 - t) * c +
         std::pow(t, 3.0f) * d;
}

void BezierByWithRotated::startWithTarget(kelp::Node* target, float rotationOffset) {
  // Qualified: a subclass's node-only start calls this one, so it must not come back through it.
  kelp::BezierBy::startWithTarget(target);
  rotationOffset_ = rotationOffset;
  headingSet_ = false;
}

void BezierByWithRotated::update(float t) {
  if (!target_) return;
  float x = caculateBezierat(0, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, t);
  float y = caculateBezierat(0, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, t);
  kelp::Vec2 current = target_->getPosition();
  // Whatever else moved the node since the last step (a shake, a push) carries over into the curve.
  startPosition_ += current - previousPosition_;
  kelp::Vec2 next = startPosition_ + kelp::Vec2(x, y);
  target_->setPosition(next);
  previousPosition_ = next;
  // A step that moves nothing has no direction: under a speed of 0 (a frozen fish) every step is such a
  // step, and the fish must keep facing where it swam. Only the first step turns it to the bare offset.
  if (next == current && headingSet_) return;
  headingSet_ = true;
  // x difference first: the heading is measured from +y, clockwise, as the engine's rotation is.
  float angle = std::atan2(next.x - current.x, next.y - current.y);
  target_->setRotation(angle * 180 / std::numbers::pi_v<float> + rotationOffset_);
}
