/*
 * Builds actions out of other actions and passes start, stop and time on to them. Sequence, Spawn
 * and Repeat fix their duration from their children at init, then turn their own t into seconds or
 * runs and give each child its own share from 0 to 1. Their startWithTarget resets the progress,
 * so the same object can run again. RepeatForever and Speed have no duration of their own and
 * forward frame time through step.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace kelp {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  Sequence* sequence = makeAutoreleased<Sequence>();
  sequence->initWithActions(actions);
  return sequence;
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
  float total = 0;
  for (FiniteTimeAction* action : actions) {
    assert(action && "a sequence of a null action");
    actions_.emplace_back(action);
    // The start is the sum of the durations before it: children of 1 and 3 seconds start at 0 and
    // 1, and the sequence lasts 4.
    starts_.push_back(total);
    total += action->getDuration();
  }
  return ActionInterval::initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::stop() {
  if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
  // An index past the last child makes update do nothing until startWithTarget resets it.
  current_ = actions_.size();
  ActionInterval::stop();
}

void Sequence::update(float t) {
  // Each child owns a span of the sequence's time; every child whose span ends by now runs to
  // its end (an instant child runs once), and the child whose span holds now gets its share.
  float now = t * duration_;
  while (current_ < actions_.size()) {
    FiniteTimeAction* action = actions_[current_].get();
    if (!currentStarted_) {
      action->startWithTarget(target_);
      currentStarted_ = true;
    }
    float start = starts_[current_];
    float length = action->getDuration();
    // With children of 1 and 3 seconds, t = 0.5 gives now = 2: the first child ends here and the
    // second gets (2 - 1) / 3. A zero-length child ends as soon as its start is reached, so the
    // division below never sees it. The test on t finishes every child even if rounding leaves now
    // just short of the total.
    if (t >= 1 || now >= start + length) {
      action->update(1);
      action->stop();
      ++current_;
      currentStarted_ = false;
      if (!target_) return;  // a call-back in the sequence stopped it
      continue;
    }
    action->update((now - start) / length);
    return;
  }
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  Spawn* spawn = makeAutoreleased<Spawn>();
  spawn->initWithActions(actions);
  return spawn;
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
  float longest = 0;
  for (FiniteTimeAction* action : actions) {
    assert(action && "a spawn of a null action");
    actions_.emplace_back(action);
    longest = std::max(longest, action->getDuration());
  }
  return ActionInterval::initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Sizes the flags that stop and update index, so both rely on this call having come first.
  finished_.assign(actions_.size(), false);
  for (const Ref<FiniteTimeAction>& action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (!finished_[i]) actions_[i]->stop();
    finished_[i] = true;
  }
  ActionInterval::stop();
}

void Spawn::update(float t) {
  float now = t * duration_;
  for (size_t i = 0; i < actions_.size(); ++i) {
    // stop() sets every flag, so when a child's call-back stops the spawn in mid-loop, the
    // remaining children are skipped here.
    if (finished_[i]) continue;
    FiniteTimeAction* action = actions_[i].get();
    float length = action->getDuration();
    if (t >= 1 || now >= length) {
      action->update(1);
      action->stop();
      finished_[i] = true;
    } else {
      action->update(now / length);
    }
  }
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  Repeat* repeat = makeAutoreleased<Repeat>();
  repeat->initWithAction(action, times);
  return repeat;
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
  inner_ = action;
  // A count of 0 is raised to 1, so the action runs at least once.
  times_ = std::max(times, 1u);
  return ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times_));
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  completed_ = 0;
  inner_->startWithTarget(target);
}

void Repeat::stop() {
  // After the last run update has already stopped the inner action and not restarted it, so it is
  // stopped here only if runs remain.
  if (completed_ < times_) inner_->stop();
  completed_ = times_;
  ActionInterval::stop();
}

void Repeat::update(float t) {
  float length = inner_->getDuration();
  // Progress counted in runs: 3 times at t = 0.5 gives 1.5, so one run completes and the second
  // gets 0.5. A zero-length inner action does all its runs in the first update.
  float runs = length > 0 && t < 1 ? t * static_cast<float>(times_) : static_cast<float>(times_);
  while (completed_ < times_ && static_cast<float>(completed_) + 1 <= runs) {
    inner_->update(1);
    inner_->stop();
    ++completed_;
    if (completed_ < times_) inner_->startWithTarget(target_);
  }
  if (completed_ < times_) inner_->update(runs - static_cast<float>(completed_));
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
  RepeatForever* repeat = makeAutoreleased<RepeatForever>();
  repeat->inner_ = action;
  return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

void RepeatForever::step(float dt) {
  inner_->step(dt);
  // A long frame may span several rounds: start each next round with the time that ran past the
  // end of the last one. A zero-length inner action runs once per frame.
  while (inner_->isDone() && target_) {
    // Read before the restart, because it belongs to the round just ended. With a 1 second action
    // at 2.5 elapsed, 1.5 carries over, which fills one more round and leaves 0.5 for the next.
    float overshoot = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target_);
    if (inner_->getDuration() <= 0) break;  // the next frame runs it again
    inner_->step(0);
    inner_->step(overshoot);
  }
}

Speed* Speed::create(Action* action, float speed) {
  Speed* wrapper = makeAutoreleased<Speed>();
  wrapper->inner_ = action;
  wrapper->speed_ = speed;
  return wrapper;
}

void Speed::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void Speed::stop() {
  inner_->stop();
  Action::stop();
}

void Speed::step(float dt) {
  // The factor is read on each step, so setSpeed takes effect from the next frame without a
  // restart.
  inner_->step(dt * speed_);
}

}  // namespace kelp
