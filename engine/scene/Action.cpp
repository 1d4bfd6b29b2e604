/*
 * Holds an action's target and turns frame times into the normalised time that an interval passes
 * to update.
 */
#include "engine/scene/Action.h"

#include <algorithm>

namespace kelp {

void Action::startWithTarget(Node* target) {
  originalTarget_ = target_ = target;
}

void Action::stop() {
  target_ = nullptr;
}

bool ActionInterval::initWithDuration(float duration) {
  duration_ = std::max(duration, 0.0f);
  elapsed_ = 0;
  firstTick_ = true;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  firstTick_ = true;
}

void ActionInterval::step(float dt) {
  // The first dt is dropped: a 1 s action stepped by 0.25 gets t = 0, 0.25, 0.5, 0.75, 1.
  if (firstTick_) {
    firstTick_ = false;
    elapsed_ = 0;
  } else {
    elapsed_ += dt;
  }
  // A zero-length interval is over at its first step.
  float t = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
  update(t);
}

}  // namespace kelp
