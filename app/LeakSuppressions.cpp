// The sanitizer build of the program runs clean: what the system's GL driver and desktop bus
// library keep for the life of the process is theirs, not a leak of ours.

#include "engine/platform/GraphicsDrivers.h"

extern "C" const char* __lsan_default_suppressions() {
  return kelp::GraphicsDrivers::leakSuppressions();
}
