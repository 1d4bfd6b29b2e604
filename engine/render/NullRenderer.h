/*
 * Fills in the backend operations of Renderer with stubs that touch no graphics API, so no GL
 * context is needed. The create calls draw their results from one shared counter, the only state
 * this class adds, while updates, deletions and target or stencil changes do nothing.
 */
#pragma once
// A renderer without a GPU: same batching, sizes and counts, nothing drawn.

#include "engine/render/Renderer.h"

namespace kelp {

/// Serves the pure-logic tests and headless tools: every draw is counted, handles are made up.
class NullRenderer : public Renderer {
 public:
  // Leaves `rgba` unwritten, so a caller must check the result before using the buffer.
  bool readPixels(int x, int y, int width, int height, unsigned char* rgba) override { return false; }
  bool hasGpu() const override { return false; }

  GpuHandle createTexture(int width, int height, const unsigned char* rgba, bool smooth) override {
    return next();
  }
  void updateTexture(GpuHandle texture, int width, int height, const unsigned char* rgba) override {}
  void setTextureSmooth(GpuHandle texture, bool smooth) override {}
  void deleteTexture(GpuHandle texture) override {}
  // Succeeds for any source, even one that would not compile, and leaves `error` as it was.
  GpuHandle createProgram(const ShaderSource& source, std::string& error) override { return next(); }
  void deleteProgram(GpuHandle program) override {}
  // -1 is also what GL reports for a uniform it cannot find.
  int uniformLocation(GpuHandle program, const char* name) override { return -1; }
  GpuHandle createRenderTarget(GpuHandle texture, int width, int height, bool stencil) override {
    return next();
  }
  void deleteRenderTarget(GpuHandle target) override {}
  GpuHandle createVertexBuffer(size_t bytes) override { return next(); }
  void updateVertexBuffer(GpuHandle buffer, size_t offset, const void* data, size_t bytes) override {}
  void deleteVertexBuffer(GpuHandle buffer) override {}

 protected:
  // Reports 1 whatever the number of quads.
  unsigned submitQuads(const BatchState&, const Vertex*, size_t, const Mat4&) override { return 1; }
  unsigned submitBufferQuads(const BatchState&, GpuHandle, size_t, size_t, const Mat4&) override { return 1; }
  void submitMesh(const BatchState&, const std::vector<MeshVertex>&, const std::vector<uint16_t>&,
                  const Mat4&) override {}
  void bindTarget(GpuHandle, int, int) override {}
  void clearTarget(ClearColor) override {}
  void beginStencilMark(int) override {}
  void applyStencilTest(unsigned, unsigned) override {}
  void disableStencil() override {}
  void resetBackend() override {}

 private:
  // Increments first, so handles run 1, 2, 3 and a fresh one differs from 0, which GridMesh treats
  // as having no target.
  GpuHandle next() { return ++lastHandle_; }
  GpuHandle lastHandle_ = 0;
};

}  // namespace kelp
