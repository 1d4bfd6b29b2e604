#include "engine/render/ReloadRegistry.h"

#include <algorithm>

#include "engine/render/GpuResource.h"

namespace kelp {

void ReloadRegistry::add(GpuResource* resource) {
  resources_.push_back(resource);
}

void ReloadRegistry::remove(GpuResource* resource) {
  // Most removals are of recent objects (labels, render textures), so search from the back.
  auto it = std::find(resources_.rbegin(), resources_.rend(), resource);
  if (it != resources_.rend()) resources_.erase(std::next(it).base());
}

void ReloadRegistry::forgetAll() {
  for (GpuResource* resource : resources_) resource->forgetGpu();
}

void ReloadRegistry::restoreAll(Renderer& renderer) {
  // Restoring may make new objects (a texture cache entry, a default program); walk a snapshot.
  std::vector<GpuResource*> snapshot = resources_;
  for (GpuResource* resource : snapshot) {
    if (std::find(resources_.begin(), resources_.end(), resource) != resources_.end()) {
      resource->restoreGpu(renderer);
    }
  }
}

}  // namespace kelp
