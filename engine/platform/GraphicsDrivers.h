#pragma once
// Keeps the GL driver libraries in the process once a window has loaded them, so the leak checker
// can name the caches they keep for the life of the process.

namespace kelp {

/// The system's GL driver libraries, as the leak checker sees them.
class GraphicsDrivers {
 public:
  /// Pins every driver library loaded so far: unloaded, its allocations would show up as leaks from
  /// an unknown module, which no suppression can name.
  static void keepLoaded();

  /// LeakSanitizer suppressions for the system libraries behind a window: the GL driver and its
  /// dispatch, and the desktop bus library SDL talks to. Only system libraries: never our code.
  static const char* leakSuppressions();
};

}  // namespace kelp
