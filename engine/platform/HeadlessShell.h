#pragma once
// Runs the director for a number of fixed-step frames with no window and no GL.

#include <functional>

namespace kelp {

/// The program's loop without a display: tests, soak runs and the demo use it.
class HeadlessShell {
 public:
  struct Options {
    int frames = 600;
    float dt = 1.0f / 60;
    int widthPixels = 1136;
    int heightPixels = 640;
  };

  /// Makes the frame size, calls `launch` once, then ticks `frames` frames (or until the director
  /// is asked to end). `afterFrame` (optional) is called after each frame with its number.
  static int run(const Options& options, const std::function<void()>& launch,
                 const std::function<void(int)>& afterFrame = {});
};

}  // namespace kelp
