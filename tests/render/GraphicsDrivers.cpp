// Mesa's GL driver is loaded and unloaded with every window; unloaded, the caches it keeps for the
// life of the process show up as leaks from an unknown module. The test program keeps the driver
// loaded once it has been opened, so the leak checker can tell its allocations (still reachable,
// or suppressed below by library name) from the engine's.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Window.h"

extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa\nleak:libglapi\nleak:libGLdispatch\n";
}

namespace kelp::test {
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

class KeepDriversLoaded : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Window::Options options;
    options.width = options.height = 16;
    Window window(options);
    std::vector<std::string> drivers;
    dl_iterate_phdr(collectDrivers, &drivers);
    for (const std::string& path : drivers) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
};

const auto* const kKeepDrivers = ::testing::AddGlobalTestEnvironment(new KeepDriversLoaded);

}  // namespace
}  // namespace kelp::test
