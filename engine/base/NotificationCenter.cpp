/*
 * Keeps a flat list of observers and calls the matching ones when a name is posted. Removal first
 * clears an entry's alive flag; the entry is erased only when posting_ is zero, so the indexes of
 * a running post, nested ones included, stay valid.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>

#include "engine/platform/Context.h"

namespace kelp {

NotificationCenter* NotificationCenter::getInstance() {
  return &Context::current().notifications();
}

void NotificationCenter::addObserver(Object* target, CallFuncOSelector selector, const std::string& name,
                                     Object* sender) {
  for (const Observer& o : observers_) {
    // The selector and sender are not compared: a second registration of the same target and name
    // is ignored even if those differ.
    if (o.alive && o.target == target && o.name == name) return;
  }
  observers_.push_back({target, selector, name, sender});
}

void NotificationCenter::removeObserver(Object* target, const std::string& name) {
  for (Observer& o : observers_) {
    if (o.target == target && o.name == name) o.alive = false;
  }
  if (posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return !o.alive; });
}

void NotificationCenter::removeAllObservers(Object* target) {
  for (Observer& o : observers_) {
    if (o.target == target) o.alive = false;
  }
  if (posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return !o.alive; });
}

void NotificationCenter::postNotification(const std::string& name, Object* object) {
  ++posting_;
  // Observers added during the post wait for the next one; removed ones are skipped at once.
  size_t count = observers_.size();
  for (size_t i = 0; i < count; ++i) {
    // Copied because the call may add an observer, and growing the vector would leave a reference
    // dangling.
    Observer o = observers_[i];
    if (!o.alive || o.name != name || (o.sender && o.sender != object)) continue;
    (o.target->*o.selector)(object);
  }
  if (--posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return !o.alive; });
}

size_t NotificationCenter::observerCount() const {
  return static_cast<size_t>(
      std::count_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.alive; }));
}

}  // namespace kelp
