#pragma once
// Easing: an interval action whose time runs through a curve.

#include "engine/scene/Action.h"

namespace kelp {

/// Wraps an interval action and hands it eased time.
class ActionEase : public ActionInterval {
 public:
  bool initWithAction(ActionInterval* action);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override { inner_->update(ease(t)); }
  ActionInterval* getInnerAction() const { return inner_.get(); }

 protected:
  virtual float ease(float t) const = 0;

 private:
  Ref<ActionInterval> inner_;
};

/// Starts slowly, ends at full pace (a quarter sine).
class EaseSineIn : public ActionEase {
 public:
  static EaseSineIn* create(ActionInterval* action);

 protected:
  float ease(float t) const override;
};

/// Starts at full pace, slows to a stop.
class EaseSineOut : public ActionEase {
 public:
  static EaseSineOut* create(ActionInterval* action);

 protected:
  float ease(float t) const override;
};

/// Slow at both ends.
class EaseSineInOut : public ActionEase {
 public:
  static EaseSineInOut* create(ActionInterval* action);

 protected:
  float ease(float t) const override;
};

/// Overshoots the end a little and settles back.
class EaseBackOut : public ActionEase {
 public:
  static EaseBackOut* create(ActionInterval* action);

 protected:
  float ease(float t) const override;
};

}  // namespace kelp
