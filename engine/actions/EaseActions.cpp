/*
 * Reshapes the progress of a wrapped interval action. ActionEase takes over the inner duration and
 * forwards start and stop, while each subclass supplies the curve that turns linear t into the
 * value the inner update receives.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>
#include <numbers>

namespace kelp {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

template <class T>
T* makeEase(ActionInterval* action) {
  T* ease = makeAutoreleased<T>();
  ease->initWithAction(action);
  return ease;
}
}  // namespace

bool ActionEase::initWithAction(ActionInterval* action) {
  inner_ = action;
  return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
  return makeEase<EaseSineIn>(action);
}
// At t = 0.5 this gives about 0.29. The end is returned as exactly 1 because the float cosine of a
// rounded pi / 2 need not be 0.
float EaseSineIn::ease(float t) const {
  return t >= 1 ? 1 : 1 - std::cos(t * kPi / 2);
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
  return makeEase<EaseSineOut>(action);
}
float EaseSineOut::ease(float t) const {
  return t >= 1 ? 1 : std::sin(t * kPi / 2);
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
  return makeEase<EaseSineInOut>(action);
}
float EaseSineInOut::ease(float t) const {
  return t >= 1 ? 1 : -0.5f * (std::cos(kPi * t) - 1);
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
  return makeEase<EaseBackOut>(action);
}
float EaseBackOut::ease(float t) const {
  // The curve passes 1 near t = 0.37, is about 1.09 at t = 0.5 and returns to 1 at the end, so the
  // inner action must accept t above 1.
  constexpr float kOvershoot = 1.70158f;
  float u = t - 1;
  return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
}

}  // namespace kelp
