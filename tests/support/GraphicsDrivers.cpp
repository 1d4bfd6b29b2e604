// Tests that draw open real GLES windows. Mesa's driver is loaded and unloaded with every window, and
// once unloaded the caches it keeps for the life of the process show up as leaks from an unknown
// module. This program keeps the driver loaded from the start, so the leak checker sees its
// allocations under the driver's own name (suppressed below) and reports only ours.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <stdlib.h>

#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "engine/platform/Window.h"

extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa\nleak:libglapi\nleak:libGLdispatch\n";
}

namespace {

int collectDrivers(dl_phdr_info* info, size_t, void* out) {
  static const char* const kParts[] = {"/dri/",         "libEGL_mesa", "libLLVM",   "libglapi",
                                       "libGLdispatch", "libGLESv2",   "libEGL.so", "libgbm"};
  for (const char* part : kParts) {
    if (std::strstr(info->dlpi_name, part))
      static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
  }
  return 0;
}

class KeepDriversLoaded : public testing::Environment {
 public:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    kelp::Window::Options options;
    options.width = options.height = 16;
    try {
      kelp::Window window(options);
      std::vector<std::string> drivers;
      dl_iterate_phdr(collectDrivers, &drivers);
      for (const std::string& path : drivers) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    } catch (const std::exception&) {
      // No GPU here: the logic tests run on as usual and the shader tests report the failure.
    }
  }
};

const auto* const kKeepDrivers = testing::AddGlobalTestEnvironment(new KeepDriversLoaded);

}  // namespace
