#pragma once
// The engine's side of a phone's GL surface: the system makes the GL context (and makes it anew
// after the app was away) and calls in for frames, touches and the back key.

#include <memory>

#include "engine/platform/FixedStepClock.h"
#include "engine/platform/Window.h"

namespace kelp {

/// Drives the live kelp::Context from the phone's renderer thread. Touches arrive in pixels of the
/// surface (origin top-left, y down) and reach the touch dispatcher in design units.
class PhoneShell {
 public:
  /// Posted once a GL context made anew has every texture and shader back.
  static constexpr const char* kComeToForeground = "event_come_to_foreground";

  /// Where the GL context comes from.
  enum class Surface {
    /// The system's view made it current on this thread before calling in.
    System,
    /// There is no phone (a JVM on a desktop): the shell keeps a window of its own, offscreen under
    /// SDL's offscreen driver, and makes its context anew for every later surface, as the system would.
    OwnWindow,
  };

  explicit PhoneShell(Surface surface);
  /// Puts a null renderer back while the GL context still lives.
  ~PhoneShell();
  PhoneShell(const PhoneShell&) = delete;
  PhoneShell& operator=(const PhoneShell&) = delete;

  bool hasSurface() const { return attached_; }
  /// The first surface: its size becomes the frame size and a GLES renderer is installed on it.
  /// Throws std::invalid_argument for a surface without area and std::runtime_error when no GL
  /// context can be had.
  void attachSurface(int widthPixels, int heightPixels);
  /// A later surface: every GPU name died with the old context. Drops the renderer's cached GL state,
  /// restores its defaults, rebuilds every texture, shader and buffer from its source, then posts
  /// kComeToForeground.
  void surfaceRecreated();

  /// Runs the fixed steps that `seconds` of real time make, then draws the frame into the surface
  /// (the system presents it). Nothing before the first surface.
  void drawFrame(double seconds);

  void touchBegan(int id, float x, float y);
  void touchMoved(int id, float x, float y);
  void touchEnded(int id, float x, float y);
  void touchCancelled(int id, float x, float y);
  void backKey();
  /// Ends every touch still down: the app is leaving the screen.
  void cancelTouches();

 private:
  Surface surface_;
  std::unique_ptr<Window> window_;
  FixedStepClock clock_;
  bool attached_ = false;
};

}  // namespace kelp
