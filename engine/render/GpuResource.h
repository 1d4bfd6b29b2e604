#pragma once
// An object that owns something on the GPU and can rebuild it after the GL context is lost.

namespace kelp {

class Renderer;

/// Textures, shader programs, vertex buffers and render targets implement this so that the
/// reload registry can rebuild them all when the context is made anew.
class GpuResource {
 public:
  virtual ~GpuResource() = default;
  /// The GPU names died with the old context: drop them without deleting them.
  virtual void forgetGpu() = 0;
  /// Makes the GPU side again from the object's own source.
  virtual void restoreGpu(Renderer& renderer) = 0;
};

}  // namespace kelp
