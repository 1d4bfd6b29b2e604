/*
 * Ticks the current director with a constant dt, without pacing or drawing.
 */
#include "engine/platform/HeadlessShell.h"

#include "engine/platform/Context.h"
#include "engine/scene/Director.h"

namespace kelp {

int HeadlessShell::run(const Options& options, const std::function<void()>& launch,
                       const std::function<void(int)>& afterFrame) {
  Director& director = Context::current().director();
  director.setFrameSize(options.widthPixels, options.heightPixels);
  launch();
  // The end request is read before each frame, so a tick that raises it still gets its afterFrame
  // call.
  for (int frame = 1; frame <= options.frames && !director.isEndRequested(); ++frame) {
    director.tick(options.dt);
    if (afterFrame) afterFrame(frame);
  }
  return 0;
}

}  // namespace kelp
