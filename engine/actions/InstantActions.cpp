/*
 * Actions whose whole effect happens in a single update, which ignores t. The call-back kinds
 * invoke a stored member function on a stored object, and the others change the node the action
 * runs on. A missing object, selector or node makes the update do nothing, apart from CallFuncN,
 * which passes on its node unchecked.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace kelp {

CallFunc* CallFunc::create(Object* target, CallFuncSelector selector) {
  CallFunc* action = makeAutoreleased<CallFunc>();
  action->callTarget_ = target;
  action->selector_ = selector;
  return action;
}

void CallFunc::update(float t) {
  // The action holds a reference to the call target, so the object stays alive at least as long as
  // the action does.
  if (callTarget_ && selector_) (callTarget_.get()->*selector_)();
}

CallFuncN* CallFuncN::create(Object* target, CallFuncNSelector selector) {
  CallFuncN* action = makeAutoreleased<CallFuncN>();
  action->callTarget_ = target;
  action->selector_ = selector;
  return action;
}

void CallFuncN::update(float t) {
  if (callTarget_ && selector_) (callTarget_.get()->*selector_)(target_);
}

CallFuncO* CallFuncO::create(Object* target, CallFuncOSelector selector, Object* object) {
  CallFuncO* action = makeAutoreleased<CallFuncO>();
  action->callTarget_ = target;
  action->selector_ = selector;
  // Unlike the node in CallFuncN, this argument is fixed at creation and is the same on every run.
  action->object_ = object;
  return action;
}

void CallFuncO::update(float t) {
  if (callTarget_ && selector_) (callTarget_.get()->*selector_)(object_.get());
}

Show* Show::create() {
  return makeAutoreleased<Show>();
}
void Show::update(float t) {
  if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
  return makeAutoreleased<Hide>();
}
void Hide::update(float t) {
  if (target_) target_->setVisible(false);
}

Place* Place::create(const Vec2& position) {
  Place* action = makeAutoreleased<Place>();
  action->position_ = position;
  return action;
}
void Place::update(float t) {
  if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create() {
  return makeAutoreleased<RemoveSelf>();
}
void RemoveSelf::update(float t) {
  if (target_) target_->removeFromParentAndCleanup(true);
}

}  // namespace kelp
