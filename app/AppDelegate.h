#pragma once
// The game's entry point inside the engine: the launch, going to the background and back, the end.

#include <sys/time.h>

#include <functional>
#include <future>
#include <string>
#include <vector>

#include "app/UsageAnalytics.h"
#include "core/WallClock.h"

namespace kelp {
class Scene;
}

/// Launches the game on the live kelp::Context and follows the application's lifecycle. Everything it
/// sets up lives in the engine or in Common; of its own it keeps only whether the game is in the
/// background (shells may report a move twice) and the analytics client it tells at launch.
/// Destroying it releases Common, so it must go before the context does.
class AppDelegate {
 public:
  /// Builds the first scene to run; null when the scene cannot be built.
  using SceneFactory = std::function<kelp::Scene*()>;
  /// The wall clock as seconds and microseconds since the epoch.
  using Clock = WallClock::Source;

  /// The system clock: gettimeofday.
  static timeval systemClock() { return WallClock::system(); }
  /// The launch seed of a clock reading: its milliseconds, wrapped to 32 bits.
  static int seedFromTime(const timeval& now);

  /// `firstScene` is run at the end of the launch. `clock` becomes the game's wall clock at the launch:
  /// it seeds the random generator and dates the daily sign-in.
  explicit AppDelegate(SceneFactory firstScene, Clock clock = systemClock);
  /// Releases Common and puts the system clock back.
  ~AppDelegate();
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  /// Fixes the design resolution, installs the clock and seeds lrand48 from it, loads the two common sheets,
  /// initialises Common and runs the first scene; true. A required asset that is missing or damaged throws
  /// kelp::AssetError naming the file; a first scene that cannot be built throws std::runtime_error.
  bool applicationDidFinishLaunching();
  /// Starts decoding the images of the launch (the common sheets, Common's pictures and
  /// `firstSceneImages`) and parsing its frame lists (the common sheets' and `firstSceneFrameLists`)
  /// on the workers, before the launch: a shell calls it while its window opens. The launch then
  /// loads the same textures and frames, only sooner. The first call also has the small asset files
  /// read into the system's cache meanwhile (FileUtils::warmSmallFiles), which the launch then reads
  /// one after another on this thread.
  void prefetchLaunchFiles(const std::vector<std::string>& firstSceneImages,
                           const std::vector<std::string>& firstSceneFrameLists);
  /// Stops the frame loop, saves coins and progress, pauses the music. Once in the background,
  /// further calls do nothing until the game comes back.
  void applicationDidEnterBackground();
  /// Restarts the frame loop and resumes the music; nothing unless the game is in the background.
  void applicationWillEnterForeground();
  bool isInBackground() const { return inBackground_; }

  /// The client the launch told who plays.
  const UsageAnalytics& analytics() const { return analytics_; }

 private:
  void loadCommonSheet(const char* sheet);
  // The loader must know the scrambled kinds before the first texture is read, and only once.
  void registerImageKinds();

  SceneFactory firstScene_;
  Clock clock_;
  UsageAnalytics analytics_;
  bool inBackground_ = false;
  bool imageKindsRegistered_ = false;
  // The small asset files on their way into the system's cache (see prefetchLaunchFiles).
  std::future<void> smallFilesWarmed_;
};
