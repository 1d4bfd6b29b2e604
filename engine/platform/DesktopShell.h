#pragma once
// The desktop program's frame loop: a window, input as touches and keys, lifecycle, screenshots.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FrameTimeLog.h"
#include "engine/platform/Window.h"

union SDL_Event;

namespace kelp {

/// Runs the engine of the live kelp::Context in an SDL window: mouse button and motion are touch
/// 0, fingers are further touches; Escape, Backspace and the Android back key are the back key;
/// the arrow keys, Space and Return go to the key listeners (held, they repeat);
/// F11 toggles full screen; minimising or losing focus sends the game to the background and
/// restoring brings it back; closing the window sends it to the background, then quits.
/// Time advances in fixed steps of 1/60 s and a picture is drawn only after a step, so a loop
/// that vsync does not hold sleeps between steps. With a frame limit every frame is exactly one
/// step, run as fast as the machine goes, so headless runs are repeatable.
class DesktopShell {
 public:
  struct Options {
    Window::Options window;
    /// Stop after this many frames (0: run until the window closes or the director ends).
    int frames = 0;
    /// Write the last frame to this PNG file.
    std::string screenshot;
    /// Drop the window's touches, keys and focus changes (a replay plays its own).
    bool ignoreInput = false;
    /// With a frame limit, draw a picture only after every Nth step and after the last: a long
    /// soak run spends its time on the game rather than on pixels nobody looks at.
    int drawEvery = 1;
    /// Write every picture's step, draw and swap durations to this file (see FrameTimeLog).
    std::string frameTimes;
    /// Keep the linked programs' binaries in this folder from one run to the next (see
    /// ProgramBinaryCache); empty: compile them every run.
    std::filesystem::path programBinaries;
  };
  struct Callbacks {
    /// Called once the window and renderer exist; false ends the program with status 1.
    std::function<bool()> onLaunch;
    std::function<void()> onBackground;
    std::function<void()> onForeground;
    /// Around every fixed step (a recording notes its frames, a replay plays its input).
    std::function<void()> beforeStep = {};
    std::function<void()> afterStep = {};
    /// Called before the window opens, which takes a while (the GL driver loads): work that needs
    /// no window or renderer, such as decoding the launch's images, can start meanwhile.
    std::function<void()> beforeWindow = {};
    /// Called once the loop has ended, with the window and renderer still up, and the status the
    /// program is to end with: the program's last word (the game saves here, and may end the
    /// process at once).
    std::function<void(int status)> onQuit = {};
  };

  /// Reads --frames N, --screenshot FILE.png, --width W, --height H, --no-vsync and --frame-times
  /// FILE. Nothing (and
  /// `error` says why) for an unknown option or a bad value.
  static std::optional<Options> parseArguments(int argc, const char* const* argv, std::string& error);

  /// Makes the shell, launches and runs until the end; the exit status of the program.
  static int run(const Options& options, std::function<bool()> onLaunch, std::function<void()> onBackground,
                 std::function<void()> onForeground);
  static int run(const Options& options, Callbacks callbacks);

  /// Opens the window and installs a GLES renderer in the current context.
  explicit DesktopShell(const Options& options);
  /// Starts closing the sound device, puts a null renderer back and closes the window.
  ~DesktopShell();
  DesktopShell(const DesktopShell&) = delete;
  DesktopShell& operator=(const DesktopShell&) = delete;

  /// Launches and loops; the exit status (1 when the launch fails or the screenshot cannot be written).
  int loop(const Callbacks& callbacks);

  // The pieces of a frame, for tests and tools.
  /// Handles pending window, key, mouse and finger events; false once the program should quit.
  bool pumpEvents(const Callbacks& callbacks);
  /// Draws the running scene into the window's back buffer.
  void drawFrame();
  /// Shows the back buffer, making sure the drawing behind it is on its way to the GPU.
  void swap();
  /// The back buffer as RGBA8 rows from the top.
  std::vector<unsigned char> readFrame(int& width, int& height);
  bool writeScreenshot(const std::string& path);
  /// Destroys the GL context and makes a new one, then rebuilds every GPU object.
  void recreateContext();
  /// Tells the director the window's drawable size (the visible width follows).
  void updateFrameSize();
  Window& window() { return window_; }

 private:
  int loopFrames(const Callbacks& callbacks);
  int loopRealTime(const Callbacks& callbacks);
  void step(const Callbacks& callbacks);
  /// Draws and swaps; on the last frame writes the screenshot first. False when it cannot be written.
  bool present(bool lastFrame);
  void handleEvent(const SDL_Event& event, const Callbacks& callbacks);
  void goBackground(const Callbacks& callbacks);
  void goForeground(const Callbacks& callbacks);
  /// Window coordinates (points) in pixels of the drawable.
  float pixelScale() const;
  int touchIdForFinger(int64_t finger);

  Options options_;
  Window window_;
  std::unique_ptr<FrameTimeLog> frameTimes_;
  bool quit_ = false;
  bool background_ = false;
  bool mouseDown_ = false;
  std::map<int64_t, int> fingers_;
  int nextFingerId_ = 1;
};

}  // namespace kelp
