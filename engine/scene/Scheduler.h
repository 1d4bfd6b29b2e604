#pragma once
// Timers: a target's member function called every frame or every interval with the elapsed seconds.

#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"

namespace kelp {

/// Calls (target, member function) timers from Director::tick.
class Scheduler {
 public:
  static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  /// Calls `selector` on `target` every `interval` seconds (0: every frame), first after `delay`,
  /// then `repeat` more times. Scheduling an existing timer again only changes its interval.
  void schedule(Object* target, ScheduleSelector selector, float interval, unsigned repeat = kRepeatForever,
                float delay = 0, bool paused = false);
  void unschedule(Object* target, ScheduleSelector selector);
  void unscheduleAll(Object* target);
  bool isScheduled(Object* target, ScheduleSelector selector) const;

  void pauseTarget(Object* target);
  void resumeTarget(Object* target);
  bool isTargetPaused(Object* target) const;

  /// Advances every timer by `dt` seconds.
  void update(float dt);

  /// Multiplies every dt the scheduler hands on (1: real time).
  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }

 private:
  struct Timer {
    ScheduleSelector selector = nullptr;
    float interval = 0;
    float delay = 0;
    unsigned repeat = kRepeatForever;
    unsigned timesFired = 0;
    double elapsed = 0;
    bool delayDone = true;
    bool alive = true;
    bool fresh = true;  // added during this update: starts counting next frame
  };
  struct Entry {
    Ref<Object> target;
    std::vector<Timer> timers;
    bool paused = false;
  };

  Entry* find(Object* target);
  const Entry* find(Object* target) const;
  void fire(Entry& entry, size_t timerIndex, float dt);
  void advance(Entry& entry, size_t timerIndex, float dt);
  void compact();

  std::vector<Entry> entries_;
  std::unordered_map<Object*, size_t> index_;
  bool updating_ = false;
  bool needsCompaction_ = false;
  float timeScale_ = 1;
};

}  // namespace kelp
