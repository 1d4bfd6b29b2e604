#pragma once
// The one wall clock the game reads.

#include <sys/time.h>

#include <functional>

/// Everything in the game runs on Director::tick except the launch seed and the calendar of the
/// daily sign-in; both read real time here, so a test or a replay replaces one clock for both.
class WallClock {
 public:
  /// Seconds and microseconds since the epoch.
  using Source = std::function<timeval()>;

  /// gettimeofday.
  static timeval system();
  /// The reading of the installed source: the system clock unless one was set.
  static timeval now();
  /// Installs `source`; an empty one puts the system clock back.
  static void set(Source source);
};
