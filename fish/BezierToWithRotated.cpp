/*
 * Runs a cubic Bezier segment given in absolute points by turning it into the relative curve that
 * its base class steps along, holding the rotation offset until the start.
 */
#include "fish/BezierToWithRotated.h"

#include "engine/scene/Node.h"

BezierToWithRotated* BezierToWithRotated::create(float duration, const kelp::BezierConfig& config,
                                                 float rotationOffset) {
  BezierToWithRotated* action = kelp::makeAutoreleased<BezierToWithRotated>();
  action->initWithDuration(duration, config, rotationOffset);
  return action;
}

bool BezierToWithRotated::initWithDuration(float duration, const kelp::BezierConfig& config,
                                           float rotationOffset) {
  kelp::ActionInterval::initWithDuration(duration);
  absolute_ = config;
  startRotationOffset_ = rotationOffset;
  return true;
}

void BezierToWithRotated::startWithTarget(kelp::Node* target) {
  BezierByWithRotated::startWithTarget(target, startRotationOffset_);
  kelp::Vec2 start = target->getPosition();
  // The start position is known only now: from (100, 50), an end of (300, 250) becomes (200, 200).
  config_ = {absolute_.endPosition - start, absolute_.controlPoint_1 - start,
             absolute_.controlPoint_2 - start};
}
