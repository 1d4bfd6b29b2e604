// The render tests open and close a GL context many times. Each close unloads Mesa's driver,
// and what the driver still held at that moment is then reported by the leak checker as lost
// from an "unknown module". Loading the driver once more with RTLD_NODELETE keeps it in memory
// for the whole run, so its caches stay reachable and the leak checker reports only our own leaks.

#include <dlfcn.h>

namespace {

__attribute__((constructor)) void pinGlDriver() {
  const char* drivers[] = {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                           "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"};
  for (const char* driver : drivers) dlopen(driver, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

}  // namespace
