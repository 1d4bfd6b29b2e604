#pragma once
// An ordered array of counted objects; the array holds a reference to each element.

#include <algorithm>
#include <vector>

#include "engine/base/Object.h"

namespace kelp {

/// Ordered, counted container of counted objects.
template <class T = Object>
class Array : public Object {
 public:
  static Array* create() { return makeAutoreleased<Array>(); }

  void addObject(T* object) { items_.emplace_back(object); }
  void insertObject(T* object, size_t index) { items_.insert(items_.begin() + index, Ref<T>(object)); }
  /// Removes the first occurrence of `object`; false when it is not held.
  bool removeObject(T* object) {
    auto it = std::find(items_.begin(), items_.end(), object);
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
  }
  void removeObjectAtIndex(size_t index) { items_.erase(items_.begin() + index); }
  void removeAllObjects() { items_.clear(); }
  bool containsObject(const T* object) const {
    return std::find(items_.begin(), items_.end(), object) != items_.end();
  }
  int indexOfObject(const T* object) const {
    auto it = std::find(items_.begin(), items_.end(), object);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  }

  T* objectAtIndex(size_t index) const { return items_.at(index).get(); }
  T* lastObject() const { return items_.empty() ? nullptr : items_.back().get(); }
  size_t count() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

  /// A snapshot of the elements, safe to walk while the array changes.
  std::vector<Ref<T>> snapshot() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<Ref<T>> items_;
};

}  // namespace kelp
