#pragma once
// Intrusive reference counting, the RAII handle that holds a counted object, and call-back selectors.

#include <atomic>
#include <cstddef>
#include <utility>

namespace kelp {

class Node;

/// Base of every counted engine object. A new object starts with one reference owned by its maker.
class Object {
 public:
  Object() { live_.fetch_add(1, std::memory_order_relaxed); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// How many counted objects are alive in the process, for leak checks. It belongs to the objects
  /// rather than to a context: observers and call-back targets may be made before a context and
  /// outlive it.
  static std::size_t liveCount() { return live_.load(std::memory_order_relaxed); }

  void retain() { ++refs_; }
  /// Drops one reference; the object deletes itself when the last one goes.
  void release();
  /// Hands the maker's reference to the current frame's pool, which releases it after the frame.
  Object* autorelease();
  int refCount() const { return refs_; }

 private:
  static inline std::atomic<std::size_t> live_{0};
  int refs_ = 1;
};

/// Makes an object whose maker's reference is released at the end of the frame.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
  T* object = new T(std::forward<Args>(args)...);
  object->autorelease();
  return object;
}

/// Holds one counted reference to an object for as long as the handle lives.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (ptr_) ptr_->retain();
  }
  Ref(const Ref& other) : Ref(other.ptr_) {}
  Ref(Ref&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}
  ~Ref() { reset(); }

  Ref& operator=(Ref other) noexcept {
    std::swap(ptr_, other.ptr_);
    return *this;
  }

  /// Takes over a reference the caller already owns (e.g. from `new`), without retaining again.
  static Ref adopt(T* object) {
    Ref ref;
    ref.ptr_ = object;
    return ref;
  }

  void reset() {
    if (T* old = std::exchange(ptr_, nullptr)) old->release();
  }

  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }
  bool operator==(const Ref& other) const { return ptr_ == other.ptr_; }
  bool operator==(const T* other) const { return ptr_ == other; }

 private:
  T* ptr_ = nullptr;
};

/// Call-backs are (target, member function) pairs; member functions of subclasses are
/// converted to these with the helpers below.
using ScheduleSelector = void (Object::*)(float);
using CallFuncSelector = void (Object::*)();
using CallFuncNSelector = void (Object::*)(Node*);
using CallFuncOSelector = void (Object::*)(Object*);

template <class T>
ScheduleSelector scheduleSelector(void (T::*f)(float)) {
  return static_cast<ScheduleSelector>(f);
}
template <class T>
CallFuncSelector callfuncSelector(void (T::*f)()) {
  return static_cast<CallFuncSelector>(f);
}
template <class T>
CallFuncNSelector callfuncNSelector(void (T::*f)(Node*)) {
  return static_cast<CallFuncNSelector>(f);
}
template <class T>
CallFuncOSelector callfuncOSelector(void (T::*f)(Object*)) {
  return static_cast<CallFuncOSelector>(f);
}

}  // namespace kelp
