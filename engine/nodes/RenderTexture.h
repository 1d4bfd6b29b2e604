#pragma once
// A texture that nodes are drawn into, shown as a sprite.

#include "engine/render/GpuResource.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace kelp {

class Sprite;
class Texture2D;

/// A picture of width x height design units (at the screen's pixel density). Between begin() and
/// end() everything drawn lands in it, with (0, 0) at its bottom-left; visitNode draws one node
/// there with the node's own transform and blend function. The render texture shows the picture
/// through its sprite, centred on it. By default it keeps a copy of the picture after each end()
/// so that a lost context gives it back; pictures redrawn every frame turn that off.
class RenderTexture : public Node, public GpuResource {
 public:
  static RenderTexture* create(int width, int height);
  RenderTexture();
  ~RenderTexture() override;
  bool initWithSize(int width, int height);

  void begin();
  void beginWithClear(float r, float g, float b, float a);
  void end();
  /// Clears the picture to a colour (outside begin/end).
  void clear(float r, float g, float b, float a);
  /// Draws `node` and its children into the picture; call between begin() and end().
  void visitNode(Node* node);

  Sprite* getSprite() const { return sprite_.get(); }
  Texture2D* getTexture() const;
  void setAutoRestore(bool keep) { autoRestore_ = keep; }
  bool isAutoRestore() const { return autoRestore_; }

  void forgetGpu() override { target_ = 0; }
  void restoreGpu(Renderer& renderer) override;

 private:
  Ref<Sprite> sprite_;
  Ref<Texture2D> texture_;
  GpuHandle target_ = 0;
  int pixelWidth_ = 0, pixelHeight_ = 0;
  bool autoRestore_ = true;
  bool registered_ = false;
};

}  // namespace kelp
