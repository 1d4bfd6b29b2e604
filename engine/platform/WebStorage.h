#pragma once
// The browser's lasting folder: an IndexedDB database mirrored into a folder of the page's memory.

#include <functional>
#include <string>

namespace kelp {

/// The page's files live in memory and die with it; this folder is copied to and from IndexedDB, so
/// what the store flushed there survives a reload. One per page.
class WebStorage {
 public:
  /// The folder the settings store keeps its file in.
  static constexpr const char* kFolder = "/persistent";

  /// Mounts the folder and fills it from IndexedDB; `ready` runs once that is done (or failed, when
  /// the page runs on with an empty folder and says so on the console).
  static void mount(std::function<void()> ready);
  /// Copies the folder to IndexedDB in the background. A copy asked for while one runs follows it,
  /// so the last flush is always the one that lands.
  static void persist();
  /// How many copies to IndexedDB have completed since the page loaded.
  static int completedCopies();
};

}  // namespace kelp
