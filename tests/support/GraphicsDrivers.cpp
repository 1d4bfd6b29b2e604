// Tests that draw open real GLES windows. Mesa's driver is loaded and unloaded with every window, and
// once unloaded the caches it keeps for the life of the process show up as leaks from an unknown
// module. This program opens one window at the start, which keeps the driver loaded, so the leak
// checker sees its allocations under the driver's own name (suppressed below) and reports only ours.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <exception>

#include "engine/platform/GraphicsDrivers.h"
#include "engine/platform/Window.h"

extern "C" const char* __lsan_default_suppressions() {
  return kelp::GraphicsDrivers::leakSuppressions();
}

namespace {

class KeepDriversLoaded : public testing::Environment {
 public:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    kelp::Window::Options options;
    options.width = options.height = 16;
    try {
      kelp::Window window(options);
    } catch (const std::exception&) {
      // No GPU here: the logic tests run on as usual and the shader tests report the failure.
    }
  }
};

const auto* const kKeepDrivers = testing::AddGlobalTestEnvironment(new KeepDriversLoaded);

}  // namespace
