#pragma once
// Named notifications posted to observers' (target, member function) pairs.

#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace kelp {

/// Delivers a named notification to every observer of that name, in the order they registered.
/// Observers are not retained: an observer removes itself before it goes away.
class NotificationCenter {
 public:
  static NotificationCenter* getInstance();

  void addObserver(Object* target, CallFuncOSelector selector, const std::string& name,
                   Object* sender = nullptr);
  void removeObserver(Object* target, const std::string& name);
  void removeAllObservers(Object* target);
  /// Calls each observer of `name` whose sender is null or `object`, passing `object`.
  void postNotification(const std::string& name, Object* object = nullptr);
  size_t observerCount() const;

 private:
  struct Observer {
    Object* target;
    CallFuncOSelector selector;
    std::string name;
    Object* sender;
    bool alive = true;
  };
  std::vector<Observer> observers_;
  int posting_ = 0;
};

}  // namespace kelp
