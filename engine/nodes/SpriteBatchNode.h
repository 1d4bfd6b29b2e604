#pragma once
// Sprites of one texture kept in a vertex buffer of their own.

#include <string>
#include <vector>

#include "engine/render/BlendFunc.h"
#include "engine/render/GpuResource.h"
#include "engine/render/Renderer.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace kelp {

class ShaderProgram;
class Texture2D;

/// A node whose children are sprites of its texture, all drawn in one call with its program and
/// blend function. Their quads live in a GPU buffer that grows by doubling; each frame only the
/// range of quads that changed is uploaded. Opacity and colour cascade to the sprites.
class SpriteBatchNode : public Node, public GpuResource {
 public:
  static constexpr unsigned kDefaultCapacity = 29;

  static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = kDefaultCapacity);
  /// The image file through the texture cache; null when it cannot be loaded.
  static SpriteBatchNode* create(const std::string& imageFile, unsigned capacity = kDefaultCapacity);

  SpriteBatchNode();
  ~SpriteBatchNode() override;
  bool initWithTexture(Texture2D* texture, unsigned capacity);

  Texture2D* getTexture() const { return texture_.get(); }
  /// Room for this many quads before the buffer grows.
  unsigned getCapacity() const { return capacity_; }
  /// Makes room for at least `capacity` quads up front (never shrinks).
  void reserveCapacity(unsigned capacity);

  /// Only sprites of the batch's texture may join; anything else is refused with a message.
  using Node::addChild;
  void addChild(Node* child, int zOrder, int tag) override;

  void setShaderProgram(ShaderProgram* program);
  ShaderProgram* getShaderProgram() const { return program_.get(); }
  void setBlendFunc(BlendFunc blend) { blend_ = blend; }
  BlendFunc getBlendFunc() const { return blend_; }

  void visit(Renderer& renderer, const AffineTransform& parentTransform, Color4B parentColor) override;

  /// Quads sent to the GPU in the last drawn frame.
  size_t getLastUploadedQuads() const { return lastUploaded_; }

  void forgetGpu() override { buffer_ = 0; }
  void restoreGpu(Renderer& renderer) override;

 private:
  void makeBuffer(Renderer& renderer);
  void upload(Renderer& renderer);

  Ref<Texture2D> texture_;
  Ref<ShaderProgram> program_;
  BlendFunc blend_;
  unsigned capacity_ = kDefaultCapacity;
  GpuHandle buffer_ = 0;
  std::vector<Vertex> captured_;
  std::vector<Vertex> uploaded_;
  size_t lastUploaded_ = 0;
};

}  // namespace kelp
