#pragma once
// Every live GPU object, so that a lost GL context can be rebuilt from the objects' sources.

#include <cstddef>
#include <vector>

namespace kelp {

class GpuResource;
class Renderer;

/// GPU objects register while they live; restoring walks them in the order they registered
/// (programs made at start-up come back before the textures drawn with them).
class ReloadRegistry {
 public:
  ReloadRegistry() = default;
  ReloadRegistry(const ReloadRegistry&) = delete;
  ReloadRegistry& operator=(const ReloadRegistry&) = delete;

  void add(GpuResource* resource);
  void remove(GpuResource* resource);
  size_t size() const { return resources_.size(); }

  void forgetAll();
  void restoreAll(Renderer& renderer);

 private:
  std::vector<GpuResource*> resources_;
};

}  // namespace kelp
