/*
 * Gathers quads in one growing vertex stream and submits them together until quads with another
 * texture, program or blend function arrive. A batch is drawn with the projection, target and
 * stencil test in force when it is submitted, so pushing or popping a target and changing the
 * clipping flush first. The target stack has the window at its bottom, and its top entry supplies
 * the projection. The clip stack has one entry per stencil bit, from which restoreStencil
 * recomputes the test.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cassert>

#include "engine/platform/Context.h"
#include "engine/render/ReloadRegistry.h"

namespace kelp {

namespace {
// Eight stencil bits: clipping nodes nest at most this deep.
[[maybe_unused]] constexpr size_t kMaxClipDepth = 8;  // only asserts read it

Mat4 designProjection(Rect view) {
  return Mat4::orthographic(view.getMinX(), view.getMaxX(), view.getMinY(), view.getMaxY(), -1024, 1024);
}

Mat4 designProjection(Size design) {
  return designProjection(Rect(0, 0, design.width, design.height));
}
}  // namespace

// A 1 by 1 window keeps targets_ non-empty before the first frame, since projection() reads
// targets_.back() unchecked.
Renderer::Renderer() {
  targets_.push_back(Target{0, 1, 1, Size(1, 1), designProjection(Size(1, 1))});
}

Renderer::~Renderer() = default;

// Quads left pending by an unfinished frame are dropped, not drawn. lastStats_ is untouched, so
// the previous frame's figures stay readable while this one counts.
void Renderer::beginFrame(int pixelWidth, int pixelHeight, Rect view) {
  pendingQuads_ = 0;
  capture_ = nullptr;
  clips_.clear();
  markingClip_ = false;
  targets_.assign(1, Target{0, pixelWidth, pixelHeight, view.size, designProjection(view)});
  stats_ = {};
  bindTarget(0, pixelWidth, pixelHeight);
  disableStencil();
}

void Renderer::endFrame() {
  flush();
  lastStats_ = stats_;
}

void Renderer::clear(ClearColor color) {
  flush();
  clearTarget(color);
}

Vertex* Renderer::startQuads(Texture2D* texture, ShaderProgram* program, BlendFunc blend, size_t count) {
  assert(program && "every draw names its program");
  // Captured quads bypass the pending batch, which stays intact. Quads of another texture still
  // need memory for the caller to write to, so they get a scratch vector.
  if (capture_) {
    std::vector<Vertex>& into = texture == captureTexture_ ? *capture_ : dropped_;
    if (&into == &dropped_) dropped_.clear();
    size_t old = into.size();
    into.resize(old + 4 * count);
    return into.data() + old;
  }
  BatchState state{texture, effectiveProgram(program), blend};
  if (pendingQuads_ != 0 && !(state == pending_)) flush();
  pending_ = state;
  size_t needed = (pendingQuads_ + count) * 4;
  // resize preserves the vertices already pending. With 100 quads pending in a 400-vertex stream,
  // one more needs 404, so the stream doubles to 800 vertices and streamQuads_ becomes 200.
  if (stream_.size() < needed) {
    stream_.resize(std::max(needed, stream_.size() * 2));
    streamQuads_ = stream_.size() / 4;
  }
  Vertex* out = stream_.data() + pendingQuads_ * 4;
  pendingQuads_ += count;
  return out;
}

void Renderer::flush() {
  if (pendingQuads_ == 0) return;
  stats_.drawCalls += submitQuads(pending_, stream_.data(), pendingQuads_, projection());
  stats_.vertices += static_cast<unsigned>(pendingQuads_ * 4);
  pendingQuads_ = 0;
}

void Renderer::drawMesh(const std::vector<MeshVertex>& vertices, const std::vector<uint16_t>& indices,
                        Texture2D* texture, ShaderProgram* program, BlendFunc blend, const Mat4& mvp) {
  flush();
  if (indices.empty()) return;
  submitMesh(BatchState{texture, effectiveProgram(program), blend}, vertices, indices, mvp);
  ++stats_.drawCalls;
  stats_.vertices += static_cast<unsigned>(vertices.size());
}

void Renderer::beginCapture(std::vector<Vertex>* into, const Texture2D* texture) {
  capture_ = into;
  captureTexture_ = texture;
}

void Renderer::endCapture() {
  capture_ = nullptr;
}

void Renderer::drawVertexBuffer(GpuHandle buffer, size_t firstQuad, size_t quadCount, Texture2D* texture,
                                ShaderProgram* program, BlendFunc blend) {
  if (quadCount == 0) return;
  flush();
  stats_.drawCalls += submitBufferQuads(BatchState{texture, effectiveProgram(program), blend}, buffer,
                                        firstQuad, quadCount, projection());
  stats_.vertices += static_cast<unsigned>(quadCount * 4);
}

void Renderer::pushRenderTarget(GpuHandle target, int pixelWidth, int pixelHeight, Size design) {
  flush();
  // A target has its own (or no) stencil buffer: clipping of the outer target does not apply.
  if (!clips_.empty()) disableStencil();
  targets_.push_back(Target{target, pixelWidth, pixelHeight, design, designProjection(design)});
  bindTarget(target, pixelWidth, pixelHeight);
}

void Renderer::popRenderTarget() {
  assert(targets_.size() > 1 && "popping the window");
  // Must come before pop_back: flush takes its projection from the top target, and these quads
  // belong to the one being left.
  flush();
  targets_.pop_back();
  const Target& back = targets_.back();
  bindTarget(back.handle, back.pixelWidth, back.pixelHeight);
  restoreStencil();
}

void Renderer::beginClipMask(ShaderProgram* alphaTest) {
  assert(clips_.size() < kMaxClipDepth && "clipping nested too deep");
  flush();
  // The depth before the push is the new bit's index: an outermost mask marks bit 0, one nested in
  // it bit 1.
  beginStencilMark(static_cast<int>(clips_.size()));
  clips_.push_back({});
  markingClip_ = true;
  maskProgram_ = alphaTest;
}

void Renderer::endClipMask(bool inverted) {
  flush();
  markingClip_ = false;
  maskProgram_ = nullptr;
  clips_.back().inverted = inverted;
  restoreStencil();
}

void Renderer::endClip() {
  flush();
  clips_.pop_back();
  restoreStencil();
}

void Renderer::restoreStencil() {
  if (clips_.empty()) {
    disableStencil();
    return;
  }
  // An inverted level enters mask but not required, so its bit must be clear. A normal clip around
  // an inverted one gives mask 3 and required 1.
  unsigned required = 0, mask = 0;
  for (size_t level = 0; level < clips_.size(); ++level) {
    mask |= 1u << level;
    if (!clips_[level].inverted) required |= 1u << level;
  }
  applyStencilTest(required, mask);
}

ShaderProgram* Renderer::effectiveProgram(ShaderProgram* program) const {
  return markingClip_ && maskProgram_ ? maskProgram_ : program;
}

void Renderer::handleContextRecreated() {
  pendingQuads_ = 0;
  resetBackend();
  ReloadRegistry& registry = Context::current().gpuObjects();
  // All old names are dropped before any object is rebuilt, because the new context may hand out
  // the same numbers again.
  registry.forgetAll();
  registry.restoreAll(*this);
}

}  // namespace kelp
