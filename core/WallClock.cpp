/*
 * Sends each reading through one replaceable function, kept in a function-local static that starts
 * empty and so selects the system clock.
 */
#include "core/WallClock.h"

#include <utility>

namespace {
WallClock::Source& installed() {
  static WallClock::Source source;
  return source;
}
}  // namespace

timeval WallClock::system() {
  timeval now{};
  gettimeofday(&now, nullptr);
  return now;
}

timeval WallClock::now() {
  const Source& source = installed();
  return source ? source() : system();
}

void WallClock::set(Source source) {
  installed() = std::move(source);
}
