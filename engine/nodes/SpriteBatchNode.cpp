/*
 * Draws sprites of one texture in a single call from a vertex buffer the node owns. visit()
 * collects the children's quads in captured_, and upload() compares them with uploaded_, the
 * record of what the buffer holds, and sends the range that differs. That record must match the
 * buffer, so makeBuffer() clears it whenever it creates one. restoreGpu() refills a new buffer
 * from the same record without visiting the children.
 */
#include "engine/nodes/SpriteBatchNode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/nodes/Sprite.h"
#include "engine/platform/Context.h"
#include "engine/render/ReloadRegistry.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace kelp {

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
  SpriteBatchNode* batch = makeAutoreleased<SpriteBatchNode>();
  return batch->initWithTexture(texture, capacity) ? batch : nullptr;
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& imageFile, unsigned capacity) {
  Texture2D* texture = Context::current().textures().addImage(imageFile);
  return texture ? createWithTexture(texture, capacity) : nullptr;
}

SpriteBatchNode::SpriteBatchNode() {
  Context::current().gpuObjects().add(this);
}

SpriteBatchNode::~SpriteBatchNode() {
  Context::current().gpuObjects().remove(this);
  // The handle is zero after forgetGpu(), and then there is nothing to delete.
  if (buffer_) Context::current().renderer().deleteVertexBuffer(buffer_);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned capacity) {
  if (!texture || !init()) return false;
  texture_ = texture;
  // upload() grows the capacity by doubling, which would never get anywhere from zero.
  capacity_ = std::max(capacity, 1u);
  program_ = Context::current().shaders().defaultProgram();
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  makeBuffer(Context::current().renderer());
  return true;
}

void SpriteBatchNode::makeBuffer(Renderer& renderer) {
  if (buffer_) renderer.deleteVertexBuffer(buffer_);
  buffer_ = renderer.createVertexBuffer(static_cast<size_t>(capacity_) * 4 * sizeof(Vertex));
  // A new buffer holds nothing yet: the next frame uploads everything.
  uploaded_.clear();
}

void SpriteBatchNode::reserveCapacity(unsigned capacity) {
  if (capacity <= capacity_) return;
  capacity_ = capacity;
  makeBuffer(Context::current().renderer());
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
  // A null child fails the cast as well and is refused like a node of another type.
  auto* sprite = dynamic_cast<Sprite*>(child);
  if (!sprite || sprite->getTexture() != texture_.get()) {
    std::fprintf(stderr, "kelp: a batch node takes only sprites of its own texture\n");
    return;
  }
  Node::addChild(child, zOrder, tag);
}

void SpriteBatchNode::setShaderProgram(ShaderProgram* program) {
  program_ = program ? program : Context::current().shaders().defaultProgram();
}

void SpriteBatchNode::visit(Renderer& renderer, const AffineTransform& parentTransform, Color4B parentColor) {
  if (!isVisible()) return;
  // The children draw as usual, but their quads land in this batch's list instead of the stream.
  captured_.clear();
  renderer.beginCapture(&captured_, texture_.get());
  Node::visit(renderer, parentTransform, parentColor);
  renderer.endCapture();
  // Counted before upload(), which swaps captured_ with the previous frame's vertices.
  size_t quads = captured_.size() / 4;
  upload(renderer);
  renderer.drawVertexBuffer(buffer_, 0, quads, texture_.get(), program_.get(), blend_);
}

void SpriteBatchNode::upload(Renderer& renderer) {
  size_t quads = captured_.size() / 4;
  if (quads > capacity_) {
    while (capacity_ < quads) capacity_ *= 2;
    // Growth comes before the comparison: 100 quads take a capacity of 29 to 58 and then 116, and
    // the cleared record makes all of them count as changed.
    makeBuffer(renderer);
  }
  // The changed range: from the first differing vertex to the last one (new ones count as changed).
  size_t common = std::min(captured_.size(), uploaded_.size());
  size_t first = 0;
  while (first < common && std::memcmp(&captured_[first], &uploaded_[first], sizeof(Vertex)) == 0) ++first;
  size_t end = captured_.size();
  // The tail is compared only when both lists have the same length. Otherwise everything from the
  // first difference to the end is sent.
  if (end == uploaded_.size()) {
    while (end > first && std::memcmp(&captured_[end - 1], &uploaded_[end - 1], sizeof(Vertex)) == 0) --end;
  }
  lastUploaded_ = 0;
  if (end > first) {
    // The range is widened to whole quads: changed vertices 6 to 9 give first = 6 and end = 10, so
    // quads 1 and 2 are sent.
    size_t firstQuad = first / 4, endQuad = (end + 3) / 4;
    renderer.updateVertexBuffer(buffer_, firstQuad * 4 * sizeof(Vertex), &captured_[firstQuad * 4],
                                (endQuad - firstQuad) * 4 * sizeof(Vertex));
    lastUploaded_ = endQuad - firstQuad;
  }
  // The swap makes this frame the new record and leaves the old storage for the next capture to
  // reuse.
  uploaded_.swap(captured_);
}

void SpriteBatchNode::restoreGpu(Renderer& renderer) {
  // Moved out first because makeBuffer() clears uploaded_, and put back once the new buffer holds
  // the same vertices.
  std::vector<Vertex> keep = std::move(uploaded_);
  makeBuffer(renderer);
  if (!keep.empty()) renderer.updateVertexBuffer(buffer_, 0, keep.data(), keep.size() * sizeof(Vertex));
  uploaded_ = std::move(keep);
}

}  // namespace kelp
