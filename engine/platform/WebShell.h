#pragma once
// The browser's frame loop: a WebGL canvas, pointer and touch input as touches, keys, page visibility.

#include <functional>
#include <map>

#include "engine/platform/FixedStepClock.h"

namespace kelp {

/// Drives the live kelp::Context from a page. The browser calls frame() once per display refresh
/// (emscripten_set_main_loop, so nothing blocks), which runs the fixed steps of the real time since
/// the previous frame, as the desktop does, and draws into the canvas "#canvas". The canvas's drawing
/// buffer follows its box on the page in device pixels. The mouse is touch 0 and fingers are further
/// touches; Escape and Backspace are the back key; the arrow keys, Space and Return go to the key
/// listeners; a hidden page goes to the background and a shown one comes back; leaving the page
/// saves like going to the background. A lost WebGL context is rebuilt when the browser restores it.
class WebShell {
 public:
  struct Callbacks {
    std::function<void()> onBackground;
    std::function<void()> onForeground;
  };

  /// Makes a WebGL 1 context on the canvas and installs a GLES renderer in the current context;
  /// throws std::runtime_error when the browser gives none.
  explicit WebShell(Callbacks callbacks);
  /// Takes the event handlers off the page and puts a null renderer back.
  ~WebShell();
  WebShell(const WebShell&) = delete;
  WebShell& operator=(const WebShell&) = delete;

  /// Hands the frame loop to the browser and returns at once; the shell must outlive the page's loop.
  void start();
  /// One frame: the canvas's size, the steps due, the drawing.
  void frame();
  /// The frames drawn since start().
  long framesDrawn() const { return frames_; }

  // The page's events, in CSS pixels of the canvas (origin top-left, y down).
  void pointerDown(int id, float x, float y);
  void pointerMoved(int id, float x, float y);
  void pointerUp(int id, float x, float y);
  /// Ends every touch still down: the page is leaving the screen.
  void cancelTouches();
  void goBackground();
  void goForeground();
  /// The browser took the GPU away: nothing is drawn until it gives it back.
  void contextLost();
  /// The GPU is back: every GPU object is rebuilt and drawing resumes.
  void contextRestored();

 private:
  void installHandlers();
  void followCanvasSize();
  int touchId(int pointer);

  Callbacks callbacks_;
  int context_ = 0;
  FixedStepClock clock_;
  double lastFrameMs_ = 0;
  long frames_ = 0;
  // Device pixels per CSS pixel of the canvas, measured as its size is followed.
  float pixelScale_ = 1;
  bool background_ = false;
  bool mouseDown_ = false;
  bool contextLost_ = false;
  std::map<int, int> touches_;
  int nextTouchId_ = 1;
};

}  // namespace kelp
