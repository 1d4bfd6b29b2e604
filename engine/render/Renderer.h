#pragma once
// The drawing interface: batches quads, keeps projection, render-target and clipping state, and
// hands finished batches to a backend (GLES 2.0, or a null backend that only counts).

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include "engine/base/BitCast.h"

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Vertex.h"

namespace kelp {

class ShaderProgram;
class Texture2D;

/// A GPU object name; 0 is none.
using GpuHandle = uint32_t;

/// What one frame (or the frame so far) cost.
struct RenderStats {
  unsigned drawCalls = 0;
  unsigned vertices = 0;
};

/// Sources of a program and the attribute indices to bind before linking.
struct ShaderSource {
  std::string vertex;
  std::string fragment;
  std::vector<std::pair<std::string, int>> attributes;
  /// Names the program in error messages (the file names).
  std::string label;
};

/// A colour with float channels in [0, 1], for clears.
struct ClearColor {
  float r = 0, g = 0, b = 0, a = 0;
};

/// Consecutive quads with the same texture, program and blend function go out in one draw call;
/// anything else (a different state, a change of target, projection or clipping) flushes first.
/// Vertices arrive already transformed into design units, so one batch spans any number of nodes.
class Renderer {
 public:
  Renderer();
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Starts a frame on the window: `pixels` is the drawable size, `view` the area in design units
  /// that it shows.
  void beginFrame(int pixelWidth, int pixelHeight, Rect view);
  /// Sends what is left; the frame's statistics become lastFrameStats().
  void endFrame();
  /// Clears the current target (colour and stencil).
  void clear(ClearColor color);

  /// Room for `count` quads (4 vertices each, corners bottom-left, bottom-right, top-left,
  /// top-right) drawn with this state. The pointer is valid until the next call on the renderer.
  Vertex* allocQuads(Texture2D* texture, ShaderProgram* program, BlendFunc blend, size_t count = 1) {
    // Most calls add to the batch being built; they are kept short enough to inline. While a clip
    // mask is drawn the batch holds the mask's program, which only a quad of that program matches.
    if (pendingQuads_ != 0 && texture == pending_.texture && program == pending_.program &&
        kelp::bitCast<uint64_t>(blend) == kelp::bitCast<uint64_t>(pending_.blend) && !capture_ &&
        pendingQuads_ + count <= streamQuads_) {
      Vertex* out = stream_.data() + pendingQuads_ * 4;
      pendingQuads_ += count;
      return out;
    }
    return startQuads(texture, program, blend, count);
  }
  /// Sends the pending batch.
  void flush();

  /// Draws an indexed 3-D mesh at once, with its own projection (grid effects).
  void drawMesh(const std::vector<MeshVertex>& vertices, const std::vector<uint16_t>& indices,
                Texture2D* texture, ShaderProgram* program, BlendFunc blend, const Mat4& mvp);

  // Batch nodes: quads kept in a vertex buffer of their own, updated only where they changed.
  /// While capturing, allocQuads writes quads of `texture` into `into` (appending) instead of the
  /// frame's stream; quads of any other texture are dropped (a batch draws only its own texture).
  void beginCapture(std::vector<Vertex>* into, const Texture2D* texture);
  void endCapture();
  bool isCapturing() const { return capture_ != nullptr; }
  /// Draws quads [first, first + count) of a vertex buffer made by createVertexBuffer.
  void drawVertexBuffer(GpuHandle buffer, size_t firstQuad, size_t quadCount, Texture2D* texture,
                        ShaderProgram* program, BlendFunc blend);

  // Render targets (render textures, grid pictures): drawing goes there until popped.
  /// `target` 0 is the window. `design` is the area in design units that the target shows.
  void pushRenderTarget(GpuHandle target, int pixelWidth, int pixelHeight, Size design);
  void popRenderTarget();
  int targetPixelWidth() const { return targets_.back().pixelWidth; }
  int targetPixelHeight() const { return targets_.back().pixelHeight; }
  Size targetDesignSize() const { return targets_.back().design; }

  /// The projection used for quads (orthographic in design units unless pushed).
  const Mat4& projection() const { return targets_.back().projection; }

  // Stencil clipping, nestable. Between beginClipMask and endClipMask, what is drawn only marks
  // the stencil; after it, drawing shows inside the mark (or, inverted, outside it) until endClip.
  /// `alphaTest` (a program that drops faint pixels) replaces every program while the mask is drawn.
  void beginClipMask(ShaderProgram* alphaTest);
  void endClipMask(bool inverted);
  void endClip();
  int clipDepth() const { return static_cast<int>(clips_.size()); }

  /// Reads pixels of the current target, bottom row first, RGBA8. False when nothing can be read.
  virtual bool readPixels(int x, int y, int width, int height, unsigned char* rgba) = 0;
  /// Waits until the GPU has finished everything sent so far.
  virtual void finish() {}
  /// Hands everything sent so far to the GPU without waiting for it.
  virtual void flushQueue() {}
  /// False for the null backend: textures and programs then only keep their sizes.
  virtual bool hasGpu() const = 0;

  RenderStats frameStats() const { return stats_; }
  RenderStats lastFrameStats() const { return lastStats_; }

  /// The GL context was destroyed and made anew: drop cached GL state, rebuild the backend's own
  /// buffers, then every registered GPU object from its source.
  void handleContextRecreated();

  // Device operations used by the engine's GPU objects.
  virtual GpuHandle createTexture(int width, int height, const unsigned char* rgba, bool smooth) = 0;
  virtual void updateTexture(GpuHandle texture, int width, int height, const unsigned char* rgba) = 0;
  virtual void setTextureSmooth(GpuHandle texture, bool smooth) = 0;
  virtual void deleteTexture(GpuHandle texture) = 0;
  /// Compiles and links; on failure returns 0 and fills `error` (naming source.label).
  virtual GpuHandle createProgram(const ShaderSource& source, std::string& error) = 0;
  virtual void deleteProgram(GpuHandle program) = 0;
  virtual int uniformLocation(GpuHandle program, const char* name) = 0;
  /// A framebuffer drawing into `texture`, with a stencil buffer when asked.
  virtual GpuHandle createRenderTarget(GpuHandle texture, int width, int height, bool stencil) = 0;
  virtual void deleteRenderTarget(GpuHandle target) = 0;
  virtual GpuHandle createVertexBuffer(size_t bytes) = 0;
  virtual void updateVertexBuffer(GpuHandle buffer, size_t offset, const void* data, size_t bytes) = 0;
  virtual void deleteVertexBuffer(GpuHandle buffer) = 0;

 protected:
  struct BatchState {
    Texture2D* texture = nullptr;
    ShaderProgram* program = nullptr;
    BlendFunc blend;
    bool operator==(const BatchState&) const = default;
  };
  struct ClipState {
    bool inverted = false;
  };

  // What a backend does; the base class decides when. The submits return the draw calls made.
  virtual unsigned submitQuads(const BatchState& state, const Vertex* vertices, size_t quads,
                               const Mat4& mvp) = 0;
  virtual unsigned submitBufferQuads(const BatchState& state, GpuHandle buffer, size_t firstQuad,
                                     size_t quads, const Mat4& mvp) = 0;
  virtual void submitMesh(const BatchState& state, const std::vector<MeshVertex>& vertices,
                          const std::vector<uint16_t>& indices, const Mat4& mvp) = 0;
  virtual void bindTarget(GpuHandle target, int pixelWidth, int pixelHeight) = 0;
  virtual void clearTarget(ClearColor color) = 0;
  /// Stencil bit `level` (0-based) is about to be marked: clear it and route drawing to it.
  virtual void beginStencilMark(int level) = 0;
  /// Drawing now passes where the stencil bits match: `required` bits set, the rest of `mask` clear.
  virtual void applyStencilTest(unsigned required, unsigned mask) = 0;
  virtual void disableStencil() = 0;
  /// Forget every cached GL state and make the backend's own buffers again.
  virtual void resetBackend() = 0;

 private:
  struct Target {
    GpuHandle handle = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    Size design;
    Mat4 projection;
  };

  void restoreStencil();
  ShaderProgram* effectiveProgram(ShaderProgram* program) const;
  /// allocQuads when the quads start a batch, grow the stream or go elsewhere (capture, clip mask).
  Vertex* startQuads(Texture2D* texture, ShaderProgram* program, BlendFunc blend, size_t count);

  std::vector<Vertex> stream_;
  size_t streamQuads_ = 0;  // stream_.size() / 4
  size_t pendingQuads_ = 0;
  BatchState pending_;
  std::vector<Vertex>* capture_ = nullptr;
  const Texture2D* captureTexture_ = nullptr;
  std::vector<Vertex> dropped_;
  std::vector<Target> targets_;
  std::vector<ClipState> clips_;
  ShaderProgram* maskProgram_ = nullptr;
  bool markingClip_ = false;
  RenderStats stats_;
  RenderStats lastStats_;
};

}  // namespace kelp
