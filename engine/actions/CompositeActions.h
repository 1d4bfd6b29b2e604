#pragma once
// Actions made of other actions: sequences, spawns, repeats and speed.

#include <initializer_list>
#include <vector>

#include "engine/scene/Action.h"

namespace kelp {

/// Runs actions one after another; each hands the rest of its last frame to the next.
class Sequence : public ActionInterval {
 public:
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  std::vector<Ref<FiniteTimeAction>> actions_;
  std::vector<float> starts_;
  size_t current_ = 0;
  bool currentStarted_ = false;
};

/// Runs actions side by side; it lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  std::vector<Ref<FiniteTimeAction>> actions_;
  std::vector<bool> finished_;
};

/// Runs an action a given number of times.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  bool initWithAction(FiniteTimeAction* action, unsigned times);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  Ref<FiniteTimeAction> inner_;
  unsigned times_ = 1;
  unsigned completed_ = 0;
};

/// Runs an interval action again and again; it never ends by itself.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(ActionInterval* action);
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  ActionInterval* getInnerAction() const { return inner_.get(); }

 private:
  Ref<ActionInterval> inner_;
};

/// Runs an action with its time scaled by a factor: 0 freezes it, 0.5 halves its pace.
class Speed : public Action {
 public:
  static Speed* create(Action* action, float speed);
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return inner_->isDone(); }
  float getSpeed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }
  Action* getInnerAction() const { return inner_.get(); }

 private:
  Ref<Action> inner_;
  float speed_ = 1;
};

}  // namespace kelp
