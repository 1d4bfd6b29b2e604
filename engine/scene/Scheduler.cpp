/*
 * Runs timers grouped by target: entries_ holds one entry per target, and index_ maps the target
 * to its place there. On each update() the live timers of unpaused targets gather time in
 * advance() and call out through fire(). Timers are only marked dead while an update walks them,
 * and compact() removes them afterwards. An entry holds a Ref, so a target stays alive while it
 * has a timer.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace kelp {

namespace {
// Fixed steps of 1/60 add up to just under a tenth in floating point; a timer must still fire on time.
constexpr double kIntervalSlack = 1e-6;
}  // namespace

Scheduler::~Scheduler() = default;

Scheduler::Entry* Scheduler::find(Object* target) {
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : &entries_[it->second];
}

const Scheduler::Entry* Scheduler::find(Object* target) const {
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : &entries_[it->second];
}

void Scheduler::schedule(Object* target, ScheduleSelector selector, float interval, unsigned repeat,
                         float delay, bool paused) {
  Entry* entry = find(target);
  if (!entry) {
    index_[target] = entries_.size();
    // The paused flag counts only for a new entry; a target already listed keeps its present
    // state.
    entries_.push_back(Entry{Ref<Object>(target), {}, paused});
    entry = &entries_.back();
  }
  for (Timer& timer : entry->timers) {
    if (timer.alive && timer.selector == selector) {
      // Scheduling a live selector again changes only its interval; elapsed time, repeat count and
      // delay stay as they were.
      timer.interval = interval;
      return;
    }
  }
  Timer timer;
  timer.selector = selector;
  timer.interval = interval;
  timer.repeat = repeat;
  timer.delay = delay;
  timer.delayDone = delay <= 0;
  // A timer added during an update sits out the rest of it and starts with the next one.
  timer.fresh = updating_;
  entry->timers.push_back(timer);
}

void Scheduler::unschedule(Object* target, ScheduleSelector selector) {
  Entry* entry = find(target);
  if (!entry) return;
  for (Timer& timer : entry->timers) {
    if (timer.alive && timer.selector == selector) timer.alive = false;
  }
  needsCompaction_ = true;
  if (!updating_) compact();
}

void Scheduler::unscheduleAll(Object* target) {
  Entry* entry = find(target);
  if (!entry) return;
  for (Timer& timer : entry->timers) timer.alive = false;
  needsCompaction_ = true;
  if (!updating_) compact();
}

bool Scheduler::isScheduled(Object* target, ScheduleSelector selector) const {
  const Entry* entry = find(target);
  if (!entry) return false;
  return std::any_of(entry->timers.begin(), entry->timers.end(),
                     [&](const Timer& t) { return t.alive && t.selector == selector; });
}

void Scheduler::pauseTarget(Object* target) {
  // The flag lives in the entry, so pausing a target without timers leaves nothing behind for
  // timers added later.
  if (Entry* entry = find(target)) entry->paused = true;
}

void Scheduler::resumeTarget(Object* target) {
  if (Entry* entry = find(target)) entry->paused = false;
}

bool Scheduler::isTargetPaused(Object* target) const {
  const Entry* entry = find(target);
  return entry && entry->paused;
}

void Scheduler::update(float dt) {
  dt *= timeScale_;
  updating_ = true;
  // Timers may schedule or unschedule others while they run: walk by index and let new ones wait.
  for (size_t e = 0; e < entries_.size(); ++e) {
    for (size_t t = 0; t < entries_[e].timers.size(); ++t) {
      // Fetched anew each round, because the last call may have moved the vectors. Checking the
      // pause here also stops a target's remaining timers once one of them pauses it.
      Entry& entry = entries_[e];
      if (entry.paused) break;
      Timer& timer = entry.timers[t];
      if (!timer.alive || timer.fresh) continue;
      advance(entry, t, dt);
    }
  }
  updating_ = false;
  for (Entry& entry : entries_) {
    for (Timer& timer : entry.timers) timer.fresh = false;
  }
  if (needsCompaction_) compact();
}

void Scheduler::advance(Entry& entry, size_t timerIndex, float dt) {
  Timer& timer = entry.timers[timerIndex];
  timer.elapsed += dt;
  if (!timer.delayDone) {
    if (timer.elapsed + kIntervalSlack < timer.delay) return;
    timer.delayDone = true;
    float elapsed = static_cast<float>(timer.elapsed);
    // The end of the delay is itself the first call, and the interval counts from there.
    timer.elapsed = 0;
    fire(entry, timerIndex, elapsed);
    return;
  }
  if (timer.interval > 0 && timer.elapsed + kIntervalSlack < timer.interval) return;
  float elapsed = static_cast<float>(timer.elapsed);
  // Any overshoot is dropped, and one update fires a timer at most once: interval 0.1 with steps
  // of 0.04 fires at 0.12, then counts from zero.
  timer.elapsed = 0;
  fire(entry, timerIndex, elapsed);
}

void Scheduler::fire(Entry& entry, size_t timerIndex, float dt) {
  Timer& timer = entry.timers[timerIndex];
  ScheduleSelector selector = timer.selector;
  // The repeat count excludes the first call: 0 fires once, 2 fires three times.
  bool last = timer.repeat != kRepeatForever && timer.timesFired >= timer.repeat;
  ++timer.timesFired;
  if (last) {
    // Marked before the call, so the callback can schedule the same selector again as a new timer.
    timer.alive = false;
    needsCompaction_ = true;
  }
  // Keep the target alive through its own call even if it unschedules itself.
  Ref<Object> target = entry.target;
  // The call may grow entries_ or entry.timers: touch neither reference after it.
  (target.get()->*selector)(dt);
}

void Scheduler::compact() {
  needsCompaction_ = false;
  std::vector<Entry> kept;
  kept.reserve(entries_.size());
  for (Entry& entry : entries_) {
    std::erase_if(entry.timers, [](const Timer& t) { return !t.alive; });
    if (!entry.timers.empty()) kept.push_back(std::move(entry));
  }
  // The dropped entries now sit in the local vector and release their targets on return, after the
  // index has been rebuilt.
  entries_.swap(kept);
  index_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) index_[entries_[i].target.get()] = i;
}

}  // namespace kelp
