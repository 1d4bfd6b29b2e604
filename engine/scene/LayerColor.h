#pragma once
// A layer filled with one colour.

#include "engine/render/BlendFunc.h"
#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace kelp {

class ShaderProgram;
class Texture2D;

/// A layer that fills its content size with its colour at its opacity (the colour's alpha).
class LayerColor : public Layer {
 public:
  /// Transparent black over the visible size.
  static LayerColor* create();
  /// The colour over the visible size.
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);

  LayerColor();
  ~LayerColor() override;
  bool init() override;
  bool initWithColor(const Color4B& color);
  bool initWithColor(const Color4B& color, float width, float height);

  void setBlendFunc(BlendFunc blend) { blend_ = blend; }
  BlendFunc getBlendFunc() const { return blend_; }

  void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

 private:
  Ref<Texture2D> white_;
  Ref<ShaderProgram> program_;
  BlendFunc blend_;
};

}  // namespace kelp
