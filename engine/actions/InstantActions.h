#pragma once
// Instant actions: call-backs and one-shot property changes, each run once in its step.

#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"

namespace kelp {

/// Calls (target, member function) with no argument.
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(Object* target, CallFuncSelector selector);
  void update(float t) override;

 private:
  Ref<Object> callTarget_;
  CallFuncSelector selector_ = nullptr;
};

/// Calls (target, member function) with the node the action runs on.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(Object* target, CallFuncNSelector selector);
  void update(float t) override;

 private:
  Ref<Object> callTarget_;
  CallFuncNSelector selector_ = nullptr;
};

/// Calls (target, member function) with an object held until the call.
class CallFuncO : public ActionInstant {
 public:
  static CallFuncO* create(Object* target, CallFuncOSelector selector, Object* object);
  void update(float t) override;

 private:
  Ref<Object> callTarget_;
  CallFuncOSelector selector_ = nullptr;
  Ref<Object> object_;
};

/// Makes the node visible.
class Show : public ActionInstant {
 public:
  static Show* create();
  void update(float t) override;
};

/// Makes the node invisible.
class Hide : public ActionInstant {
 public:
  static Hide* create();
  void update(float t) override;
};

/// Puts the node at a position.
class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  void update(float t) override;

 private:
  Vec2 position_;
};

/// Removes the node from its parent, with cleanup.
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create();
  void update(float t) override;
};

}  // namespace kelp
