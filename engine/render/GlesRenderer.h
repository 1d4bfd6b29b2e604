#pragma once
// The OpenGL ES 2.0 backend of the renderer.

#include <optional>
#include <string>
#include <vector>

#include "engine/render/ProgramBinaryCache.h"
#include "engine/render/Renderer.h"

namespace kelp {

/// Draws through the GL context current on this thread (made by the window). Caches the GL state
/// it sets so a batch change costs only the calls that differ.
class GlesRenderer : public Renderer {
 public:
  /// A GLES 2.0 context must be current.
  GlesRenderer();
  ~GlesRenderer() override;

  /// From now on keeps every program it links in `cache` and, for a program already there, hands
  /// the driver its binary instead of compiling: where the driver offers program binaries
  /// (GL_OES_get_program_binary), whose two functions `procAddress` finds. Elsewhere nothing changes.
  void keepProgramBinaries(ProgramBinaryCache cache, void* (*procAddress)(const char*));
  /// What a program's binary is kept under: the driver, the sources and the attribute bindings.
  std::string programBinaryKey(const ShaderSource& source) const;

  bool readPixels(int x, int y, int width, int height, unsigned char* rgba) override;
  void finish() override;
  void flushQueue() override;
  bool hasGpu() const override { return true; }

  GpuHandle createTexture(int width, int height, const unsigned char* rgba, bool smooth) override;
  void updateTexture(GpuHandle texture, int width, int height, const unsigned char* rgba) override;
  void setTextureSmooth(GpuHandle texture, bool smooth) override;
  void deleteTexture(GpuHandle texture) override;
  GpuHandle createProgram(const ShaderSource& source, std::string& error) override;
  void deleteProgram(GpuHandle program) override;
  int uniformLocation(GpuHandle program, const char* name) override;
  GpuHandle createRenderTarget(GpuHandle texture, int width, int height, bool stencil) override;
  void deleteRenderTarget(GpuHandle target) override;
  GpuHandle createVertexBuffer(size_t bytes) override;
  void updateVertexBuffer(GpuHandle buffer, size_t offset, const void* data, size_t bytes) override;
  void deleteVertexBuffer(GpuHandle buffer) override;

 protected:
  unsigned submitQuads(const BatchState& state, const Vertex* vertices, size_t quads,
                       const Mat4& mvp) override;
  unsigned submitBufferQuads(const BatchState& state, GpuHandle buffer, size_t firstQuad, size_t quads,
                             const Mat4& mvp) override;
  void submitMesh(const BatchState& state, const std::vector<MeshVertex>& vertices,
                  const std::vector<uint16_t>& indices, const Mat4& mvp) override;
  void bindTarget(GpuHandle target, int pixelWidth, int pixelHeight) override;
  void clearTarget(ClearColor color) override;
  void beginStencilMark(int level) override;
  void applyStencilTest(unsigned required, unsigned mask) override;
  void disableStencil() override;
  void resetBackend() override;

 private:
  enum class Layout { None, Quad, Mesh };

  void applyState(const BatchState& state, const Mat4& mvp);
  void useProgram(ShaderProgram* program, const Mat4& mvp);
  void bindTexture(GpuHandle texture);
  void bindArrayBuffer(GpuHandle buffer);
  void setLayout(Layout layout, size_t byteOffset);
  /// Makes the shared index buffer big enough for `quads` and binds it; returns the quads per draw.
  size_t prepareQuadIndices(size_t quads);
  unsigned drawQuadRange(size_t quads, size_t baseByteOffset);
  GpuHandle compileAndLink(const ShaderSource& source, std::string& error);
  // The program linked from the binary kept for `key`, or 0 (none kept, or the driver refused it).
  GpuHandle loadProgramBinary(const std::string& key);
  void storeProgramBinary(GpuHandle program, const std::string& key);

  // Cached GL state; reset when the context is made anew.
  GpuHandle program_ = 0;
  const ShaderProgram* programObject_ = nullptr;
  unsigned programVersion_ = 0;
  Mat4 programMvp_;
  GpuHandle texture_ = 0;
  BlendFunc blend_;
  GpuHandle arrayBuffer_ = 0;
  Layout layout_ = Layout::None;
  size_t layoutOffset_ = 0;
  GpuHandle framebuffer_ = 0;

  // The backend's own buffers.
  GpuHandle streamBuffer_ = 0;
  GpuHandle quadIndexBuffer_ = 0;
  size_t quadIndexCapacity_ = 0;
  GpuHandle meshBuffer_ = 0;
  GpuHandle meshIndexBuffer_ = 0;
  bool wideIndices_ = false;

  // Program binaries, once keepProgramBinaries found the driver offering them.
  std::optional<ProgramBinaryCache> programBinaries_;
  std::vector<int> binaryFormats_;
  std::string driver_;
  void* getProgramBinary_ = nullptr;
  void* programBinary_ = nullptr;
};

}  // namespace kelp
