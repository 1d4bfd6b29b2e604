#pragma once
// Actions change a node over time; the action manager steps them every frame.

#include "engine/base/Object.h"

namespace kelp {

class Node;

/// Base of all actions. step(dt) advances by seconds; update(t) applies normalised time.
class Action : public Object {
 public:
  static constexpr int kInvalidTag = -1;

  virtual void startWithTarget(Node* target);
  virtual void stop();
  virtual bool isDone() const { return true; }
  virtual void step(float dt) {}
  virtual void update(float t) {}

  Node* getTarget() const { return target_; }
  Node* getOriginalTarget() const { return originalTarget_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;

 private:
  int tag_ = kInvalidTag;
};

/// An action with a known duration in seconds.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float duration) { duration_ = duration; }

 protected:
  float duration_ = 0;
};

/// An action spread over its duration. The first step after it starts sees t = 0; each later step
/// adds that frame's dt; the last step sees exactly t = 1.
class ActionInterval : public FiniteTimeAction {
 public:
  bool initWithDuration(float duration);
  void startWithTarget(Node* target) override;
  bool isDone() const override { return elapsed_ >= duration_; }
  void step(float dt) override;
  float getElapsed() const { return elapsed_; }

 private:
  float elapsed_ = 0;
  bool firstTick_ = true;
};

/// An action that happens at once, in a single step.
class ActionInstant : public FiniteTimeAction {
 public:
  bool isDone() const override { return true; }
  void step(float dt) override { update(1); }
};

}  // namespace kelp
