#pragma once
// The game inside the phone's shell: what the library's native entries drive.

#include "app/AppDelegate.h"
#include "engine/platform/Context.h"
#include "engine/platform/PhoneShell.h"

/// Owns the engine context, the phone shell and the delegate for as long as the library is loaded
/// (a phone ends the process rather than unloading it). The shell calls everything on its renderer
/// thread, which is therefore the engine's main thread.
class PhoneApp {
 public:
  PhoneApp(kelp::PhoneShell::Surface surface, AppDelegate::SceneFactory firstScene,
           AppDelegate::Clock clock = AppDelegate::systemClock);
  /// Takes the scene off the stage (it saves as it leaves) while Common still lives.
  ~PhoneApp();
  PhoneApp(const PhoneApp&) = delete;
  PhoneApp& operator=(const PhoneApp&) = delete;

  /// The first call launches the game on a surface of that size; every later one stands for a GL
  /// context the system made anew and brings back everything the old one held. A launch that fails
  /// throws what the delegate threw.
  void rendererInitialised(int widthPixels, int heightPixels);
  /// One drawn frame after `seconds` of real time; false once the game has asked to end.
  bool frame(double seconds);
  /// Touches and the back key go straight to the shell.
  kelp::PhoneShell& shell() { return shell_; }
  /// The system reports these before the first surface too; they mean nothing until the launch.
  void pause();
  void resume();

  kelp::Context& context() { return context_; }
  const AppDelegate& delegate() const { return delegate_; }

 private:
  kelp::Context context_;
  kelp::PhoneShell shell_;
  AppDelegate delegate_;
  bool launched_ = false;
};
