#pragma once
// The pool of references handed out by factories, released after every frame.

#include <cstddef>
#include <vector>

namespace kelp {

class Object;

/// Collects autoreleased references and releases them when drained.
class AutoreleasePool {
 public:
  AutoreleasePool() = default;
  AutoreleasePool(const AutoreleasePool&) = delete;
  AutoreleasePool& operator=(const AutoreleasePool&) = delete;
  ~AutoreleasePool() { drain(); }

  void add(Object* object) { objects_.push_back(object); }
  /// Releases every collected reference; objects autoreleased while draining go in the next round.
  void drain();
  size_t size() const { return objects_.size(); }

 private:
  std::vector<Object*> objects_;
};

}  // namespace kelp
