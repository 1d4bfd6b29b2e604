/*
 * Walks the shared objects loaded in the process, collects those whose path contains a driver name
 * fragment, then reopens each one to pin it.
 */
#include "engine/platform/GraphicsDrivers.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

namespace kelp {

namespace {

int collectDrivers(dl_phdr_info* info, size_t, void* out) {
  static const char* const kParts[] = {"/dri/",         "libEGL_mesa", "libLLVM",   "libglapi", "libgallium",
                                       "libGLdispatch", "libGLESv2",   "libEGL.so", "libgbm"};
  for (const char* part : kParts) {
    // A path that holds two of the parts is listed twice, which only costs one more dlopen of the
    // same library.
    if (std::strstr(info->dlpi_name, part))
      static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
  }
  // Zero lets dl_iterate_phdr go on to the next object; another value would end the walk.
  return 0;
}

}  // namespace

void GraphicsDrivers::keepLoaded() {
  std::vector<std::string> drivers;
  dl_iterate_phdr(collectDrivers, &drivers);
  // NOLOAD only takes another reference to what is already there; NODELETE keeps it past the last close.
  for (const std::string& path : drivers) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

const char* GraphicsDrivers::leakSuppressions() {
  return "leak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libEGL_mesa\nleak:libglapi\n"
         "leak:libGLdispatch\nleak:libdbus-1.so\n";
}

}  // namespace kelp
