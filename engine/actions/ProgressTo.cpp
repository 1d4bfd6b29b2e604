/*
 * Moves a progress timer's percentage in a straight line from its value at the start to a given
 * one.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/nodes/ProgressTimer.h"

namespace kelp {

ProgressTo* ProgressTo::create(float duration, float percentage) {
  ProgressTo* action = makeAutoreleased<ProgressTo>();
  return action->initWithDuration(duration, percentage) ? action : nullptr;
}

bool ProgressTo::initWithDuration(float duration, float percentage) {
  to_ = percentage;
  return ActionInterval::initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Any other kind of node is accepted, but update then changes nothing.
  if (auto* timer = dynamic_cast<ProgressTimer*>(target)) from_ = timer->getPercentage();
}

void ProgressTo::update(float t) {
  // From 20 to 80, t = 0.25 sets 35. The cast also yields null when there is no target.
  if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) timer->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace kelp
