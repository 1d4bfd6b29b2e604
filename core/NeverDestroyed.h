#pragma once
// Static storage whose value is never destroyed at process exit.

#include <utility>

/// Holds the game's singleton slots and the phone library's game. They live from first use to the end
/// of the process and go only through their own release operations: destroyed by the exit handlers
/// instead, in reverse order of first use, one would meet another that is already gone (Common
/// releases the profile as it goes), and a phone ends the process without running anything anyway.
template <class T>
union NeverDestroyed {
  template <class... Args>
  explicit NeverDestroyed(Args&&... args) : value(std::forward<Args>(args)...) {}
  ~NeverDestroyed() {}
  NeverDestroyed(const NeverDestroyed&) = delete;
  NeverDestroyed& operator=(const NeverDestroyed&) = delete;

  T value;
};
