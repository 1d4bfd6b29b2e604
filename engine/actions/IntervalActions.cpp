/*
 * Interval actions that move one property of a node from a start value to an end value. The create
 * functions store the goal through initWithDuration, startWithTarget reads the node's current
 * state, and update computes the value for t from those two. Since the start is read at each start
 * and not at creation, an action can be built early, queued in a sequence or repeated.
 */
#include "engine/actions/IntervalActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace kelp {

namespace {
// Forwards the extra arguments to T's own initWithDuration, which hides the base version that
// takes only a duration.
template <class T, class... Args>
T* makeAction(float duration, Args&&... args) {
  T* action = makeAutoreleased<T>();
  action->initWithDuration(duration, std::forward<Args>(args)...);
  return action;
}

uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
  // The difference is computed as int, so it may be negative: 200 to 100 at t = 0.25 gives 175.
  // Rounding to nearest makes 0 to 255 at t = 0.5 give 128 and not 127.
  return static_cast<uint8_t>(std::lround(from + (to - from) * t));
}
}  // namespace

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  return makeAction<MoveBy>(duration, delta);
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
  ActionInterval::initWithDuration(duration);
  delta_ = delta;
  return true;
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startPosition_ = previousPosition_ = target->getPosition();
}

void MoveBy::update(float t) {
  if (!target_) return;
  Vec2 current = target_->getPosition();
  // Whatever moved the node since the last update shifts the start as well. With a delta of 100
  // from 0, the node is at 50 at t = 0.5; if something else pushes it to 60, the start becomes 10
  // and t = 0.6 gives 70. Two moves on one node therefore add up.
  startPosition_ += current - previousPosition_;
  Vec2 next = startPosition_ + delta_ * t;
  target_->setPosition(next);
  previousPosition_ = next;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return makeAction<MoveTo>(duration, position);
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
  ActionInterval::initWithDuration(duration);
  endPosition_ = position;
  return true;
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Worked out at each start, so a repeated move finds the node already there and has a delta of
  // zero.
  delta_ = endPosition_ - target->getPosition();
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
  return makeAction<BezierBy>(duration, config);
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
  ActionInterval::initWithDuration(duration);
  config_ = config;
  return true;
}

void BezierBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startPosition_ = previousPosition_ = target->getPosition();
}

float BezierBy::bezierAt(float a, float b, float c, float d, float t) {
  // The four weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. At t = 0 the
  // result is a, and at t = 1 it is d.
  return std::pow(1 - t, 3.0f) * a + 3 * t * std::pow(1 - t, 2.0f) * b + 3 * std::pow(t, 2.0f) * (1 - t) * c +
         std::pow(t, 3.0f) * d;
}

void BezierBy::update(float t) {
  if (!target_) return;
  // The first point is 0 because the configured points are offsets from the start position, which
  // is added below.
  float x = bezierAt(0, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, t);
  float y = bezierAt(0, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, t);
  Vec2 current = target_->getPosition();
  startPosition_ += current - previousPosition_;
  Vec2 next = startPosition_ + Vec2(x, y);
  target_->setPosition(next);
  previousPosition_ = next;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  return makeAction<BezierTo>(duration, config);
}

bool BezierTo::initWithDuration(float duration, const BezierConfig& config) {
  ActionInterval::initWithDuration(duration);
  absolute_ = config;
  return true;
}

void BezierTo::startWithTarget(Node* target) {
  BezierBy::startWithTarget(target);
  Vec2 start = target->getPosition();
  // Fills the relative points that the inherited update reads, in the order the struct declares
  // them: end point, then the two control points. The absolute ones stay untouched so that a later
  // start from another place can convert them again.
  config_ = {absolute_.endPosition - start, absolute_.controlPoint_1 - start,
             absolute_.controlPoint_2 - start};
}

RotateBy* RotateBy::create(float duration, float deltaAngle) {
  return makeAction<RotateBy>(duration, deltaAngle);
}

bool RotateBy::initWithDuration(float duration, float deltaAngle) {
  ActionInterval::initWithDuration(duration);
  delta_ = deltaAngle;
  return true;
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The two axes are kept apart so that a node whose x and y rotations differ keeps that
  // difference while it turns.
  startX_ = target->getRotationX();
  startY_ = target->getRotationY();
}

void RotateBy::update(float t) {
  if (!target_) return;
  target_->setRotationX(startX_ + delta_ * t);
  target_->setRotationY(startY_ + delta_ * t);
}

RotateTo* RotateTo::create(float duration, float angle) {
  return makeAction<RotateTo>(duration, angle);
}

bool RotateTo::initWithDuration(float duration, float angle) {
  ActionInterval::initWithDuration(duration);
  end_ = angle;
  return true;
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Bring the start into (-360, 360) and take the shorter way to the end angle.
  start_ = std::fmod(target->getRotation(), 360.0f);
  delta_ = end_ - start_;
  // From 350 to 10 the difference is -340, which becomes 20, so the node turns on to 370. Only one
  // full turn is corrected: the result is the short way while the difference lies within 540
  // either way, but from 0 to 720 still leaves a turn of 360.
  if (delta_ > 180) delta_ -= 360;
  if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

ScaleTo* ScaleTo::create(float duration, float scale) {
  return makeAction<ScaleTo>(duration, scale, scale);
}
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return makeAction<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
  ActionInterval::initWithDuration(duration);
  endX_ = scaleX;
  endY_ = scaleY;
  return true;
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
  deltaX_ = endX_ - startX_;
  deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
  if (!target_) return;
  target_->setScaleX(startX_ + deltaX_ * t);
  target_->setScaleY(startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
  return makeAction<ScaleBy>(duration, scale, scale);
}
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  return makeAction<ScaleBy>(duration, scaleX, scaleY);
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // Here the end values are factors, so the deltas the base just set are replaced: a scale of 2
  // with factor 1.5 gets a delta of 1 and ends at 3. The base call must come first because it
  // reads the start scale. Each repeat multiplies again, so the next run ends at 4.5.
  deltaX_ = startX_ * endX_ - startX_;
  deltaY_ = startY_ * endY_ - startY_;
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
  return makeAction<TintTo>(duration, Color3B{r, g, b});
}

bool TintTo::initWithDuration(float duration, Color3B color) {
  ActionInterval::initWithDuration(duration);
  to_ = color;
  return true;
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Each channel is later blended on its own from this colour.
  from_ = target->getColor();
}

void TintTo::update(float t) {
  if (!target_) return;
  target_->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return makeAction<FadeTo>(duration, opacity);
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
  ActionInterval::initWithDuration(duration);
  to_ = opacity;
  return true;
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) {
  // The inherited FadeTo init takes the goal; the start is whatever opacity the node has then, not
  // 0.
  return makeAction<FadeIn>(duration, uint8_t{255});
}
FadeOut* FadeOut::create(float duration) {
  return makeAction<FadeOut>(duration, uint8_t{0});
}

DelayTime* DelayTime::create(float duration) {
  return makeAction<DelayTime>(duration);
}

}  // namespace kelp
